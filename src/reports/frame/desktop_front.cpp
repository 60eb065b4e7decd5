/*
 * Shows the progress window of a running report and the preview from which a report is printed.
 * ProgressDialog appears as soon as it is constructed and does not wait for an answer: its button,
 * Escape and the close box only set cancelled_. DesktopFront::preview does wait, in a modal window
 * whose print command comes back to printFromPreview with the pages to print. Both entry points
 * call ensureGuiApplication first, because Qt allows no widget before the application object
 * exists.
 */
#include "reports/frame/desktop_front.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <functional>

#include "runtime/qt_owner.h"
#include "runtime/qt_text.h"
#include "runtime/qtui/dialog_units.h"
#include "runtime/report/fonts.h"
#include "runtime/report/preview.h"
#include "runtime/report/render.h"

namespace brnx6 {
// The dialog hands Escape and its close button to the window, which decides whether they cancel.
class ProgressDialog::Dialog : public QDialog {
 public:
  Dialog(QWidget* parent, std::function<void()> rejected)
      : QDialog(parent), rejected_(std::move(rejected)) {}

 protected:
  // QDialog's own reject() is not called, so Escape or the close box leaves the dialog on screen
  // until close() hides it.
  void reject() override { rejected_(); }

 private:
  std::function<void()> rejected_;
};

ProgressDialog::ProgressDialog(QWidget* parent)
    : dialog_(std::make_unique<Dialog>(parent, [this] {
        // Escape cancels only while the button itself could: after disableControl or hideControl
        // on it, the key does nothing. cancel_ is assigned further down, before show() lets any
        // key arrive.
        if (cancel_->isEnabled() && !cancel_->isHidden()) cancelled_ = true;
      })) {
  QDialog& d = *dialog_;
  d.setWindowTitle(qs(kCaption));
  d.setFont(QFont(QString::fromStdString(pageFamily("Tahoma")), 8));
  // The dialog units are measured from the dialog's font, so the font has to be set before this
  // line.
  const DialogUnits du(d.font());
  // The window manager writes the caption in its own bold font beside its icon and buttons; the
  // window is made wide enough for "Generando Reporte..." to show whole there, its controls
  // centred in the width it gains.
  QFont captionFont = QApplication::font();
  captionFont.setBold(true);
  captionFont.setPointSizeF(captionFont.pointSizeF() * 1.2);
  constexpr int kTitleBarControls = 110;  // pixels: the window's icon and its three buttons
  const QSize designed = du.rect(0, 0, 142, 59).size();
  const int wide =
      std::max(designed.width(),
               QFontMetrics(captionFont).horizontalAdvance(qs(kCaption)) + kTitleBarControls);
  d.setFixedSize(wide, designed.height());
  // For example, a design 220 pixels wide and a caption of 170 give max(220, 170 + 110) = 280, and
  // every control moves right by (280 - 220) / 2 = 30.
  const int shift = (wide - designed.width()) / 2;

  thermometer_ = new QProgressBar(&d);
  // control() finds the widgets by these object names, so a renamed one can no longer be disabled
  // or hidden by its old name. The dialog is their parent and deletes them.
  thermometer_->setObjectName("?Progress:Thermometer");
  thermometer_->setRange(0, 100);
  thermometer_->setValue(0);
  thermometer_->setTextVisible(false);
  thermometer_->setGeometry(du.rect(15, 15, 111, 12).translated(shift, 0));

  userString_ = new QLabel(&d);
  userString_->setObjectName("?Progress:UserString");
  userString_->setAlignment(Qt::AlignCenter);
  userString_->setGeometry(du.rect(0, 3, 141, 10).translated(shift, 0));

  pctText_ = new QLabel(&d);
  pctText_->setObjectName("?Progress:PctText");
  pctText_->setAlignment(Qt::AlignCenter);
  pctText_->setGeometry(du.rect(0, 30, 141, 10).translated(shift, 0));

  cancel_ = new QPushButton("Cancelar", &d);
  cancel_->setObjectName(qs(kCancel));
  cancel_->setGeometry(du.rect(45, 42, 50, 15).translated(shift, 0));
  QObject::connect(cancel_, &QPushButton::clicked, &d, [this] { cancelled_ = true; });

  auto* help = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F11), &d);
  QObject::connect(help, &QShortcut::activated, &d, [this] { press(ShellKey::AltF11); });
  auto* rights = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F12), &d);
  QObject::connect(rights, &QShortcut::activated, &d, [this] { press(ShellKey::AltF12); });

  d.show();
  // Lets the window paint once now, since the report's work that follows may not return to the
  // event loop for a while.
  QCoreApplication::processEvents();
}

