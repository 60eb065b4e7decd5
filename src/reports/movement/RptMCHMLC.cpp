/*
 * Lists supply movements on two printed rows each, adding the state, invoice and period of the
 * supply lot and the third party's name to the ledger line. For each line the walk in
 * MovementReport hands control to a callback, which looks up these extras and stores them where
 * the layout's controls read them. With a text file as destination, the same callback also writes
 * the line as seventeen columns, and the header and total overrides write theirs in the same
 * columns.
 */
#include "reports/movement/RptMCHMLC.h"

#include <string>

#include "reports/balance/balance_bands.h"
#include "reports/movement/movement_report.h"
#include "reports/movement/supply_lookup.h"

namespace brnx6 {
namespace {

struct Locals : MovementLocals {
  CString<101> RAZONSOCIAL;  // the line's third party's name
};

// The controls keep references to LOC, supply and the QMCH buffer, so all three must outlive the
// layout and be changed in place. The offsets -21 and 135 in the movement band are its two rows,
// matching the headings at 896 and 1052.
void supplyLayout(Layout& rpt, ReportFrame& frame, Locals& LOC, SupplyState& supply,
                  QMCHRow& QMCH) {
  movementPage(rpt, frame, {219, 1427, 8021, 8969}, {219, 125, 7958, 1271}, {3688, 271},
               {{"Cuenta", {73, 896}},
                {"Cbte", {927, 896}},
                {"Docto", {1448, 896}},
                {"Fecha", {2240, 896}},
                {"Estado", {2823, 896}},
                {"Factura", {3323, 896}},
                {"Periodo", {4177, 896}},
                {"Convenio", {4979, 906}},
                {"Débitos", {6250, 896}},
                {"Créditos", {7271, 896}},
                {"Tercero", {375, 1052}},
                {"Ref1", {1156, 1052}},
                {"Ref2", {1750, 1052}},
                {"Detalle", {2396, 1052}},
                {"Lote", {4177, 1052}},
                {"Nombre del Tercero", {5300, 1052}}});

  referenceBand(rpt, LOC, 29);

  Band& movement = rpt.addDetail(std::string(kMovementBand), 313);
  movement.var(QMCH.CUENTA, "s13", {73, -21});
  movement.var(QMCH.COMPROBANTE, "s8", {927, -21});
  movement.var(QMCH.DOCUMENTO, "s10", {1448, -21});
  movement.var(QMCH.FECHACTABLE, "D6.", {2125, -21});
  movement.var(supply.ESTADO, "s2", {2969, -21});
  movement.var(supply.N_FACTURA, "s12", {3167, -21});
  movement.var(supply.PERIODO, "s12", {4000, -21});
  movement.var(QMCH.CONVENIO, "s12", {4792, -21});
  movement.var(LOC.DEBITOSMCH, "n18.2", {5656, -21}).withFont(kMovementAmounts);
  movement.var(LOC.CREDITOSMCH, "n18.2", {6760, -21}).withFont(kMovementAmounts);
  movement.var(QMCH.IDTERCERO, "s12", {177, 135});
  movement.var(QMCH.REFERENCIA1, "s11", {1000, 135});
  // A blank after a first reference of eleven characters ("FV-FE000056", 692 wide).
  movement.var(QMCH.REFERENCIA2, "s10", {1710, 135});
  // The widths of the second row keep neighbours apart: the detail ends at 2344 + 1604 = 3948,
  // before the lot at 4000, and the lot ends at 5250, before the name at 5300.
  movement.var(QMCH.DETALLE, "s25", {2344, 135, 1604});
  movement.var(QMCH.LOTE_SUMINISTRO, "s20", {4000, 135, 1250});
  movement.var(LOC.RAZONSOCIAL, "s40", {5300, 135, 2650});

  grandTotalBand(rpt, LOC, 46);
}

// With "Archivo", a heading line and then a line for every band printed, each value under its
// heading: the reference header's description and totals, every movement line with its supply
// columns, the grand total.
class SupplyListing : public MovementReport {
 public:
  using MovementReport::MovementReport;

