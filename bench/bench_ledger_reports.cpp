// "Auxiliares" (detailed), "Saldos por Tercero" (detailed) and "Mov. Contable" of 2025 on the demo company of a million movement
// lines (SQLite), end to end through the report frame: to the text file of the "Archivo"
// destination and to PDF. For each run: time, pages, pages per second and the peak memory of the
// run, beside a plain fetch of the same movement rows (the statements the build sends that read
// MCH) through the same SQL layer, in the same run, and the text file's time over the fetch's.
// The fetch and the text file are the best of three runs, the PDF is made once.
//
//   bench_ledger_reports [DEMO_FILE]   (default: the cache file under the build folder, generated
//                                       once)
//
// Every run is a process of its own, so that its peak memory is its own.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/dispatcher.h"
#include "peak_memory.h"
#include "reports/balance/RptAux.h"
#include "reports/balance/RptSacPRO.h"
#include "reports/movement/RptMCH.h"
#include "runtime/export_chooser.h"
#include "runtime/report/fonts.h"
#include "runtime/sql/connection.h"
#include "shell/library.h"
#include "shell/utility.h"

namespace brnx6 {
namespace {

namespace fs = std::filesystem;
using Clock = bench::Clock;

constexpr int kRounds = 3;

// What the parameter window holds when the user starts the report: company "01", the year 2025
// and the summary accounts of the chart.
void prepare(LibraryState& s, SqlConnection& db, const char* report, const char* type) {
  s.resetAllQueues();
  s.accounting = &db;
  s.GLO.CIAUSR = "01";
  s.GLO.EMPRESA = "Demo";
  s.GLO.USUARIO = "ADMIN";
  s.GLO.TP_GENERA = report;
  s.GLO.TIP_INF = type;
  s.QCL.clear();
  s.QCL->CNS = 1;
  s.QCL->CLASIFICA = "Periodo";
  s.QCL->DESDE = "202501";
  s.QCL->HASTA = "202512";
  s.QCL->CAMPO = "ANO || MES";
  s.QCL.add();
  bench::loadSummaryAccounts(s, db);
}

struct Case {
  const char* report;
  const char* type;
  void (*procedure)(LibraryState&, FrameServices&, ReportRun*);
};

const Case kCases[] = {
    {"Auxiliares", "2", &RptAux},
    {"Saldos por Tercero", "2", &RptSacPRO},
    {"Mov. Contable", "2", &RptMCH},
};

// What one run measured.
struct Figures {
  double seconds = 0;
  int pages = 0;
  double peakMiB = 0;
  double fileMiB = 0;
  bool written = false;
  long rows = 0;
};

// One report to the text file ("Archivo") or to PDF, in this process.
void runReport(const std::string& file, const Case& c, bool pdf, const fs::path& out, Figures& f) {
  const auto db = openDatabase("sqlite:" + file);
  HeadlessUi ui;
  LibraryState state;
  state.ui = &ui;
  prepare(state, *db, c.report, c.type);
  state.ZUL.APLICACION = "BRNX6";
  state.ZUL.USUARIO = "ADMIN";
  state.ZUL.COMPANIA = "01";
  Library library(ui, out / "brnx6.INI");
  Utility utility(state.ZUL, ui);
  utility.setAccounting(db.get());
  DestinationSettings settings;
  settings.destination = pdf ? "Pantalla" : "Archivo";
  settings.file = (out / "informe").string();
  if (pdf) settings.pdf = (out / "informe.pdf").string();
  HeadlessDestinationChooser destination(settings);
  HeadlessFront front(ui);
  HeadlessExportChooser exportChooser;
  Exporter exporter(ui, exportChooser);
  Mailer mailer(ui, {});
  FrameServices services{
      {library, utility, state.ZUL, state.flags}, destination, front, mailer, exporter};
  ReportRun run;
  const auto start = Clock::now();
  c.procedure(state, services, &run);
  const double seconds = bench::secondsSince(start);
  const std::string written = pdf ? run.outcome.pdf : run.outcome.textFile;
  std::error_code ec;
  f.seconds = seconds;
  f.pages = run.outcome.pages;
  f.peakMiB = bench::peakResidentKiB() / 1024.0;
  f.written = !written.empty();
  f.fileMiB = written.empty() ? 0 : static_cast<double>(fs::file_size(written, ec)) / 1048576;
}

// The movement statements of the report's build, sent again and fetched row by row.
void runFetch(const std::string& file, const Case& c, Figures& f) {
  const auto db = openDatabase("sqlite:" + file);
  HeadlessUi ui;
  LibraryState state;
  state.ui = &ui;
  bench::Recording recorder(*db, "FROM MCH");
  prepare(state, *db, c.report, c.type);
  state.accounting = &recorder;
  CrearQSAC(state);
  state.resetAllQueues();
  const auto start = Clock::now();
  f.rows = bench::fetchAll(*db, recorder.statements);
  f.seconds = bench::secondsSince(start);
}

// The best time of `rounds` runs of `work`, each in a child process; the largest peak of them.
Figures best(int rounds, const std::function<void(Figures&)>& work) {
  Figures out;
  out.seconds = 1e300;
  for (int i = 0; i < rounds; ++i) {
    bench::FromChild<Figures> f;
    if (!bench::inChild([&] { work(*f); })) throw std::runtime_error("a run failed");
    const double peak = std::max(out.peakMiB, f->peakMiB);
    if (f->seconds < out.seconds) out = *f;
    out.peakMiB = peak;
  }
  return out;
}

void printRun(const Case& c, const char* form, const Figures& f) {
  std::printf("%-15s %-6s %8.2f s %8d pages %8.0f pages/s %8.1f MiB peak %8.1f MiB file%s\n",
              c.report, form, f.seconds, f.pages, f.pages / f.seconds, f.peakMiB, f.fileMiB,
              f.written ? "" : "  (nothing written)");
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
      fs::temp_directory_path() / ("brnx6-bench-ledger-" + std::to_string(getpid()));
  fs::create_directories(out);
  // Qt wants a private runtime folder; the output folder is one.
  fs::permissions(out, fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", out.c_str(), 0);
  std::printf(
      "demo company %s, company \"01\", period 202501 to 202512; fetch and text file best of %d, "
      "PDF once\n",
      file.c_str(), kRounds);
  for (const Case& c : kCases) {
    const Figures fetch = best(kRounds, [&](Figures& f) { runFetch(file, c, f); });
    std::printf("%-15s %-6s %8.2f s %8ld movement rows fetched\n", c.report, "fetch", fetch.seconds,
                fetch.rows);
    const Figures text = best(kRounds, [&](Figures& f) {
      ensureGuiApplication();
      runReport(file, c, false, out, f);
    });
    printRun(c, "text", text);
    const Figures pdf = best(1, [&](Figures& f) {
      ensureGuiApplication();
      runReport(file, c, true, out, f);
    });
    printRun(c, "PDF", pdf);
    std::printf("%-15s text file %.2f x the fetch%s\n", c.report, text.seconds / fetch.seconds,
                std::string_view(c.report) == "Mov. Contable" ? " (goal at most 2)" : "");
  }
  fs::remove_all(out);
  return 0;
}
