// What the movement reports share ("Mov. Contable", "Mov. de Suministros", "Mov. por
// Comprobante", "Mov. por Comprobante/Docto"): their variables, the page header with the column
// headings, the reference header and grand total bands, and the run of a body over the movement
// set.
//
// A break key's reference header prints once, before the first row of the key, with the key's
// totals as the movement set gathered them; a blank key, or one without reference totals, prints
// no header. A line whose side is "DB" is a debit; any other side is a credit, amounts with their
// stored sign. Placeholder rows (voucher "NO") print nothing and add nothing. The grand total
// prints only when the debit or the credit total is not 0.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "engine/library_state.h"
#include "reports/frame/frame.h"

namespace brnx6 {

// The variables every movement report prints.
struct MovementLocals {
  CString<181> DSC_RMPTO;
  double DEBITOSRPT = 0;
  double CREDITOSRPT = 0;
  double DEBITOSMCH = 0;
  double CREDITOSMCH = 0;
  double TOTALD = 0;
  double TOTALC = 0;
};

// The movement reports' band names, which the band logs show.
inline constexpr std::string_view kReferenceBand = "Referencia";
inline constexpr std::string_view kMovementBand = "Movimiento";
inline constexpr std::string_view kTotalBand = "Total General";

// The font of the amounts of the detail bands.
inline const Font kMovementAmounts{"Arial", 8};

struct ColumnHeading {
  const char* text;
  MilsRect at;
};

// Letter portrait, Tahoma 8, the page header with the frame's common fields (the title at
// `title`) and the column headings.
Band& movementPage(Layout& rpt, ReportFrame& frame, MilsRect area, MilsRect header, MilsRect title,
                   std::initializer_list<ColumnHeading> headings);

// The reference header band: a box (numbered `box` for the text file's control line) around the
// key's description, and its debit and credit totals.
void referenceBand(Layout& rpt, MovementLocals& LOC, int box);

// The grand total band: the debit and credit totals and the text "Total General ... " (numbered
// `text`).
void grandTotalBand(Layout& rpt, MovementLocals& LOC, int text);

// A movement report's run on the library state.
class MovementReport {
 public:
  MovementReport(LibraryState& state, ReportFrame& frame, Layout& layout, MovementLocals& LOC);
  virtual ~MovementReport() = default;

  // The body: working sets freed, grand totals 0, "Cargando Datos...", the build, `walk`, the
  // grand total band when a total is not 0, and the working sets freed again.
  void run(Report& report, const std::function<void(Report&)>& walk);

  // The walk of "Mov. Contable": every movement line under its reference header, with its amount
  // on its side and in the grand totals, yielding every 100 rows. `beforePrint` runs just before
  // the movement band of each line prints.
  void listLines(Report& report, const Band& movement,
                 const std::function<void(const QMCHRow&)>& beforePrint = {});

  // The walk over the movement set with its progress display (and, with `yields`, the yield
  // every 100 rows): for every row the row's variables cleared and, unless it is a placeholder,
  // `line` called on it.
  void eachLine(bool yields, const std::function<void(const QMCHRow&)>& line);

  // The row's variables cleared: the reference description, its totals and the line amounts;
  // a report with variables of its own clears them too.
  virtual void clearRow();
  // The reference header of a break key when it is due: printed, its row marked printed, and
  // its text line written.
  bool referenceHeader(Report& report, std::string_view key);

  // The text lines of the reference header and of the grand total, for the reports that write
  // one per band to the text file of "Archivo"; called only with that destination. None by
  // default.
  virtual void referenceLine() {}
  virtual void totalLine() {}
  // The line's amount on its side; with `toGrandTotal` also added to the grand totals.
  void split(const QMCHRow& line, bool toGrandTotal);

  static bool placeholder(const QMCHRow& line);

 protected:
  LibraryState& S;
  ReportFrame& frame_;
  const Layout& layout_;
  MovementLocals& LOC;
  const Band& reference_;
  const Band& total_;
};

}  // namespace brnx6
