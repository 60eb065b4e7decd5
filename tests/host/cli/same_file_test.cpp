// A report is the same file on every run and on both engines: lines that tie on the report's sort
// keys (the movement lines of one voucher on one account and day) keep one order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/cli/cli_support.h"
#include "host/demo/generator.h"
#include "support/test_databases.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

TEST(SameFile, OneReportTwiceOnPostgresqlAndOnceOnSqliteGivesOneFile) {
  std::string why;
  auto postgres = TestDatabase::create(SqlEngine::PostgreSQL, why);
  if (postgres == nullptr) {
    if (underCi()) FAIL() << "no PostgreSQL server under CI: " << why;
    GTEST_SKIP() << "PostgreSQL half skipped: " << why;
  }
  auto sqlite = TestDatabase::create(SqlEngine::SQLite, why);
  const fs::path folder = sqlite->folder();
  // The same company on both engines.
  for (const TestDatabase* db : {postgres.get(), sqlite.get()}) {
    demo::GenOptions options;
    options.uri = db->uri();
    options.lines = 2000;
    options.force = true;
    demo::generateDemo(options);
  }
  ASSERT_TRUE(ensureRole(postgres->admin(), "ADMIN")) << postgres->admin().lastError();

  const auto report = [&](const std::string& uri, const std::string& base) {
    const Outcome o = runBrnx6(
        folder, {"report", "Auxiliares", "--db", uri, "--user", "ADMIN", "--tipo", "2", "--crit",
                 "Periodo=202501..202512", "--dest", "archivo", "--tmpfile", base, "--quiet"});
    EXPECT_EQ(o.status, 0) << o.err;
    return slurp(folder / (base + ".syt"));
  };
  const std::string first = report(postgres->uri(), "pg1");
  ASSERT_GT(first.size(), 10000u);
  EXPECT_TRUE(first == report(postgres->uri(), "pg2")) << "two runs on PostgreSQL differ";
  EXPECT_TRUE(first == report(sqlite->uri(), "sqlite")) << "PostgreSQL and SQLite differ";
}

}  // namespace
}  // namespace brnx6::testing
