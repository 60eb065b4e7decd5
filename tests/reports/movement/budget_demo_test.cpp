// "Presupuesto Balance" on the demo company for the first half of 2025: every budget account's
// budget is the sum of its budget lines of those months and its executed balance that of its
// monthly balances, both summed by the test's own SQL.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "reports/balance/demo_reports.h"
#include "reports/movement/page_texts.h"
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

// The budget of the account groups by project: budget lines on summary accounts, whose executed
// balance is what their posting accounts rolled up, under a reference header per project; the
// lines of the closing month 13 lie outside the period.
TEST_F(BudgetOnDemo, GroupBudgetsByProjectAgainstTheRolledUpBalances) {
  Queue<QCLRow>& QCL = rpt.state.QCL;
  QCL.free();
  addCriterion(QCL, 1, "Periodo", "ANO || MES", "202501", "202512");
  addCriterion(QCL, 2, "Presupuesto", "PRESUPUESTO", "PPTOGR", "PPTOGR");
  addCriterion(QCL, 3, "Proyecto", "PROYECTO", "P001", "P999", true);
  const Lines closing = amounts(
      "SELECT CUENTA, COUNT(*) FROM PGMD WHERE COMPANIA = '01' AND PRESUPUESTO = 'PPTOGR' AND "
      "MES = '13' AND PROYECTO <> '' GROUP BY CUENTA");
  ASSERT_FALSE(closing.empty());

  const Lines budget = amounts(
      "SELECT PROYECTO || ' ' || CUENTA, SUM(VALOR) FROM PGMD WHERE COMPANIA = '01' AND "
      "PRESUPUESTO = 'PPTOGR' AND ANO || MES BETWEEN '202501' AND '202512' AND PROYECTO <> '' "
      "GROUP BY PROYECTO, CUENTA");
  const Lines executed = amounts(
      "SELECT SAC.PROYECTO || ' ' || CUZ.CUENTAAFECTA, "
      "SUM(CASE WHEN SAC.MES = '01' THEN SAC.SALDOINICIAL ELSE 0 END) + "
      "SUM(SAC.DEBITOS - SAC.CREDITOS) FROM SAC JOIN CUZ ON CUZ.COMPANIA = SAC.COMPANIA AND "
      "CUZ.CUENTA = SAC.CUENTA WHERE SAC.COMPANIA = '01' AND SAC.ANO = '2025' AND SAC.MES "
      "BETWEEN '01' AND '12' AND SAC.PROYECTO <> '' AND LENGTH(CUZ.CUENTAAFECTA) = 2 AND "
      "CUZ.CUENTAAFECTA >= '4' GROUP BY SAC.PROYECTO, CUZ.CUENTAAFECTA");
  ASSERT_GE(budget.size(), 2u);

  const ReportRun r = report("Presupuesto Balance");
  Lines printedBudget, printedExecuted;
  std::string project;
  for (const LoggedBand& b : r.bands.entries) {
    // "Proyecto: P001": the project's code after the dimension's name.
    if (b.band == "Referencia") project = b.values[0].substr(b.values[0].find(' ') + 1);
    if (b.band != "Cuenta") continue;
    const std::string key = project + " " + b.values[0].substr(0, b.values[0].find(' '));
    printedBudget[key] = b.values[1];
    if (executed.contains(key)) printedExecuted[key] = b.values[2];
  }
  EXPECT_EQ(printedBudget, budget) << r.bands.text();
  for (const auto& [key, value] : budget) EXPECT_TRUE(executed.contains(key)) << key;
  EXPECT_EQ(printedExecuted.size(), budget.size());
  for (const auto& [key, value] : printedExecuted) EXPECT_EQ(value, executed.at(key)) << key;
}

// An amount as the month columns print it ("($1,234)") read back as a number.
double printedAmount(const std::string& shown) {
  std::string digits;
  for (char c : shown) {
    if ((c >= '0' && c <= '9') || c == '.') digits += c;
  }
  const double v = digits.empty() ? 0 : std::stod(digits);
  return shown.find('(') != std::string::npos || shown.find('-') != std::string::npos ? -v : v;
}

