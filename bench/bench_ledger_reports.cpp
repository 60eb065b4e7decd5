// "Auxiliares" (detailed) and "Mov. Contable" of 2025 on the demo company of a million movement
// lines (SQLite), end to end through the report frame: to the text file of the "Archivo"
// destination and to PDF. For each run: time, pages, pages per second and the peak memory of the
// run, beside a plain fetch of the same movement rows (the statements the build sends that read
// MCH) through the same SQL layer, in the same run.
//
//   bench_ledger_reports [DEMO_FILE]   (default: the cache file under the build folder, generated
//                                       once)
//
// Every run is a process of its own, so that its peak memory is its own.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/demo/generator.h"
#include "peak_memory.h"
#include "reports/balance/RptAux.h"
#include "reports/balance/report_build.h"
#include "reports/movement/RptMCH.h"
#include "runtime/export_chooser.h"
#include "runtime/report/fonts.h"
#include "runtime/sql/connection.h"
#include "shell/library.h"
#include "shell/utility.h"

namespace brnx6 {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A connection that keeps the statements that read movement lines.
class Recording final : public SqlConnection {
 public:
  explicit Recording(SqlConnection& inner)
      : SqlConnection(inner.engine(), inner.name()), inner_(inner) {}
  bool execute(std::string_view statement) override {
    if (statement.find("FROM MCH") != std::string_view::npos) statements.emplace_back(statement);
    const bool ok = inner_.execute(statement);
    error_ = inner_.lastError();
    return ok;
  }
  bool next() override {
    const bool ok = inner_.next();
    if (!ok) error_ = inner_.lastError();
    return ok;
  }
  int columnCount() const override { return inner_.columnCount(); }
  std::string_view column(int n) const override { return inner_.column(n); }
  void finish() override { inner_.finish(); }
  std::string literal(std::string_view value) const override { return inner_.literal(value); }

  std::vector<std::string> statements;

 private:
  SqlConnection& inner_;
};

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
  ResultBuffer w;
  db.execute(
      "SELECT COMPANIA,CUENTA,NOMCUENTA,TIPO FROM CUE WHERE COMPANIA = '01' AND TIPO = "
      "'Suma'");
  while (w.fetch(db)) {
    s.QCUE.clear();
    s.QCUE->COMPANIA = w.C(1).str();
    s.QCUE->CUENTA = w.C(2).str();
    s.QCUE->NOMCUENTA = w.C(3).str();
    s.QCUE->TIPO = w.C(4).str();
    s.QCUE.add();
  }
}

struct Case {
  const char* report;
  const char* type;
  void (*procedure)(LibraryState&, FrameServices&, ReportRun*);
};

const Case kCases[] = {
    {"Auxiliares", "2", &RptAux},
    {"Mov. Contable", "2", &RptMCH},
};

// One report to the text file ("Archivo") or to PDF, in this process.
void runReport(const std::string& file, const Case& c, bool pdf, const fs::path& out) {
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
  const double seconds = secondsSince(start);
  const std::string written = pdf ? run.outcome.pdf : run.outcome.textFile;
  std::error_code ec;
  const double mib =
      written.empty() ? 0 : static_cast<double>(fs::file_size(written, ec)) / 1048576;
  std::printf("%-15s %-6s %8.2f s %8d pages %8.0f pages/s %8.1f MiB peak %8.1f MiB file%s\n",
              c.report, pdf ? "PDF" : "text", seconds, run.outcome.pages,
              run.outcome.pages / seconds, bench::peakResidentKiB() / 1024.0, mib,
              written.empty() ? "  (nothing written)" : "");
}

// The movement statements of the report's build, sent again and fetched row by row.
void runFetch(const std::string& file, const Case& c) {
  const auto db = openDatabase("sqlite:" + file);
  HeadlessUi ui;
  LibraryState state;
  state.ui = &ui;
  Recording recorder(*db);
  prepare(state, *db, c.report, c.type);
  state.accounting = &recorder;
  buildReportSets(state);
  state.resetAllQueues();
  ResultBuffer w;
  long rows = 0;
  const auto start = Clock::now();
  for (const std::string& statement : recorder.statements) {
    db->execute(statement);
    while (w.fetch(*db)) ++rows;
  }
  const double seconds = secondsSince(start);
  std::printf("%-15s %-6s %8.2f s %8ld movement rows fetched\n", c.report, "fetch", seconds, rows);
}

// Runs `work` in a child process and waits for it.
bool inChild(const std::function<void()>& work) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    try {
      work();
      std::fflush(stdout);
      _exit(0);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      _exit(1);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string cacheFile() {
#ifdef BRNX6_BENCH_CACHE
  return BRNX6_BENCH_CACHE;
#else
  return (fs::temp_directory_path() / "brnx6-bench-ledger-demo.db").string();
#endif
}

bool ensureDemo(const std::string& file) {
  if (fs::exists(file)) return true;
  fs::create_directories(fs::path(file).parent_path());
  std::printf("generating the demo company of 1,000,000 movement lines into %s ...\n",
              file.c_str());
  return inChild([&] {
    demo::GenOptions options;
    options.uri = "sqlite:" + file;
    options.lines = 1'000'000;
    demo::generateDemo(options);
  });
}

}  // namespace
}  // namespace brnx6

int main(int argc, char** argv) {
  using namespace brnx6;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string file = argc > 1 ? argv[1] : cacheFile();
  if (!ensureDemo(file)) {
    std::fprintf(stderr, "cannot generate the demo company into %s\n", file.c_str());
    return 1;
  }
  const fs::path out =
      fs::temp_directory_path() / ("brnx6-bench-ledger-" + std::to_string(getpid()));
  fs::create_directories(out);
  std::printf("demo company %s, company \"01\", period 202501 to 202512\n", file.c_str());
  for (const Case& c : kCases) {
    inChild([&] { runFetch(file, c); });
    for (const bool pdf : {false, true}) {
      inChild([&] {
        ensureGuiApplication();
        runReport(file, c, pdf, out);
      });
    }
  }
  fs::remove_all(out);
  return 0;
}
