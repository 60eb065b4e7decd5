// The criteria catalogue: which classification criteria the parameter window offers for each
// report, as rows of the criteria queue QCL, and how the values the user entered survive when
// another report is chosen.
//
// The first rebuild of a window visit adds the 22 criteria of the base catalogue. Later rebuilds
// only adjust: the movement reports get back every saved criterion with its saved values, the
// others lose the movement-level criteria (voucher, document, date, withholding, references,
// report type) and the budget and year rows, and the statement and budget reports get their
// report-type, budget and year rows added, empty. The saved copy LQCL remembers every row ever
// added and the values the user gave it, while rows come and go in QCL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/working_sets.h"
#include "runtime/queue.h"
#include "runtime/report/page.h"

namespace brnx6 {

// One criterion of the catalogue: its name, the column it restricts and whether it is one of the
// ten reference dimensions that form the break key.
struct CatalogueEntry {
  std::string_view CLASIFICA;
  std::string CAMPO;
  bool referenceDimension = false;
};

// The period column compared with the "Periodo" bounds: "ANO", the database's concatenation
// operator and "MES" ("ANO || MES"), so that year and month are joined as text. The operator is
// taken whole: both engines concatenate with "||", and a single "|" would make the comparison a
// bitwise OR of numbers that selects the wrong months.
std::string periodColumn(std::string_view concatOperator);

// The base catalogue, in the order its rows are added.
std::vector<CatalogueEntry> baseCatalogue(std::string_view periodColumn);

// Columns of the movement lines ("COMPROBANTE", "DOCUMENTO", ...): only the movement reports
// offer them.
bool isMovementLevelColumn(std::string_view campo);

// The catalogue operations of one parameter-window visit, on the shared criteria queue and the
// window's saved copy. Names and columns are compared upper-cased without trailing blanks.
class CriteriaCatalogue {
 public:
  // `QGDTR` is the dimension-definition cache that gives each criterion its IND_CIA.
  CriteriaCatalogue(Queue<QCLRow>& QCL, Queue<QGDTRRow>& QGDTR);

  // The period column of the "Periodo" row; set when the window opens, before the first rebuild.
  void setPeriodColumn(std::string column) { periodColumn_ = std::move(column); }
  const std::string& periodColumn() const { return periodColumn_; }

  // Adjusts QCL to the criteria of the report, keeping the values of the rows that stay; the
  // first call of a visit adds the base catalogue. QCL ends sorted by priority.
  void rebuild(std::string_view reportName);

  // Adds a criterion without values: inserted into QCL in order of its column, and its copy
  // appended to the saved copy.
  void addRow(std::string_view clasifica, std::string_view campo, bool referenceDimension);

  // After the criterion form has been used on the row of column `campo`: the first saved copy of
  // that column takes the row as QCL holds it. False when QCL has no such row.
  bool saveEdited(std::string_view campo);

  // The saved copy LQCL, in the order its rows were added.
  const std::vector<QCLRow>& saved() const { return LQCL_; }

  // Forgets the saved copy: the next rebuild adds the base catalogue again.
  void forget() { LQCL_.clear(); }

 private:
  Queue<QCLRow>& QCL_;
  Queue<QGDTRRow>& QGDTR_;
  std::vector<QCLRow> LQCL_;
  std::string periodColumn_ = brnx6::periodColumn("||");
};

// The criteria the catalogue offers for a report on a fresh visit, sorted as the window first
// shows them; `concatOperator` is the database's. For listings and the command line.
std::vector<QCLRow> offeredCriteria(std::string_view reportName, std::string_view concatOperator);

// The criteria of the ledger behind an account line of a balance: "Cuenta" set to the account and
// every code under it (all of them for a line of a third party alone), and "Tercero" to the line's
// third party when it has one, each counting even where the user left it unchosen; the budget's
// criterion goes, and the "Año" range of a comparison of years becomes the "Periodo" from January
// of its first year to the closing month (13) of its last. The other criteria stay as they are.
void narrowToLine(Queue<QCLRow>& QCL, const LineMeaning& line);

// The rows of the criteria queue, and the queue made of such rows again: what a report run on
// other criteria (the ledger behind a line) puts back when it is done.
std::vector<QCLRow> criteriaRows(Queue<QCLRow>& QCL);
void restoreCriteria(Queue<QCLRow>& QCL, const std::vector<QCLRow>& rows);

}  // namespace brnx6
