#include "reports/balance/RptAux.h"

#include <string>

#include "engine/dispatcher.h"
#include "reports/balance/balance_bands.h"
#include "reports/balance/figures.h"
#include "reports/balance/ledger_lines.h"
#include "reports/frame/book.h"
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
struct Locals : ReferenceTotals, GrandTotals, AccountFigures, SubAccountFigures, MovementAmounts {};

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
  ledgerHeadings(header, 1323);

  Band& reference = detail(rpt, kReferenceBand, 396);
  referenceBand(reference, LOC);
  labelled(reference);

  Band& posting = detail(rpt, kPostingBand, 156);
  posting.var(LOC.NOMCUENTA, "s55", {42, 0, 3479});
  amountColumns(posting, 0, LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE, 6844);
  labelled(posting);

  Band& account = detail(rpt, kAccountBand, 146);
  account.keepWithNext = true;
  account.var(LOC.NOMCUENTA, "s55", {42, 0, 3500});
  amountColumns(account, 0, LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE, 6833);
  labelled(account);

  Band& third = detail(rpt, kThirdPartyBand, 188);
  third.keepWithNext = true;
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
  movementControls(movement, QMCH, LOC, 1357);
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
    if (frame_.toTextFile()) frame_.writeLine(ledgerHeadingLine(true));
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
    frame_.writeLine(figuresLine({LOC.DSC_RMPTO, ""}, LOC.SALDOINIRPT, LOC.DEBITOSRPT,
                                 LOC.CREDITOSRPT, LOC.SALDORPT));
  }

  // The account's name and values from the current QSAC row.
  void takeAccount() {
    const QSACRow& row = S.QSAC.buffer();
    LOC.takeAccount(row.CUENTA, row.NOMCUENTA, row.SALDOINICIAL, row.DEBITOS, row.CREDITOS);
  }

  // Prints the account line on its band and counts a posting account in the grand totals.
  void printAccount(Report& report, const Band& band) {
    const QSACRow& row = S.QSAC.buffer();
    report.print(band, accountMeaning(frame_.title(), row.CUENTA.str(), {}, LOC.SALDOINICUE,
                                      LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE));
    frame_.writeLine(figuresLine({row.CUENTA, row.NOMCUENTA}, LOC.SALDOINICUE, LOC.DEBITOSCUE,
                                 LOC.CREDITOSCUE, LOC.SALDOCUE));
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
    accountLookup_.forget();
    partyLookup_.forget();
    const MovementLines lines(QMCH, true);
    lines_ = &lines;
    ReportFrame::LinesAheadScope ahead(frame_);
    for (std::size_t pos = 1; pos <= rows; ++pos) {
      QMCH.get(pos);
      progress.row(QMCH->CUENTA);
      clearReference();
      LOC.clearMovement();
      referenceHeader(report, QMCH->RMPTO.str());
      accountHeader(report);
      thirdPartyHeader(report);
      movementLine(report);
    }
    ahead.end();
    lines_ = nullptr;
  }

  // The account's header, once, before its first movement (or through its placeholder row).
  void accountHeader(Report& report) {
    // Under the account of the line before, the header printed then or is still all zeros.
    if (accountLookup_.repeats({S.QMCH->CUENTA.str(), S.QMCH->RMPTO.str()})) return;
    if (!findUnprintedAccount(S.QSAC, S.QMCH->CUENTA, S.QMCH->RMPTO)) return;
    takeAccount();
    if (!zeros() && allCentsZero(LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE)) {
      return;
    }
    printAccount(report, account_);
    markPrinted(S.QSAC);
  }

  // The third party's header within the account, once. One whose values round to 0 is neither
  // printed nor marked, and is tried again on its next movement.
  void thirdPartyHeader(Report& report) {
    Queue<QPRORow>& QPRO = S.QPRO;
    const QMCHRow& line = S.QMCH.buffer();
    // Under the third party of the line before, the buffer still holds its row, whose header
    // printed then or is still all zeros: only the line's variables are taken again.
    if (partyLookup_.repeats({line.CUENTA.str(), line.IDTERCERO.str(), line.RMPTO.str()})) {
      if (partyFound_)
        LOC.takeLine(partyText_, QPRO->SALDOINICIAL, QPRO->DEBITOS, QPRO->CREDITOS);
      return;
    }
    QPRO.clear();
    QPRO->CUENTA = line.CUENTA;
    QPRO->IDTERCERO = line.IDTERCERO;
    QPRO->RMPTO = line.RMPTO;
    partyFound_ = QPRO.find<&QPRORow::CUENTA, &QPRORow::IDTERCERO, &QPRORow::RMPTO>();
    if (!partyFound_) return;
    partyText_ = "* " + codeAndName(QPRO->IDTERCERO.str(), QPRO->RAZONSOCIAL.str(), "-");
    LOC.takeLine(partyText_, QPRO->SALDOINICIAL, QPRO->DEBITOS, QPRO->CREDITOS);
    if (!zeros() && allCentsZero(LOC.SALDOINICIAL, LOC.DEBITOS, LOC.CREDITOS, LOC.SALDO)) return;
    if (QPRO->ESTADO != "1") {
      report.print(thirdParty_,
                   accountMeaning(frame_.title(), line.CUENTA.str(), QPRO->IDTERCERO.str(),
                                  LOC.SALDOINICIAL, LOC.DEBITOS, LOC.CREDITOS, LOC.SALDO));
      frame_.writeLine(figuresLine({QPRO->IDTERCERO, QPRO->RAZONSOCIAL}, LOC.SALDOINICIAL,
                                   LOC.DEBITOS, LOC.CREDITOS, LOC.SALDO));
    }
    QPRO->ESTADO = "1";
    QPRO.put();
  }

  // The movement on its side; placeholders and, without zeros, lines of 0 print nothing. The
  // amounts never reach the grand totals, which count the accounts.
  void movementLine(Report& report) {
    const QMCHRow& line = S.QMCH.buffer();
    if (isPlaceholder(line)) return;
    LOC.takeMovement(line);
    if (!zeros() && LOC.DEBITOSMCH == 0 && LOC.CREDITOSMCH == 0) return;
    report.print(movement_, movementMeaning(frame_.title(), line));
    frame_.writeLine(*lines_, S.QMCH.pointer());
  }

  // The grand total, as the trial balance shows its own.
  void grandTotal(Report& report) {
    double& D = LOC.TOTALD;
    double& C = LOC.TOTALC;
    if (!settleGrandTotals(LOC.TOTALSACI, D, C, LOC.TOTALSACF)) return;
    report.print(total_);
    frame_.writeLine(figuresLine({kGrandTotalText, ""}, LOC.TOTALSACI, D, C, LOC.TOTALSACF));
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
  LastLookup accountLookup_;
  LastLookup partyLookup_;
  const MovementLines* lines_ = nullptr;  // the text lines of the walk's movements
  bool partyFound_ = false;
  std::string partyText_;  // the third party's line, as the lookup found it
};

}  // namespace

void RptAux(LibraryState& state, FrameServices& services, ReportRun* run) {
  runBook<Locals, AuxiliaryLedger>(state, services, run, "RptAux",
                                   [&](Layout& layout, ReportFrame& frame, Locals& LOC) {
                                     auxiliaryLayout(layout, frame, LOC, state.QMCH.buffer());
                                   });
}

}  // namespace brnx6
