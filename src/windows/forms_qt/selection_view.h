// The desktop view of a lookup (windows/selection_window.h), keyboard first: the search line
// ("search") has the focus, typing narrows the list ("list"), the arrow and page keys move the
// highlighted row without leaving the search line, Enter or a double click takes the row, Esc
// closes without a choice.
#pragma once

#include "windows/forms_qt/form_dialog.h"
#include "windows/selection_window.h"

class QLineEdit;
class QTableView;

namespace brnx6 {

class LookupModel;

class SelectionView : public FormDialog {
 public:
  SelectionView(SelectionWindow& logic, QWidget* parent = nullptr);
  ~SelectionView() override;

 protected:
  void refresh() override;
  bool logicDone() const override { return logic_.done(); }
  void cancelLogic() override { logic_.cancel(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void select();

  SelectionWindow& logic_;
  LookupModel* model_;
  QLineEdit* search_;
  QTableView* list_;
  bool busy_ = false;
};

}  // namespace brnx6
