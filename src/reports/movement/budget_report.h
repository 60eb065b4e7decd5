// What the budget reports ("Presupuesto Mensual", "Presupuesto Comparativo Mes", "Presupuesto
// Comparativo Anual", "Presupuesto Acumulado", "Presupuesto Balance") share: the walk over the
// budget set QPGMD against the balance set QSAC, the page header's budget and period lines, the
// reference header of a break key, the month columns of the two twelve-month reports with their
// difference, percentage and totals bands, and the export of what each one prints. What a report
// sets against a budget as executed is the movement of the same months (executedByMonth), except
// in "Presupuesto Balance", which compares with the closing balance.
//
// Every budget report builds with CrearQSAC, which fills QPGMD (one row per account and break key,
// sorted by break key then account), QSAC and QREF for the report chosen. The walk takes QPGMD by
// position; an active "Nivel" criterion leaves out the accounts deeper than its level, which then
// print nothing, count in no total and give no export row. The first budget row to find the
// balance row of its account and break key marks it taken (QSAC:SACCNS "1"); the reports but the
// month comparison show a taken row only once. With the destination "Archivo" the text file gets
// the layout's control dump line after the body.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/library_state.h"
#include "reports/balance/balance_bands.h"
#include "reports/balance/level_limit.h"
#include "reports/frame/frame.h"
#include "runtime/report/report.h"

namespace brnx6 {

// The variables every budget report prints: the break key's header values and the account's
// captions.
struct BudgetLocals : ReferenceTotals {
  CString<81> NOMCUENTA_2;  // code, one blank, name
  CString<17> CUENTA;       // code, cut to 16
  CString<81> DESCRIPCION;  // name
};

// The balance of an account's balance row: opening + debits - credits.
double balanceOf(const QSACRow& row);

// What the balance lookup of a budget row found.
enum class BalanceRow {
  Missing,  // no row of that account and key: the QSAC buffer holds zeros
  Taken,    // found, but an earlier budget row of the same account and key took it
  Fresh,    // found and now marked taken
};

// Looks up in QSAC the balance row of the budget row's account and break key; the buffer holds
// it (or zeros) afterwards.
BalanceRow takeBalanceRow(Queue<QSACRow>& QSAC, const QPGMDRow& budget);

// The figures of an account's export row, after its code, name and break key.
using ExportFigures = std::vector<double>;

// What the account line of a budget row stands for: the ledger of its account over the report's
// criteria, opened unchecked.
LineMeaning budgetAccountMeaning(const ReportFrame& frame, const QPGMDRow& budget);
// The same for a line whose executed figures are the movement of the first `months` months of
// `debits` and `credits` (its balance row's, month by month, found as `found`): the ledger is
// checked to move as much on each side. A line without a balance row executed nothing; a balance
// row that an earlier budget row of the account took shows nothing executed on this line, whose
// ledger then opens unchecked.
LineMeaning executedMeaning(const ReportFrame& frame, const QPGMDRow& budget, BalanceRow found,
                            const Dim12& debits, const Dim12& credits, std::size_t months = 12);

// Whether the two ends a comparison sets side by side leave nothing between them, so that the
// ledger of the whole range moves what both executed: consecutive years (`years`), or consecutive
// months of one year.
bool endsMeet(const Globals& GLO, bool years);

// The export of a budget report from the preview: under the report's title, one row per account
// walked with its code ("Cuenta"), name ("Descripción") and break key ("Clasificador"), then the
// figures the report prints for it, under `figures`, in the order they print. Rebuilds the
// frame's column and option lists and answers the title.
std::string budgetExport(ReportFrame& frame, const std::vector<std::string>& figures);

// The export's headings of a twelve-month report: for each month, each of `figures` followed by
// the month's name ("Ppto Enero", "Ejecutado Enero", ..., "Ppto Febrero", ...).
void addMonthHeadings(std::vector<std::string>& headings,
                      std::initializer_list<std::string> figures);

// Where the walk does its progress display and clears the row's values: before the level limit
// (the skipped accounts count in the thermometer) or after it.
struct BudgetWalkOrder {
  bool progressBeforeLevel = true;
  bool clearBeforeLevel = true;
};

class BudgetWalk {
 public:
  BudgetWalk(LibraryState& state, ReportFrame& frame, BudgetLocals& LOC, const Band& reference,
             BudgetWalkOrder order);

  // The report's values of a row, cleared beside the reference values.
  std::function<void()> clearRow;

