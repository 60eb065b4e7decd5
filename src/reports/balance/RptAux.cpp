#include "reports/balance/RptAux.h"

#include <string>

#include "engine/dispatcher.h"
#include "reports/balance/balance_bands.h"
#include "reports/balance/figures.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

// The bands, named by the label each carries at its right edge.
constexpr std::string_view kReferenceBand = "- 0 -";
constexpr std::string_view kPostingBand = "- 1 -";
constexpr std::string_view kAccountBand = "- 2 -";
constexpr std::string_view kThirdPartyBand = "- 3 -";
constexpr std::string_view kMovementBand = "- 4 -";
constexpr std::string_view kTotalBand = "- 5 -";
constexpr std::string_view kSummaryBand = "- 6 -";

// The report's variables, read by the layout's controls whenever a band prints.
struct Locals : ReferenceTotals, GrandTotals {
  CString<81> NOMCUENTA;
  double SALDOINICUE = 0;
  double DEBITOSCUE = 0;
  double CREDITOSCUE = 0;
  double SALDOCUE = 0;  // opening + debits - credits, not rounded
  CString<81> TERCERO;
  double SALDOINICIAL = 0;
  double DEBITOS = 0;
  double CREDITOS = 0;
  double SALDO = 0;
  double DEBITOSMCH = 0;
  double CREDITOSMCH = 0;
};

Band& detail(Layout& rpt, std::string_view label, Mils height) {
  return rpt.addDetail(std::string(label), height);
}

void labelled(Band& band) {
  band.text(band.name, {8000, 0});
}

// Built in place: the frame keeps the page header band to give the logo its file.
void auxiliaryLayout(Layout& rpt, ReportFrame& frame, Locals& LOC, QMCHRow& QMCH) {
  rpt.paper = kLetter;
  rpt.area = {219, 1219, 8260, 9188};
  rpt.font = Font{"Tahoma", 8};

  Band& header = rpt.setHeader({219, 125, 8250, 1073});
  CommonHeader places;
  places.title = {3688, 271};
  frame.commonHeader(header, places);
  header.text("Cbte", {94, 896});
  header.text("Docto", {563, 896});
  header.text("Fecha", {1323, 896});
  header.text("Ref1", {1865, 896});
  header.text("Ref2", {2510, 896});
  header.text("Detalle", {3156, 896});
  header.text("Saldo Inicial", {3854, 896});
  header.text("Débitos", {5229, 896});
  header.text("Créditos", {6250, 896});
  header.text("Saldo Final", {7167, 896});

  Band& reference = detail(rpt, kReferenceBand, 396);
  referenceBand(reference, LOC);
  labelled(reference);

  Band& posting = detail(rpt, kPostingBand, 156);
  posting.var(LOC.NOMCUENTA, "s55", {42, 0, 3479});
  amountColumns(posting, 0, LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE, 6844);
  labelled(posting);

  Band& account = detail(rpt, kAccountBand, 146);
  account.var(LOC.NOMCUENTA, "s55", {42, 0, 3500});
  amountColumns(account, 0, LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE, 6833);
  labelled(account);

  Band& third = detail(rpt, kThirdPartyBand, 188);
  third.var(LOC.TERCERO, "s55", {42, 52, 3500});
  third.var(LOC.SALDOINICIAL, "n(18.2)", {3573, 42}).withFont(kBalanceAmounts);
  third.var(LOC.DEBITOS, "n18.2", {4635, 52}).withFont(kBalanceAmounts);
  third.var(LOC.CREDITOS, "n18.2", {5740, 52}).withFont(kBalanceAmounts);
  third.var(LOC.SALDO, "n(18.2)", {6833, 52}).withFont(kBalanceAmounts);
  labelled(third);

  Band& summary = detail(rpt, kSummaryBand, 188);
  summary.var(LOC.NOMCUENTA, "s55", {42, 31, 3500});
  amountColumns(summary, 31, LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE, 6833);
  labelled(summary);

  Band& movement = detail(rpt, kMovementBand, 125);
  movement.var(QMCH.COMPROBANTE, "s8", {42, -21});
  movement.var(QMCH.DOCUMENTO, "s10", {563, -21});
  movement.var(QMCH.FECHACTABLE, "D6.", {1240, -21});
  movement.var(QMCH.REFERENCIA1, "s10", {1865, -21});
  movement.var(QMCH.REFERENCIA2, "s10", {2510, -21});
  movement.var(QMCH.DETALLE, "s22", {3156, -21, 1427});
  movement.var(LOC.DEBITOSMCH, "n18.2", {4635, -21}).withFont(kBalanceAmounts);
  movement.var(LOC.CREDITOSMCH, "n18.2", {5740, -21}).withFont(kBalanceAmounts);
  labelled(movement);

  Band& total = detail(rpt, kTotalBand, 375);
  grandTotalBand(total, LOC);
  labelled(total);
}

bool allZero(double a, double b, double c, double d) {
  return a == 0 && b == 0 && c == 0 && d == 0;
}

