// The build dispatcher CrearQSAC, the single entry point of the report data engine: a report
// procedure calls it once, before walking its working sets. From the report chosen in the
// parameter window (GLO:TP_GENERA) and its type (GLO:TIP_INF) it runs the statements the report
// needs through the balance, movement and budget builders, describes the chosen budget, rolls
// detail balances up into their summary accounts, adds the placeholder rows and leaves every set
// in its final order. SQL errors are shown and do not stop it.
//
// The state must have its accounting database and user interface set (std::logic_error
// otherwise). With the system variable "Brnx6:DebugQSAC" set to a number other than 0, every
// statement and every update of the balance and reference totals is appended to the trace file.
#pragma once

#include "engine/build.h"
#include "engine/library_state.h"

namespace brnx6 {

void CrearQSAC(LibraryState& state);

// CrearQSAC for a budget report that reads of its balance rows only each month's debits and
// credits, and the executed balance of the last account through budgetOpeningOf. Without a break
// key, "Presupuesto Mensual", "Comparativo Mes", "Acumulado" and "Comparativo Anual" then have
// the database sum the balances by account and month: QSAC holds one row per account with its
// debits, credits and month movements, its opening 0 (openingsLeftOut), no closing-balance arrays
// nor dimensions, and QPRO, QPRO2 stay empty.
void buildForMonthMovements(LibraryState& state);

// The build of CrearQSAC and of its two variants (variants.h), which differ as `variant` says.
void runBuild(LibraryState& state, Variant variant);

// GLO:DCS_PPTO as a build sets it (the budget of the active "Presupuesto" criterion, " - " and
// its name), for a report that reads its figures without a build: the budget income statements.
void describeChosenBudget(LibraryState& state);

// The opening balance of a balance row where the build left it out (openingsLeftOut): a detail
// account's own, a summary account's that of the detail accounts rolled into it.
double budgetOpeningOf(LibraryState& state, const QSACRow& row);

}  // namespace brnx6
