// "Balance de Prueba", the trial balance: one line per account of the chart with its opening
// balance, debits, credits and closing balance for the chosen period, grouped under the reference
// (classification) value the criteria produce, and a grand total.
//
// RptSACp runs in the report frame (reports/frame/frame.h). It builds the balance set with
// CrearQSAC, or with CrearQSAC_NEW when GLO:RPT is 1 (opening balances from the monthly balances,
// the period's debits and credits from the movement lines), then walks QSAC in its order (break
// key, account):
//   - a row whose opening balance, debits and credits all round to 0 in whole units is left out,
//     unless " Imprimir Saldos en Cero" is ticked (so 0.30, 0.20, 0.40 is left out);
//   - the first printed row of a break key prints the key's reference header, once, with the
//     key's totals; a blank key, or one without reference totals, prints no header;
//   - posting accounts ("D") and summary accounts print on lines of their own; only posting
//     accounts count in the grand totals, so nothing is counted twice;
//   - with an active "Nivel" criterion, accounts whose code is longer than the code length of
//     that level (table NVL) are not printed but still count in the grand totals; a level NVL
//     does not hold prints no account, and a message titled "Revise" says so.
// The grand total follows. Debit and credit totals whose whole units agree are shown as equal
// (the larger of the two), as sub-unit differences come from rounding in the stored amounts; when
// the totals are then equal the period moved nothing on balance, so the closing total equals the
// opening total, and both are shown as 0 when the opening total is under half a unit.
//
// With the destination "Archivo" every printed band also writes a line to the text file, after a
// heading line. Every printed account line and the grand total add a row to the preview's
// export ("Exportacion").
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"
#include "runtime/report/report.h"

namespace brnx6 {

// The report on the library state, with the frame's services. `run`, when given, receives what the
// run left.
void RptSACp(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
