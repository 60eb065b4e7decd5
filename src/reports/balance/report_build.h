// The build of the working sets for the reports that read them as CrearQSAC leaves them
// ("Auxiliares", "Mov. Contable").
//
// A file of its own because the engine's build header names its report kinds `Report`, as the
// band runtime names its printing report: the two cannot meet in one translation unit.
#pragma once

#include "engine/library_state.h"

namespace brnx6 {

void buildReportSets(LibraryState& state);

}  // namespace brnx6
