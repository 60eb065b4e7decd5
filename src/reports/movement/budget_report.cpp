/*
 * Holds the parts that several budget reports share: the walk over the budget rows, the lookup of
 * their balances, page and month-column layout, and the export. A report calls BudgetWalk::build,
 * then walk, then finish, in that order. For each budget row the walk sets the captions, prints
 * the key's header when it is due, calls the report's callback for the account's bands and turns
 * the figures it returns into an export row. The callback looks up its balance with
 * takeBalanceRow, whose result says whether the amounts may still be counted. The layout functions
 * bind bands to variables, so values assigned later are what print.
 */
#include "reports/movement/budget_report.h"

#include <string>

#include "engine/dispatcher.h"
#include "reports/balance/ledger_lines.h"
#include "runtime/money.h"
#include "runtime/text.h"
#include "shell/export.h"

namespace brnx6 {

// A row that takeBalanceRow did not find gives 0, since its buffer was cleared. With an opening of
// 100, debits of 50 and credits of 30 the balance is 120.
double balanceOf(const QSACRow& row) {
  return moneyValue(row.SALDOINICIAL + row.DEBITOS - row.CREDITOS);
}

// The zeros passed here are not figures of the account; hasFigures is turned off so that they are
// not taken as such.
LineMeaning budgetAccountMeaning(const ReportFrame& frame, const QPGMDRow& budget) {
  LineMeaning line = accountMeaning(frame.title(), budget.CUENTA.str(), {}, 0, 0, 0, 0);
  line.hasFigures = false;
  return line;
}

// A taken row returns early without figures, because an earlier line already showed them. A
// missing row keeps hasFigures on with zeros, which states that nothing was executed. A fresh row
// sums its months: with months = 3, debits 10, 0, 5 and credits 2, 1, 0 give 15 and 3, a balance
// of 12.
LineMeaning executedMeaning(const ReportFrame& frame, const QPGMDRow& budget, BalanceRow found,
                            const Dim12& debits, const Dim12& credits, std::size_t months) {
  LineMeaning line = budgetAccountMeaning(frame, budget);
  if (found == BalanceRow::Taken) return line;
  line.hasFigures = true;
  line.movementOnly = true;
  if (found == BalanceRow::Fresh) {
    // Dim12 is indexed from 1 to 12, so the second test keeps a larger month count inside the
    // array.
    for (std::size_t m = 1; m <= months && m <= 12; ++m) {
      addMoney(line.debits, debits[m]);
      addMoney(line.credits, credits[m]);
    }
  }
  line.balance = moneyValue(line.debits - line.credits);
  return line;
}

// With years set, 2023 and 2024 meet, and the months are not looked at. Without it both ends must
// lie in one year: months 3 and 4 meet, but December and the following January do not, because the
// years differ. A year that reads as 0 fails in both cases.
bool endsMeet(const Globals& GLO, bool years) {
  const long long first = toLong(rtrim(GLO.ANO_I.str())), last = toLong(rtrim(GLO.ANO_F.str()));
  if (years) return first > 0 && last == first + 1;
  const long long from = toLong(rtrim(GLO.MES_I.str())), to = toLong(rtrim(GLO.MES_F.str()));
  return first > 0 && first == last && from >= 1 && to == from + 1;
}

// The three fixed columns come first because the walk writes the code, name and key into C[1] to
// C[3] and the figures from C[4] on. Two figure headings give five columns, the order "1,2,3,4,5,"
// and the count "5". The headings must follow the order in which the report's callback returns its
// figures.
std::string budgetExport(ReportFrame& frame, const std::vector<std::string>& figures) {
  std::vector<std::string> names = {"Cuenta", "Descripción", "Clasificador"};
  names.insert(names.end(), figures.begin(), figures.end());
  std::vector<ExportHeading> columns;
  std::string order;
  for (std::size_t i = 0; i < names.size(); ++i) {
    columns.push_back({names[i], i == 0   ? "@S20"
                                 : i == 1 ? "@S60"
                                 : i == 2 ? "@s180"
                                          : "@n(21.2)"});
    order += std::to_string(i + 1) + ",";
  }
  setExportColumns(frame.QHL, columns);
  const std::string count = std::to_string(names.size());
  setExportOptions(frame.FIELDPAR, {order, ";", "Spanish", "", "1", "", count,
                                    "HTML|EXCEL|WORD|ASCII|XML|", "REPORT"});
  return frame.title();
}

// The month is the outer loop, which matches Figures::exportMonths; a report using that method
// must pass its headings as budget, executed, difference and percentage.
void addMonthHeadings(std::vector<std::string>& headings,
                      std::initializer_list<std::string> figures) {
  for (const char* month : monthly::kMonthNames) {
    for (const std::string& figure : figures) headings.push_back(figure + " " + month);
  }
}

// The buffer is filled for Taken as well as for Fresh, so a caller that adds amounts without
// checking the result counts the row again for a second budget row of the same account and key.
BalanceRow takeBalanceRow(Queue<QSACRow>& QSAC, const QPGMDRow& budget) {
  QSAC.clear();
  QSAC->CUENTA = budget.CUENTA.str();
  QSAC->RMPTO = budget.RMPTO.str();
  if (!QSAC.find<&QSACRow::CUENTA, &QSACRow::RMPTO>()) {
    // A failed lookup leaves the key in the buffer; nothing else of an earlier row.
    return BalanceRow::Missing;
  }
  if (QSAC->SACCNS == "1") return BalanceRow::Taken;
  QSAC->SACCNS = "1";
  // Writes the mark back to the queue. Left in the buffer alone, it would be lost at the next
  // clear and a later lookup would find the row fresh again.
  QSAC.put();
  return BalanceRow::Fresh;
}

BudgetWalk::BudgetWalk(LibraryState& state, ReportFrame& frame, BudgetLocals& LOC,
                       const Band& reference, BudgetWalkOrder order)
    : S(state), frame_(frame), LOC(LOC), reference_(reference), order_(order) {}

// Must run before walk, which needs the rows built here and the level limit; until limit_ is set,
// no account is hidden.
void BudgetWalk::build() {
  frame_.freeWorkingSets();
  frame_.showLoading();
  buildForMonthMovements(S);
  limit_ = levelLimit(S);
}

// The callback must leave the QPGMD buffer on its row, because the break key is read from it again
// for the export.
std::size_t BudgetWalk::walk(Report& report, const std::function<ExportFigures(Report&)>& account) {
  Queue<QPGMDRow>& QPGMD = S.QPGMD;
  const std::size_t total = QPGMD.records();
  WalkProgress progress = frame_.walk(total, false);
  // clearRow is optional, and calling an empty std::function would throw.
  const auto clear = [this] {
    LOC.clearReference();
    if (clearRow) clearRow();
  };
  std::size_t walked = 0;
  for (std::size_t pos = 1; pos <= total; ++pos) {
    QPGMD.get(pos);
    if (order_.progressBeforeLevel) progress.row(QPGMD->CUENTA);
    if (order_.clearBeforeLevel) clear();
    // A hidden account leaves here, before it is counted, printed or exported. With 10 rows of
    // which 4 are hidden, progress.row runs 10 times when it comes before this test and 6 times
    // when it comes after, and the walk answers 6 either way.
    if (limit_ && limit_->hides(QPGMD->CUENTA)) continue;
    if (!order_.progressBeforeLevel) progress.row(QPGMD->CUENTA);
    if (!order_.clearBeforeLevel) clear();
    ++walked;
    // Forgets what the previous account owed, so that finish completes the last account walked and
    // no earlier one.
    owedTo_ = nullptr;

    const std::string code(rtrim(QPGMD->CUENTA));
    LOC.NOMCUENTA_2 = code + " " + std::string(rtrim(QPGMD->NOMCUENTA));
    LOC.CUENTA = code;
    LOC.DESCRIPCION = QPGMD->NOMCUENTA.str();
    if (takeReferenceHeader(S.QREF, QPGMD->RMPTO, LOC, ReferenceZeros::Print)) {
      report.print(reference_);
      // The description is kept because clear empties the reference values at the next row, while
      // the later accounts of the key still need it for their export rows.
      keyDescription_ = LOC.DSC_RMPTO.str();
      keyOfDescription_ = QPGMD->RMPTO.str();
    }
    const ExportFigures figures = account(report);
    // Every row names its break key, so that a sorted or filtered sheet still says whose it is.
    Queue<QDATRow>& QDAT = frame_.QDAT;
    QDAT.clear();
    QDAT->C[1] = LOC.CUENTA.str();
    QDAT->C[2] = LOC.DESCRIPCION.str();
    // Should the saved description belong to another key, the cell stays empty instead of naming
    // the wrong one.
    QDAT->C[3] = QPGMD->RMPTO == keyOfDescription_ ? keyDescription_ : std::string();
    // Figures start at column 4, so the 48 of a twelve-month report end at column 51. Figures
    // beyond the last column of the row are dropped.
    for (std::size_t i = 0; i < figures.size() && i + 4 <= QDATRow::kColumns; ++i) {
      QDAT->C[i + 4] = plainNumber(figures[i]);
    }
    QDAT.add();
  }
  return walked;
}

// Keeps a copy of the row, since the QSAC buffer changes with later lookups, and the address of
// the target. That target must therefore live until finish, as a field of the report's variables
// does and a local of the callback would not.
void BudgetWalk::takeBalance(double& into, const QSACRow& balance) {
  into = balanceOf(balance);
  if (!S.openingsLeftOut) return;
  owedRow_ = balance;
  owedTo_ = &into;
}

// The opening is looked up before the working sets are freed, and the balance is corrected before
// the dump line reads it. With debits 50, credits 30 and an opening of 100, a balance that printed
// as 20 becomes 120 here.
void BudgetWalk::finish(const Layout& layout) {
  if (owedTo_ != nullptr) {
    owedRow_.SALDOINICIAL = budgetOpeningOf(S, owedRow_);
    *owedTo_ = balanceOf(owedRow_);
  }
  owedTo_ = nullptr;
  frame_.freeWorkingSets();
  if (frame_.toTextFile()) frame_.writeLine(controlDumpLine(layout));
}

// The place is given by its right edge, so x is right - width: the January heading, with right
// 1560 and width 775, starts at 785.
Control& headingAt(Band& band, std::string text, Mils right, Mils width, Mils y) {
  return band.text(std::move(text), {right - width, y, width, 0}).aligned(Align::Right);
}

// A value place 2594 wide holds 2594 / 55, cut to 47 characters, and wholeWords shortens the name
// to fit them.
void budgetLine(Band& header, const Globals& GLO, MilsRect caption, MilsRect value) {
  header.text("Presupuesto :", caption);
  // About 55 thousandths of an inch a character in the report's font; the place cuts the rare
  // line of wide letters at its edge.
  const std::size_t chars = static_cast<std::size_t>(value.w.value() / 55);
  // The function holds GLO by reference, so GLO must outlive the band.
  header.var([&GLO, chars] { return wholeWords(GLO.DCS_PPTO.str(), chars); }, "s80", value);
}

void periodLine(Band& header, const Globals& GLO, std::string caption, MilsRect at,
                std::string joiner, const std::array<Mils, 5>& xs) {
  header.text(std::move(caption), at);
  header.var(GLO.ANO_I, "s4", {xs[0], at.y});
  header.var(GLO.MES_I, "s2", {xs[1], at.y});
  header.text(std::move(joiner), {xs[2], at.y});
  header.var(GLO.ANO_F, "s4", {xs[3], at.y});
  header.var(GLO.MES_F, "s2", {xs[4], at.y});
}

void budgetReferenceBand(Band& band, BudgetLocals& LOC, int boxNumber, MilsRect box,
                         std::string descriptionPicture, MilsRect description) {
  band.box(box).numbered(boxNumber);
  band.var(LOC.DSC_RMPTO, std::move(descriptionPicture), description);
}

void hiddenReferenceValues(Band& band, BudgetLocals& LOC) {
  band.var(LOC.SALDOINIRPT, "n(15.2)", {3573, 177}).hide();
  band.var(LOC.DEBITOSRPT, "n15.2", {4427, 177}).hide();
  band.var(LOC.CREDITOSRPT, "n15.2", {5885, 177}).hide();
  band.var(LOC.SALDORPT, "n(15.2)", {6833, 177}).hide();
}

Band& portraitBudgetPage(Layout& rpt, ReportFrame& frame, const Globals& GLO, std::string joiner) {
  rpt.paper = kLetter;
  rpt.area = {219, 1313, 8260, 9073};
  rpt.font = Font{"Tahoma", 8};
  Band& header = rpt.setHeader({219, 125, 8240, 1177});
  CommonHeader places;
  // Not cut to the 2,250 the layout gives it: "Presupuesto Comparativo Mensual" is wider.
  places.title = {2823, 219};
  places.reference = {73, 719};
  // The common header's own period is switched off because periodLine below prints it with the
  // joiner between its two ends.
  places.period = false;
  frame.commonHeader(header, places);
  budgetLine(header, GLO, {3000, 406}, {3875, 406, 2594, 167});
  periodLine(header, GLO, "Períodos", {3010, 594}, std::move(joiner),
             {3583, 3896, 4135, 4323, 4635});
  rpt.setFooter({177, 10396, 8260, 52});
  return header;
}

namespace monthly {

void monthHeadings(Band& header, Mils y) {
  for (std::size_t m = 0; m < 12; ++m) {
    headingAt(header, kMonthNames[m], kMonthRights[m], kMonthWidth, y);
  }
}

// Dim12 counts from 1 and the column array from 0, so December is values[12] at kMonthRights[11].
// The band refers to the elements themselves, so the array must outlive it.
void monthValues(Band& band, Dim12& values, Mils y) {
  for (std::size_t m = 1; m <= 12; ++m) {
    amountAt(band, values[m], "N$(20)", kMonthRights[m - 1], kMonthWidth, y).plainInDump();
  }
}

void accountBand(Band& band, MonthlyLocals& LOC, MilsRect caption) {
  band.var(LOC.NOMCUENTA_2, "s60", caption);
  band.var(LOC.SALDOCUE_2, "n(21.2)", {4700, caption.y}).hide();
  band.var(LOC.VR_PGMD, "n21.2", {6000, caption.y}).hide();
  band.var(LOC.CUENTA, "s16", {7300, caption.y}).hide();
  band.var(LOC.DESCRIPCION, "s80", {8000, caption.y}).hide();
}

// DIFERENCIA and PORC need no clearing, as compare overwrites all twelve months of both.
void Figures::clearTotals() {
  for (std::size_t m = 1; m <= 12; ++m) TOTALP[m] = TOTALC[m] = TOTALD[m] = 0;
}

// Call it once per account, since each call adds to the executed and difference totals. TOTALP is
// left to the caller. A budget of 200 with 150 executed gives a difference of 50 and 75 percent.
void Figures::compare(const Dim12& budget, const Dim12& executed) {
  for (std::size_t m = 1; m <= 12; ++m) {
    addMoney(TOTALC[m], executed[m]);
    DIFERENCIA[m] = moneyValue(budget[m] - executed[m]);
    addMoney(TOTALD[m], DIFERENCIA[m]);
    PORC[m] = percentOf(executed[m], budget[m]);
  }
}

// Appends four figures a month without emptying the list. March's executed amount is the element
// at index 9, which the walk writes to column 13. The values are computed from the arguments, so
// compare need not have run for the account.
void Figures::exportMonths(ExportFigures& figures, const Dim12& budget, const Dim12& executed) {
  for (std::size_t m = 1; m <= 12; ++m) {
    figures.push_back(budget[m]);
    figures.push_back(executed[m]);
    figures.push_back(moneyValue(budget[m] - executed[m]));
    figures.push_back(percentOf(executed[m], budget[m]));
  }
}

void figureBands(Layout& rpt, Figures& LOC, const FigureNumbers& numbers) {
  Band& difference = rpt.addDetail(std::string(kDifferenceBand), 188);
  monthValues(difference, LOC.DIFERENCIA, 21);
  difference.text("Diferencia :", {104, 21})
      .withFont(kMonthCaptionFont)
      .numbered(numbers.difference);

  Band& percentage = rpt.addDetail(std::string(kPercentageBand), 198);
  percentage.text("Porcentaje :", {104, 21})
      .withFont(kMonthCaptionFont)
      .numbered(numbers.percentage);
  // The percentages need their own loop because monthValues has the currency picture built in; the
  // column edges are the same, so they stand under the amounts.
  for (std::size_t m = 1; m <= 12; ++m) {
    amountAt(percentage, LOC.PORC[m], "N(10.2)~%~", kMonthRights[m - 1], kMonthWidth, 21)
        .plainInDump();
  }

  Band& totals = rpt.addDetail(std::string(kTotalsBand), 958);
  totals.at.y = 10;
  totals.text("Totales", {104, 188}).withFont(kMonthCaptionFont).numbered(numbers.totals);
  totals.text("Ppto :", {104, 385}).withFont(kMonthCaptionFont).numbered(numbers.totalBudget);
  monthValues(totals, LOC.TOTALP, 385);
  totals.text("Ejecutado :", {104, 552})
      .withFont(kMonthCaptionFont)
      .numbered(numbers.totalExecuted);
  monthValues(totals, LOC.TOTALC, 552);
  totals.text("Diferencia :", {104, 750})
      .withFont(kMonthCaptionFont)
      .numbered(numbers.totalDifference);
  monthValues(totals, LOC.TOTALD, 750);
}

}  // namespace monthly

// A whole of 0 would divide by zero, so it answers 0 even when something was executed. The
// quotient is not rounded here.
double percentOf(double part, double whole) {
  return whole == 0 ? 0 : part / whole * 100;
}

// A month whose credits exceed its debits comes out negative: debits 20 and credits 50 give -30.
Dim12 executedByMonth(const Dim12& debits, const Dim12& credits) {
  Dim12 executed;
  for (std::size_t m = 1; m <= 12; ++m) executed[m] = moneyValue(debits[m] - credits[m]);
  return executed;
}

}  // namespace brnx6
