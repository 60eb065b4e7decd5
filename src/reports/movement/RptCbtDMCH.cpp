#include "reports/movement/RptCbtDMCH.h"

#include <array>
#include <string>

#include "reports/balance/ledger_lines.h"
#include "reports/frame/print_once.h"
#include "reports/movement/voucher_report.h"
#include "runtime/picture.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

// The layout adds the band under this name and VoucherListing looks it up by the same one.
constexpr std::string_view kVoucherBand = "Documento";

// The order of the table counts: entry 0 heads the text file's first column, gets ID 1 in the
// export and describes C[1] of an export row.
struct Column {
  const char* name;
  const char* picture;  // of the export
};

// The seventeen columns of the text file's heading and full lines and of the export, whose texts
// keep the whole width of their fields rather than what the bands print of them.
constexpr std::array<Column, 17> kColumns = {{
    {"DESCRIPCION DEL ROMPIMIENTO", "@s180"},
    {"DEBITOSRPT", "@n18.2"},
    {"CREDITOSRPT", "@n18.2"},
    {"COMPROBANTE", "@s60"},
    {"DEBITOS", "@n18.2"},
    {"CREDITOS", "@n18.2"},
    {"DOCUMENTOS", "@s40"},
    {"DEBITOS1", "@n18.2"},
    {"CREDITOS1", "@n18.2"},
    {"CUENTA", "@s30"},
    {"TERCERO", "@s20"},
    {"FECHA", "@d6."},
    {"REFERENCIA1", "@s20"},
    {"REFERENCIA2", "@s20"},
    {"DETALLE", "@s60"},
    {"DEBITOSMCH", "@n18.2"},
    {"CREDITOSMCH", "@n18.2"},
}};

struct Locals : VoucherLocals {
  CString<41> DOCTO;  // the voucher type, " - " and the voucher number
};

// A line of the text file: the seventeen columns of the heading line, separated by ",", each
// item in the column its heading names and the others empty, so that a spreadsheet or a program
// reading the file finds every value under its heading whichever band wrote the line. Texts lose
// their trailing blanks and are quoted when they hold a comma, a quote or a line break; amounts
// are in "n015.2" (no thousands separator to split them); dates in "D6." (dd.mm.yyyy).
class CommaLine {
 public:
  // Fills the columns from `first` (0 for the first) on, one by one.
  CommaLine& at(std::size_t first) {
    next_ = first;
    return *this;
  }
  CommaLine& text(std::string_view v) {
    items_.at(next_++) = delimitedItem(rtrim(v), ",");
    return *this;
  }
  CommaLine& amount(double v) { return text(formatPicture("n015.2", v)); }
  CommaLine& date(Date v) { return text(formatPicture("D6.", static_cast<double>(v))); }
  std::string str() const {
    std::string line;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (i > 0) line += ',';
      line += items_[i];
    }
    return line;
  }

 private:
  std::array<std::string, kColumns.size()> items_;
  std::size_t next_ = 0;
};

// Where each band's items start among the seventeen columns.
constexpr std::size_t kReferenceColumns = 0;    // DESCRIPCION DEL ROMPIMIENTO, its totals
constexpr std::size_t kVoucherTypeColumns = 3;  // COMPROBANTE, its totals
constexpr std::size_t kVoucherColumns = 6;      // DOCUMENTOS, its totals
constexpr std::size_t kMovementColumns = 9;     // CUENTA ... CREDITOSMCH

