// What the two voucher reports share ("Mov. por Comprobante" and "Mov. por Comprobante/Docto"):
// the voucher-type caption, the voucher-type header and summary line bands, and the header of a
// voucher type under a break key.
//
// A voucher type's header prints once per break key, before the first line of the type under
// that key, with the type's totals as the movement set gathered them; the grand totals of both
// reports are the sums of the headers printed, not of the lines. Their summary forms list the
// voucher types (or vouchers) ordered by break key first, each key's reference header before its
// first row, so that a type under two keys prints under two headers that tell them apart.
#pragma once

#include <string>
#include <string_view>

#include "reports/movement/movement_report.h"

namespace brnx6 {

struct VoucherLocals : MovementLocals {
  CString<61> CBTE;  // the voucher type, " - " and its description
};

inline constexpr std::string_view kVoucherTypeBand = "Comprobante";
inline constexpr std::string_view kVoucherTypeLineBand = "Resumen de comprobante";

// The voucher-type header of the detailed form (band "Comprobante").
void voucherTypeHeaderBand(Layout& rpt, VoucherLocals& LOC, QCBTRow& QCBT);
// The voucher-type line of the summary form (band "Resumen de comprobante").
void voucherTypeLineBand(Layout& rpt, VoucherLocals& LOC, QCBTRow& QCBT);

class VoucherReport : public MovementReport {
 public:
  VoucherReport(LibraryState& state, ReportFrame& frame, Layout& layout, VoucherLocals& LOC);

  // The body of MovementReport, with the voucher-type and voucher totals freed too.
  void run(Report& report, const std::function<void(Report&)>& walk);

  // The header of a voucher type under a break key when it is due: printed, marked printed, and
  // its totals added to the grand totals. The type's row stays in the QCBT record, found or not.
  bool voucherTypeHeader(Report& report, std::string_view type, std::string_view key);
  // LOC:CBTE of the voucher type in the QCBT record.
  void caption();

  void clearRow() override;

 protected:
  VoucherLocals& VLOC;
  const Band& voucherType_;
};

}  // namespace brnx6
