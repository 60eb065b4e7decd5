// Fetching a million movement lines of 26 columns through the SQL layer into the result buffer
// WQBS, against the engine's own fetch loop over the same statement, on SQLite and (when
// BRNX6_TEST_PG names a server, e.g. one from scripts/pg-test-server.sh) on PostgreSQL. Prints
// seconds, the ratio to the raw fetch, this program's processor time and the peak resident memory
// after each step.
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "peak_memory.h"
#include "runtime/sql/connection.h"

namespace brnx6 {
namespace {

// Times reading one generated table through the SQL layer and through the database library's own
// calls. For each database the table is created first, then the raw fetch runs, because its
// seconds are the divisor for the ratios that follow, and then the layer reads the same table over
// a second connection. The fetch functions return seconds and hand back rows and bytes through
// references. The peak belongs to the process and does not fall, so each figure includes the steps
// before it.
constexpr int kRows = 1'000'000;

// Movement lines as the movement statement returns them: texts, year and month, a date, amounts.
std::string fillStatement(bool sqlite) {
  // Pads on the left by prefixing zeros and keeping the last characters: 42 at width 7 becomes
  // 000000042, then 0000042. A negative start makes SQLite's substr count from the end.
  const auto pad = [sqlite](const std::string& expr, int width) {
    const std::string zeros(static_cast<std::size_t>(width), '0');
    const std::string w = std::to_string(width);
    return sqlite ? "substr('" + zeros + "' || (" + expr + "), -" + w + ")"
                  : "right('" + zeros + "' || (" + expr + "), " + w + ")";
  };
  // Row 12,345 gives 123.45. The cast keeps PostgreSQL to two decimals, while SQLite yields a
  // floating-point value.
  const std::string amount =
      sqlite ? "((n % 5000000) / 100.0)" : "((n % 5000000) / 100.0)::numeric(18,2)";
  const std::string rows = std::to_string(kRows);
  // SQLite counts with a recursive query that stops at the row limit; PostgreSQL uses
  // generate_series. Both name the counter n, so the column expressions below serve either one.
  const std::string head =
      sqlite ? "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < " + rows +
                   ") SELECT "
             : "SELECT ";
  const std::string from = sqlite ? " FROM s" : " FROM generate_series(1, " + rows + ") AS s(n)";
  return "CREATE TABLE mch AS " + head + pad("11000000 + n % 3000", 8) +
         " AS cuenta, '2025' AS ano, " + pad("1 + n % 12", 2) + " AS mes, 'CE' AS comprobante, " +
         pad("n", 7) +
         " AS documento, '20250315' AS fechactable, 'FV-' || n AS referencia1, "
         "'OC-' || n AS referencia2, " +
         amount + " AS valor, CASE WHEN n % 2 = 0 THEN 'DB' ELSE 'CR' END AS tipo, " + amount +
         " / 40 AS porcentaje, " + amount +
         " * 40 AS valorbase, '2365' AS cptoreten, 'BOG' AS ubicacion, " + pad("n % 40", 4) +
         " AS ccosto, (800000000 + n % 20000) || '' AS idtercero, 'ADM' AS area, 'D01' AS dpto, "
         "'G01' AS grupo, 'SG01' AS subgrupo, 'P' || " +
         pad("n % 5000", 5) +
         " AS producto, 'S01' AS seccion, '001' AS sucursal, 'PR01' AS proyecto, "
         "'Pago factura proveedor ' || n AS detalle, 'Comprobante de egreso' AS descripcion" +
         from;
}

// The star returns columns in the order of the CREATE TABLE above, and the fetch loops pick theirs
// by position, so moving a column there changes which ones are counted.
const char* const kSelect = "SELECT * FROM mch";

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The processor time of this program so far: what the client itself spends on a fetch, which the
// wall time hides when the server is the slower side.
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A fetch's wall time and the processor time this program spent on it.
struct Timing {
  double seconds;
  double cpu;
};

template <class Fetch>
Timing timed(Fetch&& fetch) {
  const double cpu = cpuSeconds();
  const double seconds = fetch();
  return {seconds, cpuSeconds() - cpu};
}

void report(const char* what, Timing t, double raw, long rows, std::size_t bytes) {
  std::printf("  %-34s %8.3f s  %5.2fx raw  cpu %6.3f s  %9ld rows  %11zu bytes  peak %8ld KiB\n",
              what, t.seconds, raw > 0 ? t.seconds / raw : 1.0, t.cpu, rows, bytes,
              bench::peakResidentKiB());
}

// The layer's fetch, as the engine's statement runner reads rows.
double throughLayer(SqlConnection& db, long& rows, std::size_t& bytes) {
  // The clock starts before the statement is sent, as in the raw loops, so running the query
  // counts on both sides.
  const auto start = Clock::now();
  ResultBuffer WQBS;
  rows = 0;
  bytes = 0;
  if (!db.execute(kSelect)) {
    std::fprintf(stderr, "%s\n", db.lastError().c_str());
    std::exit(1);
  }
  while (WQBS.fetch(db)) {
    ++rows;
    // Columns count from 1 here and from 0 in the raw loops: 1, 9 and 25 are their 0, 8 and 24,
    // the account, the amount and the detail text.
    bytes += WQBS.C(1).str().size() + WQBS.C(9).str().size() + WQBS.C(25).str().size();
  }
  return secondsSince(start);
}

double rawSqlite(sqlite3* db, long& rows, std::size_t& bytes) {
  const auto start = Clock::now();
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, kSelect, -1, &stmt, nullptr);
  rows = 0;
  bytes = 0;
  const int columns = sqlite3_column_count(stmt);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ++rows;
    for (int c = 0; c < columns; ++c) {
      // Text is asked for before the length, since the call converts numbers to text and the byte
      // count then refers to that text. Every column is read, though only three are summed.
      const unsigned char* text = sqlite3_column_text(stmt, c);
      const int n = sqlite3_column_bytes(stmt, c);
      if (c == 0 || c == 8 || c == 24) bytes += text != nullptr ? static_cast<std::size_t>(n) : 0;
    }
  }
  sqlite3_finalize(stmt);
  return secondsSince(start);
}

