/*
 * Prints a budget's months for two years side by side, with the amounts executed in both. The
 * layout ties its controls to the report's variables, the current budget row and the two years, so
 * a band shows what these hold at the moment it prints. The walk hands each budget row to the
 * account step, which takes the matching balance row, prints the account and its two budget lines,
 * and adds the executed lines only for a balance row not taken before. The budget set is built
 * before the walk.
 */
#include "reports/movement/RptPGMDca.h"

#include <string>

#include "engine/trace.h"
#include "reports/movement/budget_report.h"
#include "runtime/money.h"
#include "runtime/text.h"
#include "shell/sqlutil.h"

namespace brnx6 {
namespace {

constexpr std::string_view kAccountBand = "Cuenta";
constexpr std::string_view kFirstYearBand = "Ppto año inicial";
constexpr std::string_view kSecondYearBand = "Ppto año final";
constexpr std::string_view kExecutedBand = "Ejecutado";

// The report's variables, read by the layout's controls whenever a band prints.
using Locals = monthly::MonthlyLocals;

// The controls are declared in the order the text file's control dump line lists them.
void annualComparisonLayout(Layout& rpt, ReportFrame& frame, LibraryState& S, Locals& LOC) {
  rpt.paper = kLetter;
  rpt.orientation = Orientation::Landscape;
  // The header starts at 219 and is 1313 high, so it ends at 1532 and leaves 20 before the detail
  // area at 1552; a taller header needs the area moved down.
  rpt.area = {125, 1552, 10219, 6698};
  rpt.font = Font{"Tahoma", 8};

  Band& header = rpt.setHeader({125, 219, 10188, 1313});
  CommonHeader places;
  places.company = {2948, 21, 4948};
  places.pageCounter = {7354, 229, 1402, 208};
  places.date = {7313, 469};
  places.time = {7438, 667};
  places.user = {7469, 865};
  places.logo = {531, 0, 938, 854};
  places.title = {4281, 229};
  places.reference = {531, 917};
  places.period = false;
  frame.commonHeader(header, places);
  budgetLine(header, S.GLO, {3542, 427}, {4469, 427, 2800, 167});
  header.text("Años :", {3990, 688});
  header.var(S.GLO.ANO_I, "s4", {4469, 688});
  header.text("y", {4813, 688});
  header.var(S.GLO.ANO_F, "s4", {4969, 688});
  header.text("Cuenta", {60, 1104});
  monthly::monthHeadings(header, 1104);

  Band& reference = rpt.addDetail(std::string(kBudgetReferenceBand), 396);
  budgetReferenceBand(reference, LOC, 32, {60, 31, 10132, 323}, "s130", {120, 52, 9563, 177});
  reference.var(LOC.SALDORPT, "n(21.2)", {8000, 52}).hide();

  monthly::accountBand(rpt.addDetail(std::string(kAccountBand), 229), LOC, {60, 63, 4458, 167});

  // The year, then its caption, left of the month columns.
  Band& first = rpt.addDetail(std::string(kFirstYearBand), 177);
  monthly::monthValues(first, S.QPGMD->VR_RUBRO, 0);
  first.text("Ppto :", {270, 10}).withFont(monthly::kMonthCaptionFont).numbered(54);
  first.var(S.GLO.ANO_I, "s4", {30, 10}).withFont(monthly::kMonthCaptionFont);

  Band& second = rpt.addDetail(std::string(kSecondYearBand), 177);
  monthly::monthValues(second, S.QPGMD->VR_RUBRO2, 10);
  second.var(S.GLO.ANO_F, "s4", {30, 10}).withFont(monthly::kMonthCaptionFont);
  second.text("Ppto :", {270, 10}).withFont(monthly::kMonthCaptionFont).numbered(70);

  // Both years' executed amounts, each on a line of its own.
  Band& executed = rpt.addDetail(std::string(kExecutedBand), 292);
  // The band is 292 high for two lines of 146: the first year's controls sit at 0, the second
  // year's at 146, so both years print together or not at all.
  executed.var(S.GLO.ANO_I, "s4", {30, 0}).withFont(monthly::kMonthCaptionFont);
  monthly::monthValues(executed, LOC.EJECUTADO, 0);
  executed.text("Ejecutado :", {270, 0}).withFont(monthly::kMonthCaptionFont).numbered(85);
  executed.var(S.GLO.ANO_F, "s4", {30, 146}).withFont(monthly::kMonthCaptionFont);
  executed.text("Ejecutado :", {270, 146}).withFont(monthly::kMonthCaptionFont).numbered(87);
  monthly::monthValues(executed, LOC.EJECUTADO2, 146);

  monthly::figureBands(rpt, LOC, {113, 115, 129, 130, 143, 156});
}

class AnnualComparison : BudgetBody<Locals> {
 public:
  AnnualComparison(LibraryState& state, ReportFrame& frame, const Layout& layout, Locals& LOC)
      : BudgetBody(state, frame, layout, LOC,
                   {.progressBeforeLevel = true, .clearBeforeLevel = true}),
        trace_(state.traceFile) {}