// Zero once shown with two decimals.
bool allCentsZero(double a, double b, double c, double d) {
  return allZero(cents(a), cents(b), cents(c), cents(d));
}

// "1105 Caja", cut to the 80 characters of the line.
std::string codeAndName(std::string_view code, std::string_view name) {
  return std::string(rtrim(code)) + " " + std::string(rtrim(name));
}

class AuxiliaryLedger {
 public:
  AuxiliaryLedger(LibraryState& state, ReportFrame& frame, Layout& layout, Locals& LOC)
      : S(state),
        frame_(frame),
        LOC(LOC),
        reference_(layout.detail(kReferenceBand)),
        posting_(layout.detail(kPostingBand)),
        account_(layout.detail(kAccountBand)),
        thirdParty_(layout.detail(kThirdPartyBand)),
        movement_(layout.detail(kMovementBand)),
        total_(layout.detail(kTotalBand)),
        summary_(layout.detail(kSummaryBand)) {}

  void body(Report& report) {
    if (frame_.toTextFile()) {
      TextLine heading;
      for (std::string_view h : {"Comprobante", "Docto", "Fecha", "Ref1", "Ref2", "Detalle", "",
                                 "Saldo Inicial", "Débitos", "Créditos", "Saldo Final"}) {
        heading.text(h);
      }
      frame_.writeLine(heading);
    }
    frame_.freeWorkingSets();
    LOC.clearTotals();
    frame_.showLoading();
    CrearQSAC(S);
    if (S.GLO.TIP_INF == "1") {
      summaryWalk(report);
    } else {
      detailedWalk(report);
    }
    grandTotal(report);
    frame_.freeWorkingSets();
  }

 private:
  bool zeros() const { return S.GLO.IMP_CEROS != 0; }

  void clearReference() {
    LOC.clearReference();
    LOC.TERCERO.clear();
  }

  // The header of a break key, before the first line that prints under it. A key whose values are
  // all 0 is not marked, so that it is tried again on its next row.
  void referenceHeader(Report& report, const std::string& key) {
    if (!takeReferenceHeader(S.QREF, key, LOC,
                             zeros() ? ReferenceZeros::Print : ReferenceZeros::Skip))
      return;
    report.print(reference_);
    frame_.writeLine(TextLine()
                         .empty(5)
                         .text(LOC.DSC_RMPTO)
                         .empty()
                         .number(LOC.SALDOINIRPT)
                         .number(LOC.DEBITOSRPT)
                         .number(LOC.CREDITOSRPT)
                         .number(LOC.SALDORPT));
  }

  // The account's name and values from the current QSAC row.
  void takeAccount() {
    const QSACRow& row = S.QSAC.buffer();
    LOC.NOMCUENTA = codeAndName(row.CUENTA, row.NOMCUENTA);
    LOC.SALDOINICUE = row.SALDOINICIAL;
    LOC.DEBITOSCUE = row.DEBITOS;
    LOC.CREDITOSCUE = row.CREDITOS;
    LOC.SALDOCUE = LOC.SALDOINICUE + LOC.DEBITOSCUE - LOC.CREDITOSCUE;
  }

  // Prints the account line on its band and counts a posting account in the grand totals.
  void printAccount(Report& report, const Band& band) {
    const QSACRow& row = S.QSAC.buffer();
    report.print(band);
    frame_.writeLine(TextLine()
                         .empty(5)
                         .text(row.CUENTA)
                         .text(row.NOMCUENTA)
                         .number(LOC.SALDOINICUE)
                         .number(LOC.DEBITOSCUE)
                         .number(LOC.CREDITOSCUE)
                         .number(LOC.SALDOCUE));
    if (row.TIPO_CUE == "D")
      LOC.count(LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE);
  }

  void summaryWalk(Report& report) {
    Queue<QSACRow>& QSAC = S.QSAC;
    const std::size_t rows = QSAC.records();
    WalkProgress progress = frame_.walk(rows, true);
    for (std::size_t pos = 1; pos <= rows; ++pos) {
      QSAC.get(pos);
      progress.row(QSAC->CUENTA);
      clearReference();
      const std::string key = QSAC->RMPTO.str();
      referenceHeader(report, key);
      // The reference header read QREF only: the QSAC buffer still holds this row.
      takeAccount();
      if (!zeros() && allZero(LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE)) {
        continue;
      }
      printAccount(report, QSAC->TIPO_CUE == "D" ? posting_ : summary_);
    }
  }

  void detailedWalk(Report& report) {
    Queue<QMCHRow>& QMCH = S.QMCH;
    const std::size_t rows = QMCH.records();
    WalkProgress progress = frame_.walk(rows, true);
    for (std::size_t pos = 1; pos <= rows; ++pos) {
      QMCH.get(pos);
      progress.row(QMCH->CUENTA);
      clearReference();
      LOC.DEBITOSMCH = LOC.CREDITOSMCH = 0;
      referenceHeader(report, QMCH->RMPTO.str());
      accountHeader(report);
      thirdPartyHeader(report);
      movementLine(report);
    }
  }

