// "Mov. por Comprobante": the movement lines grouped by voucher type. The detailed form prints,
// under each break key's reference header, a header per voucher type with the type's totals and
// then the type's lines (voucher number, account, date, references, text, debit or credit); the
// summary form ("1 -Resumido") prints one line per voucher type and break key with its totals,
// the types of each key under its reference header. The grand totals are the sums of the voucher
// types printed.
//
// With the destination "Archivo" the text file receives a single line after the body: the values
// of every control of the detail bands as the body left them, each followed by ",".
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

void RptCbtMCH(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
