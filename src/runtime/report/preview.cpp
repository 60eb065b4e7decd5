#include "runtime/report/preview.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <algorithm>

#include "runtime/report/render.h"

namespace brnx6 {
namespace {

constexpr double kScreenDpi = 96;
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
// The size the window asks for: a Letter page across at the screen's size and most of its height.
constexpr QSize kDesignedSize(900, 1000);
// What the window manager's frame may add around the window, which is not known before it shows.
constexpr QSize kFrameAllowance(16, 48);

}  // namespace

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
  QAction* last = makeAction("last", QStringLiteral("Última página"), QKeySequence(Qt::Key_End),
                             [this] { showPage(pageCount()); });
  QAction* in = makeAction("zoomIn", QStringLiteral("Acercar"), QKeySequence::ZoomIn,
                           [this] { setZoom(zoom_ * kZoomStep); });
  QAction* out = makeAction("zoomOut", QStringLiteral("Alejar"), QKeySequence::ZoomOut,
                            [this] { setZoom(zoom_ / kZoomStep); });
  QAction* width = makeAction("fitWidth", QStringLiteral("Ajustar al ancho"), QKeySequence(),
                              [this] { fitWidth(); });
  QAction* print = makeAction("print", QStringLiteral("Imprimir..."), QKeySequence::Print, [this] {
    if (print_)
      print_(*pages_);
    else
      printDefault();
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

  resize(kDesignedSize);
  render();
}

QAction* ReportPreview::makeAction(const char* name, const QString& text, const QKeySequence& key,
                                   std::function<void()> run) {
  auto* a = new QAction(text, this);
  a->setObjectName(QString::fromLatin1(name));
  if (!key.isEmpty()) a->setShortcut(key);
  connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
  addAction(a);
  return a;
}

QAction* ReportPreview::addMenuItem(const QString& text, std::function<void()> action) {
  QAction* a = menuBar()->addAction(text);
  connect(a, &QAction::triggered, this, [action = std::move(action)] {
    if (action) action();
  });
  return a;
}

void ReportPreview::setPrintHandler(std::function<void(PageSource&)> handler) {
  print_ = std::move(handler);
}

void ReportPreview::showPage(int page) {
  if (pageCount() == 0) return;
  const int wanted = std::clamp(page, 1, pageCount());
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
  if (paperInches > 0 && room > 0) setZoom(room / (paperInches * kScreenDpi));
}

void ReportPreview::render() {
  counter_->setText(QStringLiteral("%1 / %2").arg(current_).arg(pageCount()));
  if (pageCount() == 0) {
    image_->clear();
    return;
  }
  const double ratio = devicePixelRatioF();
  QImage img = pageImage(pages_->page(current_), kScreenDpi * zoom_ * ratio);
  img.setDevicePixelRatio(ratio);
  image_->setPixmap(QPixmap::fromImage(img));
  image_->resize(image_->sizeHint());
}

void ReportPreview::printDefault() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  printer.setFromTo(1, pageCount());
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, pageCount());
  if (dialog.exec() == QDialog::Accepted) printPages(*pages_, printer);
}

void ReportPreview::fitScreen() {
  const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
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
  closed_ = nullptr;
}

void ReportPreview::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  if (event->isAccepted() && closed_) closed_();
}

}  // namespace brnx6
