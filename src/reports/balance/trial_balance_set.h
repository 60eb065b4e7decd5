// The working set of "Balance de Prueba": the balance set QSAC with its reference totals QREF,
// built by CrearQSAC, or by its variant CrearQSAC_NEW when GLO:RPT is 1.
//
// A file of its own because the engine's build header names its report kinds `Report`, as the
// band runtime names its printing report: the two cannot meet in one translation unit.
#pragma once

#include "engine/library_state.h"

namespace brnx6 {

void buildTrialBalanceSet(LibraryState& state);

}  // namespace brnx6
