/*
 * Shows report pages in a window one at a time and redraws them as the user moves, zooms or picks
 * a line, even while the report is still adding pages. A change of page or zoom goes through
 * render, which draws the page into drawn_ and copies its lines, then through highlightLine and
 * compose, which put the highlight on a copy and hand that to the label. While the source is
 * incomplete, a timer calls poll, which settles what awaited_, printAwaited_ and waitForEnd_ have
 * put off. build must make the widgets before its closing render, which writes to the counter and
 * the label.
 */
#include "runtime/report/preview.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "runtime/report/render.h"

namespace brnx6 {
namespace {

constexpr double kScreenDpi = 96;
// Steps multiply, so one in and one out cancel, except at the limits: from 1.0 the seventh step in
// would give 4.77 and is held at 4.0, and one step out then gives 3.2.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
// The size the window asks for: a Letter page across at the screen's size and most of its height.
constexpr QSize kDesignedSize(900, 1000);
// What the window manager's frame may add around the window, which is not known before it shows.
constexpr QSize kFrameAllowance(16, 48);
// How often the window looks for the pages of a report still running, in milliseconds.
constexpr int kPollEvery = 100;
// Negative, so that poll's test for an awaited page number (awaited_ > 0) passes over it until the
// report ends; 0 in awaited_ means nothing is awaited.
constexpr int kAwaitLast = -1;

// 5270 as "5,270", as the reports write their figures.
QString grouped(int n) {
  QString digits = QString::number(n);
  // Goes from the right, so a comma put in does not shift the places still to come: 1234567 gets
  // one at 4, then at 1, giving "1,234,567". Stopping above 0 keeps "123" from becoming ",123".
  for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
  return digits;
}

}  // namespace

// Members are initialised in the order the header declares them: owned_ takes the pages, the
// source is made over owned_, and pages_ gets its address. Reordering the declarations would break
// this chain.
ReportPreview::ReportPreview(std::vector<Page> pages, const QString& title, QWidget* parent)
    : QMainWindow(parent),
      owned_(std::move(pages)),
      ownedSource_(std::make_unique<PagesInMemory>(owned_)),
      pages_(ownedSource_.get()) {
  build(title);
}

ReportPreview::ReportPreview(PageSource& pages, const QString& title, QWidget* parent)
    : QMainWindow(parent), pages_(&pages) {
  build(title);
}

void ReportPreview::build(const QString& title) {
  setWindowTitle(title.isEmpty() ? QStringLiteral("Vista previa") : title);
  // 0 stands for no page to show, and the counter then reads "0 / 0"; real pages count from 1.
  current_ = pageCount() == 0 ? 0 : 1;

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  image_ = new QLabel(scroll_);
  image_->setObjectName(QStringLiteral("page"));
  scroll_->setWidget(image_);
  setCentralWidget(scroll_);

  QAction* first = makeAction("first", QStringLiteral("Primera página"), QKeySequence(Qt::Key_Home),
                              [this] { showPage(1); });
  QAction* previous = makeAction("previous", QStringLiteral("Página anterior"),
                                 QKeySequence(Qt::Key_PageUp), [this] { previousPage(); });
  QAction* next = makeAction("next", QStringLiteral("Página siguiente"),
                             QKeySequence(Qt::Key_PageDown), [this] { nextPage(); });
  // While pages are still coming the count is not yet the last page, so the sentinel is passed in
  // its place.
  QAction* last = makeAction("last", QStringLiteral("Última página"), QKeySequence(Qt::Key_End),
                             [this] { showPage(complete() ? pageCount() : kAwaitLast); });
  QAction* in = makeAction("zoomIn", QStringLiteral("Acercar"), QKeySequence::ZoomIn,
                           [this] { setZoom(zoom_ * kZoomStep); });
  QAction* out = makeAction("zoomOut", QStringLiteral("Alejar"), QKeySequence::ZoomOut,
                            [this] { setZoom(zoom_ / kZoomStep); });
  QAction* width = makeAction("fitWidth", QStringLiteral("Ajustar al ancho"), QKeySequence(),
                              [this] { fitWidth(); });
  QAction* print = makeAction("print", QStringLiteral("Imprimir..."), QKeySequence::Print,
                              [this] { this->print(); });
  cancelAction_ = makeAction("cancel", QStringLiteral("Cancelar"), QKeySequence(), [this] {
    if (!complete() && cancel_) cancel_();
    statusBar()->showMessage(
        QStringLiteral("Cancelado: el reporte se detiene en la próxima página"));
  });
  QAction* close =
      makeAction("close", QStringLiteral("Cerrar"), QKeySequence::Close, [this] { this->close(); });

  QMenu* file = menuBar()->addMenu(QStringLiteral("&Archivo"));
  file->addAction(print);
  file->addSeparator();
  file->addAction(close);
  QMenu* view = menuBar()->addMenu(QStringLiteral("&Ver"));
  for (QAction* a : {first, previous, next, last}) view->addAction(a);
  view->addSeparator();
  for (QAction* a : {in, out, width}) view->addAction(a);

  QToolBar* bar = addToolBar(QStringLiteral("Páginas"));
  bar->setMovable(false);
  bar->addAction(first);
  bar->addAction(previous);
  counter_ = new QLabel(bar);
  counter_->setObjectName(QStringLiteral("counter"));
  counter_->setContentsMargins(8, 0, 8, 0);
  bar->addWidget(counter_);
  bar->addAction(next);
  bar->addAction(last);
  bar->addSeparator();
  bar->addAction(out);
  bar->addAction(in);
  bar->addAction(width);
  bar->addSeparator();
  bar->addAction(print);
  bar->addAction(cancelAction_);

  resize(kDesignedSize);
  // A source that is already complete gets no timer, and poll_ stays null.
  if (!complete()) {
    poll_ = new QTimer(this);
    connect(poll_, &QTimer::timeout, this, [this] { poll(); });
    poll_->start(kPollEvery);
    if (pageCount() > 0) current_ = 1;
  }
  cancelAction_->setVisible(!complete());
  makeAction("lineUp", QStringLiteral("Línea anterior"), QKeySequence(Qt::Key_Up),
             [this] { highlightLine(highlight_ - 1); });
  makeAction("lineDown", QStringLiteral("Línea siguiente"), QKeySequence(Qt::Key_Down),
             [this] { highlightLine(highlight_ + 1); });
  QAction* open = makeAction("openLine", QStringLiteral("Abrir la línea"),
                             QKeySequence(Qt::Key_Return), [this] { openHighlighted(); });
  // Replaces the single shortcut given above: Qt tells the main Return key from the keypad's
  // Enter.
  open->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  // Without tracking, the label gets move events only while a button is held, and the highlight
  // would not follow the pointer.
  image_->setMouseTracking(true);
  image_->installEventFilter(this);
  render();
}

void ReportPreview::setLineOpener(std::function<void(const LineMeaning&)> open,
                                  std::function<QString(const LineMeaning&)> describe) {
  open_ = std::move(open);
  describe_ = std::move(describe);
  // Run again with the new opener, since the page on show was composed under the old one; an empty
  // opener takes the highlight away.
  highlightLine(lines_.empty() ? -1 : 0);
}

void ReportPreview::highlightLine(int line) {
  if (!open_ || lines_.empty()) {
    highlight_ = -1;
  } else {
    // Clamping makes Up on the first line and Down on the last stay where they are: with 5 lines,
    // 5 becomes 4 and -1 becomes 0.
    highlight_ = std::clamp(line, 0, static_cast<int>(lines_.size()) - 1);
  }
  compose();
  if (highlight_ >= 0 && describe_) {
    statusBar()->showMessage(describe_(lines_[static_cast<std::size_t>(highlight_)].meaning));
  } else if (open_) {
    statusBar()->clearMessage();
  }
}

void ReportPreview::openHighlighted() {
  if (!open_ || highlight_ < 0) return;
  if (!complete()) {
    statusBar()->showMessage(QStringLiteral("Espere a que el reporte termine para abrir la línea"));
    return;
  }
  // A copy: the nested report may come back to a page read anew.
  const LineMeaning meaning = lines_[static_cast<std::size_t>(highlight_)].meaning;
  open_(meaning);
}

double ReportPreview::dotsPerInch() const {
  return kScreenDpi * zoom_;
}

// Turns a height on the label into mils at the current zoom: pixel 48 is 500 mils at zoom 1 and
// 250 at zoom 2. The device's pixel ratio stays out of it, as mouse positions are in logical
// pixels. A line owns its top edge but not its bottom one, so of two adjoining lines one answers.
int ReportPreview::lineAt(int pixelY) const {
  const double mils = pixelY * 1000.0 / dotsPerInch();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const double top = lines_[i].top.value();
    if (mils >= top && mils < top + lines_[i].height.value()) return static_cast<int>(i);
  }
  return -1;
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == image_ && open_) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonDblClick) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const int line = lineAt(static_cast<int>(mouse->position().y()));
      // Composing copies the whole page image, so it is done when the line changes and not at each
      // move. Between lines the last highlight stays.
      if (line >= 0 && line != highlight_) highlightLine(line);
      if (event->type() == QEvent::MouseButtonDblClick && line >= 0) {
        openHighlighted();
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void ReportPreview::poll() {
  const int made = pageCount();
  if (current_ == 0 && made > 0) current_ = 1;
  // A page number can be served as soon as that page exists; a wait for the last page falls
  // through to the end of the report.
  if (awaited_ > 0 && made >= awaited_) {
    const int page = awaited_;
    awaited_ = 0;
    statusBar()->clearMessage();
    showPage(page);
  }
  if (!complete()) {
    counter_->setText(counterText());
    return;
  }
  poll_->stop();
  cancelAction_->setVisible(false);
  for (QAction* a : waitForEnd_) a->setEnabled(true);
  statusBar()->clearMessage();
  if (awaited_ != 0) {
    // A page still awaited here was never made: waiting for page 12 of a report that ended at 10
    // shows page 10.
    current_ = awaited_ == kAwaitLast ? made : std::min(awaited_, made);
    awaited_ = 0;
  }
  // Runs before the final render and the awaited print, so an opener, a refusal or a print handler
  // set by it already counts for both.
  if (completed_) completed_();
  // The page shown gets its final page counter.
  render();
  if (printAwaited_) {
    printAwaited_ = false;
    print();
  }
}

void ReportPreview::setCompletionHandler(std::function<void()> handler) {
  completed_ = std::move(handler);
  if (complete() && completed_) completed_();
}

QString ReportPreview::counterText() const {
  const QString text = QStringLiteral("%1 / %2").arg(grouped(current_), grouped(pageCount()));
  return complete() ? text : text + QChar(0x2026);
}

void ReportPreview::print() {
  if (!complete()) {
    // A flag and not a count: asking several times during the run prints once.
    printAwaited_ = true;
    statusBar()->showMessage(QStringLiteral("Se imprimirá cuando el reporte termine"));
    return;
  }
  if (refusesOutput()) return;
  if (print_)
    print_(*pages_);
  else
    printDefault();
}

bool ReportPreview::refusesOutput() {
  const QString why = refusal_ ? refusal_() : QString();
  if (why.isEmpty()) return false;
  statusBar()->showMessage(why);
  QMessageBox::warning(this, windowTitle(), why);
  return true;
}

QAction* ReportPreview::makeAction(const char* name, const QString& text, const QKeySequence& key,
                                   std::function<void()> run) {
  auto* a = new QAction(text, this);
  a->setObjectName(QString::fromLatin1(name));
  if (!key.isEmpty()) a->setShortcut(key);
  connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
  // Adding it to the window keeps its shortcut working even when it is in no menu or toolbar, as
  // with "lineUp" and "openLine".
  addAction(a);
  return a;
}

QAction* ReportPreview::addMenuItem(const QString& text, std::function<void()> action) {
  QAction* a = menuBar()->addAction(text);
  connect(a, &QAction::triggered, this, [this, action = std::move(action)] {
    // The refusal is asked at each click, so the answer may change after the item was added.
    if (!refusesOutput() && action) action();
  });
  // The report's own items read what the whole report made.
  if (!complete()) {
    a->setEnabled(false);
    waitForEnd_.push_back(a);
  }
  return a;
}

void ReportPreview::setPrintHandler(std::function<void(PageSource&)> handler) {
  print_ = std::move(handler);
}

void ReportPreview::showPage(int page) {
  if (!complete() && (page == kAwaitLast || page > pageCount())) {
    // Past the pages made so far: the page shows once it exists.
    awaited_ = page;
    statusBar()->showMessage(page == kAwaitLast
                                 ? QStringLiteral("Esperando la última página...")
                                 : QStringLiteral("Esperando la página %1...").arg(grouped(page)));
    return;
  }
  if (pageCount() == 0) return;
  const int wanted = std::clamp(page, 1, pageCount());
  // Asking for the page on show, as Page Down on the last page does after clamping, keeps the
  // scroll position. The pixmap test still lets a page through that is current but not yet drawn.
  if (wanted == current_ && !image_->pixmap().isNull()) return;
  current_ = wanted;
  render();
  scroll_->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(double zoom) {
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  render();
}

void ReportPreview::fitWidth() {
  if (pageCount() == 0) return;
  const double paperInches = pages_->page(current_).width.value() / 1000.0;
  const int room = scroll_->viewport()->width() - 2;
  // For paper 11000 mils wide and 880 pixels of room, the zoom is 880 / (11 x 96) = 0.83. setZoom
  // still clamps it, so very wide paper may not fit.
  if (paperInches > 0 && room > 0) setZoom(room / (paperInches * kScreenDpi));
}

void ReportPreview::render() {
  counter_->setText(counterText());
  if (pageCount() == 0) {
    image_->clear();
    return;
  }
  const double ratio = devicePixelRatioF();
  const Page& page = pages_->page(current_);
  // A redraw of the same page, after a zoom or at the end of the report, keeps the user's line;
  // another page starts at its first one.
  const bool samePage = !drawn_.isNull() && shownPage_ == current_;
  lines_ = page.lines;
  // Drawn with the screen's real pixels, then marked with the ratio so that its logical size stays
  // the same: at ratio 2 and zoom 1, paper 8.5 inches wide takes 1632 pixels and shows as 816.
  drawn_ = pageImage(page, dotsPerInch() * ratio);
  drawn_.setDevicePixelRatio(ratio);
  if (!samePage) highlight_ = open_ && !lines_.empty() ? 0 : -1;
  shownPage_ = current_;
  highlightLine(highlight_);
}

void ReportPreview::compose() {
  if (drawn_.isNull()) return;
  // QImage shares its data until written to, so painting on this copy leaves drawn_ clean, and
  // moving the highlight needs no new drawing of the page.
  QImage shown = drawn_;
  if (highlight_ >= 0) {
    const MeantLine& line = lines_[static_cast<std::size_t>(highlight_)];
    // Logical pixels per mil, as the painter applies the image's ratio itself: at zoom 1 a line at
    // 1000 mils, 250 high, is filled from 96 for 24 pixels.
    const double dots = dotsPerInch() / 1000.0;
    QPainter painter(&shown);
    painter.fillRect(QRectF(0, line.top.value() * dots, shown.width() / shown.devicePixelRatio(),
                            line.height.value() * dots),
                     QColor(51, 153, 255, 60));
  }
  image_->setPixmap(QPixmap::fromImage(shown));
  // The scroll area does not size its widget by itself, so without this the label would keep its
  // former size after a zoom.
  image_->resize(image_->sizeHint());
}

void ReportPreview::printDefault() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  // Presets the dialog's range; printPages reads it only when the user chooses to print a range.
  printer.setFromTo(1, pageCount());
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, pageCount());
  if (dialog.exec() == QDialog::Accepted) printPages(*pages_, printer);
}

