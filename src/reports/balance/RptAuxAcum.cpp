#include "reports/balance/RptAuxAcum.h"

#include <string>

#include "engine/dispatcher.h"
#include "reports/balance/balance_bands.h"
#include "reports/balance/figures.h"
#include "reports/balance/ledger_lines.h"
#include "reports/frame/book.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

constexpr std::string_view kReferenceBand = "Referencia";
constexpr std::string_view kPlainAccountBand = "Cuenta sencilla";
constexpr std::string_view kAccountBand = "Cuenta";
constexpr std::string_view kIndexBand = "Indice";
constexpr std::string_view kSummaryBand = "Cuenta resumen";
constexpr std::string_view kMovementBand = "Movimiento";
constexpr std::string_view kTotalBand = "Total General";

// The report's variables, read by the layout's controls whenever a band prints: an index line is
// the line under an account.
struct Locals : ReferenceTotals, GrandTotals, AccountFigures, SubAccountFigures, MovementAmounts {};

// The controls of the detail bands are declared in the order the text file's control line lists
// them; the box and the total's text carry the numbers the line gives them. The plain and summary
// account lines never print, but their controls are part of that line.
void accumulatedLayout(Layout& rpt, ReportFrame& frame, Locals& LOC, QMCHRow& QMCH) {
  rpt.paper = kLetter;
  rpt.area = {219, 1208, 8021, 9177};
  rpt.font = Font{"Tahoma", 8};

  Band& header = rpt.setHeader({219, 125, 7958, 1073});
  CommonHeader places;
  places.title = {3323, 271};
  places.user = {6635, 594};
  frame.commonHeader(header, places);
  ledgerHeadings(header, 1323);

  Band& reference = rpt.addDetail(std::string(kReferenceBand), 396);
  referenceBand(reference, LOC, 30);

  Band& plain = rpt.addDetail(std::string(kPlainAccountBand), 156);
  plain.var(LOC.NOMCUENTA, "s55", {42, 0, 3479});
  amountColumns(plain, 0, LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE, 6844);

  // The account heads its codes' lines (summary form) or its movements (detailed form).
  Band& account = rpt.addDetail(std::string(kAccountBand), 146);
  account.keepWithNext = true;
  account.var(LOC.NOMCUENTA, "s55", {42, 0, 3500});
  amountColumns(account, 0, LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE, 6833);

  Band& index = rpt.addDetail(std::string(kIndexBand), 188);
  index.var(LOC.DEBITOS, "n18.2", {4635, 52}).withFont(kBalanceAmounts);
  index.var(LOC.CREDITOS, "n18.2", {5740, 52}).withFont(kBalanceAmounts);
  index.var(LOC.SALDO, "n(18.2)", {6833, 52}).withFont(kBalanceAmounts);
  index.var(LOC.SALDOINICIAL, "n(18.2)", {3573, 52}).withFont(kBalanceAmounts);
  index.var(LOC.TERCERO, "s55", {42, 52, 3500});

  Band& summary = rpt.addDetail(std::string(kSummaryBand), 188);
  summary.var(LOC.SALDOCUE, "n(18.2)", {6833, 31}).withFont(kBalanceAmounts);
  summary.var(LOC.CREDITOSCUE, "n18.2", {5740, 31}).withFont(kBalanceAmounts);
  summary.var(LOC.SALDOINICUE, "n(18.2)", {3573, 31}).withFont(kBalanceAmounts);
  summary.var(LOC.NOMCUENTA, "s55", {42, 31, 3500});
  summary.var(LOC.DEBITOSCUE, "n18.2", {4635, 31}).withFont(kBalanceAmounts);

  movementControlsInLineOrder(rpt.addDetail(std::string(kMovementBand), 125), QMCH, LOC.DEBITOSMCH,
                              LOC.CREDITOSMCH);

  grandTotalBandInLineOrder(rpt.addDetail(std::string(kTotalBand), 375), LOC, 73);
}

bool allWholeUnitsZero(double a, double b, double c) {
  return wholeUnits(a) == 0 && wholeUnits(b) == 0 && wholeUnits(c) == 0;
}