void voucherLayout(Layout& rpt, ReportFrame& frame, Locals& LOC, QCBTRow& QCBT, QDOCRow& QDOC,
                   QMCHRow& QMCH) {
  movementPage(rpt, frame, {219, 1208, 8021, 9177}, {219, 125, 7958, 1073}, {2469, 271},
               {{"Cuenta", {73, 896}},
                {"Tercero", {948, 896}},
                {"Fecha", {1740, 896}},
                {"Ref1", {2250, 896}},
                {"Ref2", {2948, 896}},
                {"Detalle", {3625, 896}},
                {"Débitos", {6250, 896}},
                {"Créditos", {7271, 896}}});
  rpt.setFooter({219, 10396, 8021, 52});

  referenceBand(rpt, LOC, 0);
  voucherTypeHeaderBand(rpt, LOC, QCBT);

  Band& voucher = rpt.addDetail(std::string(kVoucherBand), 177);
  voucher.var(LOC.DOCTO, "s40", {73, 52, 2594, 177});
  voucher.var(QDOC.DEBITOS, "n18.2", {5656, 52}).withFont(kMovementAmounts);
  voucher.var(QDOC.CREDITOS, "n18.2", {6760, 52}).withFont(kMovementAmounts);

  Band& movement = rpt.addDetail(std::string(kMovementBand), 125);
  movement.var(QMCH.CUENTA, "s13", {73, -21});
  movement.var(QMCH.IDTERCERO, "s12", {927, -21});
  movement.var(QMCH.FECHACTABLE, "D6.", {1708, -21});
  movement.var(QMCH.REFERENCIA1, "s11", {2333, -21});
  // A blank after a first reference of eleven characters ("FV-FE000056", 692 wide).
  movement.var(QMCH.REFERENCIA2, "s10", {3050, -21});
  movement.var(QMCH.DETALLE, "s30", {3708, -21, 1948});
  movement.var(LOC.DEBITOSMCH, "n18.2", {5656, -21}).withFont(kMovementAmounts);
  movement.var(LOC.CREDITOSMCH, "n18.2", {6760, -21}).withFont(kMovementAmounts);

  grandTotalBand(rpt, LOC, 0);
}

// Which headers printed on the row being printed.
struct Printed {
  bool reference = false;
  bool voucherType = false;
  bool voucher = false;
};

class VoucherListing : public VoucherReport {
 public:
  VoucherListing(LibraryState& state, ReportFrame& frame, Layout& layout, Locals& LOC)
      : VoucherReport(state, frame, layout, LOC),
        DLOC(LOC),
        voucher_(layout.detail(kVoucherBand)),
        movement_(layout.detail(kMovementBand)) {}

  void headingLine() {
    CommaLine line;
    for (const Column& c : kColumns) line.text(c.name);
    frame_.writeLine(line.str());
  }

  // The grand total's line, after its band.
  void totalLine() override {
    frame_.writeLine(CommaLine()
                         .at(kReferenceColumns)
                         .text("TOTAL GENERAL-")
                         .amount(LOC.TOTALD)
                         .amount(LOC.TOTALC)
                         .str());
  }

  // Extends the base class's clearing with the voucher caption, so that a row does not show the
  // caption of the voucher before it.
  void clearRow() override {
    VoucherReport::clearRow();
    DLOC.DOCTO.clear();
  }

  void detailed(Report& report) {
    eachLine(false, [&](const QMCHRow& line) {
      Printed printed = headers(report, line.COMPROBANTE.str(), line.RMPTO.str());
      printed.voucher =
          voucherHeader(report, line.COMPROBANTE.str(), line.DOCUMENTO.str(), line.RMPTO.str());
      split(line, false);
      if (printed.voucher && frame_.toTextFile()) fullLine();
      report.print(movement_, movementMeaning(frame_.title(), line));
      if (frame_.toTextFile()) {
        CommaLine out;
        frame_.writeLine(movementColumns(out, line).str());
      }
      exportRow(printed, &line);
    });
  }

