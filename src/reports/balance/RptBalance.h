// "Balance General", the balance sheet: the closing balance of every balance-sheet account
// (codes beginning with "1", "2" or "3") for the chosen period, in a stepped layout where each
// account level has its indentation and its amount column, the totals "ACTIVOS :" and
// "PASIVO + PATRIMONIO :" and the signatures of the legal representative, the public accountant
// and the statutory auditor.
//
// RptBalance runs in the report frame (reports/frame/frame.h). It builds the balance set with
// CrearQSAC, then:
//   - carries the result of the period into the equity: the balances of the one-character class
//     accounts above "3" whose class code (CUE.PYG) is "IN", "GA", "CT", "OT" or "CM" add up to the
//     result; a loss (or a result of 0) goes to the company's debit result account (VCT), a
//     profit to its credit result account, and to every summary account above it (CUZ of the
//     company). A result account without a row in the working set prints as a new account;
//   - walks QSAC by break key and account and prints the accounts of classes 1 to 3 by code
//     length: 1 character at level 1, 2 at level 2, 4 at level 3 and any other length at level
//     4, down to the deepest level, 5 by default. A "Nivel" criterion limits the walk to the
//     codes of that level's length and to the levels up to it; a level the chart does not have,
//     or one above 5, prints no account and a message titled "Revise" says so;
//   - prints the total of "1" as "ACTIVOS :" and the totals of "2" and "3" together as
//     "PASIVO + PATRIMONIO :", each as computed, rounded to the cent: a balance sheet whose sides
//     differ shows that they differ. The totals print with the signatures from the company's
//     legal data (EPR), and not at all without it.
// A company without accounting parameters ("Compañia no Encontrada") prints no account; a result
// account missing from the chart is told ("Revise parametros del sistema") and the balance sheet
// prints without the result. With the destination "Archivo" every printed band also writes an
// eight-column line to the text file, after a heading line.
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

// The report on the library state, with the frame's services. `run`, when given, receives what the
// run left.
void RptBalance(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
