// "Retenciones por Tercero", the withholding movements by third party: the detailed form prints,
// under the reference header of each break key, a header per third party with its totals, below
// it a header per account of that party, and below that the movement lines in date order with
// their withholding base and rate as stored; the summary form prints one line per third party
// under the reference header of its key. Only lines with a third party are read. The grand
// totals are the sums of the third parties printed. The preview's "Exportacion" exports the
// movement lines printed, with the headers above them, in eighteen columns.
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

void RptRetPRO(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