  // Every voucher of every break key, by key, type and number.
  void summary(Report& report) {
    Queue<QDOCRow>& QDOC = S.QDOC;
    QDOC.sort<&QDOCRow::RMPTO, &QDOCRow::COMPROBANTE, &QDOCRow::DOCUMENTO>();
    // Positions start at 1 and get fails past the last record, which ends the loop; an empty queue
    // prints nothing. Each voucher record is visited once, so ESTADO is not consulted here as it
    // is in voucherHeader.
    for (std::size_t pos = 1; QDOC.get(pos); ++pos) {
      clearRow();
      Printed printed = headers(report, QDOC->COMPROBANTE.str(), QDOC->RMPTO.str());
      // Must precede the print, as the band shows DOCTO and clearRow has just emptied it.
      caption();
      report.print(voucher_);
      if (frame_.toTextFile()) voucherLine();
      printed.voucher = true;
      // With no movement line, columns 10 to 17 of the row stay blank.
      exportRow(printed, nullptr);
    }
  }

  // The columns of the export and its options; the export's title.
  std::string rebuildExport() {
    Queue<QHLRow>& QHL = frame_.QHL;
    // Emptied first, so that a second export does not list the columns twice.
    QHL.free();
    std::int16_t id = 0;
    for (const Column& c : kColumns) {
      QHL.clear();
      QHL->ID = ++id;
      QHL->NOMBRE = c.name;
      QHL->LONGITUD = 100;
      QHL->PICT = c.picture;
      QHL.add();
    }
    setExportOptions(frame_.FIELDPAR,
                     {"", ";", "Spanish", "", "1", "", "", "HTML|EXCEL|WORD|ASCII|XML|", "REPORT"});
    return frame_.title();
  }

 private:
  // The reference and voucher-type headers of a row, each with its text line.
  Printed headers(Report& report, std::string_view type, std::string_view key) {
    Printed printed;
    printed.reference = referenceHeader(report, key);
    if (printed.reference && frame_.toTextFile()) {
      frame_.writeLine(CommaLine()
                           .at(kReferenceColumns)
                           .text(LOC.DSC_RMPTO)
                           .amount(LOC.DEBITOSRPT)
                           .amount(LOC.CREDITOSRPT)
                           .str());
    }
    printed.voucherType = voucherTypeHeader(report, type, key);
    if (printed.voucherType && frame_.toTextFile()) {
      frame_.writeLine(CommaLine()
                           .at(kVoucherTypeColumns)
                           .text(VLOC.CBTE)
                           .amount(S.QCBT->DEBITOS)
                           .amount(S.QCBT->CREDITOS)
                           .str());
    }
    return printed;
  }

  // The voucher's header when it is due: printed and marked printed, with its text line.
  bool voucherHeader(Report& report, std::string_view type, std::string_view number,
                     std::string_view key) {
    Queue<QDOCRow>& QDOC = S.QDOC;
    QDOC.clear();
    QDOC->COMPROBANTE = type;
    QDOC->DOCUMENTO = number;
    QDOC->RMPTO = key;
    return printOnce<&QDOCRow::COMPROBANTE, &QDOCRow::DOCUMENTO, &QDOCRow::RMPTO>(
        QDOC, [&](QDOCRow&) {
          caption();
          report.print(voucher_);
          if (frame_.toTextFile()) voucherLine();
        });
  }

  // LOC:DOCTO of the voucher in the QDOC record.
  void caption() {
    // Both parts are trimmed before joining, so type "CE  " and number "12" give "CE - 12".
    DLOC.DOCTO = std::string(rtrim(S.QDOC->COMPROBANTE.str())) + " - " +
                 std::string(rtrim(S.QDOC->DOCUMENTO.str()));
  }

  void voucherLine() {
    frame_.writeLine(CommaLine()
                         .at(kVoucherColumns)
                         .text(DLOC.DOCTO)
                         .amount(S.QDOC->DEBITOS)
                         .amount(S.QDOC->CREDITOS)
                         .str());
  }

  // The seventeen columns after a voucher's header, with its first movement line; every column
  // is there, an empty one too (a blank reference leaves the first column empty).
  void fullLine() {
    CommaLine out;
    out.text(LOC.DSC_RMPTO)
        .amount(LOC.DEBITOSRPT)
        .amount(LOC.CREDITOSRPT)
        .text(VLOC.CBTE)
        .amount(S.QCBT->DEBITOS)
        .amount(S.QCBT->CREDITOS)
        .text(DLOC.DOCTO)
        .amount(S.QDOC->DEBITOS)
        .amount(S.QDOC->CREDITOS);
    frame_.writeLine(movementColumns(out, S.QMCH.buffer()).str());
  }

