// The window "Saldos y Movimientos Contables" on Qt Widgets: the view of the parameter window's
// logic (windows/parameter_window.h). It only shows what the logic holds and hands the user's
// choices to it; the report list, the criteria, the checks and the dispatch are the logic's.
//
// The controls stand where the window's layout puts them, in dialog units of its font, and carry
// the layout's control names as object names ("?GLO:TP_GENERA", "?LIST2", "?Button2", "?Button3",
// "?Cancel"), so the shell's per-control rights and tests find them by those names.
#pragma once

#include <QDialog>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/qtui/dialog_units.h"
#include "shell/procedure_shell.h"
#include "windows/parameter_window.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace brnx6 {

class ParameterWindowView : public QDialog, public ShellWindow {
 public:
  // The columns of the "Criterios" list, in their order.
  static const std::vector<std::string_view>& columnHeadings();

  // `state` is the library state the logic acts on; the view reads the values its controls show.
  ParameterWindowView(ParameterWindow& logic, const LibraryState& state, QWidget* parent = nullptr);
  ~ParameterWindowView() override;

  // Opens the visit through the logic (the shell's rights check first) and shows its report list
  // and criteria. False when the user may not run the window: nothing is shown then.
  bool start();

  // Ends the visit as "Salir" does; the window is hidden. Nothing happens when it is not open.
  void leave();

  // Shows the criteria as the logic holds them now, in the order the list shows them already,
  // keeping the highlighted position.
  void refreshCriteria();

  // The criterion of the highlighted line: its 1-based position in the logic's criteria, which
  // may differ from the line's place in the list; 0 when the list is empty.
  std::size_t highlighted() const;

  // ShellWindow.
  void alertKey(ShellKey key) override;
  void disableControl(std::string_view control) override;
  void hideControl(std::string_view control) override;
  WindowGeometry geometry() const override;
  void setGeometry(const WindowGeometry& geometry) override;

 protected:
  // The window's close box and Esc are "Salir".
  void reject() override;
  // The window may grow beyond its designed size, which is its least: the list of criteria grows
  // with it, the buttons keep to its bottom.
  void resizeEvent(QResizeEvent* event) override;
  // Enter on the focused button presses it (runtime/qtui/enter_key.h).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build();
  void showValues();  // the report name, kind and zeros as the state holds them
  void chooseReport(int index);
  void chooseType(int index);
  void indicarClasificacion();
  void informe();
  QWidget* control(std::string_view name) const;
  // The criteria shown afresh in the logic's order.
  void newCriteria();

  ParameterWindow& logic_;
  const LibraryState& state_;
  DialogUnits units_;
  QComboBox* report_ = nullptr;
  QComboBox* type_ = nullptr;
  QTabWidget* sheet_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QCheckBox* zeros_ = nullptr;
  QCheckBox* rpt_ = nullptr;
  QPushButton* indicar_ = nullptr;
  QPushButton* informe_ = nullptr;
  QPushButton* salir_ = nullptr;
  // The criteria in the list's order, by key, and the logic's position of each line.
  std::vector<std::string> shownKeys_;
  std::vector<std::size_t> shownRows_;
  bool filling_ = false;  // the view itself is setting a control's value
  bool busy_ = false;     // a criterion edit or a report is running
};

}  // namespace brnx6
