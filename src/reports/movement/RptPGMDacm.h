// "Presupuesto Acumulado", one line per budget account in three groups: "Total" (the budget of the
// whole years read, the executed share and what is still to execute, "Por Cumplir"),
// "Acumulado" (the budget of the months of the period against the closing balance of its final
// month) and "Mensual" (the final month's budget against its debits less credits); then the grand
// total line. Landscape.
//
// The period must end in a month 01 to 12: without a "Periodo" criterion, or with one that ends
// in the closing month 13, the user is told in a message titled "Revise" naming what was given,
// and the report does not run. RptPGMDacm runs in the report frame (reports/frame/frame.h) and
// walks the budget set as every budget report does (budget_report.h). An account without a
// balance row shows executed values of 0 and its whole budget to execute. A percentage of a 0
// shows 0. The totals print whenever at least one account was walked. The preview's
// "Exportacion" gives the break keys' balances and the accounts, with their own amounts at 0.
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

// The report on the library state, with the frame's services. `run`, when given, receives what
// the run left.
void RptPGMDacm(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
