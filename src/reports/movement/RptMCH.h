// "Mov. Contable", the plain movement listing: every movement line of the period and criteria,
// one printed line each, in the order of the movement set (break key, account, date when the
// period spans more than one month, voucher type, document), under the reference
// (classification) header of its break key, with a debit and a credit column and a grand total.
//
// A line whose side is "DB" is a debit; any other side ("CR", blank ...) is a credit. Amounts
// keep the sign they were stored with. A break key's header prints once, before its first line,
// with the key's totals as the movement set gathered them; a blank key, or one without reference
// totals, prints its lines without a header. Placeholder rows print nothing and add nothing. The
// grand total prints only when the debit or the credit total is not 0.
//
// With the destination "Archivo" the text file receives a single line after the body: the values
// of every control of the detail bands as the body left them (the last line walked and the grand
// totals), each followed by ",".
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

// The report on the library state, with the frame's services. `run`, when given, receives what the
// run left.
void RptMCH(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