class AccumulatedLedger {
 public:
  AccumulatedLedger(LibraryState& state, ReportFrame& frame, Layout& layout, Locals& LOC)
      : S(state),
        frame_(frame),
        layout_(layout),
        LOC(LOC),
        referenceBand_(layout.detail(kReferenceBand)),
        accountBand_(layout.detail(kAccountBand)),
        indexBand_(layout.detail(kIndexBand)),
        movementBand_(layout.detail(kMovementBand)),
        totalBand_(layout.detail(kTotalBand)) {}

  void body(Report& report) {
    frame_.freeWorkingSets();
    // The text file's line shows the movement record as this report's build and walk leave it,
    // never what an earlier report left in it.
    S.QMCH.clear();
    LOC.clearTotals();
    frame_.showLoading();
    CrearQSAC(S);
    if (S.GLO.TIP_INF == "1") {
      summaryWalk(report);
    } else {
      detailedWalk(report);
    }
    if (LOC.TOTALSACI != 0 || LOC.TOTALD != 0 || LOC.TOTALC != 0 || LOC.TOTALSACF != 0) {
      report.print(totalBand_);
    }
    frame_.freeWorkingSets();
    S.QSACI.free();
    if (frame_.toTextFile()) frame_.writeLine(controlDumpLine(layout_));
  }

 private:
  bool zeros() const { return S.GLO.IMP_CEROS != 0; }

  void clearRow() {
    LOC.clearReference();
    LOC.TERCERO.clear();
    LOC.clearMovement();
  }

  // The header of a break key, once, before its first account; a blank key has none.
  void referenceHeader(Report& report) {
    if (takeReferenceHeader(S.QREF, rmpto_, LOC, ReferenceZeros::Print))
      report.print(referenceBand_);
  }

  // The account's line, once. Without zeros, an account whose figures round to 0 in whole units
  // prints nothing and suppresses its codes' lines (summary form); it is tested again on its next
  // row.
  void accountLine(Report& report) {
    if (!findUnprintedAccount(S.QSAC, cuenta_, rmpto_)) return;
    const QSACRow& row = S.QSAC.buffer();
    if (!zeros() && allWholeUnitsZero(row.SALDOINICIAL, row.DEBITOS, row.CREDITOS)) {
      suppressed_ = true;
      return;
    }
    LOC.takeAccount(row.CUENTA, row.NOMCUENTA, row.SALDOINICIAL, row.DEBITOS, row.CREDITOS);
    report.print(accountBand_);
    markPrinted(S.QSAC);
    if (row.TIPO_CUE == "D") {
      LOC.count(LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE);
    }
  }

  // "* Ccosto : 01-Administración" and the code's figures, from the current QSACI row.
  void takeIndexLine() {
    const QSACIRow& row = S.QSACI.buffer();
    LOC.takeLine("* " + std::string(rtrim(row.INDICE.str())) + " : " +
                     codeAndName(row.COD_INDICE, row.NOMCUENTA, "-"),
                 row.SALDOINICIAL, row.DEBITOS, row.CREDITOS);
  }

  void summaryWalk(Report& report) {
    Queue<QSACIRow>& QSACI = S.QSACI;
    QSACI.sort<&QSACIRow::RMPTO, &QSACIRow::CUENTA, &QSACIRow::INDICE, &QSACIRow::COD_INDICE>();
    const std::size_t rows = QSACI.records();
    WalkProgress progress = frame_.walk(rows, false);
    for (std::size_t pos = 1; pos <= rows; ++pos) {
      QSACI.get(pos);
      progress.row(QSACI->CUENTA);
      clearRow();
      suppressed_ = false;
      cuenta_ = rtrim(QSACI->CUENTA.str());
      rmpto_ = rtrim(QSACI->RMPTO.str());
      referenceHeader(report);
      accountLine(report);
      if (suppressed_) continue;
      takeIndexLine();
      // A placeholder carries an account without index data: its line alone.
      if (QSACI->ESTADO != "1") report.print(indexBand_);
    }
  }

