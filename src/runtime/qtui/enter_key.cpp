/*
 * Turns Enter into button clicks along two paths, which share one key test and one check that the
 * button can be pressed. A window hands its key events to pressFocusedButton, while rowsPress
 * equips a list once with an event filter and a double-click connection.
 */
#include "runtime/qtui/enter_key.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace brnx6 {

namespace {

// Enabled and not hidden (by the user's rights, say): shown whenever its window is.
bool pressable(const QAbstractButton* b) {
  return b != nullptr && b->isEnabled() && b->isVisibleTo(b->window());
}

// Takes the rows' Enter for their main button.
class RowsEnter : public QObject {
 public:
  RowsEnter(QAbstractItemView& rows, QAbstractButton& main) : QObject(&rows), main_(&main) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!isEnterKey(event)) return QObject::eventFilter(watched, event);
    if (pressable(main_)) main_->click();
    // Consumed even when the button cannot be pressed, so the view never handles this Enter
    // itself.
    return true;
  }

 private:
  // Turns null when the button is destroyed, which pressable() then rejects.
  QPointer<QAbstractButton> main_;
};

}  // namespace

bool isEnterKey(const QEvent* event) {
  if (event == nullptr || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  // Keypad Enter carries KeypadModifier, so that bit is masked out first: keypad Enter passes,
  // Shift+Enter does not.
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool pressFocusedButton(QWidget& window, const QEvent* event) {
  if (!isEnterKey(event)) return false;
  QWidget* focused = window.focusWidget();
  // Check boxes are buttons too, but Enter does not tick them.
  if (qobject_cast<QPushButton*>(focused) == nullptr &&
      qobject_cast<QToolButton*>(focused) == nullptr) {
    return false;
  }
  // Both accepted classes derive from QAbstractButton, so the cast holds.
  auto* button = static_cast<QAbstractButton*>(focused);
  if (!pressable(button)) return false;
  button->click();
  return true;
}

void rowsPress(QAbstractItemView& rows, QAbstractButton& main) {
  // The list is the filter's QObject parent and deletes it.
  rows.installEventFilter(new RowsEnter(rows, main));
  QPointer<QAbstractButton> pressed(&main);
  QObject::connect(&rows, &QAbstractItemView::doubleClicked, &main,
                   [pressed](const QModelIndex& at) {
                     if (at.isValid() && pressable(pressed)) pressed->click();
                   });
}

}  // namespace brnx6
