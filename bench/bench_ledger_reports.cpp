// The ledger reports of 2025 on the demo company of a million movement lines, end to end through
// the report frame to the text file of the "Archivo" destination, each beside the floor of what
// it reads, measured in the same run:
//
//   - on SQLite, the SQLite shell (`sqlite3`) running the statements the report's build sends,
//     its output to /dev/null;
//   - on PostgreSQL (with --pg), `psql` copying the rows of the same statements out
//     (`COPY (...) TO STDOUT`), to /dev/null;
//   - where they are installed, the peer tools `ledger` and `hledger` on a journal written from
//     the same postings (the lines of company "01" in 2025): `bal` beside "Balance de Prueba",
//     `reg` beside "Mov. Contable".
//
// Every time is the best of three runs, each run a process of its own so that its peak memory is
// its own. "Mov. Contable" also goes to PDF once. With --memory, "Mov. Contable" and the detailed
// "Auxiliares" run once more on each further company file, for their peak memory beside the
// movement lines they read.
//
//   bench_ledger_reports [--pg URI] [--memory FILE]... [--no-pdf] [DEMO_FILE]
//
// DEMO_FILE defaults to the cache file under the build folder, generated once; the PostgreSQL
// database must hold the same demo company (`brnx6 gen --db URI --lines 1000000`).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/dispatcher.h"
#include "peak_memory.h"
#include "report_session.h"
#include "reports/balance/RptAux.h"
#include "reports/balance/RptSACp.h"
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

struct Case {
  const char* report;
  const char* type;
  void (*procedure)(LibraryState&, FrameServices&, ReportRun*);
  const char* peerCommand;  // of `ledger` and `hledger`, or null
};

const Case kMovementListing{"Mov. Contable", "2", &RptMCH, "reg"};
const Case kLedger{"Auxiliares", "2", &RptAux, nullptr};
const Case kPartyBalances{"Saldos por Tercero", "2", &RptSacPRO, nullptr};
const Case kTrialBalance{"Balance de Prueba", "2", &RptSACp, "bal"};

// What one run measured.
struct Figures {
  double seconds = 0;
  int pages = 0;
  double peakMiB = 0;
  double fileMiB = 0;
  bool written = false;
};

// One report to the text file ("Archivo") or to PDF, in this process.
void runReport(const std::string& uri, const Case& c, bool pdf, const fs::path& out, Figures& f) {
  const auto db = openDatabase(uri);
  bench::ReportSession session(*db, c.report, c.type, out);
  DestinationSettings settings;
  settings.destination = pdf ? "Pantalla" : "Archivo";
  settings.file = (out / "informe").string();
  if (pdf) settings.pdf = (out / "informe.pdf").string();
  HeadlessDestinationChooser destination(settings);
  HeadlessFront front(session.ui);
  FrameServices services = session.services(destination, front);
  ReportRun run;
  const auto start = Clock::now();
  c.procedure(session.state, services, &run);
  const double seconds = bench::secondsSince(start);
  const std::string written = pdf ? run.outcome.pdf : run.outcome.textFile;
  std::error_code ec;
  f.seconds = seconds;
  f.pages = run.outcome.pages;
  f.peakMiB = bench::peakResidentKiB() / 1024.0;
  f.written = !written.empty() && session.ui.messages.empty();
  f.fileMiB = written.empty() ? 0 : static_cast<double>(fs::file_size(written, ec)) / 1048576;
}

// The statements the report's build sends, as it sends them.
std::vector<std::string> statementsOf(const std::string& uri, const Case& c) {
  const auto db = openDatabase(uri);
  HeadlessUi ui;
  LibraryState state;
  state.ui = &ui;
  bench::Recording recorder(*db);
  bench::prepare2025(state, *db, c.report, c.type);
  state.accounting = &recorder;
  CrearQSAC(state);
  return recorder.statements;
}

// The movement lines the statements read: the rows of those on MCH.
long movementLines(const std::string& uri, const std::vector<std::string>& statements) {
  const auto db = openDatabase(uri);
  long lines = 0;
  for (const std::string& s : statements) {
    if (s.find("FROM MCH") == std::string::npos) continue;
    const auto order = s.rfind(" ORDER BY ");
    db->execute("SELECT COUNT(*) FROM (" + s.substr(0, order) + ") AS LINEAS");
    if (db->next()) lines += static_cast<long>(db->number(1));
  }
  return lines;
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

// The best wall time of `rounds` runs of a shell command; a negative time when it failed.
double bestCommand(int rounds, const std::string& command) {
  double bestSeconds = 1e300;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    bestSeconds = std::min(bestSeconds, bench::secondsSince(start));
  }
  return bestSeconds;
}

