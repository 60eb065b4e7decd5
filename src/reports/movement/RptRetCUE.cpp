/*
 * Prints withholdings by account in one of two forms. The detailed form walks the movement rows
 * and puts the headers of break key, account and third party before the lines they belong to; the
 * summary form walks the account rows and prints one line for each. In both, the account's totals
 * are copied to the shared variables before its band prints, and the grand totals are fed from the
 * accounts, not from the movement lines.
 */
#include "reports/movement/RptRetCUE.h"

#include "reports/movement/withholdings.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

// QMCH and QCUE are the queues' own row buffers, so moving a queue to another row changes what the
// bands print. The summary band takes code and name from QCUE but its amounts from LOC, which must
// be filled first.
void accountLayout(Layout& rpt, ReportFrame& frame, WithholdingLocals& LOC, QMCHRow& QMCH,
                   QCUERow& QCUE) {
  withholdingPage(rpt, frame, 9198, 2865, 6708);
  referenceHeaderBand(rpt, LOC);
  Band& summary = rpt.addDetail(std::string(kSummaryBand), 156);
  summary.var(QCUE.CUENTA, "s16", {42, 0});
  summary.var(QCUE.NOMCUENTA, "s40", {1125, 0, 2563, 177});
  summary.var(LOC.DEBITOSCUE, "n18.2", {kDebitX, 0}).withFont(kMovementAmounts);
  summary.var(LOC.CREDITOSCUE, "n18.2", {kCreditX, 0}).withFont(kMovementAmounts);
  summary.var(LOC.BASECUE, std::string(kBasePicture), {kBaseX, 0}).withFont(kMovementAmounts);
  captionBand(rpt, kAccountBand, 198, LOC.NOMCUENTA, "s55", {42, 63, 3500, 167}, LOC.DEBITOSCUE,
              LOC.CREDITOSCUE, LOC.BASECUE, 63);
  captionBand(rpt, kThirdPartyBand, 115, LOC.TERCERO, "s55", {42, -21, 3500, 167}, LOC.DEBITOS,
              LOC.CREDITOS, LOC.BASE, -21);
  withholdingLineBand(rpt, LOC,
                      {QMCH.COMPROBANTE, QMCH.DOCUMENTO, QMCH.FECHACTABLE, "D6.", QMCH.REFERENCIA1,
                       QMCH.REFERENCIA2, 2865, QMCH.VALORBASE, QMCH.PORCENTAJE});
  withholdingTotalBand(rpt, LOC);
}

// The summary form prints one line per account, its code, name, debits, credits and base: its
// page header names those columns instead of the movement lines' ("Cbte", "Docto", "Fecha" ...).
void summaryHeadings(Band& header) {
  for (Control& c : header.controls) {
    // Only the texts at height 896 are column captions. They are matched by height and exact
    // wording, so moving or rewording one in the page header means changing this test too.
    if (c.kind != ControlKind::Text || c.at.y != Mils(896)) continue;
    if (c.text != "Débitos" && c.text != "Créditos" && c.text != "Base") c.hide();
  }
  // Added after the loop, which would otherwise hide them: they sit at 896 as well and are not
  // among the captions it spares.
  header.text("Cuenta", {94, 896});
  header.text("Nombre", {1125, 896});
}

class WithholdingsByAccount : public WithholdingReport {
 public:
  WithholdingsByAccount(LibraryState& state, ReportFrame& frame, Layout& layout,
                        WithholdingLocals& LOC)
      : WithholdingReport(state, frame, layout, LOC),
        L(LOC),
        summary_(layout.detail(kSummaryBand)),
        account_(layout.detail(kAccountBand)),
        thirdParty_(layout.detail(kThirdPartyBand)),
        line_(layout.detail(kMovementBand)) {}

 private:
  // Every account's header once, before its first line, then each third party's; a placeholder
  // row of the build prints the headers of its key but no line.
  void detailedWalk(Report& report) override {
    Queue<QMCHRow>& QMCH = S.QMCH;
    const std::size_t rows = QMCH.records();
    WalkProgress progress = frame_.walk(rows, false);
    for (std::size_t pos = 1; pos <= rows; ++pos) {
      QMCH.get(pos);
      progress.row(QMCH->CUENTA);
      clearRow();
      L.TERCERO.clear();
      const QMCHRow& line = QMCH.buffer();
      // From the outer header to the inner one. Three rows of one key and account, for third
      // parties X, X and Y, give one account header, one header each for X and Y, and three lines.
      referenceHeader(report, line.RMPTO.str());
      accountHeader(report, line);
      thirdPartyHeader(report, line);
      if (placeholder(line)) continue;
      // The line's amounts and concept go into the shared variables here, before the band that
      // reads them prints.
      split(line, false);
      takeConcept(line);
      report.print(line_);
      movementLine({QMCH->COMPROBANTE, QMCH->DOCUMENTO, QMCH->FECHACTABLE, "D6.", QMCH->REFERENCIA1,
                    QMCH->REFERENCIA2, 0, QMCH->VALORBASE, QMCH->PORCENTAJE});
    }
  }

