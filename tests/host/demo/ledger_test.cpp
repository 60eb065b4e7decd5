// The demo company's books hold together: balances derived from the movement lines, balanced
// vouchers, two companies apart.
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "host/demo/demo_support.h"

namespace brnx6::testing {
namespace {

class DemoLedger : public DemoCompanyTest {};

// These eleven columns, with company and account before them, form the key of a balance. The
// chaining test reads its columns by position after them, so adding a dimension here moves every
// index used there.
constexpr const char* kDims =
    "UBICACION,CCOSTO,IDTERCERO,AREA,DPTO,GRUPO,SUBGRUPO,PRODUCTO,SECCION,SUCURSAL,PROYECTO";

// An empty text counts as zero; a text that does not start with a number makes stod throw and ends
// the test.
double amount(const std::string& text) {
  return text.empty() ? 0 : std::stod(text);
}

TEST_P(DemoLedger, BalancesAgreeWithTheMovementLinesOfEveryAccountAndMonth) {
  // Debits and credits of every company, account, year and month, recomputed from MCH.
  const std::string mismatches =
      "SELECT COUNT(*) FROM (SELECT COMPANIA, CUENTA, ANO, MES, SUM(DEBITOS) AS D,"
      " SUM(CREDITOS) AS C FROM SAC GROUP BY COMPANIA, CUENTA, ANO, MES) S FULL JOIN"
      " (SELECT COMPANIA, CUENTA, ANO, MES,"
      " SUM(CASE WHEN TIPO = 'DB' THEN VALOR ELSE 0 END) AS D,"
      " SUM(CASE WHEN TIPO = 'DB' THEN 0 ELSE VALOR END) AS C"
      " FROM MCH GROUP BY COMPANIA, CUENTA, ANO, MES) M"
      " ON S.COMPANIA = M.COMPANIA AND S.CUENTA = M.CUENTA AND S.ANO = M.ANO AND S.MES = M.MES"
      " WHERE S.CUENTA IS NULL OR ABS(S.D - COALESCE(M.D, 0)) > 0.005 OR"
      " ABS(S.C - COALESCE(M.C, 0)) > 0.005";
  // FULL JOIN came to SQLite with 3.39. The engine is tested first so that PostgreSQL is never
  // asked for sqlite_version(), a function it does not have.
  if (GetParam() == SqlEngine::SQLite && number("SELECT sqlite_version() >= '3.39'") == 0) {
    GTEST_SKIP() << "this SQLite has no FULL JOIN";
  }
  EXPECT_EQ(number(mismatches), 0);
  // Two empty tables would also show no mismatch, so there must be balances.
  EXPECT_GT(number("SELECT COUNT(*) FROM SAC"), 0);
  // And per dimension combination: every balance row's movements are those of its lines.
  EXPECT_EQ(number(std::string("SELECT COUNT(*) FROM SAC S WHERE ABS(S.DEBITOS - (SELECT"
                               " COALESCE(SUM(VALOR), 0) FROM MCH M WHERE M.TIPO = 'DB' AND"
                               " M.COMPANIA = S.COMPANIA AND M.CUENTA = S.CUENTA AND M.ANO = S.ANO"
                               " AND M.MES = S.MES AND M.PROYECTO = S.PROYECTO AND M.CCOSTO ="
                               " S.CCOSTO AND M.IDTERCERO = S.IDTERCERO AND M.PRODUCTO ="
                               " S.PRODUCTO AND M.UBICACION = S.UBICACION AND M.SUCURSAL ="
                               " S.SUCURSAL AND M.AREA = S.AREA)) > 0.005")),
            0);
}

TEST_P(DemoLedger, EveryCombinationRunsMonthByMonthToTheLastClosingWithOpeningsChained) {
  // The sort puts the months of each combination next to each other in time order. The loop below
  // relies on this, since it compares a row only with the one before it.
  const auto sac = rows(std::string("SELECT COMPANIA, CUENTA, ") + kDims +
                        ", ANO, MES, SALDOINICIAL, DEBITOS, CREDITOS FROM SAC ORDER BY COMPANIA,"
                        " CUENTA, " +
                        kDims + ", ANO, MES");
  ASSERT_FALSE(sac.empty());
  // These three carry the previous row: its key, its month slot and its closing balance. An empty
  // key means that no row has been read yet.
  std::string combination;
  int slot = 0;
  double closing = 0;
  std::map<std::tuple<std::string, std::string, std::string>, double>
      total;  // company, year, month
  for (const auto& r : sac) {
    std::string key;
    // The separator keeps different keys apart: 1 and 23 give 1|23|, while 12 and 3 give 12|3|.
    for (int i = 0; i < 13; ++i) key += r[static_cast<std::size_t>(i)] + "|";
    const int year = std::stoi(r[13]), month = std::stoi(r[14]);
    ASSERT_EQ(r[13].size(), 4u);
    ASSERT_EQ(r[14].size(), 2u);
    ASSERT_GE(month, 1);
    ASSERT_LE(month, 13);
    // Numbers the months of both years without a gap, thirteen to a year: 2025-01 is 1, 2025-13 is
    // 13, 2026-01 is 14 and 2026-13 is 26.
    const int s = (year - 2025) * 13 + month;
    const double opening = amount(r[15]), debits = amount(r[16]), credits = amount(r[17]);
    if (key != combination) {
      // A new key closes the previous combination, which must have reached the last slot. The new
      // one must begin with a movement and a zero opening, so no balance can appear from nowhere.
      ASSERT_TRUE(combination.empty() || slot == 26) << "stops before 2026-13: " << combination;
      ASSERT_TRUE(debits != 0 || credits != 0) << "starts without a movement: " << key;
      ASSERT_NEAR(opening, 0, 0.005) << key;
      combination = key;
    } else {
      // Exactly one slot further is allowed, so a repeated month fails as well as a missing one.
      // The step from 13 to 14 carries the closing of 2025 into January 2026.
      ASSERT_EQ(s, slot + 1) << "a month is missing after slot " << slot << " of " << key;
      ASSERT_NEAR(opening, closing, 0.005) << key << " " << r[13] << r[14];
    }
    slot = s;
    closing = opening + debits - credits;
    // Debit balances count as positive and credit balances as negative, so 100 on one account and
    // -100 on its counterpart cancel. A combination that has not started yet has no row and adds
    // nothing.
    total[{r[0], r[13], r[14]}] += closing;
  }
  // The last combination has no following key to trigger the check inside the loop, so its end is
  // checked here.
  EXPECT_EQ(slot, 26);
  // Double entry: the closing balances of a company add up to nothing every month.
  for (const auto& [period, sum] : total) {
    // The tolerance is ten times that of a single balance because the rounding of many rows adds
    // up in these sums.
    EXPECT_NEAR(sum, 0, 0.05) << std::get<0>(period) << " " << std::get<1>(period)
                              << std::get<2>(period);
  }
  // The closing month leaves income and expense accounts at zero.
  EXPECT_EQ(number("SELECT COUNT(*) FROM SAC WHERE MES = '13' AND CUENTA >= '4' AND"
                   " ABS(SALDOINICIAL + DEBITOS - CREDITOS) > 0.005"),
            0);
}

TEST_P(DemoLedger, EveryVoucherBalancesAndOnlyAFewHeadersWereSavedWithAWrongCreditTotal) {
  // Debits count as plus and credits as minus, so a balanced voucher sums to zero; vouchers that
  // miss by more than half a cent are counted.
  EXPECT_EQ(number("SELECT COUNT(*) FROM (SELECT MCPCNS FROM MCH GROUP BY MCPCNS HAVING"
                   " ABS(SUM(CASE WHEN TIPO = 'DB' THEN VALOR ELSE -VALOR END)) > 0.005) X"),
            0);
  const std::string lines =
      "(SELECT MCPCNS, SUM(CASE WHEN TIPO = 'DB' THEN VALOR ELSE 0 END) AS D,"
      " SUM(CASE WHEN TIPO = 'DB' THEN 0 ELSE VALOR END) AS C, COUNT(*) AS N"
      " FROM MCH GROUP BY MCPCNS) L";
  // The debit total and the line count of every header are those of its lines.
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP LEFT JOIN " + lines +
                   " ON L.MCPCNS = MCP.MCPCNS WHERE L.MCPCNS IS NULL OR"
                   " ABS(MCP.TOTALDEBITO - L.D) > 0.005 OR MCP.NROASIENTOS <> L.N"),
            0);
  // The credit total differs on a few payment vouchers of each company and year, by whole
  // amounts, so that the daily movements browser shows them unbalanced.
  const auto wrong = rows(
      "SELECT MCP.COMPANIA, MCP.ANO, MCP.COMPROBANTE, L.C - MCP.TOTALCREDITO"
      " FROM MCP JOIN " +
      lines +
      " ON L.MCPCNS = MCP.MCPCNS"
      " WHERE ABS(MCP.TOTALCREDITO - L.C) > 0.005");
  std::map<std::string, int> perCompanyYear;
  for (const auto& w : wrong) {
    EXPECT_EQ(w[2], "CE");
    // The difference is the credits of the lines less the header's total and keeps its sign, so
    // the header must be too low by at least 50000; one that is too high fails.
    EXPECT_GE(amount(w[3]), 50000);
    ++perCompanyYear[w[0] + "/" + w[1]];
  }
  // The keys look like 01/2025, so two companies and two years give four of them, and a pair
  // without a wrong header would be missing.
  EXPECT_EQ(perCompanyYear.size(), 4u) << "one or more per company and year";
  // Less than two percent of the headers may be wrong: of 1000, at most 19.
  EXPECT_LT(static_cast<double>(wrong.size()), number("SELECT COUNT(*) FROM MCP") / 50);
}

