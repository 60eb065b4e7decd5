// The desktop view of the criterion form "Asignar Clasificacion" (windows/criterion_form.h).
//
// A value typed into "Desde" or "Hasta" is handed to the form when the user presses Enter or
// leaves the entry; when the form sends the focus back, the entry keeps it with its text
// selected. The "..." buttons and "Cancelar" take no focus, so pressing them never hands a half
// typed value to the form first; "Aceptar" hands it over and accepts only when it is taken.
#pragma once

#include "windows/criterion_form.h"
#include "windows/forms_qt/form_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace brnx6 {

class CriterionFormView : public FormDialog {
 public:
  CriterionFormView(CriterionFormWindow& logic, QWidget* parent = nullptr);

 protected:
  void refresh() override;
  bool logicDone() const override { return logic_.done(); }
  void cancelLogic() override { logic_.cancelar(); }

 private:
  using Bound = CriterionFormWindow::Bound;
  QLineEdit* entry(Bound bound) const { return bound == Bound::Desde ? desde_ : hasta_; }
  // Hands a changed entry to the form; false when the focus went back to it.
  bool typed(Bound bound);
  void lookup(Bound bound);
  void aceptar();

  CriterionFormWindow& logic_;
  QLabel* clasifica_;
  QLabel* campo_;
  QLabel* hastaCaption_;
  QSpinBox* cns_;
  QLineEdit* desde_;
  QLineEdit* hasta_;
  QPushButton* lookupDesde_;
  QPushButton* lookupHasta_;
  QPushButton* aceptar_;
  QPushButton* cancelar_;
  bool busy_ = false;
};

}  // namespace brnx6
