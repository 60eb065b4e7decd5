// "Presupuesto Comparativo Mes", two periods compared: for every budget account one line with the
// budget and the executed amount (closing balance) of the initial period, the executed share of
// that budget ("% Periodo"), the budget and executed amount of the final period, and the final
// executed amount as a percentage of the initial one ("% Ejecutado"); then the grand total line.
//
// The two bounds of every criterion are the two values compared, not a range: the "Periodo"
// 202501..202503 compares January with March (the parameter window says so for the other
// criteria that are ranges). RptPGMDcm runs in the report frame (reports/frame/frame.h) and walks
// the budget set as every budget report does (budget_report.h). A balance row already taken by an
// earlier budget row of the same account and key is shown again; an account without one shows
// executed amounts and percentages of 0, and a percentage of a 0 shows 0. The totals print whenever
// at least one account was walked. The preview's "Exportacion" gives the break keys' balances and
// the accounts, whose own amounts this report does not compute (0).
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

// The report on the library state, with the frame's services. `run`, when given, receives what
// the run left.
void RptPGMDcm(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