  // The start of a body: the working sets freed, "Cargando Datos...", the build and the level
  // limit of the criteria.
  void build();
  // Walks QPGMD: for each account within the level limit its captions, its break key's header
  // the first time, then `account` with the row in the QPGMD buffer (it prints the account's
  // bands and answers the figures of its export row, in the order of the report's export
  // columns), and its export row. Answers how many accounts were walked.
  std::size_t walk(Report& report, const std::function<ExportFigures(Report&)>& account);
  // The end of a body: the working sets freed again and the control dump line of `layout`.
  void finish(const Layout& layout);
  // The account's executed balance (opening + debits - credits of its balance row) into `into`.
  // Where the build left the openings out, the debits less credits, and the last account's
  // opening is added in before its balance goes into the text file's control dump line.
  void takeBalance(double& into, const QSACRow& balance);

  const ReportFrame& frame() const { return frame_; }

 private:
  LibraryState& S;
  ReportFrame& frame_;
  BudgetLocals& LOC;
  const Band& reference_;
  BudgetWalkOrder order_;
  std::optional<LevelLimit> limit_;
  std::string keyDescription_;    // the description of the last break key whose header printed
  std::string keyOfDescription_;  // and that key
  QSACRow owedRow_;                // the last account's balance row, its opening left out
  double* owedTo_ = nullptr;       // and where its balance went
};

// The name of every budget report's reference header band.
inline constexpr std::string_view kBudgetReferenceBand = "Referencia";

// What the body of a budget report keeps: the state, its layout and variables, and the walk over
// the budget set in the report's order.
template <class Locals>
class BudgetBody {
 protected:
  BudgetBody(LibraryState& state, ReportFrame& frame, const Layout& layout, Locals& LOC,
             BudgetWalkOrder order)
      : S(state),
        layout_(layout),
        LOC(LOC),
        walk_(state, frame, LOC, layout.detail(kBudgetReferenceBand), order) {}

  LibraryState& S;
  const Layout& layout_;
  Locals& LOC;
  BudgetWalk walk_;
};

// A budget report procedure: the frame's start, the layout that `layoutOf` builds on the report's
// variables, the preview's export with the figure headings that `exportOf` names, and the run of
// the body, a `Body` made of the state, the frame, the layout, the variables and `extra`.
template <class Locals, class Body, class... Extra>
void runBudgetReport(LibraryState& state, FrameServices& services, std::string_view procedure,
                     ReportRun* run,
                     void (*layoutOf)(Layout&, ReportFrame&, LibraryState&, Locals&),
                     std::vector<std::string> (*exportOf)(const LibraryState&), Extra... extra) {
  ReportFrame frame(state, services, procedure);
  if (!frame.start()) return frame.tell(run);
  Locals LOC;
  Layout layout;
  layoutOf(layout, frame, state, LOC);
  frame.onExport([&frame, &state, exportOf] { return budgetExport(frame, exportOf(state)); });
  Body body(state, frame, layout, LOC, extra...);
  frame.run(
      layout, [&body](Report& r) { body.body(r); }, run);
}

// The font of the budget reports' amounts and shares: at 5.75 points an amount of
// 999,999,999,999.99 with its separators, or the same in whole pesos with its currency sign
// ("($1,000,000,000,000)"), fits the columns of a Letter page, twelve months across in landscape.
// Captions and headings keep the report's font.
inline const Font kBudgetAmountFont{"Tahoma", 5.75};
// The amounts start this much lower than the captions beside them, so that both stand on one
// line.
inline constexpr Mils kAmountDrop = 25;

// A number right-aligned at `right` in a place `width` wide, in the amount font, at height y.
template <class T>
Control& amountAt(Band& band, T& variable, std::string picture, Mils right, Mils width, Mils y) {
  return band.var(variable, std::move(picture), {right - width, y + kAmountDrop, width, 0})
      .withFont(kBudgetAmountFont)
      .aligned(Align::Right);
}

// A heading right-aligned at `right`, over a column of amounts.
Control& headingAt(Band& band, std::string text, Mils right, Mils width, Mils y);

// The page header's budget line: "Presupuesto :" at `caption` and GLO:DCS_PPTO at `value`, as
// many of its whole words as its width holds (a budget's name is never cut inside a word).
void budgetLine(Band& header, const Globals& GLO, MilsRect caption, MilsRect value);

// The page header's period line: `caption` ("Periodo ", "Períodos") at `at`, then GLO:ANO_I,
// GLO:MES_I, `joiner` ("al", "y"), GLO:ANO_F and GLO:MES_F at the five x positions, on the
// caption's line.
void periodLine(Band& header, const Globals& GLO, std::string caption, MilsRect at,
                std::string joiner, const std::array<Mils, 5>& xs);

// A break key's reference header: a box numbered `boxNumber` and the key's description in it.
// The report adds the hidden reference values it carries.
void budgetReferenceBand(Band& band, BudgetLocals& LOC, int boxNumber, MilsRect box,
                         std::string descriptionPicture, MilsRect description);

// The four reference values (opening balance, debits, credits, balance) hidden under the key's
// description, for the text file's control dump line.
void hiddenReferenceValues(Band& band, BudgetLocals& LOC);

// The page of the portrait one-line reports ("Presupuesto Comparativo Mes", "Presupuesto
// Balance"): report area, page header with the common fields, the title at its place, the budget
// line and the period line with `joiner` between its two ends, and the empty page footer. Answers
// the page header, for the column headings.
Band& portraitBudgetPage(Layout& rpt, ReportFrame& frame, const Globals& GLO, std::string joiner);

// The twelve-month reports ("Presupuesto Mensual", "Presupuesto Comparativo Anual").
namespace monthly {

using Columns = std::array<Mils, 12>;

inline constexpr const char* kMonthNames[12] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                                "Mayo",       "Junio",   "Julio",     "Agosto",
                                                "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// The right edges of the month columns of both twelve-month reports, amounts and percentages
// alike, and the width of a column's place: "($999,999,999,999)" in the amount font fits it with a
// gap to the next.
inline constexpr Columns kMonthRights = {1560, 2346, 3132, 3918, 4704, 5490,
                                         6276, 7062, 7848, 8634, 9420, 10206};
inline constexpr Mils kMonthWidth = 775;
// The captions left of the month columns ("Ppto :", "Ejecutado :"), in the report's typeface.
inline const Font kMonthCaptionFont{"Tahoma", 7};

// The month headings "Enero" to "Diciembre" over the month columns, at height y.
void monthHeadings(Band& header, Mils y);

// Twelve month amounts in the month columns at height y, in "N$(20)" (the currency sign, whole
// pesos, up to 1,000,000,000,000 with separators); the control dump line gives them as plain
// decimal text.
void monthValues(Band& band, Dim12& values, Mils y);

// The monthly differences, percentages and totals.
struct Figures {
  Dim12 DIFERENCIA;  // budget - executed of the account
  Dim12 PORC;        // executed / budget x 100 of the account, 0 for a budget of 0
  Dim12 TOTALP;      // budget totals
  Dim12 TOTALC;      // executed totals
  Dim12 TOTALD;      // difference totals

