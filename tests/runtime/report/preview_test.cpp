#include "runtime/report/preview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QTimer>

#include "runtime/report/fonts.h"
#include "runtime/report/report.h"
#include "sample_report.h"

namespace brnx6 {
namespace {

std::vector<Page> threePages() {
  sample::TrialBalance rpt;
  Report report(rpt.layout);
  return rpt.run(report, 110);
}

QAction* action(QWidget& w, const char* name) {
  QAction* a = w.findChild<QAction*>(QString::fromLatin1(name));
  EXPECT_NE(a, nullptr) << name;
  return a;
}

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
  action(preview, "next")->trigger();
  EXPECT_EQ(preview.currentPage(), 3);
  action(preview, "first")->trigger();
  action(preview, "previous")->trigger();
  EXPECT_EQ(preview.currentPage(), 1);

  const QLabel* page = preview.findChild<QLabel*>(QStringLiteral("page"));
  ASSERT_NE(page, nullptr);
  preview.setZoom(1);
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

}  // namespace
}  // namespace brnx6