  void accountHeader(Report& report, const QMCHRow& line) {
    Queue<QCUERow>& QCUE = S.QCUERET;
    // The queue's buffer serves as the search key: it is emptied, then given the two fields
    // printOnce is told to compare. With the break key among them, an account found under two keys
    // gets a header and totals under each.
    QCUE.clear();
    QCUE->CUENTA = line.CUENTA.str();
    QCUE->RMPTO = line.RMPTO.str();
    const bool printed =
        printOnce<&QCUERow::CUENTA, &QCUERow::RMPTO>(report, QCUE, account_, [this](QCUERow& a) {
          L.NOMCUENTA = codeAndName(frame_, a.CUENTA.str(), a.NOMCUENTA.str());
          // Done here and not per movement line, because it also feeds the grand totals: an
          // account with debits of 900 and three lines must add 900, not 2700.
          takeAccount(a);
        });
    if (printed) accountLine();
  }

  // An account's totals, shown and added to the grand totals.
  void takeAccount(const QCUERow& a) { takeOuterTotals(a, L.DEBITOSCUE, L.CREDITOSCUE, L.BASECUE); }

  void accountLine() {
    const QCUERow& a = S.QCUERET.buffer();
    figuresLine({.account = a.CUENTA.str(), .accountName = a.NOMCUENTA.str()}, L.DEBITOSCUE,
                L.CREDITOSCUE, L.BASECUE);
  }

  void thirdPartyHeader(Report& report, const QMCHRow& line) {
    Queue<QPRORow>& QPRO = S.QPRO;
    QPRO.clear();
    QPRO->CUENTA = line.CUENTA.str();
    QPRO->IDTERCERO = line.IDTERCERO.str();
    QPRO->RMPTO = line.RMPTO.str();
    const bool printed = printOnce<&QPRORow::CUENTA, &QPRORow::IDTERCERO, &QPRORow::RMPTO>(
        report, QPRO, thirdParty_, [this](QPRORow& p) {
          L.TERCERO = thirdPartyCaption(frame_, p.IDTERCERO.str(), p.RAZONSOCIAL.str());
          // Assigned for display only; adding them to the grand totals as well would count amounts
          // the account's totals already bring in.
          L.DEBITOS = p.DEBITOS;
          L.CREDITOS = p.CREDITOS;
          L.BASE = p.VALORBASE;
        });
    if (printed) {
      figuresLine({.account = QPRO->CUENTA.str(),
                   .party = QPRO->IDTERCERO.str(),
                   .partyName = thirdPartyName(QPRO->IDTERCERO.str(), QPRO->RAZONSOCIAL.str())},
                  L.DEBITOS, L.CREDITOS, L.BASE);
    }
  }

  // One line per account, the accounts of each break key under the key's header.
  void summaryWalk(Report& report) override {
    Queue<QCUERow>& QCUE = S.QCUERET;
    // Break key first, so that the accounts of one key stand together under its header, in account
    // order.
    QCUE.sort<&QCUERow::RMPTO, &QCUERow::CUENTA>();
    const std::size_t rows = QCUE.records();
    WalkProgress progress = frame_.walk(rows, false);
    for (std::size_t pos = 1; pos <= rows; ++pos) {
      QCUE.get(pos);
      progress.row(QCUE->CUENTA);
      clearRow();
      referenceHeader(report, QCUE->RMPTO.str());
      // Must precede the print, since the summary band reads its amounts from the variables this
      // fills.
      takeAccount(QCUE.buffer());
      report.print(summary_);
      accountLine();
    }
  }

  WithholdingLocals& L;
  const Band& summary_;
  const Band& account_;
  const Band& thirdParty_;
  const Band& line_;
};

}  // namespace

void RptRetCUE(LibraryState& state, FrameServices& services, ReportRun* run) {
  ReportFrame frame(state, services, "RptRetCUE");
  if (!frame.start()) return frame.tell(run);
  WithholdingLocals LOC;
  Layout layout;
  accountLayout(layout, frame, LOC, state.QMCH.buffer(), state.QCUERET.buffer());
  if (state.GLO.TIP_INF == "1") summaryHeadings(*layout.header);
  // Built after the layout is filled, because its constructor looks up the bands and keeps
  // references to them; the layout and the variables must outlive it.
  WithholdingsByAccount report(state, frame, layout, LOC);
  frame.run(
      layout, [&report](Report& r) { report.body(r); }, run);
}

}  // namespace brnx6