// Defined here because the unique_ptr needs the complete Dialog class, which only this source file
// has.
ProgressDialog::~ProgressDialog() = default;

QDialog& ProgressDialog::dialog() {
  return *dialog_;
}

void ProgressDialog::setThermometer(int percent) {
  // QProgressBar ignores a value outside its range, so 104 would leave the bar where it was;
  // clamped, it fills to 100.
  thermometer_->setValue(std::clamp(percent, 0, 100));
}

void ProgressDialog::setUserString(std::string_view text) {
  userString_->setText(qs(text));
}

void ProgressDialog::setPctText(std::string_view text) {
  pctText_->setText(qs(text));
}

void ProgressDialog::refresh() {
  // repaint() draws at once, where update() would wait for the event loop. It handles no clicks or
  // keys.
  dialog_->repaint();
}

void ProgressDialog::close() {
  // Only hidden: the widgets last until the destructor, so control() and geometry() still work
  // afterwards.
  dialog_->hide();
}

QWidget* ProgressDialog::control(std::string_view name) const {
  // Null for an unknown name, which disableControl and hideControl then pass over silently.
  return dialog_->findChild<QWidget*>(qs(name));
}

void ProgressDialog::disableControl(std::string_view name) {
  if (QWidget* w = control(name)) w->setEnabled(false);
}

void ProgressDialog::hideControl(std::string_view name) {
  if (QWidget* w = control(name)) w->hide();
}

WindowGeometry ProgressDialog::geometry() const {
  const QRect g = windowPlace(*dialog_);
  return {g.x(), g.y(), g.width(), g.height()};
}

void ProgressDialog::setGeometry(const WindowGeometry& g) {
  // Only the position is taken; width and height are ignored, as the constructor fixed the size.
  putWindowAt(*dialog_, {g.x, g.y});
}

std::unique_ptr<ProgressWindow> DesktopFront::openProgress() {
  ensureGuiApplication();
  return std::make_unique<ProgressDialog>(ownerWindow(parent_));
}

bool DesktopFront::preview(PageSource& pages, const PreviewRequest& request) {
  ensureGuiApplication();
  ReportPreview window(pages, qs(request.title), ownerWindow(parent_));
  if (request.exportLines) {
    window.addMenuItem("Exportacion", request.exportLines)->setShortcut(QKeySequence("Alt+E"));
  }
  // The handler holds references to `request` and `window`, which stay valid because exec()
  // returns only once the preview is closed.
  window.setPrintHandler([this, &request, &window](PageSource& shown) {
    printFromPreview(shown, request.print, request.title, &window);
  });
  window.exec();
  return false;
}

void DesktopFront::printFromPreview(PageSource& pages, const PrintSetup& setup,
                                    const std::string& title, QWidget* over) {
  bool printed = false;
  if (setup.toFile) {
    // Printing to a file takes its settings from `setup` alone and opens no print dialog.
    printed = print(pages, setup, title).ok();
  } else {
    // Without a printer of the print service, the print dialog would offer only a file.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
      QMessageBox::warning(over, qs(title), qs(printFailureText(setup)));
      return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(qs(title));
    // A named device is preselected in the dialog; without one the system's default printer stays.
    if (!setup.device.empty()) printer.setPrinterName(qs(setup.device));
    printer.setCopyCount(std::max(setup.copies, 1));
    // The dialog opens on the whole report, 1 to 12 for twelve pages, and setMinMax below keeps
    // the user's range within it. A copy count of 0 or less was raised to 1 above.
    printer.setFromTo(1, pages.count());
    QPrintDialog dialog(&printer, over);
    dialog.setMinMax(1, pages.count());
    // Cancelling the dialog is no failure, so it leaves before the warning below.
    if (dialog.exec() != QDialog::Accepted) return;
    printed = printPages(pages, printer);
  }
  if (!printed) {
    QMessageBox::warning(over, qs(title), qs(printFailureText(setup)));
  }
}

}  // namespace brnx6