TEST_P(DemoLedger, TheTwoCompaniesNeverShareARow) {
  for (const char* table :
       {"SAC", "MCH", "MCP",  "CUE", "CUZ",  "CUI", "CBT", "CBTN", "PGMD", "PGGR",
        "CPC", "IDF", "IDFH", "CUG", "CUGH", "DTX", "VCT", "EPR",  "FCT",  "MLC"}) {
    SCOPED_TRACE(table);
    const auto companies = rows(std::string("SELECT COMPANIA, COUNT(*) FROM ") + table +
                                " GROUP BY COMPANIA ORDER BY COMPANIA");
    // Stops before the two rows are read by index, and also fails when a table holds rows of one
    // company only.
    ASSERT_EQ(companies.size(), 2u);
    EXPECT_EQ(companies[0][0], "01");
    EXPECT_EQ(companies[1][0], "02");
    // Taking off half a row allows equal counts: 40 against 40 passes as 40 > 39.5, while 39
    // against 40 fails.
    EXPECT_GT(amount(companies[0][1]), amount(companies[1][1]) - 0.5) << "01 is the larger one";
  }
  // Lines, headers and consecutives of one voucher are of one company.
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCH JOIN MCP ON MCP.MCPCNS = MCH.MCPCNS WHERE"
                   " MCP.COMPANIA <> MCH.COMPANIA OR MCP.DOCUMENTO <> MCH.DOCUMENTO"),
            0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP WHERE NOT EXISTS (SELECT 1 FROM CBTN WHERE"
                   " CBTN.COMPANIA = MCP.COMPANIA AND CBTN.COMPROBANTE = MCP.COMPROBANTE AND"
                   " CBTN.DOCUMENTO = MCP.DOCUMENTO)"),
            0);
  // Codes held per company are used only by their company, accounts only from its own chart.
  for (const char* dim : {"CCOSTO", "AREA", "DPTO", "SUCURSAL", "PROYECTO"}) {
    SCOPED_TRACE(dim);
    // DTX holds the codes of all these dimensions in one table and tells them apart by INDICE,
    // whose spelling is not that of the column: DPTO is stored as Depto. The last branch catches
    // everything else, so a dimension added to the list needs a branch of its own.
    const std::string index = std::string(dim) == "CCOSTO"     ? "Ccosto"
                              : std::string(dim) == "DPTO"     ? "Depto"
                              : std::string(dim) == "AREA"     ? "Area"
                              : std::string(dim) == "SUCURSAL" ? "Sucursal"
                                                               : "Proyecto";
    // A blank means that the line has no code in this dimension, so it is left out; any other code
    // must exist for the line's own company.
    EXPECT_EQ(number(std::string("SELECT COUNT(*) FROM MCH WHERE MCH.") + dim +
                     " <> ' ' AND NOT"
                     " EXISTS (SELECT 1 FROM DTX WHERE DTX.COMPANIA = MCH.COMPANIA AND"
                     " DTX.INDICE = '" +
                     index + "' AND DTX.CODIGO = MCH." + dim + ")"),
              0);
  }
  // The account must also be a posting account, so a balance kept on a summary account is counted
  // as an error too.
  EXPECT_EQ(number("SELECT COUNT(*) FROM SAC WHERE NOT EXISTS (SELECT 1 FROM CUE WHERE"
                   " CUE.COMPANIA = SAC.COMPANIA AND CUE.CUENTA = SAC.CUENTA AND"
                   " CUE.TIPO = 'Detalle')"),
            0);
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoLedger, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6::testing
