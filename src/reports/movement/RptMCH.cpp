#include "reports/movement/RptMCH.h"

#include <string>

#include "reports/movement/movement_report.h"

namespace brnx6 {
namespace {

// The controls of the detail bands are declared in the order the text file's control line lists
// them; the box and the total's text carry the numbers the line gives them.
void movementLayout(Layout& rpt, ReportFrame& frame, MovementLocals& LOC, QMCHRow& QMCH) {
  movementPage(rpt, frame, {219, 1208, 8021, 9188}, {219, 125, 7958, 1073}, {3688, 271},
               {{"Cuenta", {73, 896}},
                {"Cbte", {927, 896}},
                {"Docto", {1448, 896}},
                {"Fecha", {2240, 896}},
                {"Ref1", {2750, 896}},
                {"Ref2", {3466, 896}},
                {"Detalle", {4112, 896}},
                {"Débitos", {6250, 896}},
                {"Créditos", {7271, 896}}});

  referenceBand(rpt, LOC, 29);

  Band& movement = rpt.addDetail(std::string(kMovementBand), 125);
  movement.var(QMCH.COMPROBANTE, "s8", {927, -21});
  movement.var(QMCH.FECHACTABLE, "D6.", {2125, -21});
  movement.var(QMCH.DOCUMENTO, "s10", {1448, -21});
  movement.var(QMCH.REFERENCIA1, "s11", {2750, -21});
  // The second reference and the detail leave a blank after a first reference of eleven
  // characters ("FV-FE000056", 692 wide).
  movement.var(QMCH.DETALLE, "s25", {4112, -21, 1534});
  movement.var(QMCH.REFERENCIA2, "s10", {3466, -21});
  movement.var(LOC.DEBITOSMCH, "n18.2", {5656, -21}).withFont(kMovementAmounts);
  movement.var(LOC.CREDITOSMCH, "n18.2", {6760, -21}).withFont(kMovementAmounts);
  movement.var(QMCH.CUENTA, "s13", {73, -21});

  grandTotalBand(rpt, LOC, 46);
}

}  // namespace

void RptMCH(LibraryState& state, FrameServices& services, ReportRun* run) {
  ReportFrame frame(state, services, "RptMCH");
  if (!frame.start()) return frame.tell(run);
  // Declared before the layout, whose controls refer to it, so that it is destroyed after the
  // layout.
  MovementLocals LOC;
  Layout layout;
  movementLayout(layout, frame, LOC, state.QMCH.buffer());
  MovementReport report(state, frame, layout, LOC);
  // The band is looked up by name, so movementLayout must already have added it.
  const Band& movement = layout.detail(kMovementBand);
  frame.run(
      layout,
      [&](Report& r) {
        report.run(r, [&](Report& rr) { report.listLines(rr, movement); });
        // Has to follow report.run, since the line is made from the values the controls hold at
        // that moment; written earlier, it would lack the last line and the totals.
        if (frame.toTextFile()) frame.writeLine(controlDumpLine(layout));
      },
      run);
}

}  // namespace brnx6
