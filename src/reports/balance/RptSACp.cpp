/*
 * Prints a trial balance and copies what it prints to a text file and to the preview's export
 * rows. The layout binds its controls to the fields of one Locals object, which the walk fills
 * before a band prints and which the two hooks read afterwards. The body frees the working sets,
 * clears the totals, builds the balance set, walks it and then prints the grand total; that order
 * matters, since the total rests on what the walk has added up.
 */
#include "reports/balance/RptSACp.h"

#include <array>
#include <optional>
#include <string>

#include "reports/balance/balance_export.h"
#include "reports/balance/trial_balance_set.h"
#include "reports/balance/trial_balance_walk.h"
#include "reports/frame/book.h"
#include "runtime/text.h"
#include "shell/sqlutil.h"

namespace brnx6 {
namespace {

// The report's variables, read by the layout's controls whenever a band prints.
struct Locals : TrialBalanceLocals {
  // The bare code and name of the account, kept for export columns 6 and 7; the text file line
  // takes NOMCUENTA instead.
  CString<17> CUENTA;
  CString<81> DESCRIPCION;
};

// The layout adds its bands under these names and TrialBalance looks them up by the same names, so
// both must go on using the constants.
constexpr std::string_view kReferenceBand = "Referencia";
constexpr std::string_view kPostingBand = "Cuenta";
constexpr std::string_view kSummaryBand = "Cuenta resumen";
constexpr std::string_view kTotalBand = "Total General";

// Built in place: the frame keeps the page header band to give the logo its file.
void trialBalanceLayout(Layout& rpt, ReportFrame& frame, Locals& LOC) {
  rpt.paper = kLetter;
  rpt.area = {219, 1219, 8260, 9156};
  rpt.font = Font{"Tahoma", 8};

  Band& header = rpt.setHeader({219, 125, 8240, 1073});
  frame.commonHeader(header);
  header.text("Cuenta", {42, 896});
  header.text("Saldo Inicial", {3854, 896});
  header.text("Débitos", {5229, 896});
  header.text("Créditos", {6250, 896});
  header.text("Saldo Final", {7167, 896});

  referenceBand(rpt.addDetail(std::string(kReferenceBand), 396), LOC);

  // The two hidden controls start at 177 and 354, at or below the end of this 177-high band; they
  // carry the account's code and name without showing them.
  Band& posting = rpt.addDetail(std::string(kPostingBand), 177);
  accountBand(posting, LOC, 0, 6844);
  posting.var(LOC.CUENTA, "s16", {42, 177}).hide();
  posting.var(LOC.DESCRIPCION, "s80", {42, 354, 3854}).hide();

  accountBand(rpt.addDetail(std::string(kSummaryBand), 188), LOC, 31, 6833);

  grandTotalBand(rpt.addDetail(std::string(kTotalBand), 375), LOC);
}

class TrialBalance {
 public:
  TrialBalance(LibraryState& state, ReportFrame& frame, Layout& layout, Locals& LOC)
      : S(state),
        frame_(frame),
        LOC(LOC),
        walk_(state, frame, LOC,
              {layout.detail(kReferenceBand), layout.detail(kPostingBand),
               layout.detail(kSummaryBand), layout.detail(kTotalBand)},
              {.zeroTest = true, .closingCents = true}) {
    // The hooks capture this, so the object must stay where it was constructed. Inside the
    // constructor a plain LOC would name the parameter, which is not captured; this->LOC reaches
    // the member.
    walk_.referencePrinted = [this] {
      // Five empty columns stand for Comprobante to Ref2, so the text falls under Detalle and the
      // four figures under the amounts: 5 + 1 + 4 = 10, the number of headings written by body.
      frame_.writeLine(TextLine()
                           .empty(5)
                           .text(this->LOC.DSC_RMPTO)
                           .number(this->LOC.SALDOINIRPT)
                           .number(this->LOC.DEBITOSRPT)
                           .number(this->LOC.CREDITOSRPT)
                           .number(this->LOC.SALDORPT));
    };
    walk_.accountPrinted = [this](const QSACRow& row) { accountLine(row); };
  }

