// "Balance de Prueba" of the demo company of a million movement lines (SQLite), end to end as the
// command line runs it (criteria, the window's checks, the build, the walk, the pages): to its
// text file, and to its text file and a PDF copy; each beside one aggregate trial-balance query
// (opening, debits and credits of SAC summed by account for the same period) run through the same
// SQL layer in the same run. Prints the times, their ratio to the query, the peak memory of each
// run, how much of the report's time its build (CrearQSAC) takes, and the time of only running
// the build's own statements and fetching their rows.
//
//   bench_trial_balance [DEMO_FILE]   (default: the cache file under the build folder, generated
//                                     once)
//
// The criteria are those of the demo: company "01", "Periodo" 202501 to 202512.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bench_support.h"
#include "engine/library_state.h"
#include "peak_memory.h"
#include "reports/balance/RptSACp.h"
#include "reports/balance/trial_balance_set.h"
#include "reports/frame/frame.h"
#include "runtime/export_chooser.h"
#include "runtime/report/fonts.h"
#include "runtime/sql/connection.h"
#include "runtime/ui.h"
#include "shell/export.h"
#include "shell/library.h"
#include "shell/mail.h"
#include "shell/utility.h"
#include "trial_balance_run.h"
#include "windows/dispatch.h"
#include "windows/parameter_window.h"

namespace brnx6 {
namespace {

using Clock = bench::Clock;
using bench::Instance;
using bench::kRounds;
using bench::measure;
using bench::Timing;

// The aggregate trial balance in one statement, every row fetched; the accounts it gives.
long aggregateQuery(SqlConnection& db) {
  ResultBuffer w;
  long rows = 0;
  db.execute(
      "SELECT SAC.CUENTA, SUM(SAC.SALDOINICIAL), SUM(SAC.DEBITOS), SUM(SAC.CREDITOS) FROM SAC "
      "WHERE SAC.COMPANIA = '01' AND SAC.ANO || SAC.MES >= '202501' AND SAC.ANO || SAC.MES <= "
      "'202512' GROUP BY SAC.CUENTA");
  while (w.fetch(db)) ++rows;
  return rows;
}

}  // namespace
}  // namespace brnx6

int main(int argc, char** argv) {
  using namespace brnx6;
  std::string file;
  const auto db = bench::openDemo(argc, argv, file);
  if (db == nullptr) return 1;
  ensureGuiApplication();

  long accounts = 0;
  const Timing query = measure([&] { accounts = aggregateQuery(*db); });

  Instance rpt(*db);
  ReportRun last;
  const Timing text = measure([&] { last = rpt.run("tb", ""); });
  const long textLines = [] {
    std::ifstream in("tb.syt");
    long n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }();
  const int pages = last.outcome.pages;
  const Timing pdf = measure([&] { last = rpt.run("tb-pdf", "tb.pdf"); });
  for (int i = 0; i < kRounds; ++i) rpt.buildOnly();
  // The build's own statements, run again alone and every row fetched: what the build cannot go
  // below through this SQL layer.
  bench::Recording recorder(*db);
  rpt.state.accounting = &recorder;
  rpt.buildOnly();
  rpt.state.accounting = db.get();
  long floorRows = 0;
  const Timing floor = measure([&] { floorRows = bench::fetchAll(*db, recorder.statements); });
  if (last.outcome.pdf.empty() || last.outcome.textFile.empty() || textLines < 2) {
    std::fprintf(stderr, "the report did not write its files\n");
    return 1;
  }

  std::printf("\"Balance de Prueba\", company 01, 2025, on %s (best of %d)\n", file.c_str(),
              kRounds);
  std::printf("  %-40s %8.3f s  peak %8.1f MiB  (%ld accounts)\n",
              "aggregate query (SUM by account)", query.best, query.peakKiB / 1024.0, accounts);
  std::printf("  %-40s %8.3f s  peak %8.1f MiB  %5.2f x the query  (%ld lines, %d pages)\n",
              "report to its text file", text.best, text.peakKiB / 1024.0, text.best / query.best,
              textLines, pages);
  std::printf("  %-40s %8.3f s  peak %8.1f MiB  %5.2f x the query\n", "report to text file and PDF",
              pdf.best, pdf.peakKiB / 1024.0, pdf.best / query.best);
  std::printf("  %-40s %8.3f s  (%.0f %% of the text file's run)\n",
              "of which the build (CrearQSAC)", rpt.buildSeconds,
              100 * rpt.buildSeconds / text.best);
  std::printf("  %-40s %8.3f s  (%ld rows, %.2f x the query)\n",
              "of which its statements, fetched alone", floor.best, floorRows,
              floor.best / query.best);
  std::printf("  goal: the text file in at most 2 x the query: %s\n",
              text.best <= 2 * query.best ? "met" : "not met");
  return 0;
}
