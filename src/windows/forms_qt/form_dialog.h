// What the desktop views of the criterion form, the lookups, the selectors and the browser share:
// a modal dialog that the shell talks to as to any window, laid out in dialog units of the
// windows' font, whose controls carry the layout's control names as object names ("?Button3"),
// so that the per-control rights and tests find them by those names.
//
// A view only shows what its logic holds and hands the user's doing to it: after each event it
// reads the logic again, and it closes when the logic says the window is done.
#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/qt_text.h"
#include "runtime/qtui/dialog_units.h"
#include "windows/form_context.h"

class QLabel;
class QPushButton;
class QKeyEvent;
class QTableWidget;

namespace brnx6 {

// The windows' font (Arial 8, drawn with its metric-compatible free font) and its dialog units.
class FormUnits : public DialogUnits {
 public:
  FormUnits() : FormUnits(windowFont()) {}
  const QFont& font() const { return font_; }

 private:
  explicit FormUnits(const QFont& font) : DialogUnits(font), font_(font) {}
  QFont font_;
};

class FormDialog : public QDialog, public ModalWindow {
 public:
  // `keys` answers the shell's keys (the procedure's takeKey); none for the lookups, which belong
  // to other libraries.
  FormDialog(const QString& caption, int width, int height, QWidget* parent,
             std::function<void(ShellKey)> keys = {});

  // ModalWindow: shows the dialog until the user closes it. With a snapshot file set, the
  // dialog is drawn into it instead and closes at once.
  void run() override;
  void alertKey(ShellKey key) override;
  void disableControl(std::string_view control) override;
  void hideControl(std::string_view control) override;
  WindowGeometry geometry() const override;
  void setGeometry(const WindowGeometry& geometry) override;

  // The dialog drawn into a PNG file instead of shown (the host's snapshot mode).
  void snapshotTo(std::string path) { snapshot_ = std::move(path); }
  bool snapshotWritten() const { return snapshotWritten_; }

 protected:
  // Reads the logic into the controls.
  virtual void refresh() = 0;
  // Whether the logic has ended the window.
  virtual bool logicDone() const = 0;
  // The window closed without a choice (Esc, the close box).
  virtual void cancelLogic() = 0;

  // After a user's event: the controls read again, and the dialog closed when the logic is done.
  void afterEvent();
  void reject() override;
  // Enter on the focused button presses it (runtime/qtui/enter_key.h).
  void keyPressEvent(QKeyEvent* event) override;

  const FormUnits& units() const { return units_; }
  // Controls placed in dialog units, named after the layout; a button with the icon its layout
  // names.
  QLabel* label(const char* name, const QString& text, int x, int y, int w = 0, int h = 0);
  QPushButton* button(const char* name, const QString& text, int x, int y, int w, int h);
  QPushButton* button(const char* name, const QString& text, int x, int y, int w, int h,
                      ButtonIcon icon);

  // The window resizer of the browse windows: the window takes any size from its designed size
  // up, and each control given here follows its growth by these shares (0 to 1) of the growth
  // across and down, from where it was placed: moved right and down, made wider and higher.
  struct Follow {
    double right = 0;
    double down = 0;
    double wider = 0;
    double higher = 0;
  };
  void resizable();
  void follow(QWidget* control, Follow share);
  void resizeEvent(QResizeEvent* event) override;
  QTableWidget* table(const char* name, const QStringList& headings,
                      const std::vector<int>& widths);
  // Refills a table's rows without handing the refill to the logic as the user's doing; the
  // columns in `right` (amounts) are right-aligned.
  void fill(QTableWidget* t, const std::vector<QStringList>& rows, std::size_t current,
            const std::set<int>& right = {});
  bool filling() const { return filling_; }

 private:
  void applyRights();

  FormUnits units_;
  QSize designed_;
  bool resizable_ = false;
  struct Follower {
    QWidget* control;
    QRect placed;
    Follow share;
  };
  std::vector<Follower> followers_;
  std::function<void(ShellKey)> keys_;
  std::set<std::string, std::less<>> disabled_;
  std::set<std::string, std::less<>> hidden_;
  std::string snapshot_;
  bool snapshotWritten_ = false;
  bool filling_ = false;
};

}  // namespace brnx6
