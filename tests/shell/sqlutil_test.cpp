/*
 * Checks on SQLite and PostgreSQL that a text made into a literal by FNSQLFMT comes back
 * unchanged, and that LEERVSV answers the stored variable or the caller's default. The fixture
 * fills VSV with four rows and then opens db_, the connection that the functions use. Tests whose
 * texts contain SQL read the ids again at the end through admin(), where rows deleted by a text
 * that escaped its literal would be missing.
 */
#include "shell/sqlutil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/test_databases.h"

namespace brnx6 {
namespace {

using testing::bothEngines;
using testing::engineName;

class SqlUtil : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip or fatal failure in the base SetUp() returns from that call alone, so without this
    // check the next lines would run with no database ready.
    if (IsSkipped() || HasFatalFailure()) return;
    given(
        "CREATE TABLE VSV (IDVARIABLE text, DESCRIPCION text, TIPO text, VALOR text);"
        "INSERT INTO VSV VALUES ('Brnx6:DebugQSAC', 'Debug CrearQSAC', 'Numerica', '1');"
        "INSERT INTO VSV VALUES ('Brnx6:RptsaCmLogo', 'Imprima Mayor y Balance', "
        "'Alfanumerica', 'N   ');"
        "INSERT INTO VSV VALUES ('Vacia', '', 'Alfanumerica', '');"
        "INSERT INTO VSV VALUES ('D''Amico', '', 'Alfanumerica', 'con comilla');");
    db_ = openDatabase(database().uri());
  }

  // The value that comes back from selecting the literal of `text`, or the error.
  std::string selected(const std::string& text) {
    // A failure comes back as text, so a comparison shows its reason and the NUL test can search
    // it.
    if (!db_->execute("SELECT " + FNSQLFMT(*db_, text))) return "error: " + db_->lastError();
    if (!db_->next()) return "no row: " + db_->lastError();
    std::string value(db_->column(1));
    db_->finish();
    return value;
  }

  std::string variables() {
    std::string all;
    EXPECT_TRUE(admin().execute("SELECT IDVARIABLE FROM VSV ORDER BY IDVARIABLE"));
    while (admin().next()) all += std::string(admin().column(1)) + ";";
    return all;
  }

  std::unique_ptr<SqlConnection> db_;
};

TEST_P(SqlUtil, LiteralsComeBackAsTheyWentIn) {
  std::string longText;
  while (longText.size() < 100000) longText += "Año 'débito' \\ crédito \"ñ\" ";
  // The backslashes are doubled for C++ alone: escape_like is the ten characters \n\x41\000, which
  // must not shrink to three. A final backslash would swallow the closing quote if the engine read
  // escapes.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"plain", "Cuenta 1105"},
      {"empty", ""},
      {"absent_third_party", " "},
      {"trailing_blanks_kept", "01   "},
      {"quote", "D'Amico"},
      {"only_quotes", "'''"},
      {"ends_the_literal", "x' OR '1'='1"},
      {"second_statement", "'; DELETE FROM VSV; --"},
      {"backslash", "C:\\ruta\\"},
      {"backslash_quote", "\\'"},
      {"lone_backslash", "\\"},
      {"escape_like", "\\n\\x41\\000"},
      {"accents", "Año débito ñÑ € 日本"},
      {"controls", "tab\there\r\nnext line"},
      {"long_mixed", longText},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(selected(c.text), c.text) << c.name;
    // The literal is also sound beside the comparison operators and inside an IN list.
    const std::string lit = FNSQLFMT(*db_, c.text);
    // The literal is an operand eight times here. If it were an expression that binds weaker than
    // a comparison, the operators would take just a part of it.
    ASSERT_TRUE(db_->execute("SELECT CASE WHEN " + lit + " IN(" + lit + ", 'zz') AND " + lit +
                             " >= " + lit + " AND " + lit + " <= " + lit + " AND NOT " + lit +
                             " <> " + lit + " THEN 'yes' ELSE 'no' END"))
        << c.name << ": " << db_->lastError();
    ASSERT_TRUE(db_->next());
    EXPECT_EQ(db_->column(1), "yes") << c.name;
  }
  EXPECT_EQ(utf8Length(selected(longText)), utf8Length(longText));
  EXPECT_EQ(variables(), "Brnx6:DebugQSAC;Brnx6:RptsaCmLogo;D'Amico;Vacia;");
}

