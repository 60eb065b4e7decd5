// The ledger reports of company "01" for 2026 on the demo company of a million movement lines, run
// as a user runs them (the brnx6 program), each beside its floor: the fastest statements that
// return what the report needs, run by the SQLite shell and by psql (copied out), to /dev/null.
// The floors' statements are the .sql files of bench/floor, one per report, so that anyone can
// run them by hand:
//
//   sqlite3 -readonly demo-1m.db < bench/floor/mov_contable.sql > /dev/null
//
// Every figure is the median of the rounds, the report and its floor run one after the other in
// each round, so that the load of a shared machine weighs on both alike. Besides the text file:
// the same report as text on standard output, to PDF (pages a second), its peak memory beside the
// movement lines it reads, and on PostgreSQL eight reports at once beside one alone.
//
// Each output is checked against the files the reports wrote before (bench/floor/expected-1m.txt,
// a checksum per report and form, the date and time of printing left out): a faster report that
// prints something else is a failure, not a result. --record writes that file instead.
//
//   bench_floor [--pg URI [--pg-only] [--at-once N]] [--rounds N] [--no-pdf] [--record] [--expected
//   FILE] [DEMO_FILE]
//
// DEMO_FILE defaults to the cache file under the build folder, generated once; the PostgreSQL
// database must hold the same company (`brnx6 gen --db URI --lines 1000000`).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"

namespace brnx6 {
namespace {

namespace fs = std::filesystem;
using Clock = bench::Clock;

const std::string kPeriod = "Periodo=202601..202612";

struct Case {
  const char* report;
  std::vector<std::string> options;  // besides the period
  const char* floor;                 // the file of bench/floor
  bool main;                         // also to standard output, PDF and at once on PostgreSQL
};

const std::vector<Case> kCases = {
    {"Mov. Contable", {"--tipo", "2"}, "mov_contable.sql", true},
    {"Auxiliares", {"--tipo", "2"}, "auxiliares.sql", false},
    {"Saldos por Tercero", {"--tipo", "2"}, "saldos_tercero.sql", false},
    {"Balance de Prueba", {"--tipo", "1"}, "balance.sql", false},
    {"Balance General", {"--tipo", "1"}, "balance.sql", false},
    {"Mov. por Comprobante", {"--tipo", "1"}, "mov_comprobante.sql", false},
    {"Presupuesto Mensual", {"--crit", "Presupuesto=PPTO"}, "presupuesto.sql", false},
};

// One run of a shell command: its wall time, the peak memory of the program it runs and the
// processor time of everything it ran (on this machine; a database server's own is not in it).
struct Run {
  double seconds = -1;  // negative when the command failed
  double peakMiB = 0;
  double cpuSeconds = 0;
};

Run runCommand(const std::string& command) {
  std::fflush(stdout);
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Run r;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) r.seconds = bench::secondsSince(start);
  r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024;
  r.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return r;
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// A checksum of an output without the date and time of printing in the page headers.
std::string checksum(const std::string& bytes) {
  static const std::regex clock(
      "(Fecha : [0-9]{2}\\.[0-9]{2}\\.[0-9]{4})|(Hora : [0-9]{2}\\.[0-9]{2}\\.[0-9]{2})");
  const std::string text = std::regex_replace(bytes, clock, "");
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  char out[40];
  std::snprintf(out, sizeof out, "%016llx %zu", static_cast<unsigned long long>(h), text.size());
  return out;
}

struct Options {
  std::string file;
  std::string pg;
  std::string expected = BRNX6_SOURCE_DIR "/bench/floor/expected-1m.txt";
  int rounds = 5;
  bool pdf = true;
  bool record = false;
  bool sqlite = true;  // false: PostgreSQL alone
  int atOnce = 8;      // reports run at once on PostgreSQL; 0 for none
};

class Bench {
 public:
  Bench(Options o, fs::path out) : o_(std::move(o)), out_(std::move(out)) {
    std::ifstream in(o_.expected);
    for (std::string line; std::getline(in, line);) {
      const auto tab = line.rfind('\t');
      if (tab != std::string::npos) expected_[line.substr(0, tab)] = line.substr(tab + 1);
    }
  }

