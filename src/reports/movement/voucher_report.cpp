/*
 * Adds a voucher-type level to the movement reports. The bands read their amounts straight from
 * the QCBT record and their caption from LOC.CBTE, so both must hold the right type at the moment
 * of printing.
 */
#include "reports/movement/voucher_report.h"

#include "reports/frame/print_once.h"
#include "runtime/money.h"
#include "runtime/text.h"

namespace brnx6 {

void voucherTypeHeaderBand(Layout& rpt, VoucherLocals& LOC, QCBTRow& QCBT) {
  Band& band = rpt.addDetail(std::string(kVoucherTypeBand), 208);
  band.keepWithNext = true;
  band.var(LOC.CBTE, "s60", {73, 73, 3833, 177});
  band.var(QCBT.DEBITOS, "n18.2", {5656, 73}).withFont(kMovementAmounts);
  band.var(QCBT.CREDITOS, "n18.2", {6760, 73}).withFont(kMovementAmounts);
}

void voucherTypeLineBand(Layout& rpt, VoucherLocals& LOC, QCBTRow& QCBT) {
  Band& band = rpt.addDetail(std::string(kVoucherTypeLineBand), 135);
  band.var(LOC.CBTE, "s60", {73, -10, 3833, 177});
  band.var(QCBT.DEBITOS, "n18.2", {5656, -10}).withFont(kMovementAmounts);
  band.var(QCBT.CREDITOS, "n18.2", {6760, -10}).withFont(kMovementAmounts);
}

VoucherReport::VoucherReport(LibraryState& state, ReportFrame& frame, Layout& layout,
                             VoucherLocals& LOC)
    : MovementReport(state, frame, layout, LOC),
      VLOC(LOC),
      voucherType_(layout.detail(kVoucherTypeBand)) {}

// Hides the base run() instead of overriding it, so call it on a VoucherReport; through a base
// reference QCBT and QDOC would not be freed.
void VoucherReport::run(Report& report, const std::function<void(Report&)>& walk) {
  S.QCBT.clear();
  S.QDOC.clear();
  MovementReport::run(report, walk);
  S.QCBT.free();
  S.QDOC.free();
}

bool VoucherReport::voucherTypeHeader(Report& report, std::string_view type, std::string_view key) {
  Queue<QCBTRow>& QCBT = S.QCBT;
  QCBT.clear();
  QCBT->COMPROBANTE = type;
  QCBT->RMPTO = key;
  // Totals are added here, once per type and key: a type with debits of 300.00 over ten lines adds
  // 300.00 once. Lines that also went through split() with `toGrandTotal` would count twice.
  return printOnce<&QCBTRow::COMPROBANTE, &QCBTRow::RMPTO>(QCBT, [&](QCBTRow& t) {
    caption();
    report.print(voucherType_);
    addMoney(LOC.TOTALD, t.DEBITOS);
    addMoney(LOC.TOTALC, t.CREDITOS);
  });
}

void VoucherReport::clearRow() {
  MovementReport::clearRow();
  VLOC.CBTE.clear();
}

void VoucherReport::caption() {
  // "CI  " with "Ingresos" gives "CI - Ingresos"; a blank description leaves "CI - ".
  VLOC.CBTE = std::string(rtrim(S.QCBT->COMPROBANTE.str())) + " - " +
              std::string(rtrim(S.QCBT->DESCRIPCION.str()));
}

}  // namespace brnx6
