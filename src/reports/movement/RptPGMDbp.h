// "Presupuesto Balance", the shortest budget report: one line per budget account with its budget,
// its executed balance (opening balance + debits - credits of its balance row) and that balance
// as a percentage of the budget; then the grand total line, which prints always, with two zeros
// after an empty budget.
//
// RptPGMDbp runs in the report frame (reports/frame/frame.h) and walks the budget set as every
// budget report does (budget_report.h). An account without a balance row shows an executed
// balance of 0; a budget of 0 gives a percentage of 0. The preview's "Exportacion" gives the
// break keys' balances and the accounts with their executed balance.
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

// The report on the library state, with the frame's services. `run`, when given, receives what
// the run left.
void RptPGMDbp(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
