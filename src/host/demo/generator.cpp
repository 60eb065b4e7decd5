/*
 * Generates the demo company and writes it to the database named by the URI. The master data and
 * the whole ledger are built in memory first, drawing from one seeded Prng, and then the tables
 * are created and filled. The keys and indexes go in last through finish(), once the rows are
 * there. Progress reaches the posting and writing steps as a plain callback with a context
 * pointer.
 */
#include "host/demo/generator.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "host/demo/catalog.h"
#include "host/demo/ledger.h"
#include "host/demo/tables.h"
#include "host/demo/writer.h"

namespace brnx6::demo {

extern const std::string_view kSqliteDdl;
extern const std::string_view kPostgresDdl;

namespace {

constexpr std::string_view kIndexesMarker = "-- Keys and the indexes";

// A progress line on standard error, rewritten in place, at most a few times a second.
class Progress {
 public:
  explicit Progress(bool enabled) : enabled_(enabled && isatty(STDERR_FILENO)) {}
  // Also clears the line when an exception unwinds generateDemo.
  ~Progress() { done(); }

  void show(const char* stage, long count, long total) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    const long percent = total > 0 ? std::min(100L, count * 100 / total) : 0;
    std::fprintf(stderr, "\rbrnx6 gen: %-34s %3ld %%", stage, percent);
    shown_ = true;
  }

  void done() {
    if (shown_) std::fprintf(stderr, "\r%60s\r", "");
    shown_ = false;
  }

  // Static with a void* because the callback parameters are plain function pointers; self is the
  // Progress passed next to them.
  static void posting(long done, long total, void* self) {
    static_cast<Progress*>(self)->show("posting vouchers", done, total);
  }
  static void writing(long done, long total, void* self) {
    static_cast<Progress*>(self)->show("writing movement lines", done, total);
  }

 private:
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace

std::string_view schemaDdl(std::string_view engine) {
  if (engine == "sqlite") return kSqliteDdl;
  if (engine == "postgresql") return kPostgresDdl;
  throw std::invalid_argument("no schema for engine " + std::string(engine));
}

// Without the marker, find returns npos and substr yields the whole text, while schemaIndexes
// returns nothing, so the two parts still add up to the DDL.
std::string_view schemaTables(std::string_view ddl) {
  return ddl.substr(0, ddl.find(kIndexesMarker));
}

std::string_view schemaIndexes(std::string_view ddl) {
  const std::size_t at = ddl.find(kIndexesMarker);
  return at == std::string_view::npos ? std::string_view() : ddl.substr(at);
}

GenSummary generateDemo(const GenOptions& options) {
  if (options.lines < 0) throw std::runtime_error("--lines must not be negative");
  WriterOptions writerOptions;
  writerOptions.force = options.force;
  std::unique_ptr<TableWriter> out = openWriter(options.uri, writerOptions);
  // A URI that does not start with sqlite: takes the PostgreSQL schema.
  const std::string_view ddl =
      options.uri.rfind("sqlite:", 0) == 0 ? schemaDdl("sqlite") : schemaDdl("postgresql");

  Progress progress(options.progress);
  Prng random(options.seed);
  // The catalogue draws from the same generator before the ledger does, so swapping the two steps
  // would give other data for the same seed.
  const Catalog catalog = buildCatalog(random, options.lines);
  const Ledger ledger = buildLedger(catalog, random, options.lines, &Progress::posting, &progress);

  out->createTables(schemaTables(ddl));
  writeMasterData(*out, catalog, ledger);
  const LedgerCounts counts = writeLedger(*out, catalog, ledger, &Progress::writing, &progress);
  progress.show("keys and indexes", 1, 1);
  out->finish(schemaIndexes(ddl));
  progress.done();

  GenSummary summary;
  summary.movementLines = static_cast<long>(ledger.lines.size());
  summary.vouchers = static_cast<long>(ledger.vouchers.size());
  summary.balances = counts.balances;
  summary.budgetLines = static_cast<long>(ledger.budgets.size());
  return summary;
}

}  // namespace brnx6::demo
