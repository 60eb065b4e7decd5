// "Saldos por Tercero", the balances by third party, in two forms.
//
// Both forms group by break key and, within it, by third party: the first time a third party is
// met under a key its header prints with the party's opening balance, debits, credits and closing
// balance, and the break key's reference header prints before the first party of the key.
//
// The summary form ("1 -Resumido") walks the third parties' accounts in the order break key,
// third party, account, and prints one line per account under its party's header.
//
// The detailed form walks the movement lines with a third party in the order break key, third
// party, account, posting date, voucher, document: the first movement of an account prints the
// account's line with the party's balances in it, then each movement prints (voucher, document,
// date, references, text, debit or credit). An account with a balance but no movement prints its
// line through its placeholder row. Movements without a third party are left out; a movement whose
// account line is missing prints under the account line before it.
//
// Nothing is left out for being 0. The grand total is the sum of the printed third party headers,
// each counted once, as they stand; it is left out when all four totals are 0.
//
// With the destination "Archivo" every printed band also writes a ten-column line to the text
// file, after a heading line; the preview's "Exportacion" gives one row of eighteen columns per
// account line of the summary form and per movement of the detailed form.
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

// The report on the library state, with the frame's services. `run`, when given, receives what the
// run left.
void RptSacPRO(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
