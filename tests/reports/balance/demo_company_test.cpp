// The balance reports of the demo company, run from the parameter window's logic as the command
// line runs them: their totals against the movement lines, summed by the test's own SQL.
#include <gtest/gtest.h>
#include <unistd.h>

#include "reports/balance/RptSACp.h"
#include "reports/balance/demo_reports.h"
#include "reports/frame/frame_support.h"
#include "runtime/picture.h"
#include "windows/dispatch.h"
#include "windows/parameter_window.h"

namespace brnx6::testing {
namespace {

class DemoCompany : public DemoCompanyFile {
 protected:
  // The sums a statement answers in its one row.
  static std::vector<double> sums(SqlConnection& db, const std::string& statement) {
    EXPECT_TRUE(db.execute(statement)) << db.lastError();
    EXPECT_TRUE(db.next());
    std::vector<double> row;
    for (int n = 1; n <= db.columnCount(); ++n) row.push_back(toReal(db.column(n)));
    db.finish();
    return row;
  }
  static constexpr const char* kLinesOf2025 =
      " FROM MCH JOIN CUE ON CUE.COMPANIA = MCH.COMPANIA AND CUE.CUENTA = MCH.CUENTA "
      "WHERE MCH.COMPANIA = '01' AND MCH.ANO || MCH.MES >= '202501' "
      "AND MCH.ANO || MCH.MES <= '202512' AND CUE.TIPO = 'Detalle'";

  // The debits and credits of the movement lines of company "01" in 2025, months 01 to 12, on
  // detail accounts.
  static std::pair<double, double> movementTotals(SqlConnection& db) {
    const std::vector<double> s =
        sums(db, std::string("SELECT SUM(CASE WHEN MCH.TIPO = 'DB' THEN MCH.VALOR ELSE 0 END), "
                             "SUM(CASE WHEN MCH.TIPO = 'DB' THEN 0 ELSE MCH.VALOR END)") +
                     kLinesOf2025);
    return {s.at(0), s.at(1)};
  }

  // The debits less the credits of those lines on the accounts of class 1: the closing balance
  // of the assets, as the company opens in 2025.
  static double assetsClosing(SqlConnection& db) {
    return sums(db, std::string("SELECT SUM(CASE WHEN MCH.TIPO = 'DB' THEN MCH.VALOR ELSE "
                                "-MCH.VALOR END)") +
                        kLinesOf2025 + " AND MCH.CUENTA LIKE '1%'")
        .at(0);
  }

  // Runs a report of company "01" for 2025 from the parameter window, to the "Archivo"
  // destination (the text file informe.syt of `dir`); the band log of the run.
  static BandLog runFor2025(const std::string& report, const TempFolder& dir = TempFolder()) {
    FrameInstance rpt(dir);
    rpt.rights.allowed.insert("Brnx6:WinClaMCH");
    const auto db = openDatabase(uri_);
    rpt.state.accounting = db.get();
    rpt.state.GLO.CIAUSR = "01";
    rpt.choose(kDestFile, dir / "informe");
    ReportRun run;
    run.keepBands = true;
    ParameterWindow window(rpt.state, rpt.services.shell, standardDispatch(rpt.services, &run));
    EXPECT_TRUE(window.open());
    window.chooseReport(report);
    EXPECT_TRUE(window.setCriterion("Periodo", 1, "202501", "202512"));
    EXPECT_EQ(window.runReport(), ParameterWindow::RunResult::Ran);
    EXPECT_TRUE(rpt.ui.messages.empty());
    return run.bands;
  }
};

TEST_F(DemoCompany, GrandTotalsBalanceAndEqualTheMovementLinesOfThePeriod) {
  TempFolder dir;
  const BandLog bands = runFor2025("Balance de Prueba", dir);
  ASSERT_FALSE(bands.entries.empty());
  const LoggedBand& total = bands.entries.back();
  ASSERT_EQ(total.band, "Total General");
  ASSERT_EQ(total.values.size(), 4u);
  const auto db = openDatabase(uri_);
  const auto [debits, credits] = movementTotals(*db);
  EXPECT_GT(debits, 1'000'000);
  EXPECT_EQ(formatPicture("n18.2", debits), formatPicture("n18.2", credits));
  EXPECT_EQ(total.values[1], std::string(trim(formatPicture("n18.2", debits))));
  EXPECT_EQ(total.values[2], std::string(trim(formatPicture("n18.2", credits))));
  EXPECT_EQ(total.values[1], total.values[2]);
  // The company opens in January 2025: nothing before, so the year opens and closes balanced.
  EXPECT_EQ(total.values[0], "0.00");
  EXPECT_EQ(total.values[3], "0.00");

  // The text file ends with the same total.
  const std::vector<std::string> lines = readTextFile(dir / "informe.syt").lines;
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.back(), TextLine()
                              .empty(5)
                              .text("Total General ... ")
                              .number(0)
                              .number(debits)
                              .number(credits)
                              .number(0)
                              .str());
}

// The assets are the closing balance of class 1, and liabilities and equity, with the result of
// the year carried into the equity, are as much on the other side: ACTIVOS + PASIVO + PATRIMONIO
// is 0 to the cent.
TEST_F(DemoCompany, BalanceSheetAssetsAreClass1AndTheSidesBalance) {
  const BandLog bands = runFor2025("Balance General");
  ASSERT_FALSE(bands.entries.empty());
  const LoggedBand& totals = bands.entries.back();
  ASSERT_EQ(totals.band, "Totales y firmas");
  ASSERT_GE(totals.values.size(), 2u);
  const auto db = openDatabase(uri_);
  const double assets = assetsClosing(*db);
  EXPECT_GT(assets, 100'000);
  EXPECT_EQ(totals.values[0], std::string(trim(formatPicture("n(21.2)", assets))));
  EXPECT_EQ(totals.values[1], "(" + totals.values[0] + ")");
  EXPECT_EQ(bands.entries.front().band, "Nivel 1");
}

TEST_F(DemoCompany, LedgerBookDebitsAndCreditsEqualTheMovementLinesOfThePeriod) {
  const BandLog bands = runFor2025("Mayor y Balances");
  ASSERT_GE(bands.entries.size(), 2u);
  EXPECT_EQ(bands.entries.back().band, "Firmas");
  const LoggedBand& total = bands.entries[bands.entries.size() - 2];
  ASSERT_EQ(total.band, "Total General");
  ASSERT_EQ(total.values.size(), 4u);
  const auto db = openDatabase(uri_);
  const auto [debits, credits] = movementTotals(*db);
  EXPECT_GT(debits, 1'000'000);
  // The band shows debits, credits, opening and closing, in its controls' order.
  EXPECT_EQ(total.values[0], std::string(trim(formatPicture("n18.2", debits))));
  EXPECT_EQ(total.values[1], std::string(trim(formatPicture("n18.2", credits))));
  EXPECT_EQ(total.values[0], total.values[1]);
}

}  // namespace
}  // namespace brnx6::testing
