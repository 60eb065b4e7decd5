// "Auxiliar Acumulado", the auxiliary ledger by each account's classification index, in two forms.
//
// For every account of the balance set the account line prints (opening balance, debits, credits,
// closing balance, summary accounts as posting accounts), and under it one line per code of the
// account's index of priority 1 (a cost centre, a third party, a project ...) with that code's
// figures; an account without an index prints its line alone. Both forms walk in the order break
// key, account, index, code, so every account prints once under its own break key's reference
// header, whatever month its rows were first met in. Every non-blank break key prints its header,
// even one whose figures are all 0.
//
// In the detailed form each code's movement lines follow its line (voucher, document, date,
// references, text, debit or credit; a movement of 0 prints too), ordered by voucher, document and
// posting date; an account without an index prints no movement lines.
//
// Without " Imprimir Saldos en Cero", an account whose opening balance, debits and credits each
// round to 0 in whole units prints no line; in the summary form its codes print no line either,
// while in the detailed form a code is tested alike on its own figures and its movements print
// whatever the test says.
//
// The grand total sums the lines of posting accounts ("D"), each once, as they stand; it is left
// out when all four totals are 0. With the destination "Archivo" the text file gets one line of
// the layout's controls after the body.
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

// The report on the library state, with the frame's services. `run`, when given, receives what the
// run left.
void RptAuxAcum(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
