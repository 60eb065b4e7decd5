// A plain editor of one criterion: its priority and its range "Desde" to "Hasta", typed in. The
// parameter window uses it through its criterion-form hook (ParameterWindow::setCriterionForm)
// until the criterion form with its lookups takes that place.
//
// Like the form, it edits the row in QCL's record buffer and writes it back into QCL only when the
// user accepts; the priority is copied into CNS1 then.
#pragma once

#include <QDialog>

#include "engine/working_sets.h"
#include "windows/parameter_window.h"

class QLineEdit;
class QSpinBox;

namespace brnx6 {

// Its controls carry the form's names: "?QCL:CNS", "?QCL:DESDE", "?QCL:HASTA", "?Button2"
// ("Aceptar") and "?Cancel" ("Cancelar").
class PlainCriterionEditor : public QDialog {
 public:
  explicit PlainCriterionEditor(const QCLRow& row, QWidget* parent = nullptr);

  // Writes the priority and range as entered into `row`.
  void applyTo(QCLRow& row) const;

 private:
  QSpinBox* cns_;
  QLineEdit* desde_;
  QLineEdit* hasta_;
};

// The hook for the parameter window: the editor on the highlighted row, modal to `parent`.
CriterionForm plainCriterionEditor(QWidget* parent);

}  // namespace brnx6
