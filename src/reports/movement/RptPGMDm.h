// "Presupuesto Mensual", the monthly budget by account: for every budget account four lines of
// twelve months, the budget ("Ppto :"), what was executed ("Ejecutado :", the month's closing
// balance of the account), the difference and the executed share of the budget in percent, under
// the reference header of its break key; then the block of monthly totals. Landscape.
//
// RptPGMDm runs in the report frame (reports/frame/frame.h) and walks the budget set as every
// budget report does (budget_report.h). An account without a balance row of its key prints its
// account and budget lines only: it adds to the budget totals, not to the executed or difference
// totals, so the difference total is not in general the budget total less the executed one. A
// month whose budget is 0 shows a percentage of 0. The totals block prints whenever at least one
// account was walked, whatever the sign of the budget (income budgets are credits). The
// preview's "Exportacion" gives the balance view of the accounts (balance_export.h), not the
// monthly figures.
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

// The report on the library state, with the frame's services. `run`, when given, receives what
// the run left.
void RptPGMDm(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
