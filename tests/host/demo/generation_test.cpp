// brnx6 gen as a user meets it: the same seed gives the same file, nothing is overwritten by
// accident, and a database with tables is left alone.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>

#include "host/demo/demo_support.h"
#include "host/demo/tables.h"
#include "host/demo/writer.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not a failure.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test starts with an empty folder named after the process id, so test processes running at
// the same time do not share files. SetUp clears it first because a run that was cut short may
// have left one under the same id.
class Generation : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("brnx6-gen-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  demo::GenSummary gen(const std::string& file, std::uint64_t seed, bool force = false) {
    demo::GenOptions options;
    options.uri = "sqlite:" + (folder_ / file).string();
    options.lines = 1500;
    options.seed = seed;
    options.force = force;
    return demo::generateDemo(options);
  }
  fs::path folder_;
};

TEST_F(Generation, TheSameSeedGivesTheSameFileByteForByte) {
  gen("a.db", 42);
  gen("b.db", 42);
  gen("c.db", 43);
  const std::string a = bytesOf(folder_ / "a.db");
  // Two unreadable files would both come back empty and compare equal; the size rules that out
  // before the comparison.
  EXPECT_GT(a.size(), 100000u);
  EXPECT_TRUE(a == bytesOf(folder_ / "b.db")) << "two runs with seed 42 differ";
  EXPECT_FALSE(a == bytesOf(folder_ / "c.db")) << "seeds 42 and 43 give the same company";
  // nothing is left beside the files
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 3);
}

TEST_F(Generation, PostingTimesOfTheLargestVoucherNumbersStayWithinTheirWorkingDay) {
  // A company of ten million lines numbers its vouchers past 271,181, where number * 7919 no longer
  // fits an int: the stamps written for them must still be times of the voucher's own day.
  const std::string uri = "sqlite:" + (folder_ / "stamps.db").string();
  // The numbers stand around the edge of a 32-bit int: 271181 * 7919 = 2147482339 still fits under
  // 2147483647, while 271182 * 7919 = 2147490258 does not. The last entry is the largest number
  // the type holds.
  const std::int32_t numbers[] = {1, 271180, 271181, 271182, 1000000, 5000000, 2147483647};
  {
    // The writer lives only in this block, so it is destroyed before the file is opened for
    // reading below.
    auto out = demo::openWriter(uri, {});
    out->createTables("CREATE TABLE STAMPS (NUMERO INTEGER, FECHA_MDF TEXT);");
    out->begin("STAMPS", {"NUMERO", "FECHA_MDF"});
    for (const std::int32_t number : numbers) {
      demo::Voucher v;
      v.type = 9;
      v.year = 2026;
      v.month = 3;
      v.day = 23;
      v.number = number;
      out->row({number, demo::stampOf(v)});
    }
    out->end();
    out->finish("");
  }
  auto db = openDatabase(uri);
  const auto rows = rowsOf(*db, "SELECT NUMERO, FECHA_MDF FROM STAMPS ORDER BY NUMERO");
  // Without the row count, an empty table would pass, as the loop below would check nothing.
  ASSERT_EQ(rows.size(), std::size(numbers));
  // The date must be the voucher's own, 2026-03-23, and the hour 08 to 17, so 17:59:59 is the last
  // time accepted.
  const std::regex workingHour("20260323 (0[89]|1[0-7]):[0-5][0-9]:[0-5][0-9]");
  for (const auto& r : rows) {
    EXPECT_TRUE(std::regex_match(r[1], workingHour)) << "voucher " << r[0] << ": " << r[1];
  }
}

TEST_F(Generation, AnExistingFileIsKeptUnlessForced) {
  { std::ofstream(folder_ / "mine.db") << "not to be lost"; }
  try {
    gen("mine.db", 1);
    FAIL() << "an existing file was overwritten";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("--force"), std::string::npos) << e.what();
  }
  // The refusal has to come before the file is touched: the old content must still be there,
  // whole.
  EXPECT_EQ(bytesOf(folder_ / "mine.db"), "not to be lost");
  const demo::GenSummary summary = gen("mine.db", 1, true);
  EXPECT_GE(summary.movementLines, 1500);
  auto db = openDatabase("sqlite:" + (folder_ / "mine.db").string());
  EXPECT_EQ(numberOf(*db, "SELECT COUNT(*) FROM MCH"), summary.movementLines);
  EXPECT_EQ(numberOf(*db, "SELECT COUNT(*) FROM SAC"), summary.balances);
}

