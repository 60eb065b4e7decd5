// The ledger reports on a PostgreSQL database whose movement lines are partitioned by year
// (scripts/partition-by-year.sh): the same files as before, and a report of one year reads only
// that year's partition.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "host/cli/cli_support.h"

namespace brnx6::testing {
namespace {

using Partitioned = OnPostgres;

struct Report {
  const char* name;
  std::vector<std::string> options;
};

const Report kReports[] = {
    {"Mov. Contable", {"--tipo", "2"}},
    {"Auxiliares", {"--tipo", "2"}},
    {"Saldos por Tercero", {"--tipo", "2"}},
    {"Mov. por Comprobante", {"--tipo", "1"}},
    {"Balance de Prueba", {}},
    {"Balance General", {}},
    {"Retenciones por Cuenta", {"--tipo", "2"}},
};

// The pages without the date and time of printing in their headers.
std::string withoutClock(const std::string& pages) {
  static const std::regex clock(
      "(Fecha : [0-9]{2}\\.[0-9]{2}\\.[0-9]{4})|(Hora : [0-9]{2}\\.[0-9]{2}\\.[0-9]{2})");
  return std::regex_replace(pages, clock, "(clock)");
}

// Times the partition `table` has been read, by sequential scans and through indexes.
double scansOf(WritableConnection& admin, const std::string& table) {
  if (!admin.execute("SELECT pg_stat_clear_snapshot()")) return -1;
  admin.finish();
  if (!admin.execute("SELECT coalesce(seq_scan, 0) + coalesce(idx_scan, 0) FROM "
                     "pg_stat_user_tables WHERE relid = to_regclass('" +
                     table + "')") ||
      !admin.next()) {
    return -1;
  }
  const double n = admin.number(1);
  admin.finish();
  return n;
}

TEST_F(Partitioned, TheLedgerReportsGiveTheSameFilesAndReadOnlyTheirYear) {
  const auto run = [&](const Report& r, const std::string& period, const std::string& base) {
    // The pages as text on standard output, and the lines of the text file.
    std::vector<std::string> args = {"report",   r.name,    "--db",      postgres().uri(),
                                     "--user",   "ADMIN",   "--crit",    "Periodo=" + period,
                                     "--dest",   "archivo", "--tmpfile", base,
                                     "--format", "text",    "--quiet"};
    args.insert(args.end(), r.options.begin(), r.options.end());
    const Outcome o = runBrnx6(folder_, args);
    EXPECT_EQ(o.status, 0) << r.name << ": " << o.err;
    return withoutClock(o.out) + "\f" + slurp(folder_ / (base + ".syt"));
  };
  const std::vector<std::string> periods = {"202501..202512", "202603..202604"};
  std::vector<std::string> before;
  for (const Report& r : kReports)
    for (const std::string& p : periods) before.push_back(run(r, p, "before"));

  const std::string script = std::string(BRNX6_SOURCE_DIR) + "/scripts/partition-by-year.sh";
  const int status = std::system((quoted(script) + " " + quoted(postgres().uri()) + " >" +
                                  quoted((folder_ / "partition.out").string()) + " 2>&1")
                                     .c_str());
  ASSERT_EQ(status, 0) << slurp(folder_ / "partition.out");
  auto& admin = postgres().admin();
  ASSERT_TRUE(
      admin.execute(
          "SELECT count(*) FROM pg_partitioned_table WHERE partrelid = to_regclass('mch')") &&
      admin.next());
  EXPECT_EQ(admin.column(1), "1") << "MCH is not partitioned";
  admin.finish();

  std::size_t k = 0;
  for (const Report& r : kReports) {
    for (const std::string& p : periods) {
      const std::string& expected = before[k++];
      EXPECT_GT(expected.size(), 500u) << r.name << " " << p << " printed next to nothing";
      EXPECT_TRUE(expected == run(r, p, "after")) << r.name << " " << p << " differs";
    }
  }

  // A report of 2025 leaves the partition of 2026 unread.
  const double read2025 = scansOf(admin, "mch_2025"), read2026 = scansOf(admin, "mch_2026");
  ASSERT_GE(read2025, 0) << admin.lastError();
  ASSERT_GE(read2026, 0) << admin.lastError();
  run(kReports[1], "202501..202512", "pruned");
  EXPECT_GT(scansOf(admin, "mch_2025"), read2025);
  EXPECT_EQ(scansOf(admin, "mch_2026"), read2026);

  // A second run finds the table partitioned and leaves it so.
  ASSERT_EQ(
      std::system((quoted(script) + " " + quoted(postgres().uri()) + " >/dev/null 2>&1").c_str()),
      0);
  EXPECT_TRUE(before[0] == run(kReports[0], periods[0], "again"));
}

}  // namespace
}  // namespace brnx6::testing