  void body(Report& report) {
    if (frame_.toTextFile()) {
      TextLine heading;
      for (std::string_view h : {"Comprobante", "Docto", "Fecha", "Ref1", "Ref2", "Detalle",
                                 "Saldo Inicial", "Débitos", "Créditos", "Saldo Final"}) {
        heading.text(h);
      }
      frame_.writeLine(heading);
    }
    frame_.freeWorkingSets();
    LOC.clearTotals();
    frame_.showLoading();
    buildTrialBalanceSet(S);
    walk_.walk(report, levelLimit(S));
    // The text line and the export row follow only when the total band printed, and they read the
    // totals after grandTotal has settled them.
    if (walk_.grandTotal(report)) {
      frame_.writeLine(TextLine()
                           .empty(5)
                           .text(kGrandTotalText)
                           .number(LOC.TOTALSACI)
                           .number(LOC.TOTALD)
                           .number(LOC.TOTALC)
                           .number(LOC.TOTALSACF));
      totalExportRow();
    }
    frame_.freeWorkingSets();
  }

 private:
  // Only the code and name come from the row; the amounts are the ones the walk left in LOC for
  // this account, so the file and the export agree with the page.
  void accountLine(const QSACRow& row) {
    LOC.CUENTA = row.CUENTA.str();
    LOC.DESCRIPCION = row.NOMCUENTA.str();
    frame_.writeLine(TextLine()
                         .empty(5)
                         .text(LOC.NOMCUENTA)
                         .number(LOC.SALDOINICUE)
                         .number(LOC.DEBITOSCUE)
                         .number(LOC.CREDITOSCUE)
                         .number(LOC.SALDOCUE));
    accountExportRow();
  }

  // The export row of a printed account: the reference columns C1 to C5 (filled on the first
  // account after a reference header, blank or 0 on the others), the account C6 and C7 and its
  // amounts C8 to C11.
  void accountExportRow() {
    Queue<QDATRow>& QDAT = frame_.QDAT;
    QDAT.clear();
    QDAT->C[1] = LOC.DSC_RMPTO.str();
    QDAT->C[2] = plainNumber(LOC.SALDOINIRPT);
    QDAT->C[3] = plainNumber(LOC.DEBITOSRPT);
    QDAT->C[4] = plainNumber(LOC.CREDITOSRPT);
    QDAT->C[5] = plainNumber(LOC.SALDORPT);
    QDAT->C[6] = LOC.CUENTA.str();
    QDAT->C[7] = LOC.DESCRIPCION.str();
    amountColumns(LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE);
    QDAT.add();
  }

  // The export row of the grand total: its text in the description column and the four totals
  // in the account's amount columns.
  void totalExportRow() {
    Queue<QDATRow>& QDAT = frame_.QDAT;
    // Clearing the row first leaves C1 to C6 blank here, as only C7 to C11 are set.
    QDAT.clear();
    QDAT->C[7] = rtrim(kGrandTotalText);
    amountColumns(LOC.TOTALSACI, LOC.TOTALD, LOC.TOTALC, LOC.TOTALSACF);
    QDAT.add();
  }

  // Writes into the current QDAT row, so it belongs between the caller's clear and add.
  void amountColumns(double opening, double debits, double credits, double closing) {
    Queue<QDATRow>& QDAT = frame_.QDAT;
    QDAT->C[8] = plainNumber(opening);
    QDAT->C[9] = plainNumber(debits);
    QDAT->C[10] = plainNumber(credits);
    QDAT->C[11] = plainNumber(closing);
  }

  LibraryState& S;
  ReportFrame& frame_;
  Locals& LOC;
  TrialBalanceWalk walk_;
};

}  // namespace

void RptSACp(LibraryState& state, FrameServices& services, ReportRun* run) {
  // The layout has to be filled before TrialBalance is constructed, because its constructor looks
  // up the bands. The export handler holds the frame by reference and must not outlive it.
  runBook<Locals, TrialBalance>(
      state, services, run, "RptSACp", trialBalanceLayout,
      [](ReportFrame& frame) { frame.onExport([&frame] { return balanceViewExport(frame); }); });
}

}  // namespace brnx6
