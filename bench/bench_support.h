// What the benchmarks on the demo company of a million movement lines share: the company's file,
// generated once; work run in a child process, so that its memory peak is its own; a connection
// that keeps the statements a build sends, to run them again alone; the clock; and the summary
// accounts the parameter window caches.
#pragma once

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/library_state.h"
#include "host/demo/generator.h"
#include "runtime/sql/connection.h"

namespace brnx6::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The machine's load average over 1, 5 and 15 minutes, for the figures beside it.
inline std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// The summary accounts of company "01" in QCUE, as the parameter window caches them for the
// names of the roll-up rows.
inline void loadSummaryAccounts(LibraryState& s, SqlConnection& db) {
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

// What the parameter window holds when the user starts the report: company "01", the year 2025
// and the summary accounts of the chart.
inline void prepare2025(LibraryState& s, SqlConnection& db, const char* report, const char* type) {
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
  loadSummaryAccounts(s, db);
}

// The demo company's file: the cache under the build folder, or one in the temporary folder.
inline std::string demoFile() {
#ifdef BRNX6_BENCH_CACHE
  return BRNX6_BENCH_CACHE;
#else
  return (std::filesystem::temp_directory_path() / "brnx6-bench-demo-1m.db").string();
#endif
}

// A text as one word of a /bin/sh command line, in single quotes.
inline std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  for (char ch : s) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return out + "'";
}

// The demo file and the PostgreSQL database a benchmark reads when its command line names
// neither: the cache file, and the URI of BRNX6_BENCH_PG when set.
inline void defaultDemoSources(std::string& file, std::string& pg) {
  if (file.empty()) file = demoFile();
  if (pg.empty())
    if (const char* env = std::getenv("BRNX6_BENCH_PG")) pg = env;
}

// Runs `work` in a child process and waits for it; false when it failed.
inline bool inChild(const std::function<void()>& work) {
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

// A value of trivially copyable type that a child process fills and its parent reads.
template <class T>
class FromChild {
 public:
  FromChild()
      : value_(static_cast<T*>(
            mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
    if (value_ == MAP_FAILED) throw std::runtime_error("no shared memory for a child's result");
    *value_ = T{};
  }
  ~FromChild() { munmap(value_, sizeof(T)); }
  FromChild(const FromChild&) = delete;
  FromChild& operator=(const FromChild&) = delete;
  T& operator*() { return *value_; }
  T* operator->() { return value_; }

 private:
  T* value_;
};

// Generates the demo company into `file` unless it is there, in a child process so that the
// generator's memory does not count in the peaks measured afterwards.
inline bool ensureDemo(const std::string& file) {
  namespace fs = std::filesystem;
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

// The demo company's file given as the benchmark's argument, or the cache file, generated when it
// is missing and opened read-only; the working folder moves beside it, so that the output files
// go there under short names (the host keeps the base of the output files in 60 characters).
// Null, said on standard error, when it cannot be generated.
inline std::unique_ptr<SqlConnection> openDemo(int argc, char** argv, std::string& file) {
  file = argc > 1 ? argv[1] : demoFile();
  if (!ensureDemo(file)) {
    std::fprintf(stderr, "cannot generate the demo company into %s\n", file.c_str());
    return nullptr;
  }
  auto db = openDatabase("sqlite:" + file);
  std::filesystem::current_path(std::filesystem::path(file).parent_path());
  return db;
}

// The demo company in `file`, generated when it is not there, and a new output folder for this
// run named after the benchmark; false, with the reason on standard error, without the company.
inline bool prepareRun(const std::string& file, const std::string& benchmark,
                       std::filesystem::path& out) {
  if (!ensureDemo(file)) {
    std::fprintf(stderr, "cannot generate the demo company into %s\n", file.c_str());
    return false;
  }
  out = std::filesystem::temp_directory_path() / (benchmark + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(out);
  return true;
}

// A connection that keeps the statements sent through it (those containing `only`, when given).
class Recording final : public SqlConnection {
 public:
  explicit Recording(SqlConnection& inner, std::string only = {})
      : SqlConnection(inner.engine(), inner.name()), inner_(inner), only_(std::move(only)) {}
  bool execute(std::string_view statement) override {
    if (statement.find(only_) != std::string_view::npos) statements.emplace_back(statement);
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
  double number(int n) const override { return inner_.number(n); }
  bool empty(int n) const override { return inner_.empty(n); }
  void finish() override { inner_.finish(); }
  std::string literal(std::string_view value) const override { return inner_.literal(value); }

  std::vector<std::string> statements;

 private:
  SqlConnection& inner_;
  std::string only_;
};

// Runs the statements again and fetches every row through the SQL layer; the rows fetched.
inline long fetchAll(SqlConnection& db, const std::vector<std::string>& statements) {
  ResultBuffer w;
  long rows = 0;
  for (const std::string& statement : statements) {
    db.execute(statement);
    while (w.fetch(db)) ++rows;
  }
  return rows;
}

}  // namespace brnx6::bench
