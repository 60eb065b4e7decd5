/*
 * Drives report frames through the real Qt progress dialog and preview window, then checks the
 * window texts, the written files and the frame's outcome. Tests that look at the preview arm a
 * polling timer before running the synthetic report, because the preview opens and closes within
 * that run and can only be reached from events handled meanwhile. What the timer callbacks capture
 * is compared after the run returns. Live tests also move the report body to a second thread,
 * where two atomic flags stop it at a chosen line until the window's thread has looked.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "frame_support.h"
#include "reports/frame/desktop_front.h"
#include "runtime/report/fonts.h"
#include "runtime/report/preview.h"

namespace brnx6::testing {
namespace {

// Searches the application's top-level widgets, so the test needs no handle from the frame. The
// visibility condition passes over a preview that is closed but not yet deleted.
ReportPreview* openPreview() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* p = dynamic_cast<ReportPreview*>(w); p != nullptr && p->isVisible()) return p;
  }
  return nullptr;
}

// Matches the whole text, so a title with an added "&" mnemonic would not be found. Null means the
// window has no such action, which the tests read as "not offered".
QAction* menuItem(QWidget& window, const QString& text) {
  for (QAction* a : window.findChildren<QAction*>()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

using namespace std::chrono_literals;

// Without a label the result is an empty string, so a missing counter fails the caller's
// comparison instead of crashing.
QString counterOf(QWidget& w) {
  const auto* label = w.findChild<QLabel*>(QStringLiteral("counter"));
  return label == nullptr ? QString() : label->text();
}

// The texts of a page, one after the other.
std::string pageTexts(const Page& page) {
  std::string all;
  for (const PageItem& item : page.items) {
    // Page items are variants; those that are not text runs are skipped.
    if (const auto* run = std::get_if<TextRun>(&item)) all += run->text + "\n";
  }
  return all;
}

// Runs `look` on the preview once it is open, then closes it.
class WhenPreviewOpens {
 public:
  // Polls every 10 ms, and ticks before the preview is visible do nothing. The watcher must be
  // created before the report runs and stay in scope until the run returns, since its timer dies
  // with it.
  explicit WhenPreviewOpens(std::function<void(ReportPreview&)> look) {
    QObject::connect(&timer_, &QTimer::timeout, [this, look = std::move(look)] {
      ReportPreview* preview = openPreview();
      if (preview == nullptr) return;
      // Stopped before the callback, because callbacks process events themselves and another tick
      // would run the same callback again inside the first.
      timer_.stop();
      look(*preview);
      preview->close();
    });
    timer_.start(10);
  }

 private:
  QTimer timer_;
};

// A frame on the desktop front: the progress dialog and the preview window.
struct DesktopFrame {
  // Members are constructed before this body runs, so a widget made in one of their constructors
  // could come before the application object that Qt requires.
  explicit DesktopFrame(const TempFolder& dir) : rpt(dir) { ensureGuiApplication(); }
  FrameInstance rpt;
  DesktopFront front;
  // Takes the shell, destination, mailer and exporter of `rpt` but swaps its headless front for
  // the desktop one. Declared last because the initialiser uses both members above.
  FrameServices services{rpt.services.shell, rpt.destination, front, rpt.mailer, rpt.exporter};
};

TEST(DesktopFront, ExportacionExportsThePrintedLinesAndLeavesThePreviewOpen) {
  TempFolder dir;
  DesktopFrame desk(dir);
  desk.rpt.choose(kDestScreen);
  ReportFrame frame(desk.rpt.state, desk.services, "RptSACp");
  ASSERT_TRUE(frame.start());
  SyntheticReport report(frame);
  int rebuilt = 0;
  // Invoked when "Exportacion" is triggered, not while printing; `rebuilt` counts the calls. It
  // replaces the column headings and the options, and the string it returns becomes the title of
  // the export request.
  frame.onExport([&] {
    ++rebuilt;
    frame.QHL.free();
    frame.QHL.clear();
    frame.QHL->ID = 1;
    frame.QHL->NOMBRE = "Cuenta";
    frame.QHL->PICT = "@s55";
    frame.QHL.add();
    frame.QHL->ID = 2;
    frame.QHL->NOMBRE = "Saldo Final";
    frame.QHL->PICT = "@n(21.2)";
    frame.QHL.add();
    setExportOptions(frame.FIELDPAR, {"1,2,", ";", "Spanish", "", "1", "", "2", "ASCII|"});
    return std::string("Balance de Prueba");
  });

  bool stillOpen = false;
  int pages = 0;
  bool exportOffered = false;
  WhenPreviewOpens watch([&](ReportPreview& preview) {
    pages = preview.pageCount();
    QAction* item = menuItem(preview, "Exportacion");
    exportOffered = item != nullptr && item->isVisible();
    if (item == nullptr) return;
    item->trigger();
    // Lets any queued close take effect first, so that `stillOpen` is not read too early.
    QApplication::processEvents();
    stillOpen = preview.isVisible();
  });
  report.run();

  // 110 lines at 51 a page make pages of 51, 51 and 8 lines.
  EXPECT_EQ(pages, 3);
  EXPECT_TRUE(exportOffered);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(rebuilt, 1);
  ASSERT_EQ(desk.rpt.exportChooser.requests.size(), 1u);
  EXPECT_EQ(desk.rpt.exportChooser.requests[0].title, "Balance de Prueba");
  EXPECT_TRUE(desk.rpt.exportChooser.requests[0].suggestedPath.ends_with("Brnx6_RptSACp"));
  const std::vector<std::string> lines = readTextFile(dir / "exportado.csv").lines;
  ASSERT_EQ(lines.size(), 1u + SyntheticReport::kLines);
  EXPECT_EQ(lines[0], "Cuenta;Saldo Final");
  // Line i has code 1100 + i and balance i * 100.5, so the first row shows 1101 and 100.50, and
  // the last, i = 110, shows 1210 and 11055.00.
  EXPECT_EQ(lines[1], "1101 Cuenta número 1;100.50");
  EXPECT_EQ(lines.back(), "1210 Cuenta número 110;11055.00");
  EXPECT_TRUE(frame.outcome().previewed);
}

TEST(DesktopFront, ReportsWithoutExportHaveNoExportacion) {
  TempFolder dir;
  DesktopFrame desk(dir);
  desk.rpt.choose(kDestScreen);
  ReportFrame frame(desk.rpt.state, desk.services, "RptAux");
  ASSERT_TRUE(frame.start());
  bool seen = false;
  // Starts as true so that a preview that never opens fails the test instead of passing for a
  // missing menu item.
  bool offered = true;
  WhenPreviewOpens watch([&](ReportPreview& preview) {
    seen = true;
    offered = menuItem(preview, "Exportacion") != nullptr;
  });
  SyntheticReport(frame).run();
  EXPECT_TRUE(seen);
  EXPECT_FALSE(offered);
}

TEST(DesktopFront, ProgressDialogShowsTheWalkAndTakesTheCancelRights) {
  TempFolder dir;
  DesktopFrame desk(dir);
  desk.rpt.rights.perControl = "1";
  // With the per-control flag at "1", this answer is what leaves the Cancel button hidden below.
  desk.rpt.rights.controlAnswer = "1X";
  desk.rpt.choose(kDestScreen);
  ReportFrame frame(desk.rpt.state, desk.services, "RptAux");
  ASSERT_TRUE(frame.start());
  auto* window = dynamic_cast<ProgressDialog*>(frame.progress());
  ASSERT_NE(window, nullptr);
  QDialog& dialog = window->dialog();
  EXPECT_EQ(dialog.windowTitle(), "Generando Reporte...");
  EXPECT_TRUE(dialog.isVisible());
  auto* cancel = dialog.findChild<QPushButton*>("?Progress:Cancel");
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), "Cancelar");
  EXPECT_TRUE(cancel->isHidden());

  // The walk expects 4 rows, so the first one moves the thermometer to 1/4, or 25 %. The code is
  // given with trailing spaces to show that the label drops them.
  WalkProgress walk = frame.walk(4, true);
  walk.row("1105  ");
  EXPECT_EQ(dialog.findChild<QLabel*>("?Progress:UserString")->text(), "1105");
  EXPECT_EQ(dialog.findChild<QLabel*>("?Progress:PctText")->text(), "25 %");
  EXPECT_EQ(dialog.findChild<QProgressBar*>("?Progress:Thermometer")->value(), 25);
  // With its Cancel button hidden, Escape does not cancel either.
  dialog.reject();
  EXPECT_FALSE(window->cancelled());
}

TEST(DesktopFront, CancelButtonCancelsTheReport) {
  TempFolder dir;
  DesktopFrame desk(dir);
  desk.rpt.choose(kDestScreen);
  ReportFrame frame(desk.rpt.state, desk.services, "RptAux");
  ASSERT_TRUE(frame.start());
  auto* window = dynamic_cast<ProgressDialog*>(frame.progress());
  ASSERT_NE(window, nullptr);
  SyntheticReport report(frame);
  report.run(10, [&] { window->dialog().findChild<QPushButton*>("?Progress:Cancel")->click(); });
  EXPECT_FALSE(frame.outcome().completed);
  EXPECT_FALSE(frame.outcome().previewed);
}

// Runs the window's events until `done` or ten seconds have passed.
bool eventsUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 10000) {
    // Handles events for at most 20 ms a turn, then sleeps briefly so the body's thread can
    // advance while the window stays responsive.
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  // Asks once more, so a condition met during the last turn still counts as success.
  return done();
}

// A frame on the desktop front that previews live: the body runs off the window's thread.
struct LiveFrame : DesktopFrame {
  // Giving the front a user interface is what turns the live preview on; passing null turns it off
  // again.
  explicit LiveFrame(const TempFolder& dir) : DesktopFrame(dir) { front.setUserInterface(&rpt.ui); }
  // Holds the body at its 60th line (its second page) until the window's thread lets it go.
  std::atomic<bool> held{false};
  std::atomic<bool> release{false};
  // Runs on the body's thread. The wait ends after 2000 turns of 5 ms, about ten seconds, so a
  // callback that fails before setting `release` cannot block the run for good.
  void hold() {
    held = true;
    for (int i = 0; i < 2000 && !release; ++i) std::this_thread::sleep_for(5ms);
  }
};

TEST(DesktopFront, LivePreviewOpensAtTheFirstPageWhileTheReportGoesOn) {
  TempFolder dir;
  LiveFrame desk(dir);
  desk.rpt.choose(kDestFile, dir / "informe");
  ReportFrame frame(desk.rpt.state, desk.services, "RptSACp");
  ASSERT_TRUE(frame.start());
  SyntheticReport report(frame);
  const std::thread::id windowThread = std::this_thread::get_id();
  std::thread::id bodyThread;

  QString whileHeld, atEnd, firstHeader;
  int pageAtEnd = 0;
  WhenPreviewOpens watch([&](ReportPreview& preview) {
    // A failed ASSERT leaves only this callback; the watcher still closes the preview afterwards.
    ASSERT_TRUE(eventsUntil([&] { return desk.held.load(); }));
    whileHeld = counterOf(preview);
    firstHeader = QString::fromStdString(pageTexts(preview.pages().page(1)));
    // Triggered while only one page exists. Page 3 is expected at the end, so the view has to keep
    // following the last page as new ones arrive.
    preview.findChild<QAction*>("last")->trigger();
    // Released only after the counter and header are read, or further pages could change what they
    // show.
    desk.release = true;
    eventsUntil([&] { return preview.complete() && preview.currentPage() == 3; });
    atEnd = counterOf(preview);
    pageAtEnd = preview.currentPage();
  });
  report.run(60, [&] {
    bodyThread = std::this_thread::get_id();
    // A message box of the body is shown by the window's thread.
    desk.rpt.state.ui->message({"Revise", "una línea"});
    desk.hold();
  });

  EXPECT_NE(bodyThread, windowThread);
  // The ellipsis marks a page count that may still grow; it is gone once the report is complete.
  EXPECT_EQ(whileHeld, QStringLiteral("1 / 1\u2026"));
  EXPECT_TRUE(firstHeader.contains("Pagina 1")) << firstHeader.toStdString();
  EXPECT_FALSE(firstHeader.contains("xxxxx")) << firstHeader.toStdString();
  EXPECT_EQ(atEnd, "3 / 3");
  EXPECT_EQ(pageAtEnd, 3);
  ASSERT_EQ(desk.rpt.ui.messages.size(), 1u);
  EXPECT_EQ(desk.rpt.ui.messages[0].caption, "Revise");
  EXPECT_TRUE(frame.outcome().completed);
  EXPECT_TRUE(frame.outcome().previewed);
  EXPECT_EQ(frame.outcome().pages, 3);
  // One text line per printed account line, with no heading line, under the chosen name plus
  // ".syt".
  EXPECT_EQ(readTextFile(dir / "informe.syt").lines.size(), std::size_t{SyntheticReport::kLines});
}

TEST(DesktopFront, CancelInTheLivePreviewStopsTheRestAndWritesNoTextFile) {
  TempFolder dir;
  LiveFrame desk(dir);
  desk.rpt.choose(kDestFile, dir / "informe");
  ReportFrame frame(desk.rpt.state, desk.services, "RptSACp");
  ASSERT_TRUE(frame.start());
  SyntheticReport report(frame);
  QString counter;
  WhenPreviewOpens watch([&](ReportPreview& preview) {
    ASSERT_TRUE(eventsUntil([&] { return desk.held.load(); }));
    // Comes before the release; in the other order the body could hand over more pages before it
    // noticed the cancel.
    preview.findChild<QAction*>("cancel")->trigger();
    desk.release = true;
    // Until the window has seen the end.
    eventsUntil([&] { return !preview.findChild<QAction*>("cancel")->isVisible(); });
    counter = counterOf(preview);
  });
  report.run(60, [&] { desk.hold(); });

  // The body stopped at the page after the cancel: the second page was never handed over.
  EXPECT_EQ(counter, "1 / 1");
  EXPECT_FALSE(frame.outcome().completed);
  EXPECT_EQ(frame.outcome().pages, 1);
  EXPECT_TRUE(frame.outcome().textFile.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "informe.syt"));
}

// Closes each message box as it opens, keeping its text.
class MessageBoxes {
 public:
  // A modal message box holds up the code that opened it, so a timer has to dismiss it from within
  // the box's own event loop. Must exist before the action that opens the box.
  MessageBoxes() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box == nullptr || !box->isVisible()) continue;
        texts.push_back(box->text());
        box->done(QMessageBox::Ok);
      }
    });
    timer_.start(10);
  }
  std::vector<QString> texts;

 private:
  QTimer timer_;
};

// A report whose read failed is shown for what it is, whether its preview opened before the end
// or after it: "Imprimir" and "Exportacion" refuse with a message and nothing leaves the window.
TEST(DesktopFront, ThePreviewOfAReportWhoseReadFailedRefusesToPrintOrExport) {
  for (const bool live : {false, true}) {
    SCOPED_TRACE(live ? "live" : "after the end");
    TempFolder dir;
    LiveFrame desk(dir);
    // Without a user interface the preview opens only after the body has ended, which gives the
    // second case.
    if (!live) desk.front.setUserInterface(nullptr);
    // A new database with no tables, so the query on MCH below must fail. The state keeps a plain
    // pointer, so `db` has to outlive the run.
    const auto db = openForWriting("sqlite:" + (dir / "cia.db"));
    desk.rpt.state.accounting = db.get();
    desk.rpt.choose(kDestScreen);
    ReportFrame frame(desk.rpt.state, desk.services, "RptSACp");
    ASSERT_TRUE(frame.start());
    SyntheticReport report(frame);
    frame.onExport([] { return std::string("Balance de Prueba"); });

    MessageBoxes boxes;
    QString title;
    bool exportShown = false;
    WhenPreviewOpens watch([&](ReportPreview& preview) {
      ASSERT_TRUE(eventsUntil([&] { return preview.complete(); }));
      QApplication::processEvents();
      title = preview.windowTitle();
      preview.findChild<QAction*>("print")->trigger();
      if (QAction* item = menuItem(preview, "Exportacion")) {
        exportShown = true;
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
      }
    });
    report.run(60, [&] { EXPECT_FALSE(db->execute("SELECT * FROM MCH")); });

    EXPECT_TRUE(frame.outcome().readFailed);
    EXPECT_EQ(title, "Balance de Prueba - INCOMPLETO: falló la lectura de los datos");
    // The live preview had its "Exportacion" before the failure was known.
    EXPECT_EQ(exportShown, live);
    // Live, both "Imprimir" and "Exportacion" answer with a box; after the end there is no
    // "Exportacion" to trigger, so only the print refusal appears.
    ASSERT_EQ(boxes.texts.size(), live ? 2u : 1u);
    for (const QString& text : boxes.texts) {
      EXPECT_TRUE(text.startsWith("El reporte está incompleto")) << text.toStdString();
    }
    EXPECT_TRUE(desk.rpt.exportChooser.requests.empty());
    EXPECT_FALSE(frame.outcome().printed);
  }
}

}  // namespace
}  // namespace brnx6::testing