// libpq's own loops: one row at a time, and the whole result at once.
double rawPostgres(PGconn* conn, bool singleRow, long& rows, std::size_t& bytes) {
  const auto start = Clock::now();
  rows = 0;
  bytes = 0;
  PQsendQuery(conn, kSelect);
  // Takes effect only between sending the query and the first PQgetResult. Each result then holds
  // one row, with an empty one at the end, and the inner loop handles that and a whole result
  // alike.
  if (singleRow) PQsetSingleRowMode(conn);
  while (PGresult* r = PQgetResult(conn)) {
    const int n = PQntuples(r);
    const int columns = PQnfields(r);
    for (int row = 0; row < n; ++row) {
      ++rows;
      for (int c = 0; c < columns; ++c) {
        const int length = PQgetlength(r, row, c);
        if (c == 0 || c == 8 || c == 24) bytes += static_cast<std::size_t>(length);
      }
    }
    PQclear(r);
  }
  return secondsSince(start);
}

// libpq's COPY of the same rows as text lines, which the layer reads its queries through: each
// line cut at its tabs, the three columns counted.
double rawPostgresCopy(PGconn* conn, long& rows, std::size_t& bytes) {
  const auto start = Clock::now();
  rows = 0;
  bytes = 0;
  PQclear(PQexec(conn, (std::string("COPY (") + kSelect + ") TO STDOUT").c_str()));
  char* line = nullptr;
  for (int length; (length = PQgetCopyData(conn, &line, 0)) > 0; PQfreemem(line)) {
    ++rows;
    std::string_view rest(line, static_cast<std::size_t>(length) - 1);
    for (int c = 0;; ++c) {
      const auto tab = rest.find('\t');
      if (c == 0 || c == 8 || c == 24) bytes += rest.substr(0, tab).size();
      if (tab == std::string_view::npos) break;
      rest.remove_prefix(tab + 1);
    }
  }
  while (PGresult* r = PQgetResult(conn)) PQclear(r);
  return secondsSince(start);
}