// "Presupuesto Mensual" for 2025: every month an account executed is that month's own movement
// lines, debits less credits, as the test's own SQL sums them; for the group budget on summary
// accounts, the movements of the posting accounts that roll into each group.
TEST_F(BudgetOnDemo, EachMonthExecutedIsThatMonthsOwnMovement) {
  const struct {
    const char* budget;
    const char* accountOfLine;  // how a movement line's account becomes the budget's account
  } cases[] = {
      {"PPTO", "MCH.CUENTA"},
      {"PPTOGR",
       "(SELECT CUENTAAFECTA FROM CUZ WHERE CUZ.COMPANIA = MCH.COMPANIA AND "
       "CUZ.CUENTA = MCH.CUENTA AND LENGTH(CUZ.CUENTAAFECTA) = 2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.budget);
    Queue<QCLRow>& QCL = rpt.state.QCL;
    QCL.free();
    addCriterion(QCL, 1, "Periodo", "ANO || MES", "202501", "202512");
    addCriterion(QCL, 2, "Presupuesto", "PRESUPUESTO", c.budget, c.budget);
    // Account and month -> debits less credits of the month's lines.
    std::map<std::string, std::map<int, double>> moved;
    ASSERT_TRUE(db_->execute(
        std::string("SELECT ") + c.accountOfLine +
        ", MES, SUM(CASE WHEN TIPO = 'DB' THEN VALOR ELSE -VALOR END) FROM MCH WHERE "
        "COMPANIA = '01' AND ANO = '2025' AND MES BETWEEN '01' AND '12' GROUP BY 1, 2"))
        << db_->lastError();
    while (db_->next()) {
      moved[std::string(db_->column(1))][static_cast<int>(toLong(db_->column(2)))] =
          toReal(db_->column(3));
    }
    db_->finish();

    const ReportRun r = report("Presupuesto Mensual");
    std::string account;
    int compared = 0, nonZero = 0;
    for (const LoggedBand& b : r.bands.entries) {
      if (b.band == "Cuenta") account = b.values[0].substr(0, b.values[0].find(' '));
      if (b.band != "Ejecutado") continue;
      ASSERT_EQ(b.values.size(), 12u);
      for (int m = 1; m <= 12; ++m) {
        const double expected = moved[account][m];
        EXPECT_NEAR(printedAmount(b.values[m - 1]), expected, 0.5) << account << " month " << m;
        ++compared;
        nonZero += expected != 0;
      }
    }
    EXPECT_GE(compared, 5 * 12);
    EXPECT_GT(nonZero, compared / 2) << "the months compared have movement";
  }
}

// Every page of the five budget reports reads: on the demo company's amounts, by project (so
// with reference headers) and for the whole company, no two texts overlap, none crosses a box or
// the paper's edge, and no amount is too wide for its column.
TEST_F(BudgetOnDemo, EveryPageOfTheBudgetReportsReads) {
  for (const char* budget : {"PPTOGR", "PPTO"}) {
    for (const char* name :
         {"Presupuesto Mensual", "Presupuesto Comparativo Mes", "Presupuesto Comparativo Anual",
          "Presupuesto Acumulado", "Presupuesto Balance"}) {
      SCOPED_TRACE(std::string(budget) + " " + name);
      Queue<QCLRow>& QCL = rpt.state.QCL;
      QCL.free();
      const bool comparison = std::string_view(name) == "Presupuesto Comparativo Mes";
      addCriterion(QCL, 1, "Periodo", "ANO || MES", comparison ? "202503" : "202501", "202506");
      addCriterion(QCL, 2, "Presupuesto", "PRESUPUESTO", budget, budget);
      if (std::string_view(budget) == "PPTOGR") {
        addCriterion(QCL, 3, "Proyecto", "PROYECTO", "P001", "P999", true);
      }
      const ReportRun r = report(name);
      ASSERT_FALSE(r.pages.empty());
      EXPECT_EQ(pagesFaults(r.pages), std::vector<std::string>{});
    }
  }
}

// The same for the two budget income statements, in both forms, on the demo's full layout.
TEST_F(BudgetOnDemo, EveryPageOfTheBudgetIncomeStatementsReads) {
  for (const char* name : {"Presupuesto PyG Mensual", "Presupuesto PyG Acumulado"}) {
    for (const char* kind : {"1", "2"}) {
      SCOPED_TRACE(std::string(name) + ", kind " + kind);
      rpt.state.GLO.TIP_INF = kind;
      Queue<QCLRow>& QCL = rpt.state.QCL;
      QCL.free();
      addCriterion(QCL, 1, "Periodo", "ANO || MES", "202501", "202506");
      addCriterion(QCL, 2, "Presupuesto", "PRESUPUESTO", "PPTO", "PPTO");
      addCriterion(QCL, 3, "Tipo de Informe", "TP_INFORME", "PYG", "PYG");
      const ReportRun r = report(name);
      ASSERT_FALSE(r.pages.empty());
      EXPECT_GT(r.bands.entries.size(), 5u);
      EXPECT_EQ(pagesFaults(r.pages), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace brnx6::testing
