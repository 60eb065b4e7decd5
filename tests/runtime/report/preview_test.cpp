/*
 * Drives the preview window through its named actions, synthetic mouse events and short runs of
 * the event loop, then checks the page number, counter, zoom, highlight and handler calls. Some
 * tests hand it finished pages from the sample report; others give it a page source whose count
 * and completion the test changes while the window is open. In the latter, requests made too early
 * must stay pending until the source catches up, so each change is followed by time for the
 * window's timers. An application object must exist before any window is built.
 */
#include "runtime/report/preview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>

#include "runtime/report/fonts.h"
#include "runtime/report/report.h"
#include "sample_report.h"

namespace brnx6 {
namespace {

// A run of 110 gives three pages, which the first test confirms; their page counters are not
// stamped here.
std::vector<Page> threePages() {
  sample::TrialBalance rpt;
  Report report(rpt.layout);
  return rpt.run(report, 110);
}

// Looks an action up by its object name, so renaming one in the window breaks these tests.
// EXPECT_NE is used because ASSERT_NE returns without a value and so needs a void function.
QAction* action(QWidget& w, const char* name) {
  QAction* a = w.findChild<QAction*>(QString::fromLatin1(name));
  EXPECT_NE(a, nullptr) << name;
  return a;
}

// Without the label the text is a null string, which fails the comparisons with an expected
// counter.
QString counterText(QWidget& w) {
  const auto* label = w.findChild<QLabel*>(QStringLiteral("counter"));
  return label == nullptr ? QString() : label->text();
}

TEST(Preview, NavigatesThePagesAndZooms) {
  ensureGuiApplication();
  ReportPreview preview(threePages(), QStringLiteral("Balance de Prueba"));
  preview.show();
  EXPECT_EQ(preview.pageCount(), 3);
  EXPECT_EQ(preview.currentPage(), 1);
  EXPECT_EQ(counterText(preview), "1 / 3");

  action(preview, "next")->trigger();
  EXPECT_EQ(preview.currentPage(), 2);
  EXPECT_EQ(counterText(preview), "2 / 3");
  action(preview, "last")->trigger();
  // Asking for the page after the last one leaves the window on page 3, as "previous" below leaves
  // it on page 1.
  action(preview, "next")->trigger();
  EXPECT_EQ(preview.currentPage(), 3);
  action(preview, "first")->trigger();
  action(preview, "previous")->trigger();
  EXPECT_EQ(preview.currentPage(), 1);

  const QLabel* page = preview.findChild<QLabel*>(QStringLiteral("page"));
  ASSERT_NE(page, nullptr);
  preview.setZoom(1);
  // At zoom 1 Letter is 8.5 * 96 = 816 pixels wide, and at 1.25 it is 1020; the tolerance of 2
  // allows for rounding.
  const int width = page->pixmap().width();
  EXPECT_NEAR(width, 8.5 * 96, 2);  // Letter at 96 dots per inch
  action(preview, "zoomIn")->trigger();
  EXPECT_DOUBLE_EQ(preview.zoom(), 1.25);
  EXPECT_NEAR(page->pixmap().width(), width * 1.25, 2);
}

// A landscape page opens fitted to the window's width, its right side in sight; a portrait page
// opens at its paper's size.
TEST(Preview, ALandscapePageOpensFittedToTheWidth) {
  ensureGuiApplication();
  for (const Orientation orientation : {Orientation::Landscape, Orientation::Portrait}) {
    sample::TrialBalance rpt;
    rpt.layout.orientation = orientation;
    Report report(rpt.layout);
    ReportPreview preview(rpt.run(report, 10), QStringLiteral("Presupuesto Mensual"));
    preview.showFitted();
    const QLabel* page = preview.findChild<QLabel*>(QStringLiteral("page"));
    const QScrollArea* scroll = preview.findChild<QScrollArea*>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(scroll, nullptr);
    if (orientation == Orientation::Landscape) {
      EXPECT_LT(preview.zoom(), 1) << "11 inches at 96 dots per inch are wider than the window";
      EXPECT_LE(page->pixmap().width(), scroll->viewport()->width());
      // The lower bound tells a page fitted to the width from one that is merely small enough.
      EXPECT_GT(page->pixmap().width(), scroll->viewport()->width() * 0.9);
    } else {
      EXPECT_DOUBLE_EQ(preview.zoom(), 1);
    }
  }
}

TEST(Preview, ReportMenuItemRunsItsActionAndLeavesThePreviewOpen) {
  ensureGuiApplication();
  ReportPreview preview(threePages());
  int exports = 0;
  QAction* item = preview.addMenuItem(QStringLiteral("Exportacion"), [&exports] { ++exports; });
  ASSERT_TRUE(preview.menuBar()->actions().contains(item));
  EXPECT_EQ(item->text(), "Exportacion");

  bool openAfterExport = false;
  // exec() blocks, so the steps are queued beforehand and run once its event loop starts.
  // Visibility is noted before the close action, which is what lets exec() return.
  QTimer::singleShot(0, &preview, [&] {
    item->trigger();
    openAfterExport = preview.isVisible();
    action(preview, "close")->trigger();
  });
  preview.exec();  // returns once the window is closed
  EXPECT_EQ(exports, 1);
  EXPECT_TRUE(openAfterExport);
  EXPECT_FALSE(preview.isVisible());
}

TEST(Preview, PrintGoesToTheCallersHandlerWithAllPages) {
  ensureGuiApplication();
  ReportPreview preview(threePages());
  std::size_t printed = 0;
  preview.setPrintHandler(
      [&printed](PageSource& pages) { printed = static_cast<std::size_t>(pages.count()); });
  action(preview, "print")->trigger();
  EXPECT_EQ(printed, 3u);
}

// Two pages: the first with two lines that stand for accounts, the second with none.
std::vector<Page> meantPages() {
  std::vector<Page> pages = threePages();
  pages.resize(2);
  LineMeaning cash;
  cash.account = "1105";
  LineMeaning banks;
  banks.account = "1110";
  // The second line begins where the first ends: 1219 + 177 = 1396 mils.
  pages[0].lines = {{Mils(1219), Mils(177), cash}, {Mils(1396), Mils(177), banks}};
  pages[1].lines.clear();
  return pages;
}

TEST(Preview, MeantLinesAreHighlightedMovedAlongAndOpened) {
  ensureGuiApplication();
  ReportPreview preview(meantPages());
  std::vector<std::string> opened;
  preview.setLineOpener([&](const LineMeaning& m) { opened.push_back(m.account); },
                        [](const LineMeaning& m) { return QString::fromStdString(m.account); });
  // The click positions below are worked out at 96 dots per inch, which holds at zoom 1.
  preview.setZoom(1);
  preview.show();
  // The first line of the page takes the highlight.
  EXPECT_EQ(preview.highlightedLine(), 0);
  EXPECT_EQ(preview.statusBar()->currentMessage(), "1105");
  action(preview, "lineDown")->trigger();
  action(preview, "lineDown")->trigger();  // stays on the last line
  EXPECT_EQ(preview.highlightedLine(), 1);
  action(preview, "openLine")->trigger();
  action(preview, "lineUp")->trigger();
  EXPECT_EQ(preview.highlightedLine(), 0);

  // A double-click on a line opens it, whichever was highlighted: 1396 mils down at 96 dots per
  // inch is the second line.
  auto* page = preview.findChild<QLabel*>(QStringLiteral("page"));
  const QPointF onBanks(300, (1396 + 90) * 96 / 1000.0);
  QMouseEvent click(QEvent::MouseButtonDblClick, onBanks, page->mapToGlobal(onBanks),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers the click before it returns, so the result can be checked at once.
  QApplication::sendEvent(page, &click);
  EXPECT_EQ(preview.highlightedLine(), 1);
  // Between the lines nothing opens.
  const QPointF onTheHeader(300, 300 * 96 / 1000.0);
  QMouseEvent header(QEvent::MouseButtonDblClick, onTheHeader, page->mapToGlobal(onTheHeader),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(page, &header);
  // One entry comes from the openLine action and one from the double-click; the click on the
  // header added none.
  EXPECT_EQ(opened, (std::vector<std::string>{"1110", "1110"}));

  // A page whose lines stand for nothing highlights and opens nothing.
  action(preview, "next")->trigger();
  EXPECT_EQ(preview.highlightedLine(), -1);
  action(preview, "openLine")->trigger();
  EXPECT_EQ(opened.size(), 2u);
  action(preview, "previous")->trigger();
  EXPECT_EQ(preview.highlightedLine(), 0);
}

// Pages that come while the window is open, as a running report hands them over.
class ComingPages final : public PageSource {
 public:
  explicit ComingPages(std::vector<Page> pages) : pages_(std::move(pages)) {}
  int count() const override { return made; }
  bool complete() const override { return done; }
  const Page& page(int number) override {
    // The few pages repeat, so a count of thousands needs no more of them: page 5270 is index 5269
    // % 3 = 1, the second page.
    return pages_.at(static_cast<std::size_t>(number - 1) % pages_.size());
  }
  int made = 0;
  bool done = false;

 private:
  std::vector<Page> pages_;
};

// Lets the window's timers run for a while.
void runEvents(int ms = 250) {
  // A nested loop lets the timers fire without leaving the test. The wait has to be long enough
  // for the window to notice a change in its source.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

TEST(Preview, PagesStillComingAreWaitedForAndTheRestCanBeCancelled) {
  ensureGuiApplication();
  // Declared before the preview, which goes on reading it, so that it is destroyed after it.
  ComingPages pages(threePages());
  pages.made = 1;
  ReportPreview preview(pages);
  int cancels = 0;
  int printed = 0;
  int completions = 0;
  preview.setCancelHandler([&] { ++cancels; });
  preview.setPrintHandler([&](PageSource& all) { printed = all.count(); });
  preview.setCompletionHandler([&] { ++completions; });
  QAction* item = preview.addMenuItem(QStringLiteral("Exportacion"), [] {});
  preview.show();
  // The trailing ellipsis marks a count that is not final yet.
  EXPECT_EQ(counterText(preview), QStringLiteral("1 / 1\u2026"));
  EXPECT_FALSE(item->isEnabled());
  EXPECT_TRUE(action(preview, "cancel")->isVisible());

  // Past the pages made: the page shows once it comes.
  action(preview, "next")->trigger();
  EXPECT_EQ(preview.currentPage(), 1);
  // The earlier request is remembered: page 2 shows without "next" being triggered again.
  pages.made = 2;
  runEvents();
  EXPECT_EQ(preview.currentPage(), 2);
  EXPECT_EQ(counterText(preview), QStringLiteral("2 / 2\u2026"));

  // The last page and printing wait for the end.
  action(preview, "last")->trigger();
  action(preview, "print")->trigger();
  // Above a thousand, so that the final counter also shows the grouping of digits.
  pages.made = 5270;
  runEvents();
  EXPECT_EQ(preview.currentPage(), 2);
  EXPECT_EQ(printed, 0);
  // Cancelling calls the handler but does not finish the report; completion waits until the source
  // says it is done.
  action(preview, "cancel")->trigger();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(completions, 0);

  // Everything held back now happens together: the jump to the last page, the printing, the
  // completion call and the enabling of the menu item.
  pages.done = true;
  runEvents();
  EXPECT_EQ(preview.currentPage(), 5270);
  EXPECT_EQ(counterText(preview), "5,270 / 5,270");
  EXPECT_EQ(printed, 5270);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_FALSE(action(preview, "cancel")->isVisible());
  // Closing a finished report cancels nothing.
  preview.close();
  EXPECT_EQ(cancels, 1);
}

TEST(Preview, ClosingWhilePagesAreComingCancelsTheRest) {
  ensureGuiApplication();
  ComingPages pages(threePages());
  pages.made = 1;
  ReportPreview preview(pages);
  int cancels = 0;
  preview.setCancelHandler([&] { ++cancels; });
  preview.show();
  // The source is still incomplete here, so closing counts as a cancel, unlike closing the
  // finished report in the test above.
  preview.close();
  EXPECT_EQ(cancels, 1);
}

}  // namespace
}  // namespace brnx6
