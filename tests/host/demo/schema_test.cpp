// The two schemas give the engine's statements the same answers: texts compare without their
// trailing blanks, periods are texts, dates compare with eight-digit literals.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/demo/demo_support.h"
#include "host/demo/writer.h"

namespace brnx6::testing {
namespace {

// The columns of every table of a DDL text, as written.
std::map<std::string, std::vector<std::string>> columnsOf(std::string_view ddl) {
  std::map<std::string, std::vector<std::string>> tables;
  std::istringstream in{std::string(ddl)};
  std::string line, table;
  while (std::getline(in, line)) {
    // The table name starts at offset 13, the length of "CREATE TABLE ". In "CREATE TABLE SAC ("
    // the next space is at 16, so 16 - 13 = 3 characters give "SAC".
    if (line.rfind("CREATE TABLE ", 0) == 0) {
      table = line.substr(13, line.find(' ', 13) - 13);
    } else if (line.rfind(");", 0) == 0) {
      // With no current table, indented lines outside a table body are not taken for columns.
      table.clear();
    } else if (!table.empty() && line.rfind("  ", 0) == 0) {
      // Only the first word after the two-space indent is kept, so column types may differ between
      // the engines without failing the comparison.
      tables[table].push_back(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  return tables;
}

TEST(Schema, BothEnginesHaveTheSameTablesColumnsAndIndexes) {
  const auto sqlite = columnsOf(demo::schemaDdl("sqlite"));
  const auto postgres = columnsOf(demo::schemaDdl("postgresql"));
  // The columns are vectors, so their order must agree as well as their names.
  EXPECT_EQ(sqlite, postgres);
  // Two empty maps would also compare equal, so naming the tables proves that the parser found
  // them in the DDL.
  for (const char* table :
       {"SAC",  "MCH", "MCP", "CUE", "CUZ",  "CUI", "CBT",  "CBTN", "PRO", "RET", "PGMD",
        "PGGR", "CPC", "IFC", "IDF", "IDFH", "CUG", "CUGH", "DTR",  "DTS", "DTX", "NVL",
        "VCT",  "EPR", "VSV", "FCT", "MLC",  "USR", "SPU",  "SPR",  "SCC"}) {
    EXPECT_TRUE(sqlite.count(table)) << table;
  }
  EXPECT_EQ(std::string(demo::schemaIndexes(demo::schemaDdl("sqlite"))),
            std::string(demo::schemaIndexes(demo::schemaDdl("postgresql"))));
}

class SchemaSemantics : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    given(std::string(demo::schemaTables(demo::schemaDdl(sqlite() ? "sqlite" : "postgresql"))));
    db_ = openDatabase(database().uri());
  }
  // The condition goes into the SQL as it stands, so callers pass their values through lit() for
  // the engine's own quoting.
  double count(const std::string& where, const char* table = "SAC") {
    return numberOf(*db_, std::string("SELECT COUNT(*) FROM ") + table + " WHERE " + where);
  }
  std::string lit(std::string_view value) { return db_->literal(value); }
  std::unique_ptr<SqlConnection> db_;
};

TEST_P(SchemaSemantics, AnAbsentThirdPartyMatchesTheBlankLiteralAndIsExcludedByNotEqual) {
  given(
      "INSERT INTO SAC (SACCNS, COMPANIA, CUENTA, ANO, MES, IDTERCERO) VALUES"
      " ('1', '01', '11050501', '2025', '03', ''), ('2', '01', '11050501', '2025', '04', ' '),"
      " ('3', '01', '11050501', '2025', '05', '   '), ('4', '01', '13050501', '2025', '03',"
      " '900123456')");
  // The empty text, one blank and three blanks all equal the single blank: rows 1 to 3.
  EXPECT_EQ(count("SAC.IDTERCERO = " + lit(" ")), 3);
  EXPECT_EQ(count("SAC.IDTERCERO <> " + lit(" ")), 1);
  // Here the extra blanks are on the literal's side, and row 4 still matches.
  EXPECT_EQ(count("SAC.IDTERCERO = " + lit("900123456  ")), 1);
  // a join between columns ignores the blanks as well
  given("INSERT INTO PRO (IDTERCERO, RAZONSOCIAL) VALUES ('900123456', 'Cliente')");
  EXPECT_EQ(numberOf(*db_, "SELECT COUNT(*) FROM SAC, PRO WHERE SAC.IDTERCERO = PRO.IDTERCERO"), 1);
}

TEST_P(SchemaSemantics, PeriodsAreTextsOfYearAndMonthAndTheClosingMonthSortsLast) {
  given(
      "INSERT INTO SAC (SACCNS, COMPANIA, CUENTA, ANO, MES) VALUES"
      " ('1', '01', '1105', '2025', '02'), ('2', '01', '1105', '2025', '03'),"
      " ('3', '01', '1105', '2025', '12'), ('4', '01', '1105', '2025', '13'),"
      " ('5', '01', '1105', '2026', '01')");
  // The concatenation operator comes from the connection; '2025' and '03' join to '202503', six
  // digits whose text order is the order of time.
  const std::string period = "ANO " + std::string(db_->concatOperator()) + " MES";
  EXPECT_EQ(count(period + " >= " + lit("202503") + " AND " + period + " <= " + lit("202503")), 1);
  // Rows 2 to 5 match: '202513', the closing month, sorts after '202512' and before '202601'.
  EXPECT_EQ(count(period + " >= " + lit("202503") + " AND " + period + " <= " + lit("202601")), 4);
  // The limit on MES drops only the closing month, row 4, from the four rows above.
  EXPECT_EQ(count(period + " >= " + lit("202503") + " AND " + period + " <= " + lit("202601") +
                  " AND MES < " + lit("13")),
            3);
  EXPECT_EQ(count("ANO IN(" + lit("2025") + "," + lit("2026") + ")"), 5);
}

TEST_P(SchemaSemantics, DatesCompareWithEightDigitLiteralsAndComeBackYearFirst) {
  given(
      "INSERT INTO MCH (MCPCNS, NROASIENTO, COMPANIA, FECHACTABLE, VALOR) VALUES"
      " ('1', '0001', '01', '20250130', 10), ('1', '0002', '01', '20250131', 20.5),"
      " ('1', '0003', '01', '20250201', 30)");
  // Equal bounds select exactly one day, as both ends are inclusive.
  EXPECT_EQ(
      count("MCH.FECHACTABLE >= " + lit("20250131") + " AND MCH.FECHACTABLE <= " + lit("20250131"),
            "MCH"),
      1);
  EXPECT_EQ(
      count("MCH.FECHACTABLE >= " + lit("20250101") + " AND MCH.FECHACTABLE <= " + lit("20250131"),
            "MCH"),
      2);
  // Without an ORDER BY the rows for 20.5 and 30 may come in either order, so the checks below
  // accept either one as the first.
  const auto row = rowsOf(*db_, "SELECT FECHACTABLE, VALOR FROM MCH WHERE VALOR > 20");
  ASSERT_EQ(row.size(), 2u);
  std::string digits;
  // Dropping the dashes lets 2025-01-31 and 20250131 pass alike; a date with the day first would
  // still fail.
  for (char ch : row[0][0]) {
    if (ch != '-') digits += ch;
  }
  EXPECT_TRUE(digits == "20250131" || digits == "20250201") << row[0][0];
  EXPECT_TRUE(row[0][1] == "20.5" || row[0][1] == "30") << row[0][1];
}

TEST_P(SchemaSemantics, AnExactLikeFindsTheLotAnInvoiceCharges) {
  given(
      "INSERT INTO FCT (COMPANIA, N_FACTURA, FECHA, CONCEPTO) VALUES"
      " ('01', 'FS1', '20250310', 'L01-2025-00001'), ('01', 'FS2', '20250310', '')");
  // The pattern has no wildcard, so LIKE must match the whole text, and the invoice with an empty
  // CONCEPTO stays out.
  EXPECT_EQ(count("FCT.COMPANIA = " + lit("01") + " AND FCT.CONCEPTO LIKE " + lit("L01-2025-00001"),
                  "FCT"),
            1);
  EXPECT_EQ(count("FCT.CONCEPTO LIKE " + lit("L01-2025-00002"), "FCT"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaSemantics, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6::testing
