// A report whose read fails or breaks off never passes for a report: the program says so, exits
// with 1 and puts none of the report's files in place, and a file of an earlier run stays as it
// was.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/cli/cli_support.h"
#include "host/demo/generator.h"
#include "runtime/sql/connection.h"
#include "support/test_databases.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

// clang-format off
const std::vector<std::string> kDetailedAuxiliares = {
    "report", "Auxiliares", "--user", "ADMIN", "--tipo", "2", "--crit", "Periodo=202501..202512",
    "--dest", "archivo", "--tmpfile", "out/aux", "--pdf", "out/aux.pdf", "--quiet"};
// clang-format on

class FailedRead : public InFolder {
 protected:
  void SetUp() override {
    InFolder::SetUp();
    // The files of an earlier, good run.
    std::ofstream(folder_ / "out/aux.syt") << "earlier report\r\n";
    std::ofstream(folder_ / "out/aux.pdf") << "%PDF- earlier report";
  }

  void expectNoReport(const Outcome& o) {
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("\"Auxiliares\" is incomplete: reading its data failed"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(slurp(folder_ / "out/aux.syt"), "earlier report\r\n");
    EXPECT_EQ(slurp(folder_ / "out/aux.pdf"), "%PDF- earlier report");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder_ / "out")) {
      left.push_back(e.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"aux.pdf", "aux.syt"}));
  }
};

TEST_F(FailedRead, ATableMissingFromTheCompany) {
  demo::GenOptions options;
  options.uri = "sqlite:" + (folder_ / "demo.db").string();
  options.lines = 500;
  demo::generateDemo(options);
  ASSERT_TRUE(openForWriting(options.uri)->run("DROP TABLE MCH"));
  const Outcome o = runBrnx6(folder_, kDetailedAuxiliares);
  EXPECT_NE(o.err.find("no such table: MCH"), std::string::npos) << o.err;
  expectNoReport(o);
  // Nor do its pages go to standard output as text.
  const Outcome text = runBrnx6(folder_, {"report", "Auxiliares", "--user", "ADMIN", "--tipo", "2",
                                          "--crit", "Periodo=202501..202512"});
  EXPECT_EQ(text.status, 1) << text.err;
  EXPECT_EQ(text.out, "");
}

// A SQLite file keeps whatever it is given in a numeric column: an amount that is no number is a
// failed read, not a zero or the digits before a comma.
TEST_F(FailedRead, AnAmountThatIsNoNumber) {
  demo::GenOptions options;
  options.uri = "sqlite:" + (folder_ / "good.db").string();
  options.lines = 500;
  demo::generateDemo(options);
  const struct {
    const char* spoil;
    const char* said;
  } cases[] = {
      {"UPDATE MCH SET VALOR = 'abc' WHERE rowid % 7 = 0",
       "the value \"abc\" of the column VALOR is not a number"},
      {"UPDATE MCH SET VALOR = '12,5' WHERE rowid % 7 = 0",
       "the value \"12,5\" of the column VALOR is not a number"},
      {"UPDATE SAC SET DEBITOS = 'abc' WHERE rowid % 7 = 0",
       "the value \"abc\" of the column DEBITOS is not a number"},
      // Numbers written as text, blanks around them, are numbers.
      {"UPDATE MCH SET VALOR = ' ' || CAST(VALOR AS TEXT) || ' '", nullptr},
  };
  std::vector<std::string> args = kDetailedAuxiliares;
  args.insert(args.end(), {"--db", "sqlite:demo.db"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spoil);
    fs::copy_file(folder_ / "good.db", folder_ / "demo.db", fs::copy_options::overwrite_existing);
    ASSERT_TRUE(openForWriting("sqlite:" + (folder_ / "demo.db").string())->run(c.spoil));
    const Outcome o = runBrnx6(folder_, args);
    if (c.said == nullptr) {
      EXPECT_EQ(o.status, 0) << o.err;
      continue;
    }
    EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    expectNoReport(o);
  }
}

// A table of users that never ends (a recursive view in its place) does not hold the sign-on for
// ever: it is cancelled after a few seconds, with the reason, exit 1.
TEST_F(FailedRead, AUsersTableThatNeverEndsIsGivenUp) {
  demo::GenOptions options;
  options.uri = "sqlite:" + (folder_ / "demo.db").string();
  options.lines = 300;
  demo::generateDemo(options);
  ASSERT_TRUE(openForWriting(options.uri)
                  ->run("DROP TABLE USR; CREATE VIEW USR AS WITH RECURSIVE r(n) AS (SELECT 1 "
                        "UNION ALL SELECT n + 1 FROM r) SELECT 'X' || n AS USUARIO, '' AS NOMBRE, "
                        "'G' AS GRUPO, 'A' AS ESTADO FROM r"));
  const auto start = std::chrono::steady_clock::now();
  const Outcome o = runBrnx6(folder_, kDetailedAuxiliares);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("did not end within 10 seconds and was cancelled"), std::string::npos)
      << o.err;
  EXPECT_EQ(slurp(folder_ / "out/aux.pdf"), "%PDF- earlier report");
}

// A server of the test's own, killed while the report reads the movement lines: the report's
// statement is held on a lock until the server is gone, so that it always dies mid-report.
TEST_F(FailedRead, TheServerKilledMidReport) {
  const fs::path state = folder_ / "pg";
  const std::string script = std::string(BRNX6_SOURCE_DIR) + "/scripts/pg-test-server.sh";
  ASSERT_EQ(std::system((quoted(script) + " start " + quoted(state.string())).c_str()), 0);
  const std::string uri = readFirstLine(state / "uri");
  if (uri.empty()) {
    const std::string why = readFirstLine(state / "unavailable");
    if (underCi()) FAIL() << "no PostgreSQL server under CI: " << why;
    GTEST_SKIP() << "no PostgreSQL server: " << why;
  }
  struct Stop {
    std::string command;
    ~Stop() { std::system(command.c_str()); }
  } stop{quoted(script) + " stop " + quoted(state.string())};

  demo::GenOptions options;
  options.uri = uri;
  options.lines = 2000;
  demo::generateDemo(options);
  auto locker = openForWriting(uri);
  // The server's superuser signs on as ADMIN, a role of its own on this server.
  ASSERT_TRUE(ensureRole(*locker, "ADMIN")) << locker->lastError();
  ASSERT_TRUE(locker->run("BEGIN; LOCK TABLE MCH IN ACCESS EXCLUSIVE MODE")) << locker->lastError();

  std::vector<std::string> args = kDetailedAuxiliares;
  args.insert(args.end(), {"--db", uri});
  Running report(folder_, args);
  ASSERT_TRUE(waitUntilBrnx6WaitsOnALock(*openForWriting(uri)))
      << "the report never reached the movement lines";
  ASSERT_EQ(std::system((quoted(script) + " kill " + quoted(state.string())).c_str()), 0);

  const Outcome o = report.wait();
  EXPECT_NE(o.err.find("server closed the connection unexpectedly"), std::string::npos) << o.err;
  expectNoReport(o);
}

}  // namespace
}  // namespace brnx6::testing
