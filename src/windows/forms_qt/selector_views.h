// The desktop views of the library's small selectors (windows/selectors.h): "Selecionar Año",
// "Consulta de Reporte", "Consecutivos del Comprobante" and the frame "Caption". In each list
// Enter or a double click chooses the highlighted row, as the "Seleccionar" button does; Esc
// leaves as "Salir" does.
#pragma once

#include "windows/forms_qt/form_dialog.h"
#include "windows/selectors.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace brnx6 {

class YearSelectorView : public FormDialog {
 public:
  YearSelectorView(YearSelector& logic, QWidget* parent = nullptr);

 protected:
  void refresh() override;
  bool logicDone() const override { return logic_.done(); }
  void cancelLogic() override { logic_.salir(); }

 private:
  YearSelector& logic_;
  QTableWidget* list_;
};

class DefinitionSelectorView : public FormDialog {
 public:
  DefinitionSelectorView(DefinitionSelector& logic, QWidget* parent = nullptr);

 protected:
  void refresh() override;
  bool logicDone() const override { return logic_.done(); }
  void cancelLogic() override { logic_.cancel(); }

 private:
  DefinitionSelector& logic_;
  QTableWidget* definitions_;
  QTableWidget* indicators_;
};

class ConsecutiveSelectorView : public FormDialog {
 public:
  ConsecutiveSelectorView(ConsecutiveSelector& logic, QWidget* parent = nullptr);

 protected:
  void refresh() override;
  bool logicDone() const override { return logic_.done(); }
  void cancelLogic() override { logic_.cancel(); }

 private:
  void showYears();

  ConsecutiveSelector& logic_;
  QLabel* comprobante_;
  QLabel* descripcion_;
  QLabel* ano_;    // CBTN:ANO of the highlighted consecutive
  QLabel* glAno_;  // GLO:ANO
  QLabel* glMes_;  // GLO:MES
  QTableWidget* list_;
  QLineEdit* consecutivo_;
};

class FrameView : public FormDialog {
 public:
  FrameView(FrameWindow& logic, QWidget* parent = nullptr);

 protected:
  void refresh() override {}
  bool logicDone() const override { return logic_.done(); }
  void cancelLogic() override { logic_.closeFrame(); }

 private:
  FrameWindow& logic_;
};

}  // namespace brnx6
