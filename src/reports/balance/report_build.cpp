/*
 * Hands the state to CrearQSAC, sparing callers the engine's dispatcher header.
 */
#include "reports/balance/report_build.h"

#include "engine/dispatcher.h"

namespace brnx6 {

void buildReportSets(LibraryState& state) {
  CrearQSAC(state);
}

}  // namespace brnx6
