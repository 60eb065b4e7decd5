// The report data engine on the demo company of a million movement lines (SQLite): for five
// reports, the build time of CrearQSAC against the floor, the time of only running the same
// statements and fetching their rows through the same SQL layer, measured in the same run; and
// the peak memory of the "Auxiliares" detailed build.
//
//   bench_engine [DEMO_FILE [REPORT]]   (default: the cache file under the build folder, generated
//                                        once; and every report)
//
// The criteria are those of a user looking at company "01" over both demo years, by cost centre:
// "Periodo" 202501 to 202612 and the reference dimension "Ccosto"; the monthly budget takes one
// year and the budget "PPTO".
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/dispatcher.h"
#include "engine/library_state.h"
#include "peak_memory.h"
#include "runtime/sql/connection.h"
#include "runtime/ui.h"

namespace brnx6 {
namespace {

// Wall-clock and processor time of a piece of work. The processor time counts what this thread
// spent in the program and in the kernel reading the file's pages, and is far less disturbed than
// the wall clock when other programs share the machine.
struct Times {
  double wall = 1e300;
  double cpu = 1e300;
  void keepBest(const Times& t) {
    wall = std::min(wall, t.wall);
    cpu = std::min(cpu, t.cpu);
  }
};

double cpuNow() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class Stopwatch {
 public:
  Times elapsed() const {
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(),
            cpuNow() - cpu_};
  }

 private:
  std::chrono::steady_clock::time_point wall_ = std::chrono::steady_clock::now();
  double cpu_ = cpuNow();
};

struct Case {
  const char* report;
  const char* type;
  const char* from;
  const char* to;
  bool budget;
};

const Case kCases[] = {
    {"Auxiliares", "2", "202501", "202612", false},
    {"Balance de Prueba", "2", "202501", "202612", false},
    {"Mov. Contable", "2", "202501", "202612", false},
    {"Saldos por Tercero", "2", "202501", "202612", false},
    {"Presupuesto Mensual", "2", "202501", "202512", true},
};

void criterion(LibraryState& s, int cns, const char* clasifica, const char* desde,
               const char* hasta, const char* campo, bool prompt, std::uint8_t indCia) {
  s.QCL.clear();
  s.QCL->CNS = cns;
  s.QCL->CLASIFICA = clasifica;
  s.QCL->DESDE = desde;
  s.QCL->HASTA = hasta;
  s.QCL->CAMPO = campo;
  s.QCL->IND_CIA = indCia;
  if (prompt) s.QCL->PROMPT = "1";
  s.QCL.add();
}

// What the parameter window holds when the user starts the report: the criteria, the summary
// accounts of the chart and the descriptions of the dimension codes.
void prepare(LibraryState& s, SqlConnection& db, const Case& c) {
  s.resetAllQueues();
  s.GLO.CIAUSR = "01";
  s.GLO.TP_GENERA = c.report;
  s.GLO.TIP_INF = c.type;
  criterion(s, 1, "Periodo", c.from, c.to, "ANO || MES", false, 0);
  criterion(s, 2, "Ccosto", "", "ZZZZ", "CCOSTO", true, 1);
  if (c.budget) criterion(s, 3, "Presupuesto", "PPTO", "PPTO", "PRESUPUESTO", false, 0);
  bench::loadSummaryAccounts(s, db);
  ResultBuffer w;
  for (const char* table : {"DTS", "DTX"}) {
    db.execute(std::string("SELECT INDICE,CODIGO,COMPANIA,DESCRIPCION FROM ") + table);
    auto& q = std::string_view(table) == "DTS" ? s.QGDTS : s.QGDTX;
    while (w.fetch(db)) {
      q.clear();
      q->INDICE = w.C(1).str();
      q->CODIGO = w.C(2).str();
      q->COMPANIA = w.C(3).str();
      q->DESCRIPCION = w.C(4).str();
      q.add();
    }
  }
}

// One build; with `recorder` its statements are remembered.
Times timeBuild(LibraryState& s, SqlConnection& db, HeadlessUi& ui, const Case& c,
                bench::Recording* recorder = nullptr) {
  prepare(s, db, c);
  s.accounting = recorder != nullptr ? static_cast<SqlConnection*>(recorder) : &db;
  s.ui = &ui;
  const Stopwatch watch;
  CrearQSAC(s);
  return watch.elapsed();
}

// Running and fetching the statements alone.
Times timeFloor(SqlConnection& db, const std::vector<std::string>& statements, long& rows) {
  const Stopwatch watch;
  rows = bench::fetchAll(db, statements);
  return watch.elapsed();
}

}  // namespace
}  // namespace brnx6

int main(int argc, char** argv) {
  using namespace brnx6;
  const std::string file = argc > 1 ? argv[1] : bench::demoFile();
  const std::string only = argc > 2 ? argv[2] : "";
  if (!bench::ensureDemo(file)) {
    std::fprintf(stderr, "cannot generate the demo company into %s\n", file.c_str());
    return 1;
  }
  const auto db = openDatabase("sqlite:" + file);
  const long startKiB = bench::peakResidentKiB();

  // The peak of the detailed "Auxiliares" build first, before anything else has grown the process.
  if (only.empty()) {
    LibraryState state;
    HeadlessUi ui;
    const double seconds = timeBuild(state, *db, ui, kCases[0]).wall;
    const long peak = bench::peakResidentKiB();
    std::printf("\"Auxiliares\" type \"2\": %zu movement rows, %zu balance rows in %.2f s\n",
                state.QMCH.records(), state.QSAC.records(), seconds);
    std::printf("  peak resident memory %.1f MiB (%.1f MiB at the start; target at most 1024)\n",
                peak / 1024.0, startKiB / 1024.0);
  }

  std::printf("\n%-22s %9s %16s %16s %14s\n", "", "", "build s", "floor s", "ratio");
  std::printf("%-22s %9s %8s %7s %8s %7s %7s %6s  (target at most 1.5)\n", "report", "rows", "wall",
              "cpu", "wall", "cpu", "wall", "cpu");
  for (const Case& c : kCases) {
    if (!only.empty() && only != c.report) continue;
    LibraryState state;
    HeadlessUi ui;
    bench::Recording recorder(*db);
    timeBuild(state, *db, ui, c, &recorder);  // also warms the file's pages
    Times build, floor;
    long rows = 0;
    for (int round = 0; round < 3; ++round) {
      LibraryState fresh;
      HeadlessUi freshUi;
      build.keepBest(timeBuild(fresh, *db, freshUi, c));
      floor.keepBest(timeFloor(*db, recorder.statements, rows));
    }
    std::printf("%-22s %9ld %8.2f %7.2f %8.2f %7.2f %7.2f %6.2f\n",
                (std::string(c.report) + " " + c.type).c_str(), rows, build.wall, build.cpu,
                floor.wall, floor.cpu, build.wall / floor.wall, build.cpu / floor.cpu);
    std::fflush(stdout);
  }
  return 0;
}
