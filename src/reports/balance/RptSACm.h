// "Mayor y Balances", the general ledger and balances book: the trial balance laid out as the
// official book, with a page header without date, time and user, the grand total and the
// signature lines of the legal representative, the public accountant and the statutory auditor.
//
// RptSACm runs in the report frame (reports/frame/frame.h). It builds the balance set with
// CrearQSAC and walks QSAC as the trial balance does (trial_balance_walk.h), with these
// differences:
//   - every account prints, zero ones included, whatever " Imprimir Saldos en Cero" says;
//   - the closing balance of a line is opening + debits - credits, to the cent and no further;
//   - the grand total follows the trial balance's rule (figures.h); when it prints and the
//     company has its legal data (EPR), the signature band follows: its three lines only, the
//     names and numbers stay hidden;
//   - the system variable "Brnx6:RptsaCmLogo" set to "N" removes the logo.
// With an active "Nivel" criterion accounts deeper than the level are not printed (a level the
// chart does not have is told in a "Revise" message). With the destination "Archivo" the text
// file gets one control dump line after the body, no line per band.
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

// The report on the library state, with the frame's services. `run`, when given, receives what the
// run left.
void RptSACm(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
