// "Presupuesto Balance" on the demo company for the first half of 2025: every budget account's
// budget is the sum of its budget lines of those months and its executed balance that of its
// monthly balances, both summed by the test's own SQL.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "reports/balance/demo_reports.h"
#include "runtime/picture.h"

namespace brnx6::testing {
namespace {

using Lines = std::map<std::string, std::string>;

class BudgetOnDemo : public DemoReports {
 protected:
  void SetUp() override {
    DemoReports::SetUp();
    Queue<QCLRow>& QCL = rpt.state.QCL;
    QCL.get(1);
    QCL->HASTA = "202506";
    QCL.put();
    addCriterion(QCL, 2, "Presupuesto", "PRESUPUESTO", "PPTO", "PPTO");
  }

  static std::string shown(double v) { return std::string(trim(formatPicture("n(21.2)", v))); }

  // Account -> "budget | executed" from a statement answering the account and one amount.
  Lines amounts(const std::string& statement) {
    Lines out;
    EXPECT_TRUE(db_->execute(statement)) << db_->lastError();
    while (db_->next()) out[std::string(db_->column(1))] = shown(toReal(db_->column(2)));
    db_->finish();
    return out;
  }
};

TEST_F(BudgetOnDemo, BudgetAndExecutedAreTheSumsOfTheBudgetLinesAndBalances) {
  // The budget of each account in the period, on the accounts of the chart.
  const Lines budget = amounts(
      "SELECT PGMD.CUENTA, SUM(PGMD.VALOR) FROM PGMD JOIN CUE ON CUE.COMPANIA = PGMD.COMPANIA "
      "AND CUE.CUENTA = PGMD.CUENTA WHERE PGMD.COMPANIA = '01' AND PGMD.PRESUPUESTO = 'PPTO' "
      "AND PGMD.ANO || PGMD.MES BETWEEN '202501' AND '202506' GROUP BY PGMD.CUENTA");
  // The executed balance: the opening of January (the company's first month, so every balance of
  // the half year starts there or at 0) plus the debits less the credits of the six months.
  const Lines executed = amounts(
      "SELECT SAC.CUENTA, SUM(CASE WHEN SAC.MES = '01' THEN SAC.SALDOINICIAL ELSE 0 END) + "
      "SUM(SAC.DEBITOS - SAC.CREDITOS) FROM SAC WHERE SAC.COMPANIA = '01' AND SAC.ANO = '2025' "
      "AND SAC.MES BETWEEN '01' AND '06' AND SAC.CUENTA IN (SELECT CUENTA FROM PGMD WHERE "
      "COMPANIA = '01' AND PRESUPUESTO = 'PPTO' AND ANO || MES BETWEEN '202501' AND '202506') "
      "GROUP BY SAC.CUENTA");
  ASSERT_GE(budget.size(), 5u);
  ASSERT_GE(executed.size(), 5u);

  const ReportRun r = report("Presupuesto Balance");
  Lines printedBudget, printedExecuted;
  for (const LoggedBand& b : r.bands.entries) {
    if (b.band != "Cuenta") continue;
    const std::string code = b.values[0].substr(0, b.values[0].find(' '));
    EXPECT_FALSE(printedBudget.contains(code)) << code << " printed twice";
    printedBudget[code] = b.values[1];
    if (executed.contains(code))
      printedExecuted[code] = b.values[2];
    else
      EXPECT_EQ(b.values[2], "0.00") << code;
  }
  EXPECT_EQ(printedBudget, budget);
  EXPECT_EQ(printedExecuted, executed);
}

}  // namespace
}  // namespace brnx6::testing
