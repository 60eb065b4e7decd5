#include "runtime/sql/connection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/sql/engines.h"
#include "support/test_databases.h"

namespace brnx6 {
namespace {

using testing::bothEngines;
using testing::engineName;

using Rows = std::vector<std::vector<std::string>>;

// Every row of a statement as texts, through the connection's own columns.
Rows rowsOf(SqlConnection& db, const std::string& statement) {
  Rows rows;
  if (!db.execute(statement)) {
    ADD_FAILURE() << db.lastError() << "\n" << statement;
    return rows;
  }
  while (db.next()) {
    auto& row = rows.emplace_back();
    for (int c = 1; c <= db.columnCount(); ++c) row.emplace_back(db.column(c));
  }
  EXPECT_EQ(db.lastError(), "") << statement;
  return rows;
}

class Sql : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Amounts as each engine keeps them: REAL in SQLite, numeric(18,2) in PostgreSQL.
    given(std::string("CREATE TABLE t (id integer, name text, amount ") +
          (sqlite() ? "real" : "numeric(18,2)") +
          ", whole integer, missing text);"
          "INSERT INTO t VALUES (1, 'Año débito ñ', 12.5, 12, NULL);"
          "INSERT INTO t VALUES (2, 'Cuenta', -0.01, 0, NULL);");
    db_ = openDatabase(database().uri());
  }

  // What the fixture table holds, read through the writable connection.
  Rows stored() { return rowsOf(admin(), "SELECT id, name FROM t ORDER BY id"); }

  std::unique_ptr<SqlConnection> db_;
};

TEST_P(Sql, RowsComeBackAsTextNullEmptyNumbersPlain) {
  EXPECT_EQ(rowsOf(*db_, "SELECT id, name, amount, whole, missing FROM t ORDER BY id"),
            (Rows{{"1", "Año débito ñ", "12.5", "12", ""}, {"2", "Cuenta", "-0.01", "0", ""}}));
  ASSERT_TRUE(db_->execute("SELECT id, name FROM t ORDER BY id"));
  ASSERT_TRUE(db_->next());
  EXPECT_EQ(db_->columnCount(), 2);
  EXPECT_EQ(db_->column(0), "");
  EXPECT_EQ(db_->column(3), "");
  EXPECT_TRUE(db_->next());
  EXPECT_FALSE(db_->next());
  EXPECT_FALSE(db_->next());
  EXPECT_EQ(db_->lastError(), "");
}

TEST_P(Sql, NumbersAreThePlainDecimalTextOnBothEngines) {
  struct Case {
    const char* name;
    const char* expression;
    const char* text;
  } cases[] = {
      {"decimal_trailing_zero", "12.50", "12.5"},
      {"whole_decimal", "12.00", "12"},
      {"integer", "-7", "-7"},
      {"fraction_below_one", "0.50", "0.5"},
      {"already_plain", "-0.05", "-0.05"},
      {"numeric_hundred", "CAST(100 AS numeric)", "100"},
      {"zero_decimal", "-0.00", "0"},
      {"large_without_exponent", "1e20", "100000000000000000000"},
      {"small_without_exponent", "0.000015", "0.000015"},
      {"double_whole", "CAST(12 AS double precision)", "12"},
      {"double_fraction", "CAST(-1.5e-7 AS double precision)", "-0.00000015"},
      // Fifteen significant digits on both engines, so a sum of doubles reads the same.
      {"sum_of_doubles", "CAST(0.1 AS double precision) + CAST(0.2 AS double precision)", "0.3"},
      {"text_stays_text", "'012.50'", "012.50"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rowsOf(*db_, std::string("SELECT ") + c.expression), (Rows{{c.text}})) << c.name;
  }
}

// What the engines write that is not a number of theirs stays as it is, however long its exponent.
TEST(PlainDecimal, AnExponentOfMoreThanThreeDigitsIsNoNumber) {
  std::string scratch;
  EXPECT_EQ(sql_detail::plainDecimal("1e88888888888888888888835", scratch),
            "1e88888888888888888888835");
  EXPECT_EQ(sql_detail::plainDecimal("-1.5E-05", scratch), "-0.000015");
  EXPECT_EQ(sql_detail::plainDecimal("1.0e+20", scratch), "100000000000000000000");
}