  void clearTotals();
  // The account's differences and percentages; the executed and difference totals take them.
  void compare(const Dim12& budget, const Dim12& executed);
  // The export's figures of an account: for each month its budget, executed, difference and
  // percentage (an account without executed figures has executed 0 and its budget to execute).
  static void exportMonths(ExportFigures& figures, const Dim12& budget, const Dim12& executed);
};

// The variables of a twelve-month report.
struct MonthlyLocals : BudgetLocals, Figures {
  Dim12 EJECUTADO;        // executed per month: the month's debits less credits
  Dim12 EJECUTADO2;       // the same for the second year of the annual comparison
  double SALDOCUE_2 = 0;  // opening + debits - credits of the account's balance row
  double VR_PGMD = 0;     // running sum of the budget values walked
  double TOTAL = 0;       // the hidden total column, never filled
};

// The account line of a twelve-month report: "code name" at `caption`, and the account's balance,
// the budget walked so far, code and name hidden.
void accountBand(Band& band, MonthlyLocals& LOC, MilsRect caption);

// The numbers of the fixed texts of the three bands below, as the control dump line gives them.
struct FigureNumbers {
  int difference, percentage, totals, totalBudget, totalExecuted, totalDifference;
};

// The difference line ("Diferencia :"), the percentage line ("Porcentaje :") and the totals block
// ("Totales" with "Ppto :", "Ejecutado :" and "Diferencia :"), in the month columns, under these
// three names.
inline constexpr std::string_view kDifferenceBand = "Diferencia";
inline constexpr std::string_view kPercentageBand = "Porcentaje";
inline constexpr std::string_view kTotalsBand = "Totales";
void figureBands(Layout& rpt, Figures& LOC, const FigureNumbers& numbers);

}  // namespace monthly

// A share in percent, 0 when the divisor is 0.
double percentOf(double part, double whole);

// What was executed in each month (or compared period): the month's own debits less its credits.
// The budget of a month is set against this, never against a closing balance that carries the
// months before it.
Dim12 executedByMonth(const Dim12& debits, const Dim12& credits);

}  // namespace brnx6