  // The order of these names fixes the columns for movementLine() and figuresLine(); a column
  // added or moved here must be changed in both.
  void headingLine() {
    TextLine heading;
    for (std::string_view h : {"Clasificador", "Cuenta", "Cbte", "Docto", "Fecha", "Estado",
                               "Factura", "Periodo", "Convenio", "Débitos", "Créditos", "Tercero",
                               "Ref1", "Ref2", "Detalle", "Lote", "Nombre Tercero"}) {
      heading.text(h);
    }
    frame_.writeLine(heading);
  }

  // The leading empty value stands under "Clasificador", which only header and total lines fill;
  // sixteen values follow, making seventeen. Debit and credit come from LOC, so the call is valid
  // only while LOC still holds this line's amounts.
  void movementLine(const QMCHRow& line, const SupplyState& supply, std::string_view party) {
    frame_.writeLine(TextLine()
                         .empty()
                         .text(line.CUENTA)
                         .text(line.COMPROBANTE)
                         .text(line.DOCUMENTO)
                         .date(line.FECHACTABLE)
                         .text(supply.ESTADO)
                         .text(supply.N_FACTURA)
                         .text(supply.PERIODO)
                         .text(line.CONVENIO)
                         .number(LOC.DEBITOSMCH)
                         .number(LOC.CREDITOSMCH)
                         .text(line.IDTERCERO)
                         .text(line.REFERENCIA1)
                         .text(line.REFERENCIA2)
                         .text(line.DETALLE)
                         .text(line.LOTE_SUMINISTRO)
                         .text(party));
  }

 private:
  // One text and eight empty values put the debits in column 10 and the credits in column 11,
  // under "Débitos" and "Créditos"; six more empty values complete the seventeen.
  void figuresLine(std::string_view text, double debits, double credits) {
    frame_.writeLine(TextLine().text(text).empty(8).number(debits).number(credits).empty(6));
  }
  void referenceLine() override {
    figuresLine(LOC.DSC_RMPTO.str(), LOC.DEBITOSRPT, LOC.CREDITOSRPT);
  }
  void totalLine() override { figuresLine(kGrandTotalText, LOC.TOTALD, LOC.TOTALC); }
};

}  // namespace

void RptMCHMLC(LibraryState& state, FrameServices& services, ReportRun* run) {
  ReportFrame frame(state, services, "RptMCHMLC");
  if (!frame.start()) return frame.tell(run);
  Locals LOC;
  // Declared outside the walk because the layout refers to this object; each line overwrites its
  // contents.
  SupplyState shown;
  Layout layout;
  supplyLayout(layout, frame, LOC, shown, state.QMCH.buffer());
  SupplyListing report(state, frame, layout, LOC);
  const Band& movement = layout.detail(kMovementBand);
  frame.run(
      layout,
      [&](Report& r) {
        // Written ahead of the run, so the column names come before any reference header or
        // movement line.
        if (frame.toTextFile()) report.headingLine();
        report.run(r, [&](Report& rr) {
          // After the build, which has made sure of the database and the user interface.
          SupplyLookup lookup(*state.accounting, *state.ui, state.GLO.CIAUSR.str());
          report.listLines(rr, movement, [&](const QMCHRow& line) {
            // Both results are assigned for every line, so one line's lot data or name does not
            // carry over to the next.
            shown = lookup.of(line.LOTE_SUMINISTRO.str(), line.CONVENIO.str());
            LOC.RAZONSOCIAL = lookup.partyName(line.IDTERCERO.str());
            // The file line receives the name as stored in LOC, while the printed control shows it
            // through the picture "s40".
            if (frame.toTextFile()) report.movementLine(line, shown, LOC.RAZONSOCIAL.str());
          });
        });
      },
      run);
}

}  // namespace brnx6