TEST_P(Sql, StatementErrorsCarryTheDriverText) {
  EXPECT_FALSE(db_->execute("SELECT nosuchcolumn FROM t"));
  EXPECT_NE(db_->lastError().find("nosuchcolumn"), std::string::npos) << db_->lastError();
  EXPECT_FALSE(db_->next());
  EXPECT_FALSE(db_->execute("SELEC 1"));
  EXPECT_NE(db_->lastError(), "");
  // The connection goes on after an error, and a good statement clears it.
  EXPECT_EQ(rowsOf(*db_, "SELECT 1"), (Rows{{"1"}}));
  EXPECT_EQ(db_->lastError(), "");
}

TEST_P(Sql, AnErrorWhileReadingIsNotTheEndOfTheRows) {
  // The second row fails at run time, after the first has been read (no ORDER BY, which would
  // compute every row before handing out the first).
  const std::string failing =
      sqlite() ? "json(CASE WHEN id = 2 THEN 'not json' ELSE '1' END)" : "1 / (id - 2)";
  ASSERT_TRUE(db_->execute("SELECT " + failing + " FROM t")) << db_->lastError();
  ASSERT_TRUE(db_->next());
  EXPECT_FALSE(db_->next());
  EXPECT_NE(db_->lastError(), "");
}

TEST_P(Sql, AStatementLeftHalfReadGivesWayToTheNext) {
  const std::string million =
      "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 1000000) "
      "SELECT n FROM s";
  ASSERT_TRUE(db_->execute(million)) << db_->lastError();
  ASSERT_TRUE(db_->next());
  EXPECT_EQ(db_->column(1), "1");
  EXPECT_EQ(rowsOf(*db_, "SELECT 2"), (Rows{{"2"}}));
  ASSERT_TRUE(db_->execute(million));
  db_->finish();
  EXPECT_FALSE(db_->next());
  EXPECT_EQ(rowsOf(*db_, "SELECT count(*) FROM t"), (Rows{{"2"}}));
}

TEST_P(Sql, StatementsWithNulBytesOrASecondStatementAreRefused) {
  EXPECT_FALSE(db_->execute(std::string("SELECT 1\0; DELETE FROM t", 24)));
  EXPECT_NE(db_->lastError().find("NUL"), std::string::npos) << db_->lastError();
  EXPECT_FALSE(db_->execute("SELECT 1; DELETE FROM t"));
  EXPECT_NE(db_->lastError(), "");
  EXPECT_EQ(rowsOf(*db_, "SELECT 3; -- a comment after the statement is fine"), (Rows{{"3"}}));
  EXPECT_EQ(stored().size(), 2u);
}

