// The criterion form FrmClaMCH, "Asignar Clasificacion": edits one row of the criteria queue QCL,
// its priority and its range "Desde" to "Hasta". The parameter window reads the highlighted row
// into QCL's record buffer and calls the form; the form's controls are bound to that buffer, and
// "Aceptar" writes the row back into the queue while "Cancelar" leaves the queue's row as it was.
//
// Most bounds are codes of a table. A typed code is looked up in its table (restricted to the
// signed-on company where the table has one); when it does not exist, the criterion's selector
// opens on it and the code chosen there takes its place, and when the user leaves the selector
// without choosing, the focus goes back to the entry. The "..." button beside a bound opens the
// selector at once. After each change the bounds are kept in order: a "Desde" past "Hasta"
// raises "Hasta", a "Hasta" below "Desde" lowers "Desde".
//
// What the bounds hold: "Periodo" six digits of year and month, "Año" four of year, "Nivel" the
// level number, "Fecha" the day serial in digits (shown and typed as dd.mm.yyyy), "Referencia1"
// and "Referencia2" free text, every other criterion a code of its table. "Presupuesto" and
// "Tipo de Informe" are single values: "Hasta" always equals "Desde" and is not shown.
#pragma once

#include <string>
#include <string_view>

#include "windows/form_context.h"
#include "windows/parameter_window.h"

namespace brnx6 {

// What a criterion's bounds are checked against and chosen from.
enum class CriterionKind {
  Retencion,    // withholding concepts, BRWRET
  Comprobante,  // voucher types, SLCCBTS
  Cuenta,       // accounts, SLCCUE
  Periodo,      // periods, SLCCPCG
  Presupuesto,  // budgets, SLCPGGR
  Tercero,      // third parties, SLCPRO
  TipoInforme,  // report definitions, SlcIDF
  Nivel,        // account levels, SLCNVL
  Ano,          // accounting years, SlcCPCano
  Fecha,        // a real date; the calendar
  Documento,    // a voucher of the chosen type and period; SlcMCP
  Referencia,   // free text, no selector
  Dimension,    // codes of the reference dimension named like the criterion, SLCDTX or SLCDTS
};
CriterionKind criterionKind(std::string_view clasifica);

class CriterionFormWindow : public FormProcedure {
 public:
  static constexpr std::string_view kProcedure = "Brnx6:FrmClaMCH";
  explicit CriterionFormWindow(FormContext& ctx);

  enum class Bound { Desde, Hasta };

  // The row being edited: QCL's record buffer.
  const QCLRow& row() const { return ctx_.state.QCL.buffer(); }
  CriterionKind kind() const { return criterionKind(row().CLASIFICA); }

  // The value of a bound as its entry shows it: a date as dd.mm.yyyy, anything else as held.
  std::string shown(Bound bound) const;

  // The layout for the criterion combined with the per-control rights, by control name:
  // "?QCL:DESDE", "?Button3", "?QCL:HASTA", "?Button4", "?Button2", "?Cancel", and "?STRING5"
  // (the caption "Hasta").
  bool visible(std::string_view control) const;
  bool enabled(std::string_view control) const;
  // The text of both lookup buttons: "..." or "C".
  const std::string& buttonText() const { return buttonText_; }

  // The spin box "Prioridad".
  void setPriority(int cns);

  // A value typed into an entry and accepted. False when the focus must go back to the entry (the
  // value was not found and the selector was left without a choice).
  bool takeTyped(Bound bound, std::string_view text);

  // The "..." button beside an entry.
  void lookup(Bound bound);

  // An entry's text taken into the buffer as it stands, without a check, as the "..." buttons
  // first take the controls' values; a date typed as the user writes it is kept as its serial.
  void takeControl(Bound bound, std::string_view text);

  // "Aceptar": the row goes back into QCL, which stays in order of CNS1.
  void aceptar();
  // "Cancelar": the queue's row is left as it was.
  void cancelar() { cancel(); }

 private:
  std::vector<std::string> rightsControls() const override;
  void opening() override;

  CString<21>& value(Bound bound);
  bool exists(Bound bound, const std::string& value);
  // Calls the criterion's selector on `value` with the selection protocol; on completion the
  // chosen value is in `chosen`.
  bool choose(Bound bound, const std::string& value, std::string& chosen, bool button);
  bool chooseDocument(Bound bound, std::string& chosen);
  void keepInOrder(Bound changed);
  void singleValue();
  // Another row of QCL by name, the record buffer and the queue's position kept.
  QCLRow otherRow(std::string_view clasifica);

  std::string buttonText_ = "...";
  bool entriesEnabled_ = true;
  bool buttonsVisible_ = true;
  bool hastaVisible_ = true;
};

void FrmClaMCH(FormContext& ctx);

// The hook the parameter window calls to edit its highlighted criterion with this form.
CriterionForm criterionFormHook(FormContext& ctx);

}  // namespace brnx6
