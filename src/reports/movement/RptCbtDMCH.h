// "Mov. por Comprobante/Docto": "Mov. por Comprobante" with one more level. Under each voucher
// type's header, a header per voucher (type and number) with the voucher's totals, then its lines
// (account, third party, date, references, text, debit or credit). The summary form ("1
// -Resumido") lists one line per voucher and break key under its reference and voucher-type
// headers. The grand totals are the sums of the voucher types printed.
//
// With the destination "Archivo" the text file receives comma-separated lines in the order the
// bands print: first a heading line of seventeen column names, then a line for every reference,
// voucher-type and voucher header and for every movement line, after each voucher header of the
// detailed form a line of the seventeen columns for its first movement, and, under a grand total,
// "TOTAL GENERAL-" with the totals. Amounts are written in "n015.2".
//
// The preview's "Exportacion" exports the seventeen columns: one row per movement line printed
// (per voucher in the summary form), each header's caption and totals on the row where the header
// printed.
#pragma once

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

void RptCbtDMCH(LibraryState& state, FrameServices& services, ReportRun* run = nullptr);

}  // namespace brnx6
