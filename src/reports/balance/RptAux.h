// "Auxiliares", the auxiliary ledger, in two forms.
//
// The summary form ("1 -Resumido") lists every account of the balance set with its opening
// balance, debits, credits and closing balance under the reference (classification) header of its
// break key, much like the trial balance. An account whose four values are all exactly 0 is left
// out unless " Imprimir Saldos en Cero" is ticked, so an account with 0.001 of debits prints.
//
// The detailed form walks the movement set in its order (break key, account, third party, date,
// voucher) and prints, the first time each is met, the header of the break key, of the account and
// of the third party with their balances, then the movement line (voucher, document, date,
// references, text, debit or credit). An account with a balance but no movement prints its header
// through its placeholder row. Without " Imprimir Saldos en Cero":
//   - an account or third party whose four values all round to 0.00 prints no header; its
//     movements still print. Such a third party is tried again on its next movement; one whose
//     header printed never prints again;
//   - a movement of 0 on both sides is left out.
//
// The grand total counts each posting account ("D") once, when its header (or summary line)
// prints; summary accounts and movement amounts never count. It is shown as the trial balance
// shows its own: debit and credit totals whose whole units agree are shown as equal, and equal
// totals leave the opening total as the closing total.
//
// With the destination "Archivo" every printed band also writes an eleven-column line to the text
// file, after a heading line.
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

// The report on the library state, with the frame's services. `run`, when given, receives what the
// run left.
void RptAux(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
