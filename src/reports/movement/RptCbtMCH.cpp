/*
 * Lists the movement lines by voucher type, or one line per type and break key, from the queues
 * QMCH and QCBT. The layout ties its controls to fields of LOC and of the queue buffers, so the
 * listing sets those fields first and prints a band afterwards. The layout has to be filled before
 * the listing is built, because the constructor looks up its bands by name.
 */
#include "reports/movement/RptCbtMCH.h"

#include <string>

#include "reports/balance/ledger_lines.h"
#include "reports/movement/voucher_report.h"
#include "runtime/money.h"

namespace brnx6 {
namespace {

// The controls of the detail bands are declared in the order the text file's control line lists
// them; the box and the total's text carry the numbers the line gives them.
void voucherTypeLayout(Layout& rpt, ReportFrame& frame, VoucherLocals& LOC, QCBTRow& QCBT,
                       QMCHRow& QMCH) {
  movementPage(rpt, frame, {219, 1208, 8021, 9167}, {219, 125, 7958, 1073}, {2813, 271},
               {{"Docto", {73, 896}},
                {"Cuenta", {740, 896}},
                {"Fecha", {1771, 896}},
                {"Ref1", {2281, 896}},
                {"Ref2", {3000, 896}},
                {"Detalle", {3688, 896}},
                {"Débitos", {6250, 896}},
                {"Créditos", {7271, 896}}});
  rpt.setFooter({229, 10385, 8021, 52});

  referenceBand(rpt, LOC, 28);
  voucherTypeHeaderBand(rpt, LOC, QCBT);
  // Declared for both forms although only summary() prints it: the constructor looks the band up
  // either way, and its controls belong to the text file's control line.
  voucherTypeLineBand(rpt, LOC, QCBT);

  Band& movement = rpt.addDetail(std::string(kMovementBand), 125);
  movement.var(QMCH.FECHACTABLE, "D6.", {1656, -21});
  movement.var(QMCH.DOCUMENTO, "s10", {73, -21});
  movement.var(QMCH.REFERENCIA1, "s11", {2281, -21});
  movement.var(QMCH.DETALLE, "s28", {3688, -21, 1813});
  movement.var(QMCH.REFERENCIA2, "s10", {3000, -21});
  movement.var(LOC.DEBITOSMCH, "n18.2", {5656, -21}).withFont(kMovementAmounts);
  movement.var(LOC.CREDITOSMCH, "n18.2", {6760, -21}).withFont(kMovementAmounts);
  movement.var(QMCH.CUENTA, "s13", {740, -21});

  grandTotalBand(rpt, LOC, 52);
}

class VoucherTypeListing : public VoucherReport {
 public:
  VoucherTypeListing(LibraryState& state, ReportFrame& frame, Layout& layout, VoucherLocals& LOC)
      : VoucherReport(state, frame, layout, LOC),
        line_(layout.detail(kVoucherTypeLineBand)),
        movement_(layout.detail(kMovementBand)) {}

  void detailed(Report& report) {
    eachLine(false, [&](const QMCHRow& line) {
      referenceHeader(report, line.RMPTO.str());
      voucherTypeHeader(report, line.COMPROBANTE.str(), line.RMPTO.str());
      // Must come before the print: the band takes its debit and credit from LOC.DEBITOSMCH and
      // LOC.CREDITOSMCH, not from the line.
      split(line, false);
      report.print(movement_, movementMeaning(frame_.title(), line));
    });
  }

  // Every voucher type of every break key, by key and then type.
  void summary(Report& report) {
    Queue<QCBTRow>& QCBT = S.QCBT;
    // Keeps the types of one key together under its header: rows (B, 01), (A, 02), (A, 01) are
    // walked as A 01, A 02, B 01. The shared queue itself is left in this order.
    QCBT.sort<&QCBTRow::RMPTO, &QCBTRow::COMPROBANTE>();
    for (std::size_t pos = 1; QCBT.get(pos); ++pos) {
      clearRow();
      referenceHeader(report, QCBT->RMPTO.str());
      caption();
      report.print(line_);
      // This form never walks the movement lines, so the grand totals are built from the type
      // totals, one row at a time.
      addMoney(LOC.TOTALD, QCBT->DEBITOS);
      addMoney(LOC.TOTALC, QCBT->CREDITOS);
    }
  }

 private:
  const Band& line_;
  const Band& movement_;
};

}  // namespace

void RptCbtMCH(LibraryState& state, FrameServices& services, ReportRun* run) {
  ReportFrame frame(state, services, "RptCbtMCH");
  if (!frame.start()) return frame.tell(run);
  VoucherLocals LOC;
  Layout layout;
  voucherTypeLayout(layout, frame, LOC, state.QCBT.buffer(), state.QMCH.buffer());
  VoucherTypeListing report(state, frame, layout, LOC);
  const bool summary = state.GLO.TIP_INF == "1";
  frame.run(
      layout,
      [&](Report& r) {
        // The control line has to follow the body, since it takes the values the last bands left.
        report.run(r, [&](Report& rr) { summary ? report.summary(rr) : report.detailed(rr); });
        if (frame.toTextFile()) frame.writeLine(controlDumpLine(layout));
      },
      run);
}

}  // namespace brnx6
