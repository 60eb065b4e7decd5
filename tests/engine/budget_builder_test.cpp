// The budget set on both engines: one row per account and key, the slots of the monthly,
// comparative, accumulated and annual reports, the balances read beside it and the budget's
// description.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace brnx6::testing {
namespace {

// A test stores budget and balance rows, sets the period and other criteria, and builds one report
// by name. It then compares the budget rows left in QPGMD and the balance rows left in QSAC, whose
// month arrays must use the same slots for executed figures to stand beside budgeted ones.
class BudgetSet : public EngineBuild {
 protected:
  void SetUp() override {
    EngineBuild::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // tested here before the company's rows are written.
    if (IsSkipped() || HasFatalFailure()) return;
    smallCompany();
  }
  // Takes the first row matching both account and break key; the default empty key suits reports
  // built without one. A missing row records a failure and yields an empty row, so the test goes
  // on to its other checks.
  QPGMDRow budgetRow(const std::string& cuenta, const std::string& rmpto = "") {
    for (const auto& r : rowsOf(state.QPGMD))
      if (r.CUENTA == cuenta && r.RMPTO == rmpto) return r;
    ADD_FAILURE() << "no QPGMD row for " << cuenta << " / " << rmpto;
    return {};
  }
  // Slots are numbered from 1, and those not listed stay zero, so an equality check also proves
  // that nothing landed in another month.
  static Dim12 slots(std::initializer_list<std::pair<int, double>> values) {
    Dim12 d;
    for (auto [m, v] : values) d[m] = v;
    return d;
  }
};

TEST_P(BudgetSet, TheMonthlyBudgetHasOneRowPerAccountAndKeyWithItsMonths) {
  budget({.cuenta = "4135", .ano = "2024", .mes = "01", .valor = 100, .ccosto = "01"});
  budget({.cuenta = "4135", .ano = "2024", .mes = "02", .valor = 50, .ccosto = "01"});
  // A second budget code for the same account, month and cost centre: February becomes 50 + 5 = 55
  // and the total 100 + 50 + 5 = 155.
  budget({.cuenta = "4135",
          .ano = "2024",
          .mes = "02",
          .valor = 5,
          .ccosto = "01",
          .presupuesto = "P2"});
  budget({.cuenta = "4135", .ano = "2024", .mes = "02", .valor = 9, .ccosto = "02"});
  balance({.cuenta = "4135", .ano = "2024", .mes = "02", .creditos = 70, .ccosto = "01"});
  costCentreKey(1);
  period(2, "202401", "202402");
  criterion(3, "Presupuesto", "P1", "P2", "PRESUPUESTO");
  build("Presupuesto Mensual");

  ASSERT_EQ(state.QPGMD.records(), 2u);
  const QPGMDRow r = budgetRow("4135", "01");
  EXPECT_EQ(r.VALOR, 155) << "budgets of a range of budget codes fall into one row";
  EXPECT_EQ(r.VR_RUBRO, slots({{1, 100}, {2, 55}}));
  EXPECT_EQ(r.ANO, "2024");
  EXPECT_EQ(r.MES, "01");
  EXPECT_EQ(r.CCOSTO, "01");
  EXPECT_EQ(r.NOMCUENTA, "Comercio al por mayor");
  EXPECT_EQ(r.TIPO_CUE, "D");
  EXPECT_EQ(budgetRow("4135", "02").VALOR, 9);
  // The balances are read beside the budget, the budget criterion left out of them.
  EXPECT_EQ(balanceRow("4135", "01").VR_SALDO, slots({{2, -70}}));
  // The criterion spans P1 to P2, but the description names its lower bound.
  EXPECT_EQ(state.GLO.DCS_PPTO, "P1 - Presupuesto de operacion");
}

TEST_P(BudgetSet, TheMonthlyComparisonFillsTwoSlotsWithTheComparedPeriods) {
  budget({.cuenta = "4135", .ano = "2024", .mes = "03", .valor = 10});
  // April 2024 lies between the compared months; reading the range instead of its two bounds would
  // add this 99 to the total of 10 + 12.
  budget({.cuenta = "4135", .ano = "2024", .mes = "04", .valor = 99});
  budget({.cuenta = "4135", .ano = "2025", .mes = "03", .valor = 12});
  balance({.cuenta = "4135", .ano = "2024", .mes = "03", .saldo = -1, .creditos = 4});
  balance({.cuenta = "4135", .ano = "2025", .mes = "03", .saldo = -3, .creditos = 6});
  period(1, "202403", "202503");
  build("Presupuesto Comparativo Mes");
  const QPGMDRow r = budgetRow("4135");
  EXPECT_EQ(r.VALOR, 22) << "only the two compared periods are read";
  EXPECT_EQ(r.VR_RUBRO, slots({{1, 10}, {2, 12}}));
  const QSACRow s = balanceRow("4135");
  // Slots 1 and 2 stand for the first and second compared period, not January and February. Each
  // holds opening plus debits less credits: -1 - 4 = -5 and -3 - 6 = -9.
  EXPECT_EQ(s.VR_SALDO, slots({{1, -5}, {2, -9}}));
  EXPECT_EQ(s.VR_CREDITO, slots({{1, 4}, {2, 6}}));
  // The opening comes from the first compared period alone; the second one's -3 is not added.
  EXPECT_EQ(s.SALDOINICIAL, -1);
}

TEST_P(BudgetSet, TheAccumulatedBudgetReadsWholeYearsAndSlotsOnlyThePeriod) {
  // January and November lie outside March to June, yet count in the total, 7 + 20 + 3 = 30, while
  // only May gets a slot.
  budget({.cuenta = "4135", .ano = "2024", .mes = "01", .valor = 7});
  budget({.cuenta = "4135", .ano = "2024", .mes = "05", .valor = 20});
  budget({.cuenta = "4135", .ano = "2024", .mes = "11", .valor = 3});
  balance({.cuenta = "4135", .ano = "2024", .mes = "05", .saldo = -10, .creditos = 5});
  balance({.cuenta = "4135", .ano = "2024", .mes = "06", .saldo = -15, .creditos = 2});
  // Precedes the period and is stored last; if it were read, the credits would be 13 instead of 7
  // and the row's month 02.
  balance({.cuenta = "4135", .ano = "2024", .mes = "02", .saldo = -4, .creditos = 6});
  period(1, "202403", "202406");
  build("Presupuesto Acumulado");
  const QPGMDRow r = budgetRow("4135");
  EXPECT_EQ(r.VALOR, 30);
  EXPECT_EQ(r.VR_RUBRO, slots({{5, 20}}));
  // The balances of the period's months, and their movements in the months' slots: what was
  // executed over the same months as the budget.
  const QSACRow s = balanceRow("4135");
  EXPECT_EQ(s.MES, "05") << "balances from the period's first month";
  EXPECT_EQ(s.CREDITOS, 7);
  EXPECT_EQ(s.VR_CREDITO, slots({{5, 5}, {6, 2}}));
}

TEST_P(BudgetSet, TheAnnualComparisonPutsTheSecondYearInItsOwnArrays) {
  budget({.cuenta = "4135", .ano = "2024", .mes = "02", .valor = 10});
  budget({.cuenta = "4135", .ano = "2025", .mes = "02", .valor = 11});
  budget({.cuenta = "4135", .ano = "2026", .mes = "02", .valor = 99});
  balance({.cuenta = "4135", .ano = "2024", .mes = "02", .creditos = 4});
  balance({.cuenta = "4135", .ano = "2025", .mes = "07", .creditos = 6});
  // Only the years of the bounds matter here: February and July count although both bounds name
  // March.
  period(1, "202403", "202503");
  build("Presupuesto Comparativo Anual");
  const QPGMDRow r = budgetRow("4135");
  EXPECT_EQ(r.VR_RUBRO, slots({{2, 10}}));
  EXPECT_EQ(r.VR_RUBRO2, slots({{2, 11}}));
  const QSACRow s = balanceRow("4135");
  EXPECT_EQ(s.VR_SALDO, slots({{2, -4}}));
  EXPECT_EQ(s.VR_SALDO2, slots({{7, -6}}));
  // Each year's movements apart: the first year's months are not the second's.
  EXPECT_EQ(s.VR_CREDITO, slots({{2, 4}}));
  EXPECT_EQ(s.VR_CREDITO2, slots({{7, 6}}));
}

// The closing month 13 is the year's last movement: its budget and its debits and credits count
// in December's slot, its closing balance (December's again) in none.
TEST_P(BudgetSet, TheClosingMonthCountsInDecember) {
  budget({.cuenta = "4135", .ano = "2024", .mes = "13", .valor = 40});
  // Opening plus debits would be -41, a figure that must not appear in any balance slot.
  balance({.cuenta = "4135", .ano = "2024", .mes = "13", .saldo = -50, .debitos = 9});
  period(1, "202413", "202413");
  build("Presupuesto Mensual");
  EXPECT_EQ(budgetRow("4135").VR_RUBRO, slots({{12, 40}}));
  const QSACRow s = balanceRow("4135");
  EXPECT_EQ(s.VR_DEBITO, slots({{12, 9}}));
  EXPECT_EQ(s.VR_SALDO, Dim12{});
}

TEST_P(BudgetSet, WithoutBudgetRowsNoBalancesAreRead) {
  // This row lies within the period, so an empty QSAC shows that the balances were skipped for
  // want of budget rows.
  balance({.cuenta = "4135", .ano = "2024", .mes = "02", .creditos = 4});
  period(1, "202401", "202412");
  criterion(2, "Presupuesto", "NO-EXISTE", "NO-EXISTE", "PRESUPUESTO");
  build("Presupuesto Balance");
  EXPECT_EQ(state.QPGMD.records(), 0u);
  EXPECT_EQ(state.QSAC.records(), 0u);
  EXPECT_EQ(state.QREF.records(), 0u);
  // An active criterion whose code is not found leaves just the separator.
  EXPECT_EQ(state.GLO.DCS_PPTO, " - ");

  // The first build's criteria must go, or its active budget criterion would still apply.
  state.QCL.free();
  // Order 0 makes the criterion inactive even though P1 exists; the text left by the previous
  // build must be cleared too.
  criterion(0, "Presupuesto", "P1", "P1", "PRESUPUESTO");
  build("Presupuesto Balance");
  EXPECT_EQ(state.GLO.DCS_PPTO, "") << "an inactive budget criterion describes nothing";
}

INSTANTIATE_TEST_SUITE_P(Engines, BudgetSet, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6::testing
