#include "reports/movement/RptMCH.h"

#include <string>

#include "engine/dispatcher.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

constexpr std::string_view kReferenceBand = "Referencia";
constexpr std::string_view kMovementBand = "Movimiento";
constexpr std::string_view kTotalBand = "Total General";

const Font kAmounts{"Arial", 8};

// The report's variables, read by the layout's controls whenever a band prints.
struct Locals {
  CString<181> DSC_RMPTO;
  double DEBITOSRPT = 0;
  double CREDITOSRPT = 0;
  double DEBITOSMCH = 0;
  double CREDITOSMCH = 0;
  double TOTALD = 0;
  double TOTALC = 0;
};

// The controls of the detail bands are declared in the order the text file's control line lists
// them; the box and the total's text carry the numbers the line gives them.
void movementLayout(Layout& rpt, ReportFrame& frame, Locals& LOC, QMCHRow& QMCH) {
  rpt.paper = kLetter;
  rpt.area = {219, 1208, 8021, 9188};
  rpt.font = Font{"Tahoma", 8};

  Band& header = rpt.setHeader({219, 125, 7958, 1073});
  CommonHeader places;
  places.title = {3688, 271};
  frame.commonHeader(header, places);
  header.text("Cuenta", {73, 896});
  header.text("Cbte", {927, 896});
  header.text("Docto", {1448, 896});
  header.text("Fecha", {2240, 896});
  header.text("Ref1", {2750, 896});
  header.text("Ref2", {3396, 896});
  header.text("Detalle", {4042, 896});
  header.text("Débitos", {6250, 896});
  header.text("Créditos", {7271, 896});

  Band& reference = rpt.addDetail(std::string(kReferenceBand), 396);
  reference.box({42, 31, 7885, 323}).numbered(29);
  reference.var(LOC.DSC_RMPTO, "s125", {73, 52, 7823, 177});
  reference.var(LOC.DEBITOSRPT, "n18.2", {5656, 177}).withFont(kAmounts);
  reference.var(LOC.CREDITOSRPT, "n18.2", {6760, 177}).withFont(kAmounts);

  Band& movement = rpt.addDetail(std::string(kMovementBand), 125);
  movement.var(QMCH.COMPROBANTE, "s8", {927, -21});
  movement.var(QMCH.FECHACTABLE, "D6.", {2125, -21});
  movement.var(QMCH.DOCUMENTO, "s10", {1448, -21});
  movement.var(QMCH.REFERENCIA1, "s10", {2750, -21});
  movement.var(QMCH.DETALLE, "s25", {4042, -21, 1604});
  movement.var(QMCH.REFERENCIA2, "s10", {3396, -21});
  movement.var(LOC.DEBITOSMCH, "n18.2", {5656, -21}).withFont(kAmounts);
  movement.var(LOC.CREDITOSMCH, "n18.2", {6760, -21}).withFont(kAmounts);
  movement.var(QMCH.CUENTA, "s13", {73, -21});

  Band& total = rpt.addDetail(std::string(kTotalBand), 375);
  total.var(LOC.TOTALD, "n18.2", {5656, 125}).withFont(Font{"Arial", 8, true});
  total.var(LOC.TOTALC, "n18.2", {6760, 125}).withFont(Font{"Arial", 8, true});
  total.text("Total General ... ", {3417, 125, 990}).withFont(Font{"Tahoma", 8, true}).numbered(46);
}

class MovementListing {
 public:
  MovementListing(LibraryState& state, ReportFrame& frame, Layout& layout, Locals& LOC)
      : S(state),
        frame_(frame),
        layout_(layout),
        LOC(LOC),
        reference_(layout.detail(kReferenceBand)),
        movement_(layout.detail(kMovementBand)),
        total_(layout.detail(kTotalBand)) {}

  void body(Report& report) {
    frame_.freeWorkingSets();
    // The text file's line shows the last movement walked: none, when no row is walked, rather
    // than whatever an earlier report left in the record.
    S.QMCH.clear();
    LOC.TOTALD = LOC.TOTALC = 0;
    frame_.showLoading();
    CrearQSAC(S);
    walk(report);
    if (LOC.TOTALD != 0 || LOC.TOTALC != 0) report.print(total_);
    frame_.freeWorkingSets();
    if (frame_.toTextFile()) frame_.writeLine(controlDumpLine(layout_));
  }

 private:
  void walk(Report& report) {
    Queue<QMCHRow>& QMCH = S.QMCH;
    const std::size_t rows = QMCH.records();
    WalkProgress progress = frame_.walk(rows, true);
    for (std::size_t pos = 1; pos <= rows; ++pos) {
      QMCH.get(pos);
      progress.row(QMCH->CUENTA);
      LOC.DSC_RMPTO.clear();
      LOC.DEBITOSRPT = LOC.CREDITOSRPT = LOC.DEBITOSMCH = LOC.CREDITOSMCH = 0;
      const QMCHRow& line = QMCH.buffer();
      if (rtrim(line.COMPROBANTE.str()) == "NO") continue;
      referenceHeader(report, line.RMPTO.str());
      if (rtrim(line.TIPO.str()) == "DB") {
        LOC.DEBITOSMCH = line.VALOR;
        LOC.TOTALD += line.VALOR;
      } else {
        LOC.CREDITOSMCH = line.VALOR;
        LOC.TOTALC += line.VALOR;
      }
      report.print(movement_);
    }
  }

  // The header of a break key, once, before its first line, with the key's totals.
  void referenceHeader(Report& report, const std::string& key) {
    Queue<QREFRow>& QREF = S.QREF;
    QREF.clear();
    QREF->RMPTO = key;
    if (!QREF.find<&QREFRow::RMPTO>() || trim(key).empty() || QREF->ESTADO == "1") return;
    LOC.DSC_RMPTO = QREF->DSC_RMPTO.str();
    LOC.DEBITOSRPT = QREF->DEBITOS;
    LOC.CREDITOSRPT = QREF->CREDITOS;
    report.print(reference_);
    QREF->ESTADO = "1";
    QREF.put();
  }

  LibraryState& S;
  ReportFrame& frame_;
  const Layout& layout_;
  Locals& LOC;
  const Band& reference_;
  const Band& movement_;
  const Band& total_;
};

}  // namespace

void RptMCH(LibraryState& state, FrameServices& services, ReportRun* run) {
  ReportFrame frame(state, services, "RptMCH");
  if (!frame.start()) return frame.tell(run);
  Locals LOC;
  Layout layout;
  movementLayout(layout, frame, LOC, state.QMCH.buffer());
  MovementListing report(state, frame, layout, LOC);
  frame.run(
      layout, [&report](Report& r) { report.body(r); }, run);
}

}  // namespace brnx6
