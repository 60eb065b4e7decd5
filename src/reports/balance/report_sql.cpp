#include "reports/balance/report_sql.h"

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
