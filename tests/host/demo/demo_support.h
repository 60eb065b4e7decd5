// The demo company written once per engine for the tests of this program, and small readers.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/demo/generator.h"
#include "runtime/sql/connection.h"
#include "support/test_databases.h"

namespace brnx6::testing {

inline constexpr long kDemoLines = 4000;
inline constexpr std::uint64_t kDemoSeed = 7;

// The URI of a demo company in a database of its own for `engine`, generated on first use and
// kept for the rest of the program; empty, with the reason in `why`, without a server.
std::string demoCompany(SqlEngine engine, std::string& why);

// The rows of a statement as texts; fails the test when the statement does not run.
std::vector<std::vector<std::string>> rowsOf(SqlConnection& db, const std::string& statement);

// The first column of the first row, as a number.
double numberOf(SqlConnection& db, const std::string& statement);

// Suites over the demo company of each engine, read through the library's read-only connection.
class DemoCompanyTest : public ::testing::TestWithParam<SqlEngine> {
 protected:
  void SetUp() override;
  SqlConnection& db() { return *db_; }
  std::vector<std::vector<std::string>> rows(const std::string& sql) { return rowsOf(*db_, sql); }
  double number(const std::string& sql) { return numberOf(*db_, sql); }
  std::string literal(std::string_view value) const { return db_->literal(value); }

 private:
  std::unique_ptr<SqlConnection> db_;
};

}  // namespace brnx6::testing