  // The report's command line, its output going to `form`: "text" (the text file of the
  // "Archivo" destination), "stdout" (the pages as text on standard output) or "pdf".
  std::string command(const std::string& uri, const Case& c, const std::string& form,
                      const std::string& base) const {
    std::string s = "exec " + bench::shellQuoted(BRNX6_CLI) + " report " +
                    bench::shellQuoted(c.report) + " --db " + bench::shellQuoted(uri) +
                    " --user ADMIN --quiet --crit " + bench::shellQuoted(kPeriod);
    for (const std::string& a : c.options) s += " " + bench::shellQuoted(a);
    const std::string path = (out_ / base).string();
    if (form == "text")
      return s + " --dest archivo --tmpfile " + bench::shellQuoted(path) + " >/dev/null";
    if (form == "stdout") return s + " > " + bench::shellQuoted(path + ".txt");
    return s + " --dest disco --tmpfile " + bench::shellQuoted(path + ".pdf") + " >/dev/null";
  }

  // What a form wrote, for the check.
  std::string written(const std::string& form, const std::string& base) const {
    const fs::path path = out_ / base;
    if (form == "text") return slurp(path.string() + ".syt");
    if (form == "stdout") return slurp(path.string() + ".txt");
    return {};
  }

  // The floor as a command of the SQLite shell or of psql.
  std::string floorCommand(bool sqlite, const std::string& uri, const Case& c) const {
    const std::string file = std::string(BRNX6_SOURCE_DIR) + "/bench/floor/" + c.floor;
    if (sqlite) {
      return "sqlite3 -readonly " + bench::shellQuoted(uri.substr(7)) + " < " +
             bench::shellQuoted(file) + " > /dev/null";
    }
    return "psql -X -q -v ON_ERROR_STOP=1 -d " + bench::shellQuoted(uri) + " -f " +
           bench::shellQuoted(copyScript(c).string()) + " > /dev/null";
  }

  // The statements of a floor file each copied out (COPY (...) TO STDOUT), for psql.
  fs::path copyScript(const Case& c) const {
    const std::string text = slurp(std::string(BRNX6_SOURCE_DIR) + "/bench/floor/" + c.floor);
    std::string sql;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("--", 0) != 0) sql += line + "\n";
    const fs::path script = out_ / (std::string(c.floor) + ".copy.sql");
    std::ofstream f(script);
    std::size_t start = 0;
    for (std::size_t end; (end = sql.find(';', start)) != std::string::npos; start = end + 1) {
      const std::string statement = sql.substr(start, end - start);
      if (statement.find_first_not_of(" \n") == std::string::npos) continue;
      f << "COPY (" << statement << ") TO STDOUT;\n";
    }
    return script;
  }

  // Checks (or records) the checksum of what a report wrote; false when it differs.
  bool check(const std::string& key, const std::string& bytes) {
    const std::string sum = checksum(bytes);
    if (o_.record) {
      if (recorded_.count(key) == 0) recorded_[key] = sum;
      return recorded_[key] == sum;
    }
    const auto e = expected_.find(key);
    if (e == expected_.end()) {
      std::printf("    (no expected output for %s)\n", key.c_str());
      return true;
    }
    if (e->second == sum) return true;
    std::printf("    OUTPUT DIFFERS for %s: %s, expected %s\n", key.c_str(), sum.c_str(),
                e->second.c_str());
    ++differences_;
    return false;
  }

  void writeRecord() const {
    std::ofstream f(o_.expected);
    for (const auto& [key, sum] : recorded_) f << key << '\t' << sum << '\n';
    std::printf("recorded %zu checksums into %s\n", recorded_.size(), o_.expected.c_str());
  }

  int differences() const { return differences_; }
  int failures() const { return failures_; }