  // The account's header, once, before its first movement (or through its placeholder row).
  void accountHeader(Report& report) {
    Queue<QSACRow>& QSAC = S.QSAC;
    QSAC.clear();
    QSAC->CUENTA = S.QMCH->CUENTA;
    QSAC->RMPTO = S.QMCH->RMPTO;
    if (!QSAC.find<&QSACRow::CUENTA, &QSACRow::RMPTO>() || QSAC->SACCNS == "1") return;
    takeAccount();
    if (!zeros() && allCentsZero(LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE)) {
      return;
    }
    printAccount(report, account_);
    QSAC->SACCNS = "1";
    QSAC.put();
  }

  // The third party's header within the account, once. One whose values round to 0 is neither
  // printed nor marked, and is tried again on its next movement.
  void thirdPartyHeader(Report& report) {
    Queue<QPRORow>& QPRO = S.QPRO;
    const QMCHRow& line = S.QMCH.buffer();
    QPRO.clear();
    QPRO->CUENTA = line.CUENTA;
    QPRO->IDTERCERO = line.IDTERCERO;
    QPRO->RMPTO = line.RMPTO;
    if (!QPRO.find<&QPRORow::CUENTA, &QPRORow::IDTERCERO, &QPRORow::RMPTO>()) return;
    LOC.TERCERO = "* " + std::string(rtrim(QPRO->IDTERCERO.str())) + "-" +
                  std::string(rtrim(QPRO->RAZONSOCIAL.str()));
    LOC.SALDOINICIAL = QPRO->SALDOINICIAL;
    LOC.DEBITOS = QPRO->DEBITOS;
    LOC.CREDITOS = QPRO->CREDITOS;
    LOC.SALDO = LOC.SALDOINICIAL + LOC.DEBITOS - LOC.CREDITOS;
    if (!zeros() && allCentsZero(LOC.SALDOINICIAL, LOC.DEBITOS, LOC.CREDITOS, LOC.SALDO)) return;
    if (QPRO->ESTADO != "1") {
      report.print(thirdParty_);
      frame_.writeLine(TextLine()
                           .empty(5)
                           .text(QPRO->IDTERCERO)
                           .text(QPRO->RAZONSOCIAL)
                           .number(LOC.SALDOINICIAL)
                           .number(LOC.DEBITOS)
                           .number(LOC.CREDITOS)
                           .number(LOC.SALDO));
    }
    QPRO->ESTADO = "1";
    QPRO.put();
  }

  // The movement on its side; placeholders and, without zeros, lines of 0 print nothing. The
  // amounts never reach the grand totals, which count the accounts.
  void movementLine(Report& report) {
    const QMCHRow& line = S.QMCH.buffer();
    if (rtrim(line.COMPROBANTE.str()) == "NO") return;
    if (rtrim(line.TIPO.str()) == "DB") {
      LOC.DEBITOSMCH = line.VALOR;
    } else {
      LOC.CREDITOSMCH = line.VALOR;
    }
    if (!zeros() && LOC.DEBITOSMCH == 0 && LOC.CREDITOSMCH == 0) return;
    report.print(movement_);
    frame_.writeLine(TextLine()
                         .text(line.COMPROBANTE)
                         .text(line.DOCUMENTO)
                         .date(line.FECHACTABLE)
                         .text(line.REFERENCIA1)
                         .text(line.REFERENCIA2)
                         .empty()
                         .text(line.DETALLE)
                         .number(0)
                         .number(LOC.DEBITOSMCH)
                         .number(LOC.CREDITOSMCH));
  }

  // The grand total, as the trial balance shows its own.
  void grandTotal(Report& report) {
    double& D = LOC.TOTALD;
    double& C = LOC.TOTALC;
    if (!settleGrandTotals(LOC.TOTALSACI, D, C, LOC.TOTALSACF)) return;
    report.print(total_);
    frame_.writeLine(TextLine()
                         .empty(5)
                         .text(kGrandTotalText)
                         .empty()
                         .number(LOC.TOTALSACI)
                         .number(D)
                         .number(C)
                         .number(LOC.TOTALSACF));
  }

  LibraryState& S;
  ReportFrame& frame_;
  Locals& LOC;
  const Band& reference_;
  const Band& posting_;
  const Band& account_;
  const Band& thirdParty_;
  const Band& movement_;
  const Band& total_;
  const Band& summary_;
};

}  // namespace

void RptAux(LibraryState& state, FrameServices& services, ReportRun* run) {
  ReportFrame frame(state, services, "RptAux");
  if (!frame.start()) return frame.tell(run);
  Locals LOC;
  Layout layout;
  auxiliaryLayout(layout, frame, LOC, state.QMCH.buffer());
  AuxiliaryLedger report(state, frame, layout, LOC);
  frame.run(
      layout, [&report](Report& r) { report.body(r); }, run);
}

}  // namespace brnx6