bool installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The statements as a script of the SQLite shell or of psql (each copied out).
fs::path writeScript(const fs::path& out, const std::string& name,
                     const std::vector<std::string>& statements, bool copyOut) {
  const fs::path script = out / name;
  std::ofstream f(script);
  for (const std::string& s : statements) {
    if (copyOut) {
      f << "COPY (" << s << ") TO STDOUT;\n";
    } else {
      f << s << ";\n";
    }
  }
  return script;
}

// The account of the chart as a path of its levels (codes of 1, 2, 4, 6 and 8 characters), so
// that the peers' balance shows the same levels as the trial balance.
std::string accountPath(std::string_view code) {
  std::string path;
  for (const std::size_t n : {1u, 2u, 4u, 6u, 8u}) {
    if (code.size() < n) break;
    if (!path.empty()) path += ':';
    path += code.substr(0, n);
  }
  return path;
}

// The postings of company "01" in 2025 as a journal, one transaction a voucher; their count.
long writeJournal(const std::string& uri, const fs::path& journal) {
  const auto db = openDatabase(uri);
  db->execute(
      "SELECT MCPCNS, FECHACTABLE, COMPROBANTE, DOCUMENTO, CUENTA, VALOR, TIPO FROM MCH "
      "WHERE COMPANIA = '01' AND ANO = '2025' ORDER BY FECHACTABLE, MCPCNS, NROASIENTO");
  std::ofstream f(journal);
  std::string voucher;
  long postings = 0;
  char amount[64];
  while (db->next()) {
    if (db->column(1) != voucher) {
      voucher = db->column(1);
      const std::string_view date = db->column(2);
      f << '\n'
        << date.substr(0, 4) << '-' << date.substr(4, 2) << '-' << date.substr(6, 2) << ' '
        << db->column(3) << ' ' << db->column(4) << '\n';
    }
    const double value = db->number(6) * (rtrim(db->column(7)) == "DB" ? 1 : -1);
    std::snprintf(amount, sizeof amount, "%.2f", value);
    f << "    " << accountPath(rtrim(db->column(5))) << "  " << amount << '\n';
    ++postings;
  }
  return postings;
}

void printReport(const char* engine, const Case& c, const char* form, const Figures& f) {
  std::printf("%-10s %-18s %-5s %8.2f s %7d pages %7.1f MiB peak %7.1f MiB file%s\n", engine,
              c.report, form, f.seconds, f.pages, f.peakMiB, f.fileMiB,
              f.written ? "" : "  (nothing written, or a message)");
}

void printRatio(const char* engine, const Case& c, const char* floor, double floorSeconds,
                double reportSeconds, const char* goal) {
  if (floorSeconds < 0) {
    std::printf("%-10s %-18s %-32s failed\n", engine, c.report, floor);
    return;
  }
  std::printf("%-10s %-18s %-32s %8.2f s   report %.2f x%s\n", engine, c.report, floor,
              floorSeconds, reportSeconds / floorSeconds, goal);
}

// Peak memory beside the goal: 350 bytes a movement line of the report and 50 MiB.
void printMemory(const char* engine, const Case& c, long lines, double peakMiB) {
  const double goalMiB = (350.0 * static_cast<double>(lines)) / 1048576 + 50;
  std::printf(
      "%-10s %-18s %9ld movement lines  %7.1f MiB peak  %5.0f bytes a line over 50 MiB"
      "  (goal at most %.1f MiB%s)\n",
      engine, c.report, lines, peakMiB,
      lines > 0 ? std::max(0.0, peakMiB - 50) * 1048576 / static_cast<double>(lines) : 0, goalMiB,
      peakMiB <= goalMiB ? ", met" : ", not met");
}

struct Options {
  std::string file;
  std::string pg;
  std::vector<std::string> memoryFiles;
  bool pdf = true;
};

void measureEngine(const char* engine, const std::string& uri, const Options& o,
                   const fs::path& out) {
  const bool sqlite = uri.rfind("sqlite:", 0) == 0;
  for (const Case* c : {&kMovementListing, &kLedger, &kPartyBalances}) {
    const std::vector<std::string> statements = statementsOf(uri, *c);
    const long lines = movementLines(uri, statements);
    double floor;
    if (sqlite) {
      const fs::path script = writeScript(out, "statements.sql", statements, false);
      floor = bestCommand(kRounds, "sqlite3 -readonly " + bench::shellQuoted(o.file) + " < " +
                                       bench::shellQuoted(script.string()) + " > /dev/null");
    } else {
      const fs::path script = writeScript(out, "copy.sql", statements, true);
      floor =
          bestCommand(kRounds, "psql -X -q -v ON_ERROR_STOP=1 -d " + bench::shellQuoted(uri) +
                                   " -f " + bench::shellQuoted(script.string()) + " > /dev/null");
    }
    const Figures text = best(kRounds, [&](Figures& f) {
      ensureGuiApplication();
      runReport(uri, *c, false, out, f);
    });
    printReport(engine, *c, "text", text);
    printRatio(engine, *c, sqlite ? "sqlite3 shell, same statements" : "psql COPY, same statements",
               floor, text.seconds, " (goal at most 1.2)");
    printMemory(engine, *c, lines, text.peakMiB);
    if (sqlite && o.pdf && c == &kMovementListing) {
      const Figures pdf = best(1, [&](Figures& f) {
        ensureGuiApplication();
        runReport(uri, *c, true, out, f);
      });
      printReport(engine, *c, "PDF", pdf);
      std::printf("%-10s %-18s %-5s %8.0f pages a second\n", engine, c->report, "PDF",
                  pdf.pages / pdf.seconds);
    }
  }
}

