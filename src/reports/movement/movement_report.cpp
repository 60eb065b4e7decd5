/*
 * Lays out the bands that the movement reports share and drives their bodies over the QMCH queue.
 * The bands are bound to fields of LOC, so the code fills those fields first and prints the band
 * afterwards. run() brackets the caller's walk, and eachLine() loads the rows one by one and hands
 * on those that are not placeholders. The reference and total bands belong in the layout before a
 * MovementReport is constructed, because its constructor looks them up by name.
 */
#include "reports/movement/movement_report.h"

#include <string>

#include "engine/dispatcher.h"
#include "reports/balance/balance_bands.h"
#include "reports/balance/ledger_lines.h"
#include "runtime/money.h"
#include "runtime/text.h"

namespace brnx6 {

Band& movementPage(Layout& rpt, ReportFrame& frame, MilsRect area, MilsRect header, MilsRect title,
                   std::initializer_list<ColumnHeading> headings) {
  rpt.paper = kLetter;
  rpt.area = area;
  rpt.font = Font{"Tahoma", 8};
  Band& band = rpt.setHeader(header);
  CommonHeader places;
  places.title = title;
  frame.commonHeader(band, places);
  for (const ColumnHeading& h : headings) band.text(h.text, h.at);
  return band;
}

void referenceBand(Layout& rpt, MovementLocals& LOC, int box) {
  Band& reference = rpt.addDetail(std::string(kReferenceBand), 396);
  reference.keepWithNext = true;
  reference.box({42, 31, 7885, 323}).numbered(box);
  reference.var(LOC.DSC_RMPTO, "s125", {73, 52, 7823, 177});
  reference.var(LOC.DEBITOSRPT, "n18.2", {5656, 177}).withFont(kMovementAmounts);
  reference.var(LOC.CREDITOSRPT, "n18.2", {6760, 177}).withFont(kMovementAmounts);
}

void grandTotalBand(Layout& rpt, MovementLocals& LOC, int text) {
  Band& total = rpt.addDetail(std::string(kTotalBand), 375);
  total.var(LOC.TOTALD, "n18.2", {5656, 125}).withFont(Font{"Arial", 8, true});
  total.var(LOC.TOTALC, "n18.2", {6760, 125}).withFont(Font{"Arial", 8, true});
  total.text(std::string(kGrandTotalText), {3417, 125, 990})
      .withFont(Font{"Tahoma", 8, true})
      .numbered(text);
}

MovementReport::MovementReport(LibraryState& state, ReportFrame& frame, Layout& layout,
                               MovementLocals& LOC)
    : S(state),
      frame_(frame),
      layout_(layout),
      LOC(LOC),
      reference_(layout.detail(kReferenceBand)),
      total_(layout.detail(kTotalBand)) {}

void MovementReport::run(Report& report, const std::function<void(Report&)>& walk) {
  frame_.freeWorkingSets();
  // A text file's line shows the last movement walked: none, when no row is walked, rather than
  // whatever an earlier report left in the record.
  S.QMCH.clear();
  LOC.TOTALD = LOC.TOTALC = 0;
  frame_.showLoading();
  CrearQSAC(S);
  walk(report);
  // The two totals are tested apart, not netted: debits of 100.00 against credits of 100.00 still
  // print the band.
  if (LOC.TOTALD != 0 || LOC.TOTALC != 0) {
    report.print(total_);
    if (frame_.toTextFile()) totalLine();
  }
  frame_.freeWorkingSets();
}

void MovementReport::listLines(Report& report, const Band& movement,
                               const std::function<void(const QMCHRow&)>& beforePrint) {
  // The header comes first so that it stands above the key's first line. The hook follows split(),
  // so it can read the line's amounts, or change them, before the band prints.
  eachLine(true, [&](const QMCHRow& line) {
    referenceHeader(report, line.RMPTO.str());
    split(line, true);
    if (beforePrint) beforePrint(line);
    report.print(movement, movementMeaning(frame_.title(), line));
  });
}

void MovementReport::eachLine(bool yields, const std::function<void(const QMCHRow&)>& line) {
  Queue<QMCHRow>& QMCH = S.QMCH;
  const std::size_t rows = QMCH.records();
  WalkProgress progress = frame_.walk(rows, yields);
  for (std::size_t pos = 1; pos <= rows; ++pos) {
    QMCH.get(pos);
    progress.row(QMCH->CUENTA);
    // split() writes one side only, so without this a credit row after a debit row would print the
    // earlier debit as well. It runs for placeholders too.
    clearRow();
    if (!placeholder(QMCH.buffer())) line(QMCH.buffer());
  }
}

void MovementReport::clearRow() {
  LOC.DSC_RMPTO.clear();
  LOC.DEBITOSRPT = LOC.CREDITOSRPT = LOC.DEBITOSMCH = LOC.CREDITOSMCH = 0;
}

bool MovementReport::referenceHeader(Report& report, std::string_view key) {
  Queue<QREFRow>& QREF = S.QREF;
  QREF.clear();
  QREF->RMPTO = key;
  // The search goes first because ESTADO tells something about this key only once the key's row is
  // in the record.
  if (!QREF.find<&QREFRow::RMPTO>() || trim(key).empty() || QREF->ESTADO == "1") return false;
  LOC.DSC_RMPTO = QREF->DSC_RMPTO.str();
  LOC.DEBITOSRPT = QREF->DEBITOS;
  LOC.CREDITOSRPT = QREF->CREDITOS;
  report.print(reference_);
  if (frame_.toTextFile()) referenceLine();
  // put() stores the mark in the queue row. Left in the record alone it would be lost, and the
  // key's next line would print the header again.
  QREF->ESTADO = "1";
  QREF.put();
  return true;
}

void MovementReport::split(const QMCHRow& line, bool toGrandTotal) {
  // A "DB" row of -40.00 shows -40.00 under debits and lowers TOTALD by 40.00; the credit field
  // stays as clearRow() left it.
  if (rtrim(line.TIPO.str()) == "DB") {
    LOC.DEBITOSMCH = line.VALOR;
    if (toGrandTotal) addMoney(LOC.TOTALD, line.VALOR);
  } else {
    LOC.CREDITOSMCH = line.VALOR;
    if (toGrandTotal) addMoney(LOC.TOTALC, line.VALOR);
  }
}

bool MovementReport::placeholder(const QMCHRow& line) {
  return rtrim(line.COMPROBANTE.str()) == "NO";
}

}  // namespace brnx6
