// The preview window: the finished pages one at a time, with page navigation, zoom and print,
// and room for the report's own menu items ("Exportacion"), which run their action and leave the
// preview open.
//
// Its actions carry object names that callers and tests can find: "first", "previous", "next",
// "last", "zoomIn", "zoomOut", "fitWidth", "print", "close", "cancel"; the page shown is the label
// "page", the page counter ("2 / 3") the label "counter".
//
// The pages may still be coming (a PageSource that is not complete(): the report goes on while the
// user reads). The counter then says "1 / 37…"; going past the last page made waits for the next
// one, and "Última página", printing and the report's own menu items wait for the end; "Cancelar"
// asks for the rest to be left unmade, as closing the window does.
//
// It needs a QApplication (ensureGuiApplication makes one).
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/report/page.h"

class QAction;
class QLabel;
class QScrollArea;
class QTimer;

namespace brnx6 {

class ReportPreview : public QMainWindow {
 public:
  explicit ReportPreview(std::vector<Page> pages, const QString& title = {},
                         QWidget* parent = nullptr);
  // Shows pages read from `pages`, which must outlive the window.
  explicit ReportPreview(PageSource& pages, const QString& title = {}, QWidget* parent = nullptr);

  // Adds an item to the window's menu bar that runs `action` when chosen.
  QAction* addMenuItem(const QString& text, std::function<void()> action);

  // What "print" does with the pages; by default a print dialog, then the chosen printer.
  void setPrintHandler(std::function<void(PageSource&)> handler);
  // While `why` answers a text (the pages hold only part of the report: its read failed),
  // printing and the report's own menu items show it in a message instead of running. It is
  // asked once every page is made.
  void setOutputRefusal(std::function<QString()> why) { refusal_ = std::move(why); }
  // What "Cancelar" (and closing the window) does while pages are still coming.
  void setCancelHandler(std::function<void()> handler) { cancel_ = std::move(handler); }
  // The lines that stand for something (page.h): the one under the pointer, or moved to with Up
  // and Down, is highlighted; a double-click or Enter on it runs `open`, and the status line
  // says what that opens (`describe`). Without an opener no line is highlighted.
  void setLineOpener(std::function<void(const LineMeaning&)> open,
                     std::function<QString(const LineMeaning&)> describe);
  // The line highlighted on the page shown, 0-based among its meant lines; -1 for none.
  int highlightedLine() const { return highlight_; }
  const std::vector<MeantLine>& linesShown() const { return lines_; }
  void highlightLine(int line);
  // Opens what the highlighted line stands for; once every page is made.
  void openHighlighted();

  // What is done once every page is made; at once when they already are.
  void setCompletionHandler(std::function<void()> handler);

  int pageCount() const { return pages_->count(); }
  bool complete() const { return pages_->complete(); }
  PageSource& pages() { return *pages_; }
  int currentPage() const { return current_; }  // 1-based
  void showPage(int page);
  void nextPage() { showPage(current_ + 1); }
  void previousPage() { showPage(current_ - 1); }

  double zoom() const { return zoom_; }  // 1 is the paper's size at 96 dots per inch
  void setZoom(double zoom);
  void fitWidth();

  // Shows the window within the free area of the screen, and waits until the user closes it. The
  // windows behind it take no input meanwhile.
  void exec();

  // The designed size, made smaller where the screen's free area (without its panels) is, and the
  // window placed at the top left of that area.
  void fitScreen();

  // Shows the window as fitScreen places it. Pages wider than they are tall (the landscape
  // reports) open fitted to the window's width, so that their right side is in sight; portrait
  // pages open at their paper's size.
  void showFitted();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* makeAction(const char* name, const QString& text, const QKeySequence& key,
                      std::function<void()> run);
  void render();
  void compose();  // the page drawn, with the highlighted line
  int lineAt(int pixelY) const;
  double dotsPerInch() const;
  void printDefault();
  void print();
  // Whether the output is refused, the user told why.
  bool refusesOutput();
  // While pages are coming: the counter, the page waited for, and at the end what waited for it.
  void poll();
  QString counterText() const;

  void build(const QString& title);

  std::vector<Page> owned_;  // the pages given to the window, when they were
  std::unique_ptr<PagesInMemory> ownedSource_;
  PageSource* pages_;
  int current_ = 1;
  double zoom_ = 1.0;
  std::function<void(PageSource&)> print_;
  QScrollArea* scroll_ = nullptr;
  QLabel* image_ = nullptr;
  QLabel* counter_ = nullptr;
  std::function<void()> closed_;
  std::function<void()> cancel_;
  std::function<void()> completed_;
  std::function<QString()> refusal_;
  QTimer* poll_ = nullptr;
  QAction* cancelAction_ = nullptr;
  std::vector<QAction*> waitForEnd_;  // enabled only once every page is made
  std::function<void(const LineMeaning&)> open_;
  std::function<QString(const LineMeaning&)> describe_;
  QImage drawn_;                  // the page shown, without the highlight
  std::vector<MeantLine> lines_;  // of the page shown
  int highlight_ = -1;
  int shownPage_ = 0;
  int awaited_ = 0;  // the page to show once it exists; -1 the last one
  bool printAwaited_ = false;
};

}  // namespace brnx6
