#include "engine/runner.h"

#include "engine/statements.h"

namespace brnx6 {

void reportStatementError(Build& b, std::string_view statement) {
  b.ui.setClipboard(statement);
  Message m;
  m.text = std::string(rtrim(b.db.lastError()));
  m.text += " ";
  m.text += statement;
  b.ui.message(m);
}

namespace {

// False when the database refused the statement, which is then shown only if `showRefusal`.
bool run(Build& b, Runner runner, const std::function<void(Build&)>& rowStep, bool showRefusal,
         bool (*keep)(Build&)) {
  if (runner == Runner::Movements && b.isMain()) b.rowCounter = 0;
  const std::string_view statement = utf8Prefix(b.statement, kStatementChars);
  if (b.debug) b.trace.append(statement);
  if (!b.db.execute(statement)) {
    if (showRefusal) reportStatementError(b, statement);
    return false;
  }
  while (b.db.next()) {
    if (keep != nullptr && !keep(b)) continue;
    b.step();
    if (runner == Runner::Movements && b.isMain()) ++b.rowCounter;
    rowStep(b);
  }
  b.flushTotals();
  // A read that breaks off (a lost connection) would otherwise leave a report of part of the
  // rows that looks complete.
  if (!b.db.lastError().empty()) reportStatementError(b, statement);
  return true;
}

}  // namespace

void runStatement(Build& b, Runner runner, const std::function<void(Build&)>& rowStep,
                  bool (*keep)(Build&)) {
  run(b, runner, rowStep, true, keep);
}

bool runStatementIfAccepted(Build& b, Runner runner, const std::function<void(Build&)>& rowStep) {
  return run(b, runner, rowStep, false, nullptr);
}

bool readEach(Build& b, std::string_view statement, const std::function<void(Build&)>& row) {
  if (b.debug) b.trace.append(statement);
  if (!b.db.execute(statement)) {
    reportStatementError(b, statement);
    return false;
  }
  while (b.db.next()) row(b);
  if (!b.db.lastError().empty()) {
    reportStatementError(b, statement);
    return false;
  }
  return true;
}

}  // namespace brnx6