  void engine(const char* name, const std::string& uri, long lines) {
    const bool sqlite = uri.rfind("sqlite:", 0) == 0;
    std::printf("\n%s (%ld movement lines read by the detailed ledgers)\n", name, lines);
    std::printf("%-22s %9s %9s %7s %9s %8s\n", "report", "report s", "floor s", "ratio", "peak MiB",
                "B/line");
    for (const Case& c : kCases) {
      std::vector<double> report, floor, peak;
      bool same = true;
      for (int i = 0; i < o_.rounds; ++i) {
        const Run r = runCommand(command(uri, c, "text", "r"));
        const Run f = runCommand(floorCommand(sqlite, uri, c));
        if (r.seconds < 0 || f.seconds < 0) {
          std::printf("%-22s failed (%s)\n", c.report, r.seconds < 0 ? "report" : "floor");
          ++failures_;
          break;
        }
        report.push_back(r.seconds);
        floor.push_back(f.seconds);
        peak.push_back(r.peakMiB);
        same = check(std::string(c.report) + "\ttext", written("text", "r")) && same;
      }
      if (report.empty()) continue;
      const double rs = median(report), fs = median(floor),
                   pk = *std::max_element(peak.begin(), peak.end());
      const double perLine =
          pk > 50 && lines > 0 ? (pk - 50) * 1048576 / static_cast<double>(lines) : 0;
      std::printf("%-22s %9.3f %9.3f %7.2f %9.1f %8.0f%s%s\n", c.report, rs, fs, rs / fs, pk,
                  c.options.size() == 2 && c.options[1] == "2" ? perLine : 0,
                  rs / fs <= 1.5 ? "" : "  (goal 1.5 not met)", same ? "" : "  OUTPUT DIFFERS");
      if (c.main) {
        mainReport(sqlite, uri, c, rs);
      } else if (runCommand(command(uri, c, "stdout", "s")).seconds < 0) {
        std::printf("  %-20s failed on standard output\n", c.report);
        ++failures_;
      } else if (!check(std::string(c.report) + "\tstdout", written("stdout", "s"))) {
        std::printf("  %-20s its pages on standard output differ\n", c.report);
      }
    }
  }

  // The main report as text on standard output and to PDF, and on PostgreSQL eight at once.
  void mainReport(bool sqlite, const std::string& uri, const Case& c, double textSeconds) {
    std::vector<double> out;
    for (int i = 0; i < o_.rounds; ++i) {
      const Run r = runCommand(command(uri, c, "stdout", "s"));
      if (r.seconds < 0) {
        std::printf("  %-20s failed on standard output\n", c.report);
        ++failures_;
        break;
      }
      out.push_back(r.seconds);
      check(std::string(c.report) + "\tstdout", written("stdout", "s"));
    }
    const double so = median(out);
    std::printf("  %-20s %9.3f s on standard output, %.2f x the text file%s\n", c.report, so,
                so / textSeconds, so / textSeconds <= 1.3 ? "" : "  (goal 1.3 not met)");
    if (o_.pdf && sqlite) {
      const Run r = runCommand(command(uri, c, "pdf", "p"));
      if (r.seconds < 0) {
        std::printf("  %-20s failed to PDF\n", c.report);
        ++failures_;
        return;
      }
      const int pages = pdfPages((out_ / "p.pdf").string());
      std::printf("  %-20s %9.3f s to PDF, %d pages, %.0f pages a second%s\n", c.report, r.seconds,
                  pages, pages / r.seconds, pages / r.seconds >= 600 ? "" : "  (goal 600 not met)");
      check(std::string(c.report) + "\tpdf pages", std::to_string(pages));
    }
    if (!sqlite && o_.atOnce > 0) atOnce(uri, c);
  }

  // N copies of the report at once against one alone, alternating, each copy's text file checked
  // like any other: sessions that disturb one another must not pass as faster ones.
  void atOnce(const std::string& uri, const Case& c) {
    const int n = o_.atOnce;
    std::vector<double> ratios, alone, together, cpuAlone, cpuTogether;
    for (int i = 0; i < std::min(o_.rounds, 3); ++i) {
      const Run one = runCommand(command(uri, c, "text", "c0"));
      // The shell waits for each copy by its own process, so that any copy that fails fails the
      // whole (a bare "wait" succeeds whatever its children did).
      std::string all, pids;
      for (int k = 1; k <= n; ++k) {
        all += "(" + command(uri, c, "text", "c" + std::to_string(k)).substr(5) + ") & p" +
               std::to_string(k) + "=$!; ";
        pids += " $p" + std::to_string(k);
      }
      const Run many =
          runCommand(all + "s=0; for p in" + pids + "; do wait $p || s=1; done; exit $s");
      if (one.seconds < 0 || many.seconds < 0) {
        std::printf("  %-20s failed %s\n", c.report, one.seconds < 0 ? "alone" : "at once");
        ++failures_;
        return;
      }
      for (int k = 0; k <= n; ++k) {
        const std::string base = "c" + std::to_string(k);
        if (!check(std::string(c.report) + "\ttext", written("text", base)))
          std::printf("  %-20s copy %d of those at once printed something else\n", c.report, k);
      }
      alone.push_back(one.seconds);
      together.push_back(many.seconds);
      cpuAlone.push_back(one.cpuSeconds);
      cpuTogether.push_back(many.cpuSeconds);
      ratios.push_back(n * one.seconds / many.seconds);
    }
    const double ratio = median(ratios);
    std::printf(
        "  %-20s %d at once: %.1f x the throughput of one at a time (%.3f s alone, %.3f s "
        "for the %d; the program's processor time %.2f s alone, %.2f s for the %d; load %s)%s\n",
        c.report, n, ratio, median(alone), median(together), n, median(cpuAlone),
        median(cpuTogether), n, bench::loadAverage().c_str(),
        n == 8 && ratio < 5 ? "  (goal 5 not met)" : "");
  }