  void detailedWalk(Report& report) {
    Queue<QMCHRow>& QMCH = S.QMCH;
    // Under each code a ledger reads in date order: date, then voucher.
    QMCH.sort<&QMCHRow::RMPTO, &QMCHRow::CUENTA, &QMCHRow::INDICE, &QMCHRow::COD_INDICE,
              &QMCHRow::FECHACTABLE, &QMCHRow::COMPROBANTE, &QMCHRow::DOCUMENTO>();
    const std::size_t rows = QMCH.records();
    WalkProgress progress = frame_.walk(rows, false);
    for (std::size_t pos = 1; pos <= rows; ++pos) {
      QMCH.get(pos);
      progress.row(QMCH->CUENTA);
      clearRow();
      cuenta_ = rtrim(QMCH->CUENTA.str());
      rmpto_ = rtrim(QMCH->RMPTO.str());
      indice_ = rtrim(QMCH->INDICE.str());
      code_ = rtrim(QMCH->COD_INDICE.str());
      referenceHeader(report);
      accountLine(report);
      indexHeader(report);
      movementLine(report);
    }
  }

  // The code's line, once, before its first movement. Without zeros, a code whose figures round
  // to 0 in whole units prints no line and is tested again on its next movement.
  void indexHeader(Report& report) {
    if (indice_.empty()) return;
    Queue<QSACIRow>& QSACI = S.QSACI;
    QSACI.clear();
    QSACI->CUENTA = cuenta_;
    QSACI->RMPTO = rmpto_;
    QSACI->INDICE = indice_;
    QSACI->COD_INDICE = code_;
    if (!QSACI.find<&QSACIRow::CUENTA, &QSACIRow::RMPTO, &QSACIRow::INDICE,
                    &QSACIRow::COD_INDICE>() ||
        QSACI->SACCNS == "1") {
      return;
    }
    if (!zeros() && allWholeUnitsZero(QSACI->SALDOINICIAL, QSACI->DEBITOS, QSACI->CREDITOS)) {
      return;
    }
    takeIndexLine();
    report.print(indexBand_);
    QSACI->SACCNS = "1";
    QSACI.put();
  }

  // The movement on its side; placeholders print nothing. The movements of an account without
  // a classification index print too, under one line that says so, with the account's figures
  // (all its movements are without index). The amounts never reach the grand totals, which count
  // the accounts.
  void movementLine(Report& report) {
    if (isPlaceholder(S.QMCH.buffer())) return;
    if (indice_.empty()) withoutIndexLine(report);
    LOC.takeMovement(S.QMCH.buffer());
    report.print(movementBand_);
  }

  void withoutIndexLine(Report& report) {
    const std::string key = cuenta_ + '\x1f' + rmpto_;
    if (key == withoutIndex_) return;
    withoutIndex_ = key;
    double opening = 0, debits = 0, credits = 0;
    Queue<QSACRow>& QSAC = S.QSAC;
    QSAC.clear();
    QSAC->CUENTA = cuenta_;
    QSAC->RMPTO = rmpto_;
    if (QSAC.find<&QSACRow::CUENTA, &QSACRow::RMPTO>()) {
      opening = QSAC->SALDOINICIAL;
      debits = QSAC->DEBITOS;
      credits = QSAC->CREDITOS;
    }
    LOC.takeLine("* Sin índice de clasificación", opening, debits, credits);
    report.print(indexBand_);
  }

  LibraryState& S;
  ReportFrame& frame_;
  const Layout& layout_;
  Locals& LOC;
  const Band& referenceBand_;
  const Band& accountBand_;
  const Band& indexBand_;
  const Band& movementBand_;
  const Band& totalBand_;
  // The row being printed: the whole account code, its break key, index and code.
  std::string cuenta_;
  std::string rmpto_;
  std::string indice_;
  std::string code_;
  std::string withoutIndex_;  // the account and key whose line without index printed last
  bool suppressed_ = false;
};

}  // namespace

void RptAuxAcum(LibraryState& state, FrameServices& services, ReportRun* run) {
  runBook<Locals, AccumulatedLedger>(state, services, run, "RptAuxAcum",
                                     [&](Layout& layout, ReportFrame& frame, Locals& LOC) {
                                       accumulatedLayout(layout, frame, LOC, state.QMCH.buffer());
                                     });
}

}  // namespace brnx6
