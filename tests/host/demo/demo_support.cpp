/*
 * Opens the demo company of the engine under test and reads statements as texts for the
 * assertions. SetUp takes the URI from demoCompany and opens db_; the fixture's readers pass that
 * connection to rowsOf, and numberOf builds on rowsOf.
 */
#include "host/demo/demo_support.h"

#include <cstdlib>

#include "support/demo_company.h"

namespace brnx6::testing {

std::string demoCompany(SqlEngine engine, std::string& why) {
  return demoCompany(engine, why, kDemoLines, kDemoSeed);
}

std::vector<std::vector<std::string>> rowsOf(SqlConnection& db, const std::string& statement) {
  std::vector<std::vector<std::string>> rows;
  if (!db.execute(statement)) {
    ADD_FAILURE() << db.lastError() << "\n" << statement;
    return rows;
  }
  while (db.next()) {
    std::vector<std::string> row;
    for (int n = 1; n <= db.columnCount(); ++n) row.emplace_back(db.column(n));
    rows.push_back(std::move(row));
  }
  // The loop stops on any false from next(), so the error text is what tells a complete read from
  // one broken off.
  EXPECT_EQ(db.lastError(), "") << statement;
  return rows;
}

double numberOf(SqlConnection& db, const std::string& statement) {
  const auto rows = rowsOf(db, statement);
  if (rows.empty() || rows[0].empty()) {
    ADD_FAILURE() << "no value from " << statement;
    return 0;
  }
  return rows[0][0].empty() ? 0 : std::strtod(rows[0][0].c_str(), nullptr);
}

void DemoCompanyTest::SetUp() {
  std::string why;
  const std::string uri = demoCompany(GetParam(), why);
  if (uri.empty()) {
    if (underCi()) FAIL() << "no PostgreSQL server under CI: " << why;
    GTEST_SKIP() << "PostgreSQL half skipped: " << why;
  }
  db_ = openDatabase(uri);
}

}  // namespace brnx6::testing