  static int pdfPages(const std::string& pdf) {
    const std::string command =
        "pdfinfo " + bench::shellQuoted(pdf) + " 2>/dev/null | sed -n 's/^Pages: *//p'";
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return 0;
    int pages = 0;
    if (std::fscanf(p, "%d", &pages) != 1) pages = 0;
    pclose(p);
    return pages;
  }

 private:
  Options o_;
  fs::path out_;
  std::map<std::string, std::string> expected_, recorded_;
  int differences_ = 0;
  int failures_ = 0;  // runs that failed, whose outputs are neither checked nor recorded
};

// The movement lines of company "01" in 2026, which the detailed ledgers read.
long movementLines(const std::string& uri) {
  const auto db = openDatabase(uri);
  db->execute("SELECT COUNT(*) FROM MCH WHERE COMPANIA = '01' AND ANO = '2026' AND MES < '13'");
  return db->next() ? static_cast<long>(db->number(1)) : 0;
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--pg" && i + 1 < argc) {
      o.pg = argv[++i];
    } else if (a == "--rounds" && i + 1 < argc) {
      o.rounds = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--expected" && i + 1 < argc) {
      o.expected = argv[++i];
    } else if (a == "--no-pdf") {
      o.pdf = false;
    } else if (a == "--at-once" && i + 1 < argc) {
      o.atOnce = std::max(0, std::atoi(argv[++i]));
    } else if (a == "--pg-only") {
      o.sqlite = false;
    } else if (a == "--record") {
      o.record = true;
    } else if (!a.empty() && a[0] != '-' && o.file.empty()) {
      o.file = a;
    } else {
      throw std::invalid_argument("unknown option " + a +
                                  "; usage: bench_floor [--pg URI [--pg-only] [--at-once N]] "
                                  "[--rounds N] [--no-pdf] [--record] "
                                  "[--expected FILE] [DEMO_FILE]");
    }
  }
  bench::defaultDemoSources(o.file, o.pg);
  return o;
}

}  // namespace
}  // namespace brnx6

int main(int argc, char** argv) {
  using namespace brnx6;
  Options o;
  try {
    o = parse(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  fs::path out;
  if (!bench::prepareRun(o.file, "brnx6-bench-floor", out)) return 1;
  std::printf("demo company %s, company \"01\", period 202601 to 202612; median of %d rounds\n",
              o.file.c_str(), o.rounds);
  std::printf("load average at the start: %s\n", bench::loadAverage().c_str());
  Bench bench(o, out);
  try {
    const std::string sqliteUri = "sqlite:" + o.file;
    if (o.sqlite) bench.engine("SQLite", sqliteUri, movementLines(sqliteUri));
    if (!o.pg.empty()) bench.engine("PostgreSQL", o.pg, movementLines(o.pg));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    fs::remove_all(out);
    return 1;
  }
  std::printf("\nload average at the end: %s\n", bench::loadAverage().c_str());
  // A run that failed leaves its outputs out of a record, which would then pass a report that
  // prints nothing.
  if (bench.failures() > 0) {
    std::printf("%d runs failed%s\n", bench.failures(), o.record ? "; nothing recorded" : "");
    fs::remove_all(out);
    return 1;
  }
  if (o.record) bench.writeRecord();
  fs::remove_all(out);
  if (bench.differences() > 0) {
    std::printf("%d outputs differ from those expected\n", bench.differences());
    return 1;
  }
  return 0;
}