void ReportPreview::fitScreen() {
  // The parent's screen comes first, so that the preview opens on the same monitor as the window
  // that asked for it.
  const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  // Each side is limited by itself: a free area of 1366 x 768 leaves 1350 x 720, and the window
  // becomes 900 x 720.
  resize(kDesignedSize.boundedTo(room.size() - kFrameAllowance));
  // At the left of the area, so that on a wide screen the window that ran the report stays in
  // sight beside it.
  move(room.topLeft());
}

void ReportPreview::showFitted() {
  fitScreen();
  show();
  if (pageCount() == 0) return;
  const Page& page = pages_->page(current_);
  if (page.width > page.height) {
    // The viewport has its width only once the window's layout has run.
    if (layout() != nullptr) layout()->activate();
    fitWidth();
  }
}

void ReportPreview::exec() {
  QEventLoop loop;
  closed_ = [&loop] { loop.quit(); };
  // The window that opened the preview waits for it, as for a dialog: the preview takes the
  // user's input, and the dialogs it opens in turn take theirs.
  setWindowModality(Qt::ApplicationModal);
  showFitted();
  loop.exec();
  // The handler refers to the local loop, so it must go before the loop does; a later close would
  // otherwise call into a dead object.
  closed_ = nullptr;
}

void ReportPreview::closeEvent(QCloseEvent* event) {
  // Nobody reads the rest of the report any more.
  if (!complete() && cancel_) cancel_();
  QMainWindow::closeEvent(event);
  // A close that was not accepted leaves the window open, and exec goes on waiting.
  if (event->isAccepted() && closed_) closed_();
}

}  // namespace brnx6