  void body(Report& report) {
    LOC.clearTotals();
    LOC.VR_PGMD = 0;
    // Read once before the walk, because the account step tests it for accounts without balances;
    // a number other than 0 turns the notes on.
    debug_ = toReal(LEERVSV(*S.accounting, "Brnx6:DebugQSAC", 0, "Debug CrearQSAC", "Numerica",
                            "")) != 0;
    walk_.build();
    walk_.walk(report, [this](Report& r) { return account(r); });
    trace_.close();
    walk_.finish(layout_);
  }

 private:
  ExportFigures account(Report& report) {
    const QPGMDRow& budget = S.QPGMD.buffer();
    addMoney(LOC.VR_PGMD, budget.VALOR);
    // Taken before the first band prints, because the account line's meaning depends on the
    // outcome and on the balance row then in the buffer.
    const BalanceRow found = takeBalanceRow(S.QSAC, budget);
    report.print(layout_.detail(kAccountBand), accountLine(budget, found));
    report.print(layout_.detail(kFirstYearBand));
    report.print(layout_.detail(kSecondYearBand));

    // Cleared before the early returns, so that an account without a fresh balance row does not
    // export the executed amounts of the account before it.
    LOC.SALDOCUE_2 = 0;
    LOC.EJECUTADO.clear();
    LOC.EJECUTADO2.clear();
    if (found == BalanceRow::Missing) {
      // A maintainer's note of the budget account that has no balances; only when tracing.
      if (debug_) {
        trace_.append("* ERROR() = Registro no encontrado: cuenta " +
                      std::string(rtrim(budget.CUENTA)) + ", clave \"" +
                      std::string(rtrim(budget.RMPTO)) + "\"");
      }
      return exportFigures(budget);
    }
    if (found == BalanceRow::Taken) return exportFigures(budget);
    const QSACRow& balance = S.QSAC.buffer();
    walk_.takeBalance(LOC.SALDOCUE_2, balance);
    LOC.EJECUTADO = executedByMonth(balance.VR_DEBITO, balance.VR_CREDITO);
    LOC.EJECUTADO2 = executedByMonth(balance.VR_DEBITO2, balance.VR_CREDITO2);
    report.print(layout_.detail(kExecutedBand));
    return exportFigures(budget);
  }

  // The two years compared are the two ends of the "Año" range, while its ledger reads every year
  // between them: it is checked against both years' movement only when they are consecutive.
  LineMeaning accountLine(const QPGMDRow& budget, BalanceRow found) const {
    // With 2022 and 2024 the ledger also holds the movement of 2023, which neither column shows,
    // so the line gets the plain budget meaning. With 2023 and 2024 nothing lies between, and the
    // sums below can be checked against the ledger.
    if (!endsMeet(S.GLO, true)) return budgetAccountMeaning(walk_.frame(), budget);
    const QSACRow& balance = S.QSAC.buffer();
    // Copies, because the second year is added into them: January debits of 100 and 40 become 140
    // in debits[1]. The buffer must keep the years apart, since the account step still reads them
    // separately for the executed lines.
    Dim12 debits = balance.VR_DEBITO, credits = balance.VR_CREDITO;
    for (std::size_t m = 1; m <= 12; ++m) {
      addMoney(debits[m], balance.VR_DEBITO2[m]);
      addMoney(credits[m], balance.VR_CREDITO2[m]);
    }
    return executedMeaning(walk_.frame(), budget, found, debits, credits);
  }

  // Month by month the two years' budgets and executed amounts, as the account's lines print them.
  ExportFigures exportFigures(const QPGMDRow& budget) const {
    ExportFigures figures;
    for (std::size_t m = 1; m <= 12; ++m) {
      // Four figures a month, 48 in all, so February's are the fifth to the eighth.
      // annualComparisonExport gives its captions in this same order, and the two must change
      // together.
      figures.insert(figures.end(), {budget.VR_RUBRO[m], budget.VR_RUBRO2[m], LOC.EJECUTADO[m],
                                     LOC.EJECUTADO2[m]});
    }
    return figures;
  }

  Trace trace_;
  bool debug_ = false;
};

std::vector<std::string> annualComparisonExport(const LibraryState& S) {
  const std::string first(rtrim(S.GLO.ANO_I)), second(rtrim(S.GLO.ANO_F));
  std::vector<std::string> headings;
  addMonthHeadings(
      headings, {"Ppto " + first, "Ppto " + second, "Ejecutado " + first, "Ejecutado " + second});
  return headings;
}

}  // namespace

void RptPGMDca(LibraryState& state, FrameServices& services, ReportRun* run) {
  runBudgetReport<Locals, AnnualComparison>(state, services, "RptPGMDca", run,
                                            annualComparisonLayout, annualComparisonExport);
}

}  // namespace brnx6
