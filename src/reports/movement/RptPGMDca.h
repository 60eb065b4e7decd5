// "Presupuesto Comparativo Anual", two years side by side month by month: for every budget
// account the budget of the first year ("Año" from) and of the second, then the executed amounts
// (closing balances) of both years, under the reference header of its break key. No differences,
// percentages or totals print. Landscape.
//
// RptPGMDca runs in the report frame (reports/frame/frame.h) and walks the budget set as every
// budget report does (budget_report.h). The page header shows the two years of the "Año"
// criterion. An account without a balance row prints its account and budget lines only; with the
// system variable "Brnx6:DebugQSAC" set, the trace file also gets a record "* ERROR() = " for it.
// The preview's "Exportacion" gives the balance view of the accounts (balance_export.h).
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

// The report on the library state, with the frame's services. `run`, when given, receives what
// the run left.
void RptPGMDca(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
