/*
 * Prints a budget month by month and, where an account has a balance row not taken before, what
 * was executed, the difference and the percentage. The walk calls the account step for each budget
 * row; that step fills the shared variables the layout's controls read and then prints the bands,
 * so a value must be set before its band. The monthly totals gather during the walk and print
 * after it.
 */
#include "reports/movement/RptPGMDm.h"

#include <string>

#include "reports/movement/budget_report.h"
#include "runtime/money.h"

namespace brnx6 {
namespace {

constexpr std::string_view kAccountBand = "Cuenta";
constexpr std::string_view kBudgetBand = "Ppto";
constexpr std::string_view kExecutedBand = "Ejecutado";

// The report's variables, read by the layout's controls whenever a band prints.
using Locals = monthly::MonthlyLocals;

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
  // The stamp at the right of the landscape page, clear of the budget's description.
  places.pageCounter = {8600, 21, 1402, 208};
  places.date = {8600, 219};
  places.time = {8714, 385};
  places.user = {8745, 542};
  places.reference = {104, 917};
  // The common header's own period is turned off because periodLine places it below, next to the
  // budget's line.
  places.period = false;
  frame.commonHeader(header, places);
  budgetLine(header, S.GLO, {3115, 427}, {4042, 427, 4200, 167});
  periodLine(header, S.GLO, "Periodo ", {3115, 688}, "al", {3688, 4063, 4302, 4510, 4885});
  header.text("Cuenta", {135, 1104});
  monthly::monthHeadings(header, 1104);
  header.text("Total", {9458, 1104}).hide();

  Band& reference = rpt.addDetail(std::string(kBudgetReferenceBand), 396);
  budgetReferenceBand(reference, LOC, 35, {42, 31, 10150, 323}, "s125", {73, 52, 7823, 177});
  reference.var(LOC.SALDORPT, "n(21.2)", {7900, 52}).hide();

  monthly::accountBand(rpt.addDetail(std::string(kAccountBand), 229), LOC, {135, 63, 4490, 167});

  Band& budget = rpt.addDetail(std::string(kBudgetBand), 177);
  monthly::monthValues(budget, S.QPGMD->VR_RUBRO, 0);
  budget.text("Ppto :", {104, 10}).withFont(monthly::kMonthCaptionFont).numbered(57);
  budget.var(LOC.TOTAL, "N$(15)", {9281, 0}).hide().plainInDump();

  Band& executed = rpt.addDetail(std::string(kExecutedBand), 146);
  monthly::monthValues(executed, LOC.EJECUTADO, 0);
  executed.text("Ejecutado :", {104, 0}).withFont(monthly::kMonthCaptionFont).numbered(72);

  monthly::figureBands(rpt, LOC, {86, 88, 102, 103, 116, 129});
  rpt.addDetail("Vacia", 52);
}

class MonthlyBudget : BudgetBody<Locals> {
 public:
  MonthlyBudget(LibraryState& state, ReportFrame& frame, const Layout& layout, Locals& LOC)
      : BudgetBody(state, frame, layout, LOC,
                   {.progressBeforeLevel = true, .clearBeforeLevel = true}) {}

  void body(Report& report) {
    // The account step adds to these totals, so they are cleared before the walk and not within
    // it.
    LOC.clearTotals();
    LOC.VR_PGMD = 0;
    walk_.build();
    const std::size_t walked = walk_.walk(report, [this](Report& r) { return account(r); });
    if (walked > 0) report.print(layout_.detail(monthly::kTotalsBand));
    walk_.finish(layout_);
  }

 private:
  ExportFigures account(Report& report) {
    const QPGMDRow& budget = S.QPGMD.buffer();
    addMoney(LOC.VR_PGMD, budget.VALOR);
    const BalanceRow found = takeBalanceRow(S.QSAC, budget);
    // The months executed add up to the movement of the report's period.
    report.print(
        layout_.detail(kAccountBand),
        executedMeaning(walk_.frame(), budget, found, S.QSAC->VR_DEBITO, S.QSAC->VR_CREDITO));
    report.print(layout_.detail(kBudgetBand));
    // Added before the balance row's outcome is tested, so a budget of 100 in March raises
    // TOTALP[3] by 100 even when nothing was executed.
    for (std::size_t m = 1; m <= 12; ++m) addMoney(LOC.TOTALP[m], budget.VR_RUBRO[m]);

    LOC.SALDOCUE_2 = 0;
    ExportFigures figures;
    // Covers both a missing row and one an earlier budget row took: the executed, difference and
    // percentage lines are left out. The export gets an empty Dim12 because LOC.EJECUTADO has not
    // been set for this account yet.
    if (found != BalanceRow::Fresh) {
      monthly::Figures::exportMonths(figures, budget.VR_RUBRO, Dim12{});
      return figures;
    }
    const QSACRow& balance = S.QSAC.buffer();
    walk_.takeBalance(LOC.SALDOCUE_2, balance);
    // Debits of 400 and credits of 150 make 250 executed, which is 25% of a month's budget of
    // 1000. compare works from these amounts, so it comes after them and before the three bands
    // that show the results.
    LOC.EJECUTADO = executedByMonth(balance.VR_DEBITO, balance.VR_CREDITO);
    LOC.compare(budget.VR_RUBRO, LOC.EJECUTADO);
    report.print(layout_.detail(kExecutedBand));
    report.print(layout_.detail(monthly::kDifferenceBand));
    report.print(layout_.detail(monthly::kPercentageBand));
    monthly::Figures::exportMonths(figures, budget.VR_RUBRO, LOC.EJECUTADO);
    return figures;
  }
};

std::vector<std::string> monthlyBudgetExport(const LibraryState&) {
  std::vector<std::string> headings;
  // These four captions repeat for the months, and exportMonths must deliver its figures in the
  // same order.
  addMonthHeadings(headings, {"Ppto", "Ejecutado", "Diferencia", "%"});
  return headings;
}

}  // namespace

void RptPGMDm(LibraryState& state, FrameServices& services, ReportRun* run) {
  runBudgetReport<Locals, MonthlyBudget>(state, services, "RptPGMDm", run, monthlyBudgetLayout,
                                         monthlyBudgetExport);
}

}  // namespace brnx6
