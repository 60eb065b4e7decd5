// "Cuadre" (brnx6 check) on the demo company of a million movement lines (SQLite), beside what it
// is held to: three times "Balance de Prueba" to its text file, plus one pass of the SQLite shell
// over the movement lines of the same period. All in the same run, on the same file; prints the
// times, the goal and whether it is met with each of two passes of the shell (the lines summed,
// and the lines read), and the peak memory of each.
//
//   bench_check [DEMO_FILE]   (default: the cache file under the build folder, generated once)
//
// Company "01", the year 2025 with its closing month 13 for the check; every period as well.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "engine/cuadre.h"
#include "peak_memory.h"
#include "runtime/report/fonts.h"
#include "runtime/sql/connection.h"
#include "trial_balance_run.h"

int main(int argc, char** argv) {
  using namespace brnx6;
  std::string file;
  const auto db = bench::openDemo(argc, argv, file);
  if (db == nullptr) return 1;
  ensureGuiApplication();

  // The shell's passes over the lines of the period (company 01, 2025 with its closing): one that
  // sums them, and one that reads the columns the check reads of every line.
  const std::string where =
      " FROM MCH WHERE COMPANIA = '01' AND ANO = '2025' AND MES >= '01' AND MES <= '13'";
  const auto shell = [&](const std::string& select) {
    const std::string command = "sqlite3 '" + file + "' \"" + select + where + "\" >/dev/null";
    bool ran = true;
    const bench::Timing t = bench::measure([&] { ran &= std::system(command.c_str()) == 0; });
    if (!ran) std::fprintf(stderr, "the SQLite shell (sqlite3) did not run: %s\n", command.c_str());
    return ran ? t.best : -1.0;
  };
  const double sumPass = shell("SELECT COUNT(*), SUM(VALOR)");
  const double readPass = shell(
      "SELECT MCPCNS, NROASIENTO, COMPROBANTE, CUENTA, ANO, MES, TIPO, VALOR, "
      "CPTORETEN, UBICACION, CCOSTO, IDTERCERO, AREA, DPTO, GRUPO, SUBGRUPO, PRODUCTO, SECCION, "
      "SUCURSAL, PROYECTO");
  if (sumPass < 0 || readPass < 0) return 1;

  bench::Instance rpt(*db);
  ReportRun last;
  const bench::Timing trial = bench::measure([&] { last = rpt.run("tb", ""); });
  if (last.outcome.textFile.empty()) {
    std::fprintf(stderr, "the trial balance did not write its text file\n");
    return 1;
  }

  CuadreOptions year;
  year.company = "01";
  year.desde = "202501";
  year.hasta = "202513";
  CuadreResult result;
  const bench::Timing check = bench::measure([&] { result = runCuadre(*db, year); });
  if (result.readFailed || !result.passed()) {
    std::fprintf(stderr, "the check of the clean demo company did not pass: %s\n",
                 result.error.c_str());
    return 1;
  }
  CuadreOptions all;
  all.company = "01";
  CuadreResult everything;
  const bench::Timing whole = bench::measure([&] { everything = runCuadre(*db, all); });

  std::printf("\"Cuadre\" of company 01 on %s (best of %d; load %s)\n", file.c_str(),
              bench::kRounds, bench::loadAverage().c_str());
  std::printf("  %-54s %8.3f s\n", "SQLite shell, 2025's lines summed (COUNT, SUM)", sumPass);
  std::printf("  %-54s %8.3f s\n", "SQLite shell, 2025's lines read (the check's columns)",
              readPass);
  std::printf("  %-54s %8.3f s  peak %8.1f MiB\n", "\"Balance de Prueba\" 2025 to its text file",
              trial.best, trial.peakKiB / 1024.0);
  std::printf("  %-54s %8.3f s  peak %8.1f MiB  (%ld lines, %ld balances)\n",
              "check of 2025 with its closing", check.best, check.peakKiB / 1024.0, result.lines,
              result.balances);
  std::printf("  %-54s %8.3f s  peak %8.1f MiB  (%ld lines, %ld balances)\n",
              "check of every period", whole.best, whole.peakKiB / 1024.0, everything.lines,
              everything.balances);
  for (const auto& [what, pass] : {std::pair{"summed", sumPass}, std::pair{"read", readPass}}) {
    const double goal = 3 * trial.best + pass;
    std::printf(
        "  goal: the check of 2025 in at most 3 x the trial balance + the shell's pass "
        "with the lines %s = %.3f s: %s (%.2f of it)\n",
        what, goal, check.best <= goal ? "met" : "not met", check.best / goal);
  }
  return 0;
}