TEST_P(SqlUtil, ANulByteNeitherCutsTheValueNorBreaksOut) {
  // The lengths are explicit because a string made from a plain C string stops at the first NUL:
  // of the 24 bytes of the third text, just the x would be tested.
  const std::string cases[] = {
      std::string("a\0b", 3),
      std::string("\0", 1),
      std::string("x\0'; DELETE FROM VSV; --", 24),
      // Once a NUL was written by joining the pieces, past SQLite's expression depth.
      std::string(1200, '\0') + "fin",
  };
  for (const auto& text : cases) {
    if (sqlite()) {
      EXPECT_EQ(selected(text), text);
    } else {
      // PostgreSQL texts cannot hold a NUL: the server refuses the literal instead of reading a
      // shorter value.
      EXPECT_NE(selected(text).find("0x00"), std::string::npos) << selected(text);
    }
  }
  EXPECT_EQ(variables(), "Brnx6:DebugQSAC;Brnx6:RptsaCmLogo;D'Amico;Vacia;");
}

TEST_P(SqlUtil, SystemVariablesAnswerTheirValueOrTheDefault) {
  struct Case {
    const char* name;
    const char* id;
    const char* defaultValue;
    // Where a row exists, the default differs from its value, so an answer from the wrong source
    // is noticed.
    const char* value;
  } cases[] = {
      {"present", "Brnx6:DebugQSAC", "", "1"},
      {"present_trailing_blanks_removed", "Brnx6:RptsaCmLogo", "S", "N"},
      {"id_with_trailing_blanks", "Brnx6:DebugQSAC   ", "", "1"},
      {"present_but_empty", "Vacia", "S", ""},
      {"quote_in_id", "D'Amico", "", "con comilla"},
      {"absent", "Brnx6:NoExiste", "S", "S"},
      {"absent_empty_default", "Brnx6:NoExiste", "", ""},
      {"id_that_would_match_everything", "x' OR '1'='1", "por defecto", "por defecto"},
  };
  for (const auto& c : cases) {
    // Brnx6:DebugQSAC is stored as Numerica but asked for as Alfanumerica, and its value still
    // comes back.
    EXPECT_EQ(LEERVSV(*db_, c.id, 0, "Descripcion", "Alfanumerica", c.defaultValue), c.value)
        << c.name;
    // A variable that is absent is a normal answer, not an error.
    EXPECT_EQ(db_->lastError(), "") << c.name;
  }
  // Asking for an absent variable must not add a row for it either.
  EXPECT_EQ(variables(), "Brnx6:DebugQSAC;Brnx6:RptsaCmLogo;D'Amico;Vacia;");
}

TEST_P(SqlUtil, AFailedReadAnswersTheDefaultAndKeepsTheError) {
  given("DROP TABLE VSV");
  EXPECT_EQ(LEERVSV(*db_, "Brnx6:RptsaCmLogo", 0, "Imprima Mayor y Balance", "Alfanumerica", "S"),
            "S");
  // PostgreSQL folds unquoted names to lower case; upper() lets one check serve both engines.
  EXPECT_NE(upper(db_->lastError()).find("VSV"), std::string::npos) << db_->lastError();
}

TEST_P(SqlUtil, ReadsTheVariablesOfTheProductSchema) {
  // The accounting schema pads and compares texts its own way on each engine.
  std::ifstream file(std::string(BRNX6_SOURCE_DIR) + "/schema/" +
                     (sqlite() ? "sqlite.sql" : "postgresql.sql"));
  ASSERT_TRUE(file) << "no schema file";
  const std::string schema((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  // The small table of SetUp() goes first, so that the reads below meet the column types of the
  // schema.
  given("DROP TABLE VSV;" + schema);
  given(
      "INSERT INTO VSV (IDVARIABLE, DESCRIPCION, TIPO, VALOR) VALUES ('RPT:Logo', 'Logo', "
      "'Alfanumerica', 'logo.png  ')");
  EXPECT_EQ(LEERVSV(*db_, "RPT:Logo", 0, "Logo", "Alfanumerica", ""), "logo.png");
  EXPECT_EQ(LEERVSV(*db_, "RPT:Logo  ", 0, "Logo", "Alfanumerica", ""), "logo.png");
  EXPECT_EQ(LEERVSV(*db_, "RPT:Otro", 0, "Logo", "Alfanumerica", "x"), "x");
  EXPECT_EQ(db_->lastError(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, SqlUtil, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6