  // A movement's eight columns, CUENTA to CREDITOSMCH, with the line amounts of the row.
  CommaLine& movementColumns(CommaLine& out, const QMCHRow& line) const {
    return out.at(kMovementColumns)
        .text(line.CUENTA)
        .text(line.IDTERCERO)
        .date(line.FECHACTABLE)
        .text(line.REFERENCIA1)
        .text(line.REFERENCIA2)
        .text(line.DETALLE)
        .amount(LOC.DEBITOSMCH)
        .amount(LOC.CREDITOSMCH);
  }

  // One row of the export: the captions and totals of the headers that printed on this row, and
  // the movement line's columns when there is one.
  void exportRow(const Printed& printed, const QMCHRow* line) {
    Queue<QDATRow>& QDAT = frame_.QDAT;
    // Starting from a cleared record leaves the columns of headers that did not print blank. The
    // second movement of a voucher, with no new header above it, fills only C[10] to C[17].
    QDAT.clear();
    if (printed.reference) {
      QDAT->C[1] = LOC.DSC_RMPTO.str();
      QDAT->C[2] = plainNumber(LOC.DEBITOSRPT);
      QDAT->C[3] = plainNumber(LOC.CREDITOSRPT);
    }
    if (printed.voucherType) {
      QDAT->C[4] = VLOC.CBTE.str();
      QDAT->C[5] = plainNumber(S.QCBT->DEBITOS);
      QDAT->C[6] = plainNumber(S.QCBT->CREDITOS);
    }
    if (printed.voucher) {
      QDAT->C[7] = DLOC.DOCTO.str();
      QDAT->C[8] = plainNumber(S.QDOC->DEBITOS);
      QDAT->C[9] = plainNumber(S.QDOC->CREDITOS);
    }
    if (line != nullptr) {
      QDAT->C[10] = line->CUENTA.str();
      QDAT->C[11] = line->IDTERCERO.str();
      // Left as a serial number; the picture "@d6." given for this column in rebuildExport is what
      // describes it as a date. The amounts likewise go in as plain numbers beside "@n18.2".
      QDAT->C[12] = std::to_string(line->FECHACTABLE);
      QDAT->C[13] = line->REFERENCIA1.str();
      QDAT->C[14] = line->REFERENCIA2.str();
      QDAT->C[15] = line->DETALLE.str();
      QDAT->C[16] = plainNumber(LOC.DEBITOSMCH);
      QDAT->C[17] = plainNumber(LOC.CREDITOSMCH);
    }
    QDAT.add();
  }

  // The same object the base class receives, kept under its derived type to reach DOCTO.
  Locals& DLOC;
  const Band& voucher_;
  const Band& movement_;
};

}  // namespace

void RptCbtDMCH(LibraryState& state, FrameServices& services, ReportRun* run) {
  ReportFrame frame(state, services, "RptCbtDMCH");
  if (!frame.start()) return frame.tell(run);
  Locals LOC;
  Layout layout;
  voucherLayout(layout, frame, LOC, state.QCBT.buffer(), state.QDOC.buffer(), state.QMCH.buffer());
  // A document heads its movements in the detailed form; in the summary form it is the line.
  layout.detail(kVoucherBand).keepWithNext = state.GLO.TIP_INF != "1";
  VoucherListing report(state, frame, layout, LOC);
  frame.onExport([&report] { return report.rebuildExport(); });
  const bool summary = state.GLO.TIP_INF == "1";
  frame.run(
      layout,
      [&](Report& r) {
        if (frame.toTextFile()) report.headingLine();
        frame.QDAT.free();
        report.run(r, [&](Report& rr) { summary ? report.summary(rr) : report.detailed(rr); });
      },
      run);
}

}  // namespace brnx6
