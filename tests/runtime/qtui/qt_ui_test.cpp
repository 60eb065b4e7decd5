/*
 * Drives QtUi through real Qt widgets. A call that shows a modal dialog blocks until the dialog
 * closes, so such a test first queues a callback with whenModal and then makes the call; the
 * callback reads the widgets, acts on them and closes the dialog. Child widgets looked up with
 * findChild are found by object name, so renaming one in a dialog breaks its test. The tests share
 * a single application, while each gets its own QtUi.
 */
#include "runtime/qtui/qt_ui.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "runtime/qtui/dialogs.h"

namespace brnx6 {
namespace {

void ensureApplication() {
  if (QApplication::instance() != nullptr) return;
  // QApplication keeps references to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "test_qtui";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing it down at exit runs after Qt's per-thread caches are gone.
  static QApplication* const app = new QApplication(argc, argv);
  (void)app;
}

// Runs `act` on the modal dialog once it is shown.
void whenModal(std::function<void(QWidget*)> act) {
  // The zero timer fires once an event loop runs, here the dialog's own, so whenModal has to come
  // before the blocking call. The action must close the dialog, or that call does not return. It
  // is captured by copy because whenModal has already returned by then.
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    act(modal);
  });
}

class QtSeam : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  // Constructed before SetUp runs, so building a QtUi must not need an application.
  QtUi ui;
};

TEST_F(QtSeam, AMessageBoxShowsTheMessageAndReturnsTheButtonPressed) {
  Message m;
  m.caption = "BRNX6 VERSION 5.5.1";
  m.text = "Define Seguridad en brnx6\n para el Procedimiento :\n ? <b>Brnx6:WinClaMCH</b>";
  m.icon = Icon::Exclamation;
  m.buttons = Buttons::YesCancel;
  m.defaultAnswer = Answer::Cancel;

  // Filled in while the box is open and checked after message() has returned.
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton preferred = QMessageBox::NoButton;
  whenModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    preferred = box->standardButton(box->defaultButton());
    // Plain text shows the tags in the message as typed instead of turning them into bold.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    // Yes is not the default here, so the answer has to come from the button clicked.
    box->button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(ui.message(m), Answer::Yes);
  EXPECT_EQ(title, "BRNX6 VERSION 5.5.1");
  EXPECT_EQ(text, QString::fromUtf8(m.text.c_str()));
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::Cancel);
  EXPECT_EQ(preferred, QMessageBox::Cancel);

  // The default button answers Enter.
  whenModal([](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    box->defaultButton()->click();
  });
  EXPECT_EQ(ui.message(m), Answer::Cancel);
}

TEST_F(QtSeam, TheClipboardHoldsTheTextAsGiven) {
  ui.setClipboard("no such column: CUE.AÑO SELECT * FROM CUE");
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QString::fromUtf8("no such column: CUE.AÑO SELECT * FROM CUE"));
}

TEST_F(QtSeam, TheCalendarAnswersTheDayPickedOrNothing) {
  const Date start = dateFromYMD(2025, 3, 15);
  QDate shown;
  whenModal([&](QWidget* w) {
    auto* calendar = w->findChild<QCalendarWidget*>("calendar");
    // Read before the selection changes, to show that the calendar opens on the date passed in.
    shown = calendar->selectedDate();
    calendar->setSelectedDate(QDate(2025, 4, 2));
    w->findChild<QPushButton*>("accept")->click();
  });
  EXPECT_EQ(ui.pickDate(start), dateFromYMD(2025, 4, 2));
  EXPECT_EQ(shown, QDate(2025, 3, 15));

  // Rejecting gives nullopt and not the start date, so a caller can tell a cancel from picking the
  // same day.
  whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  EXPECT_EQ(ui.pickDate(start), std::nullopt);
}

