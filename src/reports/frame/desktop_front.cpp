/*
 * Shows a report's progress, previews its pages and prints them from the preview, with Qt windows.
 * For finished pages the preview simply runs until it is closed. For a live report a worker thread
 * makes the pages while the calling thread runs the windows and opens the preview as soon as there
 * is a page. What the worker wants shown goes through ThreadUi to the window's thread and blocks
 * until it is done there, so that thread has to keep handling events until the report has ended.
 * This is why the waits here run an event loop before the thread is joined.
 */
#include "reports/frame/desktop_front.h"

#include <QApplication>
#include <QEventLoop>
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
#include <QTimer>
#include <algorithm>
#include <functional>
#include <thread>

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
  // The base class is not called, so the dialog stays open after Escape; the report sees the
  // cancel flag and ends in its own time.
  void reject() override { rejected_(); }

 private:
  std::function<void()> rejected_;
};

// The callback reads cancel_, which is set further down. That holds because a rejection needs an
// event, and the first events are handled at the end of this constructor, when the button exists.
ProgressDialog::ProgressDialog(QWidget* parent)
    : dialog_(std::make_unique<Dialog>(parent, [this] {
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
  // The larger of the two widths wins. With a designed width of 250 pixels and a caption of 200,
  // the window becomes 310 wide and each control moves 30 to the right.
  const int wide =
      std::max(designed.width(),
               QFontMetrics(captionFont).horizontalAdvance(qs(kCaption)) + kTitleBarControls);
  d.setFixedSize(wide, designed.height());
  const int shift = (wide - designed.width()) / 2;

  thermometer_ = new QProgressBar(&d);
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
  // The flag is raised here and by a rejection, and nothing lowers it again; the report learns of
  // it when it asks cancelled().
  QObject::connect(cancel_, &QPushButton::clicked, &d, [this] { cancelled_ = true; });

  auto* help = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F11), &d);
  QObject::connect(help, &QShortcut::activated, &d, [this] { press(ShellKey::AltF11); });
  auto* rights = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F12), &d);
  QObject::connect(rights, &QShortcut::activated, &d, [this] { press(ShellKey::AltF12); });

  // The events are handled once so that the dialog gets on the screen before the report starts its
  // work.
  d.show();
  QCoreApplication::processEvents();
}

ProgressDialog::~ProgressDialog() = default;

QDialog& ProgressDialog::dialog() {
  return *dialog_;
}

void ProgressDialog::setThermometer(int percent) {
  // QProgressBar ignores a value outside its range, so 130 is brought to 100 and -5 to 0 instead
  // of leaving the old value standing.
  thermometer_->setValue(std::clamp(percent, 0, 100));
}

void ProgressDialog::setUserString(std::string_view text) {
  userString_->setText(qs(text));
}

void ProgressDialog::setPctText(std::string_view text) {
  pctText_->setText(qs(text));
}

void ProgressDialog::refresh() {
  // repaint() draws at once, without waiting for the event loop, which does not turn while the
  // report works on this thread. It handles no clicks or keys.
  dialog_->repaint();
}

void ProgressDialog::close() {
  dialog_->hide();
}

QWidget* ProgressDialog::control(std::string_view name) const {
  // An unknown name gives null, which disableControl() and hideControl() take as nothing to do.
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
  // The position alone is put back; the width and height in g are ignored because the constructor
  // fixed the size.
  putWindowAt(*dialog_, {g.x, g.y});
}

std::unique_ptr<ProgressWindow> DesktopFront::openProgress() {
  ensureGuiApplication();
  return std::make_unique<ProgressDialog>(ownerWindow(parent_));
}

namespace {

// How often the window's thread looks whether the report's thread has got on, in milliseconds.
constexpr int kWaitPoll = 30;

// Runs the window's events until `done` answers true, looking every kWaitPoll ms; `tick` too.
void waitUntil(const std::function<bool()>& done, const std::function<void()>& tick = {}) {
  // Asked once before the timer starts, so a condition that already holds costs no wait, and
  // `tick` is then not called at all.
  if (done()) return;
  QEventLoop loop;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    // The tick comes before the question, so a cancel that it passes on can already count in the
    // same round.
    if (tick) tick();
    if (done()) loop.quit();
  });
  timer.start(kWaitPoll);
  loop.exec();
}

// The seam as the report's thread uses it: what shows a window is done on the window's thread,
// which waits in its event loop meanwhile; there are no events of this thread to yield to.
class ThreadUi final : public UserInterface {
 public:
  explicit ThreadUi(UserInterface& ui) : ui_(ui) {}

  Answer message(const Message& m) override {
    // The answer is preset and then overwritten on the window's thread; the methods below bring
    // their results back the same way.
    Answer answer = m.defaultAnswer;
    onWindowThread([&] { answer = ui_.message(m); });
    return answer;
  }
  void setClipboard(std::string_view text) override {
    onWindowThread([&] { ui_.setClipboard(text); });
  }
  void yield() override {}
  void progressOpen(std::string_view caption) override {
    onWindowThread([&] { ui_.progressOpen(caption); });
  }
  void progressSet(int percent) override {
    onWindowThread([&] { ui_.progressSet(percent); });
  }
  void progressClose() override {
    onWindowThread([&] { ui_.progressClose(); });
  }
  bool openWithAssociatedProgram(const std::string& path) override {
    bool opened = false;
    onWindowThread([&] { opened = ui_.openWithAssociatedProgram(path); });
    return opened;
  }
  std::string openFailure() const override { return ui_.openFailure(); }
  void showHelp(std::string_view caption, std::string_view text) override {
    onWindowThread([&] { ui_.showHelp(caption, text); });
  }
  std::optional<Date> pickDate(Date start) override {
    std::optional<Date> picked;
    onWindowThread([&] { picked = ui_.pickDate(start); });
    return picked;
  }
  bool defineRights(RightsDefinition& definition) override {
    bool saved = false;
    onWindowThread([&] { saved = ui_.defineRights(definition); });
    return saved;
  }