TEST_P(Sql, TheLibraryConnectionNeverWrites) {
  const std::string elsewhere = (database().folder() / "elsewhere.db").string();
  struct Case {
    const char* name;
    std::vector<std::string> steps;  // the last one must fail; the others may succeed
    bool postgresOnly = false;
    bool sqliteOnly = false;
  } cases[] = {
      {"insert", {"INSERT INTO t VALUES (3, 'x', 1, 1, NULL)"}},
      {"update", {"UPDATE t SET name = 'x'"}},
      {"delete", {"DELETE FROM t"}},
      {"create_table", {"CREATE TABLE x (a integer)"}},
      {"drop_table", {"DROP TABLE t"}},
      {"insert_in_with", {"WITH n AS (SELECT 3 AS id) INSERT INTO t (id) SELECT id FROM n"}},
      {"session_default_turned_off",
       {"SET default_transaction_read_only = off", "INSERT INTO t (id) VALUES (3)"},
       true},
      {"session_characteristics",
       {"SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE", "INSERT INTO t (id) VALUES (3)"},
       true},
      {"transaction_ended_first", {"COMMIT", "INSERT INTO t (id) VALUES (3)"}, true},
      {"data_modifying_cte", {"WITH d AS (DELETE FROM t RETURNING id) SELECT count(*) FROM d"}},
      {"vacuum_into_a_new_file", {"VACUUM INTO '" + elsewhere + "'"}, false, true},
      {"attached_new_file",
       {"ATTACH DATABASE '" + elsewhere + "' AS other", "CREATE TABLE other.x (a integer)"},
       false,
       true},
      {"attached_memory",
       {"ATTACH DATABASE ':memory:' AS other", "CREATE TABLE other.x (a integer)"},
       false,
       true},
  };
  for (const auto& c : cases) {
    if ((c.postgresOnly && sqlite()) || (c.sqliteOnly && !sqlite())) continue;
    auto db = openDatabase(database().uri());
    for (std::size_t i = 0; i + 1 < c.steps.size(); ++i) db->execute(c.steps[i]);
    EXPECT_FALSE(db->execute(c.steps.back())) << c.name;
    EXPECT_NE(db->lastError(), "") << c.name;
    EXPECT_EQ(stored(), (Rows{{"1", "Año débito ñ"}, {"2", "Cuenta"}})) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
  EXPECT_FALSE(admin().execute("SELECT * FROM x"));
}

TEST_P(Sql, TheResultBufferHoldsTwentyEightColumnsOf255Characters) {
  ResultBuffer WQBS;
  std::string select = "SELECT ";
  for (int i = 1; i <= 30; ++i) select += (i > 1 ? ", '" : "'") + std::to_string(i) + "'";
  ASSERT_TRUE(db_->execute(select));
  ASSERT_TRUE(WQBS.fetch(*db_));
  EXPECT_EQ(WQBS.C(1), "1");
  EXPECT_EQ(WQBS.C(28), "28");
  EXPECT_THROW(WQBS.C(29), std::out_of_range);
  EXPECT_THROW(WQBS.C(0), std::out_of_range);
  EXPECT_FALSE(WQBS.fetch(*db_));

  // A narrower row leaves nothing of the one before; a long text is cut by characters.
  std::string enies;
  for (int i = 0; i < 300; ++i) enies += "ñ";
  ASSERT_TRUE(db_->execute("SELECT '" + enies + "', NULL, 'Débitos   '"));
  ASSERT_TRUE(WQBS.fetch(*db_));
  EXPECT_EQ(utf8Length(WQBS.C(1).str()), 255u);
  EXPECT_EQ(WQBS.C(1).str(), std::string(utf8Prefix(enies, 255)));
  EXPECT_EQ(WQBS.C(2), "");
  EXPECT_EQ(WQBS.C(3).str(), "Débitos");
  EXPECT_EQ(WQBS.C(4), "");
  EXPECT_EQ(WQBS.C(28), "");
}

TEST_P(Sql, ConcatenationOperatorBuildsThePeriod) {
  given("CREATE TABLE p (ano text, mes text); INSERT INTO p VALUES ('2025', '03');");
  const std::string period = "ANO " + std::string(db_->concatOperator()) + " MES";
  EXPECT_EQ(rowsOf(*db_, "SELECT " + period + " FROM p WHERE " + period +
                             " >= " + db_->literal("202503") + " AND " + period +
                             " <= " + db_->literal("202503")),
            (Rows{{"202503"}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Sql, bothEngines(), engineName);

// PostgreSQL streams a query's rows; a year of movement lines is many times what libpq reads from
// the socket at once, so these statements are too.
class PostgresRows : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db_ = openDatabase(database().uri());
  }
  std::unique_ptr<SqlConnection> db_;
};

// The plain decimal text of n / 10.
std::string tenth(long n) {
  return std::to_string(n / 10) + (n % 10 != 0 ? "." + std::to_string(n % 10) : "");
}

TEST_P(PostgresRows, EveryRowOfALongQueryComesAsItIsStored) {
  constexpr long kRows = 200000;
  ASSERT_TRUE(db_->execute(
      "SELECT n, CASE WHEN n % 1000 = 0 THEN 'tab' || chr(9) || 'line' || chr(10) || 'cr' || "
      "chr(13) || 'back\\slash \\N' ELSE 'línea ' || n END, "
      "CASE WHEN n % 7 <> 0 THEN 'x' END, CAST(n * 0.10 AS numeric(18,2)), "
      "CASE WHEN n % 7 <> 0 THEN n END "
      "FROM generate_series(1, " +
      std::to_string(kRows) + ") AS n ORDER BY n"))
      << db_->lastError();
  ASSERT_EQ(db_->columnCount(), 5);
  long n = 0;
  while (db_->next()) {
    ++n;
    ASSERT_EQ(db_->column(1), std::to_string(n));
    ASSERT_EQ(db_->column(2),
              n % 1000 == 0 ? "tab\tline\ncr\rback\\slash \\N" : "línea " + std::to_string(n))
        << n;
    ASSERT_EQ(db_->column(3), n % 7 != 0 ? "x" : "") << n;
    ASSERT_EQ(db_->column(4), tenth(n)) << n;
    ASSERT_EQ(db_->number(4), static_cast<double>(n) / 10) << n;
    ASSERT_EQ(db_->empty(5), n % 7 == 0) << n;
  }
  EXPECT_EQ(n, kRows);
  EXPECT_EQ(db_->lastError(), "");
  EXPECT_EQ(db_->failures(), 0u);
}

TEST_P(PostgresRows, AFailureAfterThousandsOfRowsIsAFailedRead) {
  struct Case {
    const char* name;
    long failsAt;  // the row the query fails at; the server ends the session at 0
    const char* message;
  } cases[] = {
      {"division_by_zero", 150000, "division by zero"},
      {"session_ended_by_the_server", 0, "terminat"},
  };
  for (const auto& c : cases) {
    auto db = openDatabase(database().uri());
    std::string pid;
    ASSERT_TRUE(db->execute("SELECT pg_backend_pid()") && db->next());
    pid = std::string(db->column(1));
    const std::string value = c.failsAt > 0 ? "1 / (n - " + std::to_string(c.failsAt) + ")" : "n";
    ASSERT_TRUE(db->execute("SELECT n, " + value + " FROM generate_series(1, 5000000) AS n"))
        << c.name << ": " << db->lastError();
    long rows = 0;
    while (db->next()) {
      if (++rows == 1000 && c.failsAt == 0) {
        EXPECT_TRUE(admin().run("SELECT pg_terminate_backend(" + pid + ")")) << admin().lastError();
      }
    }
    EXPECT_NE(db->lastError().find(c.message), std::string::npos)
        << c.name << ": " << db->lastError();
    EXPECT_EQ(db->failures(), 1u) << c.name;
    EXPECT_FALSE(db->next()) << c.name;
    if (c.failsAt > 0) {
      EXPECT_EQ(rows, c.failsAt - 1) << c.name;
      EXPECT_EQ(rowsOf(*db, "SELECT 1"), (Rows{{"1"}})) << c.name;
    } else {
      EXPECT_LT(rows, 5000000) << c.name;
    }
  }
}

// Statements whose quotes, comments and parentheses a streamed query must keep whole; none may
// close the stream's own parentheses and give the server options of its own, such as writing the
// rows to a file or a program (the test server's user may do both).
TEST_P(PostgresRows, QuotesCommentsAndParenthesesStayThoseOfTheStatement) {
  const std::string file = "/tmp/brnx6-rows-" + std::to_string(::getpid());
  std::filesystem::remove(file);
  struct Case {
    const char* name;
    std::string statement;
    Rows rows;  // empty: the statement is refused
  } cases[] = {
      {"semicolon_then_comment", "SELECT 3; -- the end", {{"3"}}},
      {"parenthesis_in_literal", "SELECT ')' || '('", {{")("}}},
      {"parenthesis_in_identifier", "SELECT 1 AS \")\"", {{"1"}}},
      {"parenthesis_in_comments", "SELECT 1 /* ) /* ( */ ) */ -- )\n", {{"1"}}},
      {"dollar_quoted", "SELECT $$)$$", {{")"}}},
      {"escape_string", "SELECT E'\\')'", {{"')"}}},
      {"leading_comment", "/* ( */ SELECT 4", {{"4"}}},
      {"union_of_parenthesized", "(SELECT 1) UNION (SELECT 2) ORDER BY 1", {{"1"}, {"2"}}},
      {"copy_to_a_file", "SELECT 1) TO '" + file + "' --", {}},
      {"copy_to_a_program", "SELECT 1) TO PROGRAM 'touch " + file + "' --", {}},
      {"copy_to_a_file_in_a_comment", "SELECT 1 /* ) TO '" + file + "' */", {{"1"}}},
  };
  for (const auto& c : cases) {
    if (c.rows.empty()) {
      EXPECT_FALSE(db_->execute(c.statement)) << c.name;
      EXPECT_NE(db_->lastError(), "") << c.name;
    } else {
      EXPECT_EQ(rowsOf(*db_, c.statement), c.rows) << c.name;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A statement said to read many rows may be planned with workers; the statements after it are
// planned as the server's settings say, and a refused one still fails with the server's message.
TEST_P(PostgresRows, ManyRowsChangeThePlanOfTheirOwnStatementOnly) {
  const std::string costs =
      "SELECT current_setting('parallel_setup_cost'), current_setting('parallel_tuple_cost')";
  const Rows defaults = rowsOf(*db_, costs);
  ASSERT_EQ(defaults.size(), 1u);
  ASSERT_NE(defaults, (Rows{{"0", "0"}}));
  db_->expectManyRows();
  EXPECT_EQ(rowsOf(*db_, costs), (Rows{{"0", "0"}}));
  EXPECT_EQ(rowsOf(*db_, costs), defaults);

  db_->expectManyRows();
  EXPECT_FALSE(db_->execute("SELECT no_such_column FROM generate_series(1, 3)"));
  EXPECT_NE(db_->lastError().find("no_such_column"), std::string::npos) << db_->lastError();
  EXPECT_EQ(rowsOf(*db_, costs), defaults);
}

// Each statement's transaction is rolled back as soon as its rows are read, though the answer is
// taken only with the next statement: no session waits idle in a transaction between statements
// (a server with a timeout for those would end it), and a server gone in between is the next
// statement's failure.
TEST_P(PostgresRows, NoTransactionIsLeftOpenBetweenStatements) {
  ASSERT_TRUE(db_->execute("SELECT pg_backend_pid()") && db_->next()) << db_->lastError();
  const std::string pid(db_->column(1));
  const std::string state = "SELECT state FROM pg_stat_activity WHERE pid = " + pid;
  struct Case {
    const char* name;
    std::string statement;
    bool readToTheEnd;
  } cases[] = {
      {"read_to_the_end", "SELECT n FROM generate_series(1, 3) AS n", true},
      {"left_half_read", "SELECT n FROM generate_series(1, 100000) AS n", false},
      {"refused", "SELECT no_such_column", true},
  };
  for (const auto& c : cases) {
    const bool ok = db_->execute(c.statement);
    if (c.readToTheEnd) {
      while (db_->next()) {
      }
    } else {
      ASSERT_TRUE(ok && db_->next()) << c.name << ": " << db_->lastError();
      db_->finish();
    }
    Rows seen;
    for (int tries = 0; tries < 100; ++tries) {
      seen = rowsOf(admin(), state);
      if (seen == Rows{{"idle"}}) break;
      ::usleep(20000);
    }
    EXPECT_EQ(seen, (Rows{{"idle"}})) << c.name;
  }
  EXPECT_EQ(rowsOf(*db_, "SELECT 7"), (Rows{{"7"}}));

  ASSERT_TRUE(admin().run("SELECT pg_terminate_backend(" + pid + ")")) << admin().lastError();
  for (int tries = 0; tries < 100 && !rowsOf(admin(), state).empty(); ++tries) ::usleep(20000);
  EXPECT_FALSE(db_->execute("SELECT 1"));
  EXPECT_NE(db_->lastError(), "");
  EXPECT_FALSE(db_->next());
}

INSTANTIATE_TEST_SUITE_P(Engines, PostgresRows, ::testing::Values(SqlEngine::PostgreSQL),
                         engineName);

// Opening: what a caller is told when a database cannot be opened.

std::filesystem::path freshFolder(const std::string& name) {
  auto folder = std::filesystem::temp_directory_path() /
                ("brnx6-open-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::string openError(const std::string& uri) {
  try {
    openDatabase(uri);
  } catch (const SqlError& e) {
    return e.what();
  }
  return "(opened)";
}

TEST(SqlOpen, AMissingSqliteFileIsAnErrorAndIsNotCreated) {
  const auto folder = freshFolder("missing");
  const auto path = folder / "demo.db";
  const std::string message = openError("sqlite:" + path.string());
  EXPECT_NE(message.find(path.string()), std::string::npos) << message;
  EXPECT_NE(message.find("does not exist"), std::string::npos) << message;
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  const auto inMissingFolder = folder / "no" / "demo.db";
  EXPECT_NE(openError("sqlite:" + inMissingFolder.string()).find("does not exist"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

TEST(SqlOpen, FilesThatAreNotDatabasesAreNamed) {
  const auto folder = freshFolder("notdb");
  const auto text = folder / "notes.db";
  std::ofstream(text) << std::string(2048, 'x');
  const auto empty = folder / "empty.db";
  std::ofstream{empty};
  struct Case {
    const char* name;
    std::string uri;
    std::string says;
  } cases[] = {
      {"text_file", "sqlite:" + text.string(), "file is not a database"},
      {"empty_file", "sqlite:" + empty.string(), "empty file"},
      {"folder", "sqlite:" + folder.string(), "is a folder"},
      {"triple_slash", "sqlite://" + text.string(), "file is not a database"},
  };
  for (const auto& c : cases) {
    const std::string message = openError(c.uri);
    EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
    EXPECT_NE(message.find(folder.string()), std::string::npos) << c.name << ": " << message;
  }
  EXPECT_EQ(std::filesystem::file_size(empty), 0u);
  std::filesystem::remove_all(folder);
}

TEST(SqlOpen, BadUrisSayWhatIsExpectedAndNeverShowAPassword) {
  struct Case {
    const char* name;
    const char* uri;
  } cases[] = {
      {"empty", ""},
      {"no_scheme", "demo.db"},
      {"other_engine", "mysql://u:secret@host/db"},
      {"sqlite_without_file", "sqlite:"},
      {"sqlite_with_host", "sqlite://host/demo.db"},
      {"postgres_bad_option", "postgresql://u:secret@127.0.0.1/db?nosuchoption=1"},
      {"keyword_string", "host=h password=secret"},
  };
  for (const auto& c : cases) {
    const std::string message = openError(c.uri);
    EXPECT_NE(message.find("expected"), std::string::npos) << c.name << ": " << message;
    EXPECT_EQ(message.find("secret"), std::string::npos) << c.name << ": " << message;
  }
}

TEST(SqlOpen, ARefusedConnectionNamesHostAndPort) {
  // Port 1 on the loopback is never a PostgreSQL server.
  const std::string message = openError("postgresql://brnx6:secret@127.0.0.1:1/brnx6");
  EXPECT_NE(message.find("127.0.0.1"), std::string::npos) << message;
  EXPECT_NE(message.find("port 1"), std::string::npos) << message;
  EXPECT_NE(message.find("refused"), std::string::npos) << message;
  EXPECT_EQ(message.find("secret"), std::string::npos) << message;
}

TEST(SqlOpen, TheWritableOpenerCreatesTheFile) {
  const auto folder = freshFolder("writable");
  const auto path = folder / "new.db";
  {
    auto db = openForWriting("sqlite:" + path.string());
    EXPECT_NE(db->sqliteHandle(), nullptr);
    ASSERT_TRUE(db->run("CREATE TABLE a (x text); INSERT INTO a VALUES ('uno');"))
        << db->lastError();
  }
  auto db = openDatabase("sqlite:" + path.string());
  EXPECT_EQ(rowsOf(*db, "SELECT x FROM a"), (Rows{{"uno"}}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace brnx6
