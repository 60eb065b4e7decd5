// "Mov. de Suministros": the movement listing of "Mov. Contable" for the supply movements. Every
// line also shows, in a second row, its third party, references and text, and beside its date
// the invoicing state of its supply lot ("F" invoiced, "N" not), the invoice number, the lot's
// period in its agreement and the agreement (reports/movement/supply_lookup.h). The report writes
// nothing to the text file of the "Archivo" destination.
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

void RptMCHMLC(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