TEST_F(QtSeam, TheRightsDialogEditsTheDefinition) {
  RightsDefinition d;
  d.procedure = "Brnx6:WinClaMCH";
  d.caption = "Definición de Seguridad - Brnx6:WinClaMCH";
  d.controls = {"?Button2", "?Button3"};
  d.rights = {{"ADM", "?Button3", "1", "D"}};
  d.editable = true;
  whenModal([](QWidget* w) {
    w->findChild<QCheckBox*>("perControl")->setChecked(true);
    w->findChild<QLineEdit*>("newGroup")->setText("CONS");
    w->findChild<QPushButton*>("addGroup")->click();
    auto* table = w->findChild<QTableWidget*>("rights");
    // One existing row for ADM plus one for CONS under each of the two controls. The new rows
    // follow the old one, so row 0 is ADM and row 1 is CONS with ?Button2.
    ASSERT_EQ(table->rowCount(), 3);
    static_cast<QComboBox*>(table->cellWidget(1, 2))->setCurrentText("1");
    static_cast<QComboBox*>(table->cellWidget(1, 3))->setCurrentText("X");
    // Removing row 0 shifts the others up, so it comes after the edits that address row 1.
    table->selectRow(0);
    w->findChild<QPushButton*>("removeRows")->click();
    w->findChild<QPushButton*>("save")->click();
  });
  // True means saved, with the edits written back into d. The CONS row that was not touched comes
  // back with empty values.
  ASSERT_TRUE(ui.defineRights(d));
  EXPECT_TRUE(d.perControl);
  EXPECT_EQ(d.rights, (std::vector<ControlRight>{{"CONS", "?Button2", "1", "X"},
                                                 {"CONS", "?Button3", "", ""}}));

  // Shown only: nothing can be changed or saved.
  d.editable = false;
  const RightsDefinition before = d;
  whenModal([](QWidget* w) {
    // The save button is absent, whereas the other two controls exist but are disabled.
    EXPECT_EQ(w->findChild<QPushButton*>("save"), nullptr);
    EXPECT_FALSE(w->findChild<QCheckBox*>("perControl")->isEnabled());
    EXPECT_FALSE(w->findChild<QPushButton*>("addGroup")->isEnabled());
    qobject_cast<QDialog*>(w)->reject();
  });
  EXPECT_FALSE(ui.defineRights(d));
  EXPECT_EQ(d.rights, before.rights);
}

TEST_F(QtSeam, TheHelpTextIsShownReadOnly) {
  QString text;
  // Starts false so that the check at the end fails if the callback never ran.
  bool readOnly = false;
  whenModal([&](QWidget* w) {
    auto* view = w->findChild<QPlainTextEdit*>("helpText");
    text = view->toPlainText();
    readOnly = view->isReadOnly();
    EXPECT_EQ(w->windowTitle(), "Ayuda - Brnx6:WinClaMCH");
    qobject_cast<QDialog*>(w)->reject();
  });
  ui.showHelp("Ayuda - Brnx6:WinClaMCH", "Saldos y Movimientos Contables\nAño");
  EXPECT_EQ(text, QString::fromUtf8("Saldos y Movimientos Contables\nAño"));
  EXPECT_TRUE(readOnly);
}

TEST_F(QtSeam, TheProgressWindowShowsTheShareDone) {
  const auto shown = [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // A closed dialog can still be listed among the top-level widgets, so only a visible one
      // counts.
      if (auto* p = qobject_cast<QProgressDialog*>(w); p != nullptr && p->isVisible()) return p;
    }
    // The cast gives both returns the same type, which the lambda's deduced return type requires.
    return static_cast<QProgressDialog*>(nullptr);
  };
  ui.progressOpen("Generando Reporte...");
  QProgressDialog* progress = shown();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->windowTitle(), "Generando Reporte...");
  ui.progressSet(40);
  EXPECT_EQ(progress->value(), 40);
  // Values above 100 are held at 100. QProgressDialog by default resets itself on reaching its
  // maximum, so reading 100 afterwards requires that to be off.
  ui.progressSet(140);
  EXPECT_EQ(progress->value(), 100);
  ui.yield();
  ui.progressClose();
  EXPECT_EQ(shown(), nullptr);
}

TEST_F(QtSeam, AFileThatCannotBeOpenedSaysWhy) {
  const std::string folder = ::testing::TempDir();
  // A missing folder is reported as a path failure, a missing file in an existing folder as a file
  // failure. The reason is read after each attempt, before the next one can replace it.
  EXPECT_FALSE(ui.openWithAssociatedProgram("/no/existe/RRU.txt"));
  EXPECT_EQ(ui.openFailure(), "Path not found");
  EXPECT_FALSE(ui.openWithAssociatedProgram(folder + "/no-existe-RRU.txt"));
  EXPECT_EQ(ui.openFailure(), "File not found");
}

}  // namespace
}  // namespace brnx6
