#include "reports/movement/RptPGMDcm.h"

#include <array>
#include <string>

#include "reports/movement/budget_report.h"
#include "runtime/money.h"

namespace brnx6 {
namespace {

constexpr std::string_view kAccountBand = "Cuenta";
constexpr std::string_view kTotalBand = "Total General";

// The report's variables, read by the layout's controls whenever a band prints.
struct Locals : BudgetLocals {
  Dim12 EJECUTADO;       // executed in the initial (1) and final (2) period: debits less credits
  double PORC_INI = 0;   // executed / budget x 100 of the initial period
  double PORC_EJEC = 0;  // final executed / initial executed x 100
  double PPTO_T1 = 0, SALDO_T1 = 0;
  double PPTO_T2 = 0, SALDO_T2 = 0;
  double VR_PGMD = 0;
};

// The right edges of the six columns (budget, executed and share of each period) and their
// widths: "(999,999,999,999.99)" and "(99,999.99)%" in the amount font, with a little to spare.
constexpr std::array<Mils, 6> kRights = {3250, 4250, 4900, 6000, 7000, 7750};
constexpr Mils kAmount = 900;
constexpr Mils kShare = 540;

// The controls are declared in the order the text file's control dump line lists them.
void monthComparisonLayout(Layout& rpt, ReportFrame& frame, LibraryState& S, Locals& LOC) {
  Band& header = portraitBudgetPage(rpt, frame, S.GLO, "y");
  // Each period's name centred over its three columns.
  header.text("Periodo Inicial", {kRights[0] - kAmount, 792, kRights[2] - kRights[0] + kAmount, 0})
      .aligned(Align::Centre);
  header.text("Periodo Final", {kRights[3] - kAmount, 792, kRights[5] - kRights[3] + kAmount, 0})
      .aligned(Align::Centre);
  header.text("Cuenta", {42, 948});
  headingAt(header, "Presupuesto", kRights[0], kAmount, 948);
  headingAt(header, "Ejecutado", kRights[1], kAmount, 948);
  headingAt(header, "% Periodo", kRights[2], kShare + 100, 948);
  headingAt(header, "Presupuesto", kRights[3], kAmount, 948);
  headingAt(header, "Ejecutado", kRights[4], kAmount, 948);
  headingAt(header, "% Ejecutado", kRights[5], kShare + 200, 948);

  Band& reference = rpt.addDetail(std::string(kBudgetReferenceBand), 396);
  budgetReferenceBand(reference, LOC, 31, {42, 31, 7885, 323}, "s125", {73, 52, 7823, 177});
  hiddenReferenceValues(reference, LOC);

  QPGMDRow& budget = S.QPGMD.buffer();
  Band& account = rpt.addDetail(std::string(kAccountBand), 177);
  account.var(LOC.NOMCUENTA_2, "s40", {42, 0, 2250, 167});
  amountAt(account, budget.VR_RUBRO[1], "n(20.2)", kRights[0], kAmount, 0);
  amountAt(account, LOC.EJECUTADO[1], "n(20.2)", kRights[1], kAmount, 0);
  amountAt(account, budget.VR_RUBRO[2], "n(20.2)", kRights[3], kAmount, 0);
  amountAt(account, LOC.EJECUTADO[2], "n(20.2)", kRights[4], kAmount, 0);
  amountAt(account, LOC.PORC_EJEC, "n(9.2)~%~", kRights[5], kShare, 0);
  amountAt(account, LOC.PORC_INI, "n(9.2)~%~", kRights[2], kShare, 0);
  account.var(LOC.CUENTA, "s16", {42, 177}).hide();
  account.var(LOC.DESCRIPCION, "s80", {42, 354, 3854, 167}).hide();

  Band& total = rpt.addDetail(std::string(kTotalBand), 375);
  amountAt(total, LOC.SALDO_T1, "n(20.2)", kRights[1], kAmount, 125);
  amountAt(total, LOC.PPTO_T2, "n(20.2)", kRights[3], kAmount, 125);
  amountAt(total, LOC.PPTO_T1, "n(20.2)", kRights[0], kAmount, 125);
  total.text(std::string(kGrandTotalText), {1240, 125, 990, 177}).numbered(51);
  amountAt(total, LOC.SALDO_T2, "n(20.2)", kRights[4], kAmount, 125);
}

class MonthComparison : BudgetBody<Locals> {
 public:
  MonthComparison(LibraryState& state, ReportFrame& frame, const Layout& layout, Locals& LOC)
      : BudgetBody(state, frame, layout, LOC,
                   {.progressBeforeLevel = false, .clearBeforeLevel = false}) {
    // The walk runs this hook before the account step, so no percentage carries over from the
    // previous account. The member needs this->LOC because the constructor's parameter of the same
    // name hides it.
    walk_.clearRow = [this] { this->LOC.PORC_INI = this->LOC.PORC_EJEC = 0; };
  }

  void body(Report& report) {
    // build() has to come first: it creates the balance rows that account() looks up and the level
    // limit that the walk applies.
    walk_.build();
    const std::size_t walked = walk_.walk(report, [this](Report& r) { return account(r); });
    if (walked > 0) report.print(layout_.detail(kTotalBand));
    walk_.finish(layout_);
  }

 private:
  ExportFigures account(Report& report) {
    const QPGMDRow& budget = S.QPGMD.buffer();
    addMoney(LOC.VR_PGMD, budget.VALOR);
    // A row already taken still shows: the two periods are this account's whatever came before.
    const BalanceRow found = takeBalanceRow(S.QSAC, budget);
    const QSACRow& balance = S.QSAC.buffer();
    LOC.EJECUTADO = executedByMonth(balance.VR_DEBITO, balance.VR_CREDITO);
    LOC.PORC_INI = percentOf(LOC.EJECUTADO[1], budget.VR_RUBRO[1]);
    LOC.PORC_EJEC = percentOf(LOC.EJECUTADO[2], LOC.EJECUTADO[1]);
    // The two months compared are the two ends of the period, while its ledger reads every month
    // between them: it is checked against both only when nothing lies between. A taken row shows
    // its figures here as a fresh one does.
    const BalanceRow shown = found == BalanceRow::Taken ? BalanceRow::Fresh : found;
    report.print(layout_.detail(kAccountBand),
                 endsMeet(S.GLO, false) ? executedMeaning(walk_.frame(), budget, shown,
                                                          balance.VR_DEBITO, balance.VR_CREDITO, 2)
                                        : budgetAccountMeaning(walk_.frame(), budget));
    addMoney(LOC.PPTO_T1, budget.VR_RUBRO[1]);
    addMoney(LOC.PPTO_T2, budget.VR_RUBRO[2]);
    addMoney(LOC.SALDO_T1, LOC.EJECUTADO[1]);
    addMoney(LOC.SALDO_T2, LOC.EJECUTADO[2]);
    return {budget.VR_RUBRO[1], LOC.EJECUTADO[1], LOC.PORC_INI,
            budget.VR_RUBRO[2], LOC.EJECUTADO[2], LOC.PORC_EJEC};
  }
};

std::vector<std::string> monthComparisonExport(const LibraryState&) {
  return {"Ppto Periodo Inicial", "Ejecutado Periodo Inicial", "% Periodo",
          "Ppto Periodo Final",   "Ejecutado Periodo Final",   "% Ejecutado"};
}

}  // namespace

void RptPGMDcm(LibraryState& state, FrameServices& services, ReportRun* run) {
  runBudgetReport<Locals, MonthComparison>(state, services, "RptPGMDcm", run, monthComparisonLayout,
                                           monthComparisonExport);
}

}  // namespace brnx6
