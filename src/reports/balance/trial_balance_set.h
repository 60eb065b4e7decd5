// The working set of "Balance de Prueba": the balance set QSAC with its reference totals QREF,
// built by CrearQSAC, or by its variant CrearQSAC_NEW when GLO:RPT is 1.
#pragma once

#include "engine/library_state.h"

namespace brnx6 {

void buildTrialBalanceSet(LibraryState& state);

}  // namespace brnx6
