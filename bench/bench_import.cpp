// "brnx6 import" of a journal of 100,000 transactions (written here, the same on every run:
// sales, purchases, payments and payroll over two years, a few hundred accounts, payees and cost
// centres), into a new SQLite file, beside `hledger print` reading the same file where hledger is
// installed. Prints both times and the peak memory of the import.
//
//   bench_import [TRANSACTIONS]   (default 100000)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "host/journal/importer.h"
#include "peak_memory.h"

// Writes a synthetic journal into a temporary folder named after the process id, imports it into a
// SQLite file in the same folder, then has `hledger` print the same journal through the shell.
// Only the import call and the `hledger print` command are timed; writing the journal falls
// outside both clocks. The peak is reset just before the import and read right after it, ahead of
// the hledger runs. The folder, with journal and database, is deleted at the end.
int main(int argc, char** argv) {
  using namespace brnx6;
  namespace fs = std::filesystem;
  // An argument that is not a number gives 0: the loop then writes nothing, and the division by
  // `count` is not reached.
  const long count = argc > 1 ? std::atol(argv[1]) : 100000;
  const fs::path folder =
      fs::temp_directory_path() / ("brnx6-bench-import-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path journalFile = folder / "books.journal";
  {
    // The enclosing block destroys the stream, which flushes and closes the journal before
    // anything reads it.
    std::ofstream out(journalFile);
    unsigned long long state = 7;
    const auto next = [&](unsigned long long bound) {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      // The low bits of a generator modulo 2^64 repeat after short cycles, so only the top 31 bits
      // are used.
      return (state >> 33) % bound;
    };
    for (long t = 0; t < count; ++t) {
      // Spreads the transactions evenly over days 0 to 729: of 100000, number 50000 falls on day
      // 365, written as 2026-01-01.
      const int day = static_cast<int>(t * 730 / count);
      const int year = 2025 + day / 365, inYear = day % 365;
      const int month = inYear / 31 + 1 > 12 ? 12 : inYear / 31 + 1;
      // Staying within 1 to 28 keeps the date valid in February too. Dates can step back within a
      // month: day 27 gives 01-28, day 28 gives 01-01.
      const int dom = inYear % 28 + 1;
      char date[24];
      std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, dom);
      const unsigned long long kind = next(4), party = next(300), centre = next(12);
      const long cents = static_cast<long>(next(5'000'000)) + 100;
      // Whole cents avoid rounding, and the padding keeps two decimals: 1205 becomes $12.05.
      const std::string amount = "$" + std::to_string(cents / 100) + "." +
                                 (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
      out << date << " Tercero " << party << "  ; ccosto:C" << centre << "\n";
      switch (kind) {
        case 0:
          // The second posting carries no amount, so the journal format infers the one that
          // balances the transaction.
          out << "    activo:clientes:c" << party % 40 << "  " << amount << "\n"
              << "    ingresos:ventas:linea" << next(8) << "\n\n";
          break;
        case 1:
          out << "    gastos:compras:rubro" << next(30) << "  " << amount << "\n"
              << "    pasivo:proveedores:p" << party % 50 << "\n\n";
          break;
        case 2:
          out << "    pasivo:proveedores:p" << party % 50 << "  " << amount << "\n"
              << "    activo:bancos:banco" << next(4) << "\n\n";
          break;
        default:
          out << "    gastos:nomina:concepto" << next(10) << "  " << amount << "\n"
              << "    activo:bancos:banco" << next(4) << "\n\n";
          break;
      }
    }
  }
  journal::ImportOptions options;
  options.journal = journalFile.string();
  options.uri = "sqlite:" + (folder / "books.db").string();
  options.close = true;
  journal::ImportSummary summary;
  bench::resetPeak();
  const auto start = bench::Clock::now();
  summary = journal::importJournal(options);
  const double seconds = bench::secondsSince(start);
  const long peak = bench::peakResidentKiB();

  // Stays negative unless both hledger commands exit with 0.
  double hledgerSeconds = -1;
  if (std::system("hledger --version >/dev/null 2>&1") == 0) {
    const auto h = bench::Clock::now();
    const std::string command = "hledger print -f '" + journalFile.string() + "' >/dev/null";
    if (std::system(command.c_str()) == 0) hledgerSeconds = bench::secondsSince(h);
  }
  std::printf(
      "brnx6 import of %ld transactions (%ld movement lines with the closings, %ld "
      "accounts, %ld monthly balances; load %s)\n",
      summary.transactions, summary.lines, summary.accounts, summary.balances,
      bench::loadAverage().c_str());
  std::printf("  %-40s %8.3f s  peak %8.1f MiB\n", "brnx6 import into SQLite, --close", seconds,
              peak / 1024.0);
  if (hledgerSeconds >= 0) {
    std::printf("  %-40s %8.3f s  (%.2f x brnx6 import)\n", "hledger print of the same journal",
                hledgerSeconds, hledgerSeconds / seconds);
  } else {
    std::printf("  hledger is not installed: no figure beside it\n");
  }
  fs::remove_all(folder);
  return 0;
}
