// A report is the same file on every run and on both engines: lines that tie on the report's sort
// keys (the movement lines of one voucher on one account and day) keep one order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/cli/cli_support.h"
#include "host/demo/generator.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

using SameFile = OnPostgres;

TEST_F(SameFile, OneReportTwiceOnPostgresqlAndOnceOnSqliteGivesOneFile) {
  // The same company on SQLite.
  std::string why;
  auto sqlite = TestDatabase::create(SqlEngine::SQLite, why);
  demo::GenOptions options;
  options.uri = sqlite->uri();
  options.lines = 2000;
  options.force = true;  // over the empty file the test database starts as
  demo::generateDemo(options);
  const fs::path& folder = folder_;

  const auto report = [&](const std::string& uri, const std::string& base) {
    const Outcome o = runBrnx6(
        folder, {"report", "Auxiliares", "--db", uri, "--user", "ADMIN", "--tipo", "2", "--crit",
                 "Periodo=202501..202512", "--dest", "archivo", "--tmpfile", base, "--quiet"});
    EXPECT_EQ(o.status, 0) << o.err;
    return slurp(folder / (base + ".syt"));
  };
  const std::string first = report(postgres().uri(), "pg1");
  ASSERT_GT(first.size(), 10000u);
  EXPECT_TRUE(first == report(postgres().uri(), "pg2")) << "two runs on PostgreSQL differ";
  EXPECT_TRUE(first == report(sqlite->uri(), "sqlite")) << "PostgreSQL and SQLite differ";
}

}  // namespace
}  // namespace brnx6::testing
