// "Retenciones por Cuenta", the movements of the withholding accounts. The detailed form prints,
// under the reference header of each break key, a header per account with its totals, below it a
// header per third party with that party's totals in the account, and below that the movement
// lines with their withholding base and rate as stored. The lines without a third party
// (payroll withholdings) print under "Sin tercero" and count in every total. The summary form
// prints one line per account, grouped under the reference header of its break key. The grand
// totals are the sums of the account totals printed.
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

void RptRetCUE(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
