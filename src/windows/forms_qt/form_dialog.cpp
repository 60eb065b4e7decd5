/*
 * Gives the modal windows a common base: a dialog of a designed size, helpers that build named
 * controls in dialog units, and the loop between view and logic. Showing the dialog and handling
 * an event both read the logic through refresh() and then lay the rights over the result, in that
 * order, because a refresh may enable or show a control again. The sets of disabled and hidden
 * names outlive each refresh for this reason. An event closes the dialog once the logic reports
 * itself done, while Esc and the close box go through reject().
 */
#include "windows/forms_qt/form_dialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTableWidget>
#include <algorithm>

#include "runtime/qt_text.h"
#include "runtime/qtui/enter_key.h"

namespace brnx6 {

FormDialog::FormDialog(const QString& caption, int width, int height, QWidget* parent,
                       std::function<void(ShellKey)> keys)
    : QDialog(parent), keys_(std::move(keys)) {
  setWindowTitle(caption);
  setFont(units_.font());
  designed_ = QSize(units_.x(width), units_.y(height));
  setFixedSize(designed_);
}

void FormDialog::resizable() {
  resizable_ = true;
  setMinimumSize(designed_);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setSizeGripEnabled(true);
}

// The control's present geometry becomes the base for later resizing, so place it first, with the
// dialog still at its designed size.
void FormDialog::follow(QWidget* control, Follow share) {
  followers_.push_back({control, control->geometry(), share});
}

void FormDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Growth is measured from the designed size and applied to the recorded placement, so rounding
  // does not add up over many resizes. With a designed width of 400 and a width of 500, a `right`
  // share of 0.5 moves the control 50 pixels.
  const int across = std::max(0, width() - designed_.width());
  const int down = std::max(0, height() - designed_.height());
  for (const Follower& f : followers_) {
    f.control->setGeometry(f.placed.x() + qRound(f.share.right * across),
                           f.placed.y() + qRound(f.share.down * down),
                           f.placed.width() + qRound(f.share.wider * across),
                           f.placed.height() + qRound(f.share.higher * down));
  }
}

void FormDialog::run() {
  refresh();
  applyRights();
  if (snapshot_.empty()) {
    exec();
    return;
  }
  // The dialog must count as shown to be laid out, but this attribute keeps it off the screen;
  // pending events are handled before the picture is taken.
  setAttribute(Qt::WA_DontShowOnScreen, true);
  show();
  QApplication::processEvents();
  snapshotWritten_ = grab().save(qs(snapshot_), "PNG");
  hide();
}

void FormDialog::alertKey(ShellKey key) {
  if (!keys_) return;
  const QKeySequence sequence(Qt::ALT | (key == ShellKey::AltF11 ? Qt::Key_F11 : Qt::Key_F12));
  auto* shortcut = new QShortcut(sequence, this);
  shortcut->setObjectName(key == ShellKey::AltF11 ? "Alt+F11" : "Alt+F12");
  connect(shortcut, &QShortcut::activated, this, [this, key] {
    keys_(key);
    afterEvent();
  });
}

void FormDialog::disableControl(std::string_view control) {
  disabled_.emplace(control);
  applyRights();
}

void FormDialog::hideControl(std::string_view control) {
  hidden_.emplace(control);
  applyRights();
}

// Only takes away, and skips names that match no control of this dialog.
void FormDialog::applyRights() {
  for (const std::string& name : disabled_) {
    if (auto* w = findChild<QWidget*>(qs(name))) w->setEnabled(false);
  }
  for (const std::string& name : hidden_) {
    if (auto* w = findChild<QWidget*>(qs(name))) w->setVisible(false);
  }
}

WindowGeometry FormDialog::geometry() const {
  const QRect g = windowPlace(*this);
  return {g.x(), g.y(), g.width(), g.height()};
}

void FormDialog::setGeometry(const WindowGeometry& g) {
  // A window with a resizer takes its stored size back too, never below its designed size; the
  // others keep their designed size.
  putWindowAt(*this, {g.x, g.y}, resizable_ ? QSize(g.width, g.height) : QSize());
}

void FormDialog::afterEvent() {
  refresh();
  applyRights();
  // Closing with done() bypasses reject(), so a finished choice is not cancelled.
  if (logicDone() && isVisible()) done(QDialog::Accepted);
}

void FormDialog::reject() {
  // A logic that has already ended keeps its response.
  if (!logicDone()) cancelLogic();
  QDialog::reject();
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
  if (pressFocusedButton(*this, event)) return;
  QDialog::keyPressEvent(event);
}

QLabel* FormDialog::label(const char* name, const QString& text, int x, int y, int w, int h) {
  auto* l = new QLabel(text, this);
  l->setObjectName(name);
  // Without a width the label fits its text; with a width but no height it is 10 units high.
  if (w > 0) {
    l->setGeometry(units_.rect(x, y, w, h > 0 ? h : 10));
  } else {
    l->move(units_.x(x), units_.y(y));
    l->adjustSize();
  }
  return l;
}

QPushButton* FormDialog::button(const char* name, const QString& text, int x, int y, int w, int h) {
  auto* b = new QPushButton(text, this);
  b->setObjectName(name);
  // Never a default button: Enter presses the focused button alone (keyPressEvent).
  b->setAutoDefault(false);
  b->setGeometry(units_.rect(x, y, w, h));
  return b;
}

QPushButton* FormDialog::button(const char* name, const QString& text, int x, int y, int w, int h,
                                ButtonIcon icon) {
  QPushButton* b = button(name, text, x, y, w, h);
  b->setIcon(buttonIcon(icon));
  return b;
}

QTableWidget* FormDialog::table(const char* name, const QStringList& headings,
                                const std::vector<int>& widths) {
  auto* t = new QTableWidget(0, static_cast<int>(headings.size()), this);
  t->setObjectName(name);
  t->setHorizontalHeaderLabels(headings);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->verticalHeader()->setVisible(false);
  t->verticalHeader()->setDefaultSectionSize(units_.y(9));
  t->horizontalHeader()->setHighlightSections(false);
  t->horizontalHeader()->setStretchLastSection(true);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    t->setColumnWidth(static_cast<int>(i), units_.x(widths[i]));
    // Width 0 hides the column, though its cells are still filled.
    if (widths[i] == 0) t->setColumnHidden(static_cast<int>(i), true);
  }
  return t;
}

void FormDialog::fill(QTableWidget* t, const std::vector<QStringList>& rows, std::size_t current,
                      const std::set<int>& right) {
  // Setting the current cell emits selection signals; views can tell them from the user's by
  // filling().
  filling_ = true;
  t->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < rows[r].size() && c < t->columnCount(); ++c) {
      auto* item = t->item(static_cast<int>(r), c);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        t->setItem(static_cast<int>(r), c, item);
      }
      item->setText(rows[r][c]);
      if (right.count(c) != 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  // The current cell goes in the first visible column: with widths 0, 40, 60 that is column 1.
  int shown = 0;
  while (shown + 1 < t->columnCount() && t->isColumnHidden(shown)) ++shown;
  if (current < rows.size()) {
    t->setCurrentCell(static_cast<int>(current), shown);
  } else {
    t->clearSelection();
  }
  filling_ = false;
}

}  // namespace brnx6