TEST_F(Generation, AWrongDestinationIsNamedInTheMessage) {
  // Each URI is paired with a part of the message it must cause. The last one points to port 1 of
  // the local host, so the case needs no PostgreSQL server.
  const std::pair<std::string, std::string> cases[] = {
      {"mysql://x/y", "mysql://x/y"},
      {"sqlite:" + (folder_ / "no" / "such" / "demo.db").string(), "no folder"},
      {"postgresql://nobody@127.0.0.1:1/none", "cannot connect"},
  };
  for (const auto& [uri, expected] : cases) {
    demo::GenOptions options;
    options.uri = uri;
    try {
      demo::generateDemo(options);
      // A failure that does not return, so the remaining destinations are still tried.
      ADD_FAILURE() << uri << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

// SQLite does not enforce a declared length, so a text that is too long would be stored without an
// error; the declared types are therefore read back and compared with the data.
TEST_F(Generation, EveryTextFitsTheWidthOfItsColumn) {
  gen("w.db", 5);
  auto db = openDatabase("sqlite:" + (folder_ / "w.db").string());
  // The group captures the width: a column declared TEXT(20) gives 20, and whatever follows the
  // bracket is ignored. Columns of other types do not match and are skipped.
  const std::regex width(R"(TEXT\((\d+)\).*)");
  int checked = 0;
  for (const auto& table : rowsOf(*db,
                                  "SELECT name FROM sqlite_master WHERE type = 'table'"
                                  " AND name NOT LIKE 'sqlite%'")) {
    for (const auto& column :
         rowsOf(*db, "SELECT name, type FROM pragma_table_info('" + table[0] + "')")) {
      std::smatch m;
      if (!std::regex_match(column[1], m, width)) continue;
      ++checked;
      // MAX is NULL for a table without rows or a column holding only NULLs; COALESCE makes that
      // 0, which fits any width.
      EXPECT_LE(
          numberOf(*db, "SELECT COALESCE(MAX(LENGTH(" + column[0] + ")), 0) FROM " + table[0]),
          std::stoi(m[1]))
          << table[0] << "." << column[0];
    }
  }
  // Guards the test itself: if the pattern stopped matching the declared types, no width would be
  // compared and the loop would pass.
  EXPECT_GT(checked, 300);
}

class PostgresGeneration : public EngineTest {};

TEST_P(PostgresGeneration, ADatabaseWithTablesIsRefusedAndKeptIntact) {
  given("CREATE TABLE NOTAS (TEXTO varchar(20)); INSERT INTO NOTAS VALUES ('no tocar')");
  demo::GenOptions options;
  options.uri = database().uri();
  options.lines = 500;
  try {
    demo::generateDemo(options);
    FAIL() << "a database with tables was filled";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("not empty"), std::string::npos) << e.what();
  }
  auto db = openDatabase(database().uri());
  EXPECT_EQ(numberOf(*db, "SELECT COUNT(*) FROM NOTAS"), 1);
  // NOTAS must be the only table in the schema, which shows that the refused run created none of
  // its own.
  EXPECT_EQ(numberOf(*db,
                     "SELECT COUNT(*) FROM information_schema.tables WHERE"
                     " table_schema = current_schema()"),
            1);
  // --force replaces the demo's own tables and leaves the others
  options.force = true;
  const demo::GenSummary first = demo::generateDemo(options);
  // The first forced run finds only NOTAS, the second also the tables of the first. Were rows
  // added instead of replaced, MCH would hold more lines than the second summary reports.
  const demo::GenSummary second = demo::generateDemo(options);
  EXPECT_EQ(first.movementLines, second.movementLines);
  EXPECT_EQ(numberOf(*db, "SELECT COUNT(*) FROM MCH"), second.movementLines);
  EXPECT_EQ(numberOf(*db, "SELECT COUNT(*) FROM NOTAS"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, PostgresGeneration, ::testing::Values(SqlEngine::PostgreSQL),
                         engineName);

}  // namespace
}  // namespace brnx6::testing