 private:
  static void onWindowThread(const std::function<void()>& work) {
    // The call returns after the work has run, which is what lets the callers capture their locals
    // and string views by reference. It must not be used on the window's thread itself, where a
    // blocking queued call would wait for itself, and it needs that thread to be handling events.
    QMetaObject::invokeMethod(QCoreApplication::instance(), work, Qt::BlockingQueuedConnection);
  }

  UserInterface& ui_;
};

}  // namespace

void DesktopFront::preparePreview(ReportPreview& window, const PreviewRequest& request,
                                  std::function<bool()> readFailed) {
  // A text that is not empty refuses the output and is the reason shown; an empty one lets it go
  // on. The question is put again at each attempt, since a live report can fail after the window
  // has opened.
  window.setOutputRefusal([readFailed = std::move(readFailed)] {
    return readFailed && readFailed() ? QStringLiteral(
                                            "El reporte está incompleto (falló la lectura de los "
                                            "datos): no se puede imprimir ni exportar. Revise la "
                                            "causa y genere el reporte de nuevo.")
                                      : QString();
  });
  if (request.exportLines) {
    window.addMenuItem("Exportacion", request.exportLines)->setShortcut(QKeySequence("Alt+E"));
  }
  // The request is captured by reference here and below, so it has to outlive the window. Both
  // callers keep the window as a local variable of the call that received the request.
  window.setPrintHandler([this, &request, &window](PageSource& shown) {
    printFromPreview(shown, request.print, request.title, &window);
  });
  // The opener and the hint use the same test, a description that is not empty, so a line offers
  // the double click exactly when it opens something. Without describeLine no line opens.
  if (request.openLine) {
    window.setLineOpener(
        [&request](const LineMeaning& line) {
          if (request.describeLine && !request.describeLine(line).empty()) request.openLine(line);
        },
        [&request](const LineMeaning& line) {
          const std::string text = request.describeLine ? request.describeLine(line) : "";
          return text.empty() ? QString() : qs("Doble clic o Enter: " + text);
        });
  }
}

bool DesktopFront::preview(PageSource& pages, const PreviewRequest& request) {
  ensureGuiApplication();
  ReportPreview window(pages, qs(request.title), ownerWindow(parent_));
  preparePreview(window, request, [&request] { return request.incomplete; });
  window.exec();
  // False tells the caller not to print the pages itself.
  return false;
}

bool DesktopFront::previewLive(LiveReport& live, const PreviewRequest& request) {
  ensureGuiApplication();
  LivePages& pages = *live.pages;
  ThreadUi threadUi(*ui_);
  // From here the worker uses threadUi, live and pages, so each way out of this method has to pass
  // through the Joiner.
  std::thread worker([&] { live.make(threadUi); });
  // Whatever happens here, the report's thread is waited for: it uses what this frame owns.
  struct Joiner {
    std::thread& t;
    LivePages& p;
    ~Joiner() {
      if (!p.complete()) p.cancel();
      // The worker may be waiting for this thread to show a message, so joining it straight away
      // could block both for good. The events run until the report is complete, and the join is
      // then short.
      waitUntil([this] { return p.complete(); });
      t.join();
    }
  } joiner{worker, pages};

  // A report without pages ends the wait by completing, and the method then answers false without
  // opening a preview.
  waitUntil([&] { return pages.count() > 0 || pages.complete(); }, live.tick);
  if (pages.count() == 0 || pages.cancelled()) return false;

  if (live.opened) live.opened();
  ReportPreview window(pages, qs(request.title), ownerWindow(parent_));
  preparePreview(window, request, live.readFailed);
  window.setCancelHandler([&pages] { pages.cancel(); });
  window.setCompletionHandler([&] {
    if (live.endTitle) window.setWindowTitle(qs(live.endTitle()));
  });
  window.exec();
  // Lets a report that is still running finish after the window has closed. Without this wait the
  // Joiner would find it incomplete and cancel it.
  waitUntil([&] { return pages.complete(); });
  return true;
}

void DesktopFront::printFromPreview(PageSource& pages, const PrintSetup& setup,
                                    const std::string& title, QWidget* over) {
  bool printed = false;
  if (setup.toFile) {
    // The setup already names the file, so no dialog is shown.
    printed = print(pages, setup, title).ok();
  } else {
    // Without a printer of the print service, the print dialog would offer only a file.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
      QMessageBox::warning(over, qs(title), qs(printFailureText(setup)));
      return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(qs(title));
    if (!setup.device.empty()) printer.setPrinterName(qs(setup.device));
    // A copy count of 0 or less prints one copy.
    printer.setCopyCount(std::max(setup.copies, 1));
    printer.setFromTo(1, pages.count());
    QPrintDialog dialog(&printer, over);
    dialog.setMinMax(1, pages.count());
    // Leaving the dialog is a choice and not a failure, so no warning follows.
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog has written the user's choices into `printer`, so they take the place of the
    // device and copies of the setup.
    printed = printPages(pages, printer);
  }
  if (!printed) {
    QMessageBox::warning(over, qs(title), qs(printFailureText(setup)));
  }
}

}  // namespace brnx6
