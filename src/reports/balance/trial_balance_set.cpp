/*
 * Picks the build by GLO.RPT: 1 takes CrearQSAC_NEW, any other value CrearQSAC.
 */
#include "reports/balance/trial_balance_set.h"

#include "engine/dispatcher.h"
#include "engine/variants.h"

namespace brnx6 {

void buildTrialBalanceSet(LibraryState& state) {
  if (state.GLO.RPT == 1) {
    CrearQSAC_NEW(state);
  } else {
    CrearQSAC(state);
  }
}

}  // namespace brnx6