void measurePeers(const std::string& uri, const fs::path& out) {
  std::vector<std::string> peers;
  for (const char* p : {"ledger", "hledger"})
    if (installed(p)) peers.emplace_back(p);
  if (peers.empty()) {
    std::printf("peers: neither ledger nor hledger is installed\n");
    return;
  }
  const fs::path journal = out / "demo-01-2025.journal";
  const long postings = writeJournal(uri, journal);
  std::printf("peers: journal of %ld postings of company \"01\" in 2025\n", postings);
  for (const Case* c : {&kTrialBalance, &kMovementListing}) {
    const Figures text = best(kRounds, [&](Figures& f) {
      ensureGuiApplication();
      runReport(uri, *c, false, out, f);
    });
    printReport("SQLite", *c, "text", text);
    for (const std::string& peer : peers) {
      const double seconds =
          bestCommand(kRounds, peer + " -f " + bench::shellQuoted(journal.string()) + " " +
                                   c->peerCommand + " > /dev/null");
      printRatio("SQLite", *c, (peer + " " + c->peerCommand).c_str(), seconds, text.seconds, "");
    }
  }
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--pg" && i + 1 < argc) {
      o.pg = argv[++i];
    } else if (a == "--memory" && i + 1 < argc) {
      o.memoryFiles.emplace_back(argv[++i]);
    } else if (a == "--no-pdf") {
      o.pdf = false;
    } else if (!a.empty() && a[0] != '-' && o.file.empty()) {
      o.file = a;
    } else {
      throw std::invalid_argument("unknown option " + a +
                                  "; usage: bench_ledger_reports [--pg URI] [--memory FILE]... "
                                  "[--no-pdf] [DEMO_FILE]");
    }
  }
  bench::defaultDemoSources(o.file, o.pg);
  return o;
}

}  // namespace
}  // namespace brnx6

int main(int argc, char** argv) {
  using namespace brnx6;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Options o;
  try {
    o = parse(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  fs::path out;
  if (!bench::prepareRun(o.file, "brnx6-bench-ledger", out)) return 1;
  // Qt wants a private runtime folder; the output folder is one.
  fs::permissions(out, fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", out.c_str(), 0);
  std::printf("demo company %s, company \"01\", period 202501 to 202512; best of %d%s\n",
              o.file.c_str(), kRounds, o.pdf ? ", PDF once" : "");
  std::printf("load average at the start: %s\n", bench::loadAverage().c_str());
  try {
    const std::string sqliteUri = "sqlite:" + o.file;
    if (installed("sqlite3")) {
      measureEngine("SQLite", sqliteUri, o, out);
    } else {
      std::printf("SQLite: the sqlite3 shell is not installed; no floor to measure against\n");
    }
    if (!o.pg.empty()) {
      if (installed("psql")) {
        measureEngine("PostgreSQL", o.pg, o, out);
      } else {
        std::printf("PostgreSQL: psql is not installed; no floor to measure against\n");
      }
    } else {
      std::printf("PostgreSQL: not measured (give --pg URI or BRNX6_BENCH_PG)\n");
    }
    measurePeers(sqliteUri, out);
    for (const std::string& file : o.memoryFiles) {
      const std::string uri = "sqlite:" + file;
      std::printf("memory on %s\n", file.c_str());
      for (const Case* c : {&kMovementListing, &kLedger}) {
        const long lines = movementLines(uri, statementsOf(uri, *c));
        const Figures text = best(1, [&](Figures& f) {
          ensureGuiApplication();
          runReport(uri, *c, false, out, f);
        });
        printReport("SQLite", *c, "text", text);
        printMemory("SQLite", *c, lines, text.peakMiB);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    fs::remove_all(out);
    return 1;
  }
  std::printf("load average at the end: %s\n", bench::loadAverage().c_str());
  fs::remove_all(out);
  return 0;
}
