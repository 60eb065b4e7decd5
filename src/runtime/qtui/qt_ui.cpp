/*
 * Shows the modal boxes, dialogs and progress window behind the UserInterface calls and turns what
 * the user did into plain runtime values. Each dialog is a local object, owned by the window that
 * ownerWindow() yields for parent_, and its exec() holds the caller until it closes. The progress
 * window instead lives in progress_ from progressOpen() to progressClose(). A failed file opening
 * leaves its reason in openFailure_ until the next attempt.
 */
#include "runtime/qtui/qt_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

#include "runtime/qt_owner.h"
#include "runtime/qt_text.h"
#include "runtime/qtui/dialogs.h"

namespace brnx6 {
namespace {

QMessageBox::Icon iconOf(Icon icon) {
  switch (icon) {
    case Icon::None:
      return QMessageBox::NoIcon;
    case Icon::Exclamation:
      return QMessageBox::Warning;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::Hand:
      return QMessageBox::Critical;
    case Icon::Asterisk:
      return QMessageBox::Information;
  }
  // Reached only by a value outside the enumerators; with no default label, compiler warnings can
  // point out a newly added one.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return QMessageBox::Ok;
    case Buttons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::YesCancel:
      return QMessageBox::Yes | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton buttonOf(Answer a) {
  switch (a) {
    case Answer::Ok:
      return QMessageBox::Ok;
    case Answer::Cancel:
      return QMessageBox::Cancel;
    case Answer::Yes:
      return QMessageBox::Yes;
    case Answer::No:
      return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

}  // namespace

QtUi::QtUi(QWidget* parent) : parent_(parent) {}

// Defined here because destroying progress_ needs the complete QProgressDialog, which the header
// only declares.
QtUi::~QtUi() = default;

Answer QtUi::message(const Message& m) {
  QMessageBox box(ownerWindow(parent_));
  box.setWindowTitle(qs(m.caption));
  box.setTextFormat(Qt::PlainText);  // texts carry data (statements, names), never markup
  box.setText(qs(m.text));
  box.setIcon(iconOf(m.icon));
  box.setStandardButtons(buttonsOf(m.buttons));
  const QMessageBox::StandardButton preferred = buttonOf(m.defaultAnswer);
  // A default the box does not show is passed over: Answer::Ok with Buttons::YesNo masks to zero,
  // and Qt picks the default.
  if (box.standardButtons() & preferred) box.setDefaultButton(preferred);
  box.exec();
  // With no clicked button, standardButton() gives NoButton, which falls to the default case.
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Ok:
      return Answer::Ok;
    default:
      // Closed without a button: the box's way out.
      return (box.standardButtons() & QMessageBox::Cancel) ? Answer::Cancel : Answer::Ok;
  }
}

void QtUi::setClipboard(std::string_view text) {
  QGuiApplication::clipboard()->setText(qs(text));
}

void QtUi::yield() {
  // Handlers of pending events run inside this call, so they can re-enter the caller's objects
  // before it returns.
  QCoreApplication::processEvents();
}

void QtUi::progressOpen(std::string_view caption) {
  progress_ =
      std::make_unique<QProgressDialog>(qs(caption), QString(), 0, 100, ownerWindow(parent_));
  progress_->setWindowTitle(qs(caption));
  // Without these two resets, reaching 100 would hide or rewind the window before progressClose().
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  // Zero drops Qt's usual delay before a progress dialog appears.
  progress_->setMinimumDuration(0);
  progress_->setValue(0);
  progress_->show();
  QCoreApplication::processEvents();
}

void QtUi::progressSet(int percent) {
  // Out-of-range values are pinned, 130 to 100 and -5 to 0; with no window open the call does
  // nothing.
  if (progress_) progress_->setValue(std::clamp(percent, 0, 100));
}

void QtUi::progressClose() {
  progress_.reset();
}

bool QtUi::openWithAssociatedProgram(const std::string& path) {
  openFailure_.clear();
  const QFileInfo file(qs(path));
  // The directory is tested first, since a missing one would also fail the file test and get the
  // less exact reason.
  if (!file.dir().exists()) {
    openFailure_ = "Path not found";
    return false;
  }
  if (!file.exists()) {
    openFailure_ = "File not found";
    return false;
  }
  if (!file.isReadable()) {
    openFailure_ = "The file cannot be read: permission denied";
    return false;
  }
  // On this desktop files open through xdg-open; without it nothing can open them.
  if (QStandardPaths::findExecutable("xdg-open").isEmpty()) {
    openFailure_ = "No program opens files on this desktop (xdg-open is not installed)";
    return false;
  }
  // The path is made absolute because a file URL carries no working directory; true means only
  // that the desktop accepted the request.
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()))) return true;
  openFailure_ = "No program associated with this file";
  return false;
}

void QtUi::showHelp(std::string_view caption, std::string_view text) {
  HelpDialog dialog(caption, text, ownerWindow(parent_));
  dialog.exec();
}

std::optional<Date> QtUi::pickDate(Date start) {
  CalendarDialog dialog(start, ownerWindow(parent_));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

bool QtUi::defineRights(RightsDefinition& definition) {
  RightsDialog dialog(definition, ownerWindow(parent_));
  // A read-only definition is never written back, however its dialog was closed.
  if (dialog.exec() != QDialog::Accepted || !definition.editable) return false;
  definition = dialog.edited();
  return true;
}

}  // namespace brnx6
