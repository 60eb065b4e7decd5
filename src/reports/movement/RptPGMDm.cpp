#include "reports/movement/RptPGMDm.h"

#include <string>

#include "reports/movement/budget_report.h"

namespace brnx6 {
namespace {

constexpr std::string_view kReferenceBand = "Referencia";
constexpr std::string_view kAccountBand = "Cuenta";
constexpr std::string_view kBudgetBand = "Ppto";
constexpr std::string_view kExecutedBand = "Ejecutado";

// The report's variables, read by the layout's controls whenever a band prints.
struct Locals : BudgetLocals, monthly::Figures {
  double SALDOCUE_2 = 0;  // opening + debits - credits of the account's balance row
  double VR_PGMD = 0;     // running sum of the budget values walked
  double TOTAL = 0;       // the hidden total column, never filled
};

// The controls are declared in the order the text file's control dump line lists them; the boxes
// and texts carry the numbers the line gives them.
void monthlyBudgetLayout(Layout& rpt, ReportFrame& frame, LibraryState& S, Locals& LOC) {
  rpt.paper = kLetter;
  rpt.orientation = Orientation::Landscape;
  rpt.area = {125, 1552, 10219, 6698};
  rpt.font = Font{"Tahoma", 8};

  Band& header = rpt.setHeader({125, 219, 10188, 1313});
  CommonHeader places;
  places.title = {3833, 229};
  places.reference = {104, 917};
  places.period = false;
  frame.commonHeader(header, places);
  budgetLine(header, S.GLO, {3115, 427}, {4042, 427});
  periodLine(header, S.GLO, "Periodo ", {3115, 688}, "al", {3688, 4063, 4302, 4510, 4885});
  header.text("Cuenta", {135, 1104});
  monthly::monthHeadings(
      header, {948, 1625, 2469, 3167, 3844, 4490, 5281, 5906, 6542, 7313, 7948, 8688}, 1104);
  header.text("Total", {9458, 1104}).hide();

  Band& reference = rpt.addDetail(std::string(kReferenceBand), 396);
  budgetReferenceBand(reference, LOC, 35, {42, 31, 9375, 323}, "s125", {73, 52, 7823, 177});
  reference.var(LOC.SALDORPT, "n(21.2)", {7900, 52}).hide();

  Band& account = rpt.addDetail(std::string(kAccountBand), 229);
  account.var(LOC.NOMCUENTA_2, "s60", {135, 63, 4490, 167});
  account.var(LOC.SALDOCUE_2, "n(21.2)", {4700, 63}).hide();
  account.var(LOC.VR_PGMD, "n21.2", {6000, 63}).hide();
  account.var(LOC.CUENTA, "s16", {7300, 63}).hide();
  account.var(LOC.DESCRIPCION, "s80", {8000, 63}).hide();

  Band& budget = rpt.addDetail(std::string(kBudgetBand), 177);
  monthly::monthValues(budget, S.QPGMD->VR_RUBRO, monthly::kValueColumns, 0);
  budget.text("Ppto :", {104, 10}).numbered(57);
  budget.var(LOC.TOTAL, "N$(15)", {9281, 0}).hide().plainInDump();

  Band& executed = rpt.addDetail(std::string(kExecutedBand), 146);
  monthly::monthValues(executed, S.QSAC->VR_SALDO, monthly::kValueColumns, 0);
  executed.text("Ejecutado :", {104, 0}).numbered(72);

  monthly::figureBands(rpt, LOC, {86, 88, 102, 103, 116, 129});
  rpt.addDetail("Vacia", 52);
}

class MonthlyBudget {
 public:
  MonthlyBudget(LibraryState& state, ReportFrame& frame, Layout& layout, Locals& LOC)
      : S(state),
        layout_(layout),
        LOC(LOC),
        walk_(state, frame, LOC, layout.detail(kReferenceBand),
              {.progressBeforeLevel = true, .clearBeforeLevel = true}) {}

  void body(Report& report) {
    LOC.clearTotals();
    LOC.VR_PGMD = 0;
    walk_.build();
    const std::size_t walked = walk_.walk(report, [this](Report& r) { return account(r); });
    if (walked > 0) report.print(layout_.detail(monthly::kTotalsBand));
    walk_.finish(layout_);
  }

 private:
  AccountAmounts account(Report& report) {
    const QPGMDRow& budget = S.QPGMD.buffer();
    LOC.VR_PGMD += budget.VALOR;
    report.print(layout_.detail(kAccountBand));
    report.print(layout_.detail(kBudgetBand));
    for (std::size_t m = 1; m <= 12; ++m) LOC.TOTALP[m] += budget.VR_RUBRO[m];

    LOC.SALDOCUE_2 = 0;
    AccountAmounts amounts;
    if (takeBalanceRow(S.QSAC, budget) != BalanceRow::Fresh) return amounts;
    const QSACRow& balance = S.QSAC.buffer();
    amounts.opening = balance.SALDOINICIAL;
    amounts.debits = balance.DEBITOS;
    amounts.credits = balance.CREDITOS;
    LOC.SALDOCUE_2 = amounts.balance = amounts.opening + amounts.debits - amounts.credits;
    LOC.compare(budget.VR_RUBRO, balance.VR_SALDO);
    report.print(layout_.detail(kExecutedBand));
    report.print(layout_.detail(monthly::kDifferenceBand));
    report.print(layout_.detail(monthly::kPercentageBand));
    return amounts;
  }

  LibraryState& S;
  const Layout& layout_;
  Locals& LOC;
  BudgetWalk walk_;
};

}  // namespace

void RptPGMDm(LibraryState& state, FrameServices& services, ReportRun* run) {
  ReportFrame frame(state, services, "RptPGMDm");
  if (!frame.start()) return frame.tell(run);
  Locals LOC;
  Layout layout;
  monthlyBudgetLayout(layout, frame, state, LOC);
  frame.onExport([&frame] { return balanceViewExport(frame); });
  MonthlyBudget report(state, frame, layout, LOC);
  frame.run(
      layout, [&report](Report& r) { report.body(r); }, run);
}

}  // namespace brnx6