// A cursor of the same rows, 4,096 a FETCH: one result object a batch, but the server waits while
// the program reads each batch, and never runs a cursor's query in parallel.
double rawPostgresCursor(PGconn* conn, long& rows, std::size_t& bytes) {
  constexpr int kBatch = 4096;
  const auto start = Clock::now();
  rows = 0;
  bytes = 0;
  PQclear(PQexec(conn, "BEGIN READ ONLY"));
  PQclear(PQexec(conn, (std::string("DECLARE rows NO SCROLL CURSOR FOR ") + kSelect).c_str()));
  for (int n = kBatch; n == kBatch;) {
    PGresult* r = PQexec(conn, ("FETCH " + std::to_string(kBatch) + " FROM rows").c_str());
    n = PQntuples(r);
    for (int row = 0; row < n; ++row) {
      ++rows;
      for (int c : {0, 8, 24}) bytes += static_cast<std::size_t>(PQgetlength(r, row, c));
    }
    PQclear(r);
  }
  PQclear(PQexec(conn, "ROLLBACK"));
  return secondsSince(start);
}

void sqliteBench() {
  const auto folder =
      std::filesystem::temp_directory_path() / ("brnx6-bench-sql-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string uri = "sqlite:" + (folder / "bench.db").string();
  std::printf("SQLite, %d movement lines of 26 columns\n", kRows);
  auto writer = openForWriting(uri);
  if (!writer->run(fillStatement(true))) {
    std::fprintf(stderr, "%s\n", writer->lastError().c_str());
    std::exit(1);
  }
  long rows = 0;
  std::size_t bytes = 0;
  const Timing raw = timed([&] { return rawSqlite(writer->sqliteHandle(), rows, bytes); });
  report("sqlite3_step + column_text", raw, raw.seconds, rows, bytes);
  auto db = openDatabase(uri);
  const Timing layer = timed([&] { return throughLayer(*db, rows, bytes); });
  report("SqlConnection into WQBS", layer, raw.seconds, rows, bytes);
  db.reset();
  writer.reset();
  std::filesystem::remove_all(folder);
}

void postgresBench(const std::string& uri) {
  std::printf("PostgreSQL, %d movement lines of 26 columns\n", kRows);
  auto writer = openForWriting(uri);
  const std::string schema = "brnx6_bench_" + std::to_string(::getpid());
  if (!writer->run("CREATE SCHEMA " + schema + "; SET search_path TO " + schema + ";" +
                   fillStatement(false) + "; ANALYZE mch")) {
    std::fprintf(stderr, "%s\n", writer->lastError().c_str());
    std::exit(1);
  }
  PGconn* raw = writer->postgresHandle();
  long rows = 0;
  std::size_t bytes = 0;
  const Timing single = timed([&] { return rawPostgres(raw, true, rows, bytes); });
  report("libpq single-row mode", single, single.seconds, rows, bytes);
  const Timing copy = timed([&] { return rawPostgresCopy(raw, rows, bytes); });
  report("libpq COPY text rows", copy, single.seconds, rows, bytes);
  const Timing cursor = timed([&] { return rawPostgresCursor(raw, rows, bytes); });
  report("libpq cursor, FETCH 4096", cursor, single.seconds, rows, bytes);
  const std::string layerUri =
      uri + (uri.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
  auto db = openDatabase(layerUri);
  const Timing layer = timed([&] { return throughLayer(*db, rows, bytes); });
  report("SqlConnection into WQBS", layer, single.seconds, rows, bytes);
  report("  the same against COPY", layer, copy.seconds, rows, bytes);
  db.reset();
  const Timing whole = timed([&] { return rawPostgres(raw, false, rows, bytes); });
  report("libpq whole result (for contrast)", whole, single.seconds, rows, bytes);
  writer->run("DROP SCHEMA " + schema + " CASCADE");
}

}  // namespace
}  // namespace brnx6

int main() {
  brnx6::sqliteBench();
  const char* pg = std::getenv("BRNX6_TEST_PG");
  // An empty variable counts as unset.
  if (pg == nullptr || *pg == '\0') {
    std::printf("PostgreSQL: set BRNX6_TEST_PG to a server URI to measure it\n");
    return 0;
  }
  brnx6::postgresBench(pg);
  return 0;
}
