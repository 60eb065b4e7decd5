/*
 * Runs the reports' own statements on the accounting connection and tells the user when one fails.
 * readReportRow does a whole single-row read; for several rows a caller uses runReportStatement,
 * loops on next() and closes with readEndedCleanly. Both ways report errors through
 * showStatementError, so a caller need not show them again.
 */
#include "reports/balance/report_sql.h"

#include <utility>

#include "runtime/text.h"

namespace brnx6 {
namespace {

void showStatementError(LibraryState& state, const std::string& statement) {
  state.ui->setClipboard(statement);
  Message m;
  m.text = state.accounting->lastError() + " " + statement;
  m.icon = Icon::Hand;
  state.ui->message(m);
}

}  // namespace

std::optional<std::vector<std::string>> readReportRow(LibraryState& state,
                                                      const std::string& statement, bool* failed) {
  if (failed != nullptr) *failed = false;
  SqlConnection& db = *state.accounting;
  if (!runReportStatement(state, statement)) {
    if (failed != nullptr) *failed = true;
    return std::nullopt;
  }
  if (!db.next()) {
    // next() answers false at the end of the rows and on an error alike; only the error sets
    // `failed`, so an empty result stays distinguishable.
    if (!readEndedCleanly(state, statement) && failed != nullptr) *failed = true;
    return std::nullopt;
  }
  std::vector<std::string> columns;
  // The connection counts columns from 1, the returned vector from 0. The values are copied before
  // finish() ends the read.
  for (int n = 1; n <= db.columnCount(); ++n) columns.emplace_back(rtrim(db.column(n)));
  db.finish();
  return columns;
}

void showReportMessage(LibraryState& state, std::string caption, std::string text, Icon icon) {
  Message m;
  m.caption = std::move(caption);
  m.text = std::move(text);
  m.icon = icon;
  m.buttons = Buttons::Ok;
  state.ui->message(m);
}

bool runReportStatement(LibraryState& state, const std::string& statement) {
  if (state.accounting->execute(statement)) return true;
  showStatementError(state, statement);
  return false;
}

bool readEndedCleanly(LibraryState& state, const std::string& statement) {
  if (state.accounting->lastError().empty()) return true;
  showStatementError(state, statement);
  return false;
}

}  // namespace brnx6
