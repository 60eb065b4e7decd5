// What the reports find in the demo company: a five-level chart with its roll-up, the
// statements of the report engine running as they are written, layouts, users and rights.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/demo/demo_support.h"

namespace brnx6::testing {
namespace {

// The instantiation below runs each of these tests once per engine. They all share one generated
// company per engine, so a test must read it and never change it.
class DemoContent : public DemoCompanyTest {};

TEST_P(DemoContent, TheChartHasFiveLevelsAndRollsEveryAccountUpToEachSummaryAbove) {
  // The lengths are cumulative, so the codes above an account are its own prefixes: an account
  // 11050501 has 110505, 1105, 11 and 1 over it. The roll-up check further down depends on these
  // five lengths.
  EXPECT_EQ(rows("SELECT NIVEL, LONGITUD FROM NVL ORDER BY NIVEL"),
            (std::vector<std::vector<std::string>>{
                {"1", "1"}, {"2", "2"}, {"3", "4"}, {"4", "6"}, {"5", "8"}}));
  // The condition is negated to count the offenders, so an account of an unlisted length fails
  // here as well as one whose type does not match its length.
  EXPECT_EQ(number("SELECT COUNT(*) FROM CUE WHERE NOT ((LENGTH(CUENTA) = 8 AND TIPO = 'Detalle')"
                   " OR (LENGTH(CUENTA) IN (1, 2, 4, 6) AND TIPO = 'Suma'))"),
            0);
  EXPECT_EQ(rows("SELECT DISTINCT SUBSTR(CUENTA, 1, 1) FROM CUE ORDER BY 1").size(), 6u);
  // each account: itself and one summary account per level above it
  EXPECT_EQ(number("SELECT COUNT(*) FROM CUE WHERE (SELECT COUNT(*) FROM CUZ WHERE"
                   " CUZ.COMPANIA = CUE.COMPANIA AND CUZ.CUENTA = CUE.CUENTA AND"
                   " CUE.CUENTA LIKE CUZ.CUENTAAFECTA || '%' AND EXISTS (SELECT 1 FROM CUE A"
                   " WHERE A.COMPANIA = CUZ.COMPANIA AND A.CUENTA = CUZ.CUENTAAFECTA)) <>"
                   " CASE LENGTH(CUE.CUENTA) WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 4 THEN 3"
                   " WHEN 6 THEN 4 ELSE 5 END"),
            0);
  // A single blank marks an account without a PYG code. ORDER BY is needed because the comparison
  // with the expected list depends on the order of the rows.
  EXPECT_EQ(rows("SELECT DISTINCT PYG FROM CUE WHERE PYG <> ' ' ORDER BY PYG"),
            (std::vector<std::vector<std::string>>{{"CM"}, {"CT"}, {"GA"}, {"IN"}, {"OT"}}));
  // The codes are compared as text, and with one-character codes that leaves 4, 5 and 6, the
  // summary accounts at the top of the result part of the chart.
  EXPECT_EQ(rows("SELECT CUENTA, PYG FROM CUE WHERE COMPANIA = '01' AND LENGTH(CUENTA) = 1 AND"
                 " CUENTA > '3' ORDER BY CUENTA"),
            (std::vector<std::vector<std::string>>{{"4", "IN"}, {"5", "GA"}, {"6", "CT"}}));
  // the result accounts of the company parameters are posting accounts of its chart
  EXPECT_EQ(number("SELECT COUNT(*) FROM VCT, CUE WHERE CUE.COMPANIA = VCT.COMPANIA AND"
                   " CUE.TIPO = 'Detalle' AND CUE.CUENTA IN (VCT.CUENTA_RESDB, VCT.CUENTA_RESCR)"),
            4);
}

TEST_P(DemoContent, TheEngineStatementsRunAsWrittenAndFindRows) {
  // Year and month joined make a six-character text such as 202503, which sorts in time order
  // because the month always has two digits. The connection supplies the concatenation operator,
  // so the same statement can be built for either engine.
  const std::string period = "ANO " + std::string(db().concatOperator()) + " MES";
  // ANO and MES carry no table name, so this fragment fits only statements in which a single table
  // has those columns. The condition on month 13 drops the closing month, which the bounds alone
  // would let through in a range crossing a year end.
  const std::string range = " AND MES < " + literal("13") + " AND " + period +
                            " >= " + literal("202501") + " AND " + period +
                            " <= " + literal("202512");
  // balances without and with third party (heads 1 and 2 of the report engine)
  const std::string balances =
      " SELECT  SAC.CUENTA,SAC.ANO,SAC.MES, SAC.SALDOINICIAL,SAC.DEBITOS, SAC.CREDITOS,"
      " SAC.UBICACION,SAC.CCOSTO, SAC.IDTERCERO,SAC.AREA,SAC.DPTO, SAC.GRUPO,SAC.SUBGRUPO,"
      "SAC.PRODUCTO, SAC.SECCION,SAC.SUCURSAL,SAC.PROYECTO, CUE.NOMCUENTA,CUE.TIPO FROM SAC,CUE"
      " WHERE SAC.COMPANIA = CUE.COMPANIA AND SAC.CUENTA = CUE.CUENTA AND SAC.COMPANIA = " +
      literal("01") + " AND  CUE.TIPO = " + literal("Detalle") + " AND  SAC.IDTERCERO ";
  // The sizes are held as doubles because their sum is compared with number(), which returns one.
  // A balance without a third party holds one blank in IDTERCERO, not an empty text.
  const double without = static_cast<double>(
      rows(balances + "= " + literal(" ") + range + " ORDER BY SAC.ANO,SAC.MES,SAC.CUENTA").size());
  const double with = static_cast<double>(
      rows(balances + "<> " + literal(" ") + range + " ORDER BY SAC.ANO,SAC.MES,SAC.CUENTA")
          .size());
  EXPECT_GT(without, 0);
  EXPECT_GT(with, 0);
  // The two selections must split the rows of the year exactly. A balance whose account is missing
  // from the chart or is a summary account would drop out of the join and make the sum too small,
  // and a duplicated account would make it too large.
  EXPECT_EQ(without + with, number("SELECT COUNT(*) FROM SAC WHERE COMPANIA = '01' AND"
                                   " ANO = '2025' AND MES <> '13'"));
  // withholdings by third party (head 6), and supply lines read by their convention mark
  EXPECT_GT(rows(" SELECT  MCH.CUENTA,MCH.ANO,MCH.MES, MCH.VALORBASE,MCH.CPTORETEN,"
                 " PRO.RAZONSOCIAL,RET.NOMCONCEPTO, CUE.NOMCUENTA FROM MCH,CUE,RET,PRO WHERE"
                 " MCH.COMPANIA = CUE.COMPANIA AND MCH.CUENTA = CUE.CUENTA AND MCH.IDTERCERO ="
                 " PRO.IDTERCERO AND MCH.CPTORETEN = RET.CPTORETEN AND MCH.IDTERCERO <> " +
                 literal(" ") + " AND  MCH.COMPANIA = " + literal("01") + range +
                 " ORDER BY MCH.ANO,MCH.MES,MCH.CUENTA")
                .size(),
            0u);
  const auto supply = rows(
      "SELECT MCH.LOTE_SUMINISTRO, MCH.CONVENIO FROM MCH WHERE"
      " MCH.MNJ_CONVENIO = " +
      literal("F") + " AND MCH.COMPANIA = " + literal("01"));
  // Without supply lines the loop would check nothing, so the test stops here.
  ASSERT_FALSE(supply.empty());
  int invoiced = 0, withPeriod = 0;
  for (const auto& line : supply) {
    // The comparison is evaluated before the addition, so a line adds 1 or 0 however many FCT rows
    // match its lot: three matching rows still count as one.
    invoiced += number(" SELECT COUNT(*) FROM FCT  WHERE FCT.COMPANIA = " + literal("01") +
                       " AND  FCT.CONCEPTO LIKE " + literal(line[0])) > 0;
    // Here the convention and the lot must both match, and the row is looked up without a
    // condition on the company.
    withPeriod += number(" SELECT COUNT(*) FROM MLC  WHERE MLC.CONVENIO = " + literal(line[1]) +
                         " AND  MLC.LOTE_SUMINISTRO = " + literal(line[0])) > 0;
  }
  EXPECT_GT(invoiced, 0);
  // The bound is strict: of ten supply lines, at most nine may find an invoice.
  EXPECT_LT(invoiced, static_cast<int>(supply.size())) << "some lots are not invoiced";
  EXPECT_GT(withPeriod, 0);
  // budgets of both years under one budget code, for the annual comparison
  EXPECT_EQ(rows("SELECT DISTINCT ANO FROM PGMD WHERE PGMD.COMPANIA = " + literal("01") +
                 " AND PGMD.PRESUPUESTO = " + literal("PPTO") + " ORDER BY ANO")
                .size(),
            2u);
}

TEST_P(DemoContent, TheIncomeStatementLayoutSumsItsGroupingsInDefinitionOrder) {
  // The statement has no ORDER BY, so the order checked below is the one in which the engine
  // returns the rows. SELECT * also makes the index 2 used below depend on the column order of
  // IDF.
  const auto indicators = rows(" SELECT * FROM IDF WHERE  IDF.COMPANIA = " + literal("01") +
                               " AND  IDF.INFORME = " + literal("PYG"));
  ASSERT_GE(indicators.size(), 10u);
  for (std::size_t i = 1; i < indicators.size(); ++i) {
    // The values are compared as text and must rise strictly, so a repeated value fails, and so
    // would 9 followed by 10. They need a common width to keep their order.
    EXPECT_LT(indicators[i - 1][2], indicators[i][2]) << "indicators out of definition order";
  }
  // every grouping named by a term has accounts with movements in the year
  EXPECT_EQ(number("SELECT COUNT(*) FROM IDFH WHERE IDENTIFICADOR = 'A' AND NOT EXISTS (SELECT 1"
                   " FROM CUGH, SAC WHERE CUGH.COMPANIA = IDFH.COMPANIA AND CUGH.AGRUPACION ="
                   " IDFH.CODIGO AND SAC.COMPANIA = CUGH.COMPANIA AND SAC.CUENTA ="
                   " CUGH.REFERENCIA AND SAC.DEBITOS + SAC.CREDITOS > 0)"),
            0);
  // Income stands on the credit side, so credits less debits must be positive. Month 13 has to
  // stay out because the closing brings these accounts to zero: credits of 500 and debits of 20
  // give 480, and a closing debit of 480 would cancel it.
  EXPECT_GT(number("SELECT SUM(CREDITOS) - SUM(DEBITOS) FROM SAC WHERE  SAC.COMPANIA = " +
                   literal("01") + " AND MES < " + literal("13") +
                   " AND  SAC.CUENTA IN("
                   " SELECT CUGH.REFERENCIA FROM CUGH WHERE  CUGH.COMPANIA = " +
                   literal("01") + " AND  CUGH.AGRUPACION = " + literal("ING_OPER") + ")"),
            0);
}

TEST_P(DemoContent, OneUserHoldsEveryRightAndTheOtherIsLimited) {
  const double procedures = number("SELECT COUNT(*) FROM SPR WHERE APLICACION = 'BRNX6'");
  EXPECT_GE(procedures, 25);
  // Comparing with the number of procedures, not with a fixed figure, makes a new procedure
  // without a row for ADMIN fail here.
  EXPECT_EQ(number("SELECT COUNT(*) FROM SPU WHERE USUARIO = 'ADMIN' AND A_ADI = 1"), procedures);
  // The limit shows in two ways: this procedure has no row at all for CONSULTA, while the next one
  // has a row with A_VERONLY set.
  EXPECT_EQ(number("SELECT COUNT(*) FROM SPU WHERE USUARIO = 'CONSULTA' AND PROCEDIMIENTO ="
                   " 'Brnx6:RptSACm'"),
            0);
  EXPECT_GT(number("SELECT COUNT(*) FROM SPU WHERE USUARIO = 'CONSULTA' AND PROCEDIMIENTO ="
                   " 'Brnx6:RptSACp' AND A_VERONLY = 1"),
            0);
  // Rights on single controls belong to a group, so the user is reached through USR.GRUPO. The
  // join with SPR keeps only procedures whose IND_CONTROL is 1; a control row of another procedure
  // would not appear here.
  EXPECT_EQ(rows("SELECT SCC.CONTROL, SCC.NOEJEC, SCC.VER FROM SCC, SPR, USR WHERE"
                 " SPR.APLICACION = SCC.APLICACION AND SPR.PROCEDIMIENTO = SCC.PROCEDIMIENTO AND"
                 " SPR.IND_CONTROL = '1' AND USR.GRUPO = SCC.GRUPO AND USR.USUARIO = 'CONSULTA'"
                 " ORDER BY SCC.CONTROL"),
            (std::vector<std::vector<std::string>>{{"?Button3", "1", "D"}, {"?Button4", "1", ""}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoContent, bothEngines(), engineName);

// This is a plain test and not one of the parameterised suite because it needs both companies open
// at the same time.
TEST(DemoEngines, BothEnginesHoldTheSameCompanyForOneSeed) {
  std::string why;
  const std::string sqlite = demoCompany(SqlEngine::SQLite, why);
  const std::string postgres = demoCompany(SqlEngine::PostgreSQL, why);
  if (postgres.empty()) {
    if (underCi()) FAIL() << "no PostgreSQL server under CI: " << why;
    GTEST_SKIP() << "PostgreSQL half skipped: " << why;
  }
  auto a = openDatabase(sqlite);
  auto b = openDatabase(postgres);
  // Each statement must give its rows in a fixed order on both engines. The aggregates return a
  // single row, and the voucher lines are sorted by NROASIENTO for that reason.
  for (const char* sql :
       {"SELECT COUNT(*), SUM(VALOR) FROM MCH", "SELECT COUNT(*), SUM(SALDOINICIAL) FROM SAC",
        "SELECT COUNT(*), SUM(VALOR) FROM PGMD", "SELECT COUNT(*) FROM PRO",
        "SELECT MAX(FECHACTABLE) FROM MCP WHERE COMPANIA = '02'",
        "SELECT CUENTA, DETALLE, VALOR FROM MCH WHERE MCPCNS = '01-000000100' ORDER BY "
        "NROASIENTO"}) {
    auto x = rowsOf(*a, sql), y = rowsOf(*b, sql);
    // The loop goes over pointers so that the values of x and y themselves are rewritten to one
    // common form before they are compared.
    for (auto* rows : {&x, &y}) {
      for (auto& row : *rows) {
        for (auto& value : row) {
          // Ten characters with dashes at positions 4 and 7 are taken as a date: 2025-03-31
          // becomes 20250331. That text then passes the number test below and ends as 20250331.00,
          // the same as a date that arrived without dashes.
          if (value.size() == 10 && value[4] == '-' && value[7] == '-') {
            value = value.substr(0, 4) + value.substr(5, 2) + value.substr(8, 2);  // ISO date
          }
          char* end = nullptr;
          std::strtod(value.c_str(), &end);
          // The whole text must be a number, so a description that merely starts with digits is
          // left alone. The check for empty is needed because strtod also stops at the terminator
          // there, and stod would throw.
          if (!value.empty() && *end == '\0') {
            char cents[64];  // sums of floating amounts on SQLite, exact decimals on PostgreSQL
            // Two decimals hide the rounding noise of floating sums: 1234.4999999998 and 1234.5
            // both become 1234.50. Account codes gain the decimals too, but alike on both sides.
            std::snprintf(cents, sizeof cents, "%.2f", std::stod(value));
            value = cents;
          }
        }
      }
    }
    EXPECT_EQ(x, y) << sql;
  }
}

}  // namespace
}  // namespace brnx6::testing
