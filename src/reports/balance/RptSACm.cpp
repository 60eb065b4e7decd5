#include "reports/balance/RptSACm.h"

#include <string>

#include "engine/dispatcher.h"
#include "reports/balance/ledger_lines.h"
#include "reports/balance/signatures.h"
#include "reports/balance/trial_balance_walk.h"
#include "reports/frame/book.h"
#include "runtime/text.h"
#include "shell/sqlutil.h"

namespace brnx6 {
namespace {

constexpr std::string_view kReferenceBand = "Referencia";
constexpr std::string_view kPostingBand = "Cuenta";
constexpr std::string_view kSummaryBand = "Cuenta resumen";
constexpr std::string_view kTotalBand = "Total General";
constexpr std::string_view kSignaturesBand = "Firmas";

// The report's variables, read by the layout's controls whenever a band prints; the third
// party's, the plain account's and the movement's belong to bands this book never prints, and
// show in the control dump line as the body leaves them.
struct Locals : TrialBalanceLocals {
  CString<81> TERCERO;
  double SALDOINICIAL = 0;
  double DEBITOS = 0;
  double CREDITOS = 0;
  double SALDO = 0;
  double DEBITOSMCH = 0;
  double CREDITOSMCH = 0;
  Signatures<31> SIG;
};

// The controls of the detail bands are declared in the order the text file's control dump line
// lists them; the boxes and texts carry the numbers the line gives them.
void ledgerBookLayout(Layout& rpt, ReportFrame& frame, Locals& LOC, QMCHRow& QMCH) {
  rpt.paper = kLetter;
  rpt.area = {219, 1385, 8021, 9010};
  rpt.font = Font{"Tahoma", 8};

  Band& header = rpt.setHeader({219, 125, 7958, 1240});
  CommonHeader places;
  places.down = 146;
  places.title = {3438, 271};
  places.system = {73, 562};
  places.periodAt = {3063, 677};
  places.stampShown = false;
  frame.commonHeader(header, places);
  header.text("Cuenta", {42, 1042});
  header.text("Saldo Inicial", {3854, 1042});
  header.text("Débitos", {5229, 1042});
  header.text("Créditos", {6250, 1042});
  header.text("Saldo Final", {7167, 1042});

  referenceBand(rpt.addDetail(std::string(kReferenceBand), 396), LOC, 25);
  accountBand(rpt.addDetail(std::string(kPostingBand), 156), LOC, 0, 6844);
  accountBand(rpt.addDetail(std::string(kSummaryBand), 188), LOC, 31, 6833);

  Band& third = rpt.addDetail("Tercero", 188);
  third.var(LOC.DEBITOS, "n18.2", {4635, 52}).withFont(kBalanceAmounts);
  third.var(LOC.CREDITOS, "n18.2", {5740, 52}).withFont(kBalanceAmounts);
  third.var(LOC.SALDO, "n(18.2)", {6833, 52}).withFont(kBalanceAmounts);
  third.var(LOC.SALDOINICIAL, "n(18.2)", {3573, 42}).withFont(kBalanceAmounts);
  third.var(LOC.TERCERO, "s55", {42, 52, 3500});

  Band& plain = rpt.addDetail("Cuenta sencilla", 146);
  plain.var(LOC.SALDOCUE, "n(18.2)", {6833, 0}).withFont(kBalanceAmounts);
  plain.var(LOC.CREDITOSCUE, "n18.2", {5740, 0}).withFont(kBalanceAmounts);
  plain.var(LOC.SALDOINICUE, "n(18.2)", {3573, 0}).withFont(kBalanceAmounts);
  plain.var(LOC.NOMCUENTA, "s55", {42, 0, 3500});
  plain.var(LOC.DEBITOSCUE, "n18.2", {4635, 0}).withFont(kBalanceAmounts);

  movementControlsInLineOrder(rpt.addDetail("Movimiento", 125), QMCH, LOC.DEBITOSMCH,
                              LOC.CREDITOSMCH);

  grandTotalBandInLineOrder(rpt.addDetail(std::string(kTotalBand), 375), LOC, 68);

  SignaturePlaces at;
  at.representativeLine = {260, 896, 3365, 0};
  at.accountantLine = {323, 2021, 3396, 0};
  at.auditorLine = {4479, 2010, 3094, 0};
  at.hidden = true;
  signatureBlock(rpt.addDetail(std::string(kSignaturesBand), 2688), LOC.SIG, at, {74, 83, 84});
}

class LedgerBook {
 public:
  LedgerBook(LibraryState& state, ReportFrame& frame, Layout& layout, Locals& LOC)
      : S(state),
        frame_(frame),
        layout_(layout),
        LOC(LOC),
        walk_(state, frame, LOC,
              {layout.detail(kReferenceBand), layout.detail(kPostingBand),
               layout.detail(kSummaryBand), layout.detail(kTotalBand)},
              {.zeroTest = false, .closingCents = false}),
        signatures_(layout.detail(kSignaturesBand)) {}

  void body(Report& report) {
    frame_.freeWorkingSets();
    // The control dump shows the movement record as this report leaves it: empty, rather than
    // whatever an earlier report left there.
    S.QMCH.clear();
    LOC.clearTotals();
    LOC.SIG = SignatureTexts{};
    frame_.showLoading();
    CrearQSAC(S);
    walk_.walk(report, levelLimit(S));
    if (walk_.grandTotal(report)) {
      if (const auto signatures = readSignatures(S)) {
        LOC.SIG = *signatures;
        report.print(signatures_);
      }
    }
    frame_.freeWorkingSets();
    if (frame_.toTextFile()) frame_.writeLine(controlDumpLine(layout_));
  }

 private:
  LibraryState& S;
  ReportFrame& frame_;
  const Layout& layout_;
  Locals& LOC;
  TrialBalanceWalk walk_;
  const Band& signatures_;
};

}  // namespace

void RptSACm(LibraryState& state, FrameServices& services, ReportRun* run) {
  runBook<Locals, LedgerBook>(
      state, services, run, "RptSACm",
      [&](Layout& layout, ReportFrame& frame, Locals& LOC) {
        ledgerBookLayout(layout, frame, LOC, state.QMCH.buffer());
      },
      [&](ReportFrame& frame) {
        const std::string logo = LEERVSV(*state.accounting, "Brnx6:RptsaCmLogo", 0,
                                         "Imprima Mayor y Balance", "Alfanumerica", "S");
        if (logo == "N") frame.withoutLogo();
      });
}

}  // namespace brnx6
