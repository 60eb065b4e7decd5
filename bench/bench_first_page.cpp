// How soon the preview shows the first page of "Mov. Contable" of 2025 on the demo company of a
// million movement lines, beside the time the same report takes to its text file ("Archivo"),
// measured in the same run. The preview is the desktop's (offscreen): the report goes on off the
// window's thread while its first page is on screen. The goal is the first page within the text
// file's time plus half a second.
//
// Each time is the best of three runs, each a process of its own. One more run lets the preview
// take every page, for the time to the last one and the peak memory beside the text file's.
//
//   bench_first_page [DEMO_FILE]
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "peak_memory.h"
#include "report_session.h"
#include "reports/frame/desktop_front.h"
#include "reports/movement/RptMCH.h"
#include "runtime/export_chooser.h"
#include "runtime/report/fonts.h"
#include "runtime/report/preview.h"
#include "runtime/sql/connection.h"
#include "shell/library.h"
#include "shell/utility.h"

namespace brnx6 {
namespace {

namespace fs = std::filesystem;
using Clock = bench::Clock;

constexpr int kRounds = 3;

struct Figures {
  double firstPage = 0;  // seconds to the first page on screen; for the text file, to its end
  double lastPage = 0;   // seconds to the last page in the preview
  int pages = 0;
  double peakMiB = 0;
  bool ok = false;
};

ReportPreview* shownPreview() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* p = dynamic_cast<ReportPreview*>(w);
    if (p == nullptr || !p->isVisible()) continue;
    const auto* page = p->findChild<QLabel*>(QStringLiteral("page"));
    if (page != nullptr && !page->pixmap().isNull()) return p;
  }
  return nullptr;
}

// One run: to the text file, or to the screen, closing the preview at its first page or once
// it holds every page.
void runReport(const std::string& uri, bool screen, bool toTheEnd, const fs::path& out,
               Figures& f) {
  ensureGuiApplication();
  const auto db = openDatabase(uri);
  bench::ReportSession session(*db, "Mov. Contable", "2", out);
  DestinationSettings settings;
  settings.destination = screen ? "Pantalla" : "Archivo";
  settings.file = (out / "informe").string();
  HeadlessDestinationChooser destination(settings);
  HeadlessFront headless(session.ui);
  DesktopFront desktop;
  desktop.setUserInterface(&session.ui);
  ReportFront& front = screen ? static_cast<ReportFront&>(desktop) : headless;
  FrameServices services = session.services(destination, front);

  const auto start = Clock::now();
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    ReportPreview* preview = shownPreview();
    if (preview == nullptr) return;
    if (f.firstPage == 0) f.firstPage = bench::secondsSince(start);
    if (toTheEnd && !preview->complete()) return;
    if (toTheEnd) f.lastPage = bench::secondsSince(start);
    watch.stop();
    preview->close();
  });
  if (screen) watch.start(5);
  ReportRun run;
  RptMCH(session.state, services, &run);
  if (!screen) f.firstPage = bench::secondsSince(start);
  f.pages = run.outcome.pages;
  f.peakMiB = bench::peakResidentKiB() / 1024.0;
  f.ok = screen ? run.outcome.previewed && f.firstPage > 0 : !run.outcome.textFile.empty();
}

Figures best(int rounds, const std::function<void(Figures&)>& work) {
  Figures out;
  out.firstPage = 1e300;
  for (int i = 0; i < rounds; ++i) {
    bench::FromChild<Figures> f;
    if (!bench::inChild([&] { work(*f); }) || !f->ok) throw std::runtime_error("a run failed");
    if (f->firstPage < out.firstPage) out = *f;
  }
  return out;
}

}  // namespace
}  // namespace brnx6

int main(int argc, char** argv) {
  using namespace brnx6;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string file = argc > 1 ? argv[1] : bench::demoFile();
  if (!bench::ensureDemo(file)) {
    std::fprintf(stderr, "cannot generate the demo company into %s\n", file.c_str());
    return 1;
  }
  const fs::path out =
      fs::temp_directory_path() / ("brnx6-bench-first-" + std::to_string(getpid()));
  fs::create_directories(out);
  fs::permissions(out, fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", out.c_str(), 0);
  const std::string uri = "sqlite:" + file;
  std::printf("demo company %s, \"Mov. Contable\" of company \"01\", 202501 to 202512\n",
              file.c_str());
  std::printf("load average at the start: %s\n", bench::loadAverage().c_str());
  try {
    const Figures text = best(kRounds, [&](Figures& f) { runReport(uri, false, false, out, f); });
    const Figures first = best(kRounds, [&](Figures& f) { runReport(uri, true, false, out, f); });
    const double goal = text.firstPage + 0.5;
    std::printf("text file (Archivo)       %8.2f s  %6d pages  peak %7.1f MiB\n", text.firstPage,
                text.pages, text.peakMiB);
    std::printf("first page on screen      %8.2f s  (goal: at most %.2f s) %s\n", first.firstPage,
                goal, first.firstPage <= goal ? "met" : "MISSED");
    std::printf("  ratio first page / text file: %.2f\n", first.firstPage / text.firstPage);
    const Figures all = best(1, [&](Figures& f) { runReport(uri, true, true, out, f); });
    std::printf(
        "every page in the preview %8.2f s  %6d pages  peak %7.1f MiB (first page at %.2f s)\n",
        all.lastPage, all.pages, all.peakMiB, all.firstPage);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    fs::remove_all(out);
    return 1;
  }
  std::printf("load average at the end: %s\n", bench::loadAverage().c_str());
  fs::remove_all(out);
  return 0;
}
