// The balance set on both engines: opening balances of the period, the monthly arrays, the
// reference and third party totals, the roll-up into summary accounts and the placeholders.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "engine_fixture.h"

namespace brnx6::testing {
namespace {

class BalanceSet : public EngineBuild {
 protected:
  void SetUp() override {
    EngineBuild::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    smallCompany();
  }
};

// Balances are kept only for months with movement: cost centre 02 has no January row, yet its
// February opening is its balance at the start of the period and belongs to the key's opening.
TEST_P(BalanceSet, TheOpeningOfAKeyTakesEveryCombinationsFirstRowInThePeriod) {
  balance({.cuenta = "110505",
           .ano = "2024",
           .mes = "01",
           .saldo = 1000,
           .debitos = 500,
           .creditos = 200,
           .ccosto = "01"});
  balance({.cuenta = "110505",
           .ano = "2024",
           .mes = "02",
           .saldo = 1300,
           .debitos = 100,
           .creditos = 50,
           .ccosto = "01"});
  balance({.cuenta = "110505",
           .ano = "2024",
           .mes = "02",
           .saldo = 300,
           .creditos = 100,
           .ccosto = "02"});
  // Two cost centres in the start month: both openings count.
  balance({.cuenta = "110510", .ano = "2024", .mes = "01", .saldo = 70, .ccosto = "01"});
  balance(
      {.cuenta = "110510", .ano = "2024", .mes = "01", .saldo = 30, .debitos = 5, .ccosto = "02"});
  // An account whose first row lies after the start month.
  balance({.cuenta = "4135", .ano = "2024", .mes = "02", .saldo = -500, .creditos = 250});
  // A third party whose second cost centre first moves in February.
  balance({.cuenta = "1305",
           .ano = "2024",
           .mes = "01",
           .debitos = 800,
           .ccosto = "01",
           .tercero = "900200"});
  balance({.cuenta = "1305",
           .ano = "2024",
           .mes = "02",
           .saldo = 50,
           .creditos = 30,
           .ccosto = "02",
           .tercero = "900200"});
  period(1, "202401", "202402");
  build("Balance de Prueba");

  const QSACRow caja = balanceRow("110505");
  EXPECT_EQ(caja.SALDOINICIAL, 1300);
  EXPECT_EQ(caja.DEBITOS, 600);
  EXPECT_EQ(caja.CREDITOS, 350);
  EXPECT_EQ(caja.ANO, "2024");
  EXPECT_EQ(caja.MES, "01");
  EXPECT_EQ(caja.CCOSTO, "01") << "dimensions of the key's first row";
  EXPECT_EQ(caja.TIPO_CUE, "D");
  EXPECT_EQ(caja.NOMCUENTA, "Caja general");
  EXPECT_EQ(caja.SACCNS, "0");

  EXPECT_EQ(balanceRow("110510").SALDOINICIAL, 100);
  EXPECT_EQ(balanceRow("4135").SALDOINICIAL, -500);
  const QSACRow clientes = balanceRow("1305");
  EXPECT_EQ(clientes.SALDOINICIAL, 50);
  EXPECT_EQ(clientes.IDTERCERO, "900200");

  // The trial balance agrees with itself: the key's opening is the sum of the accounts' openings.
  const QREFRow all = referenceRow("");
  EXPECT_EQ(all.SALDOINICIAL, 1300 + 100 - 500 + 50);
  EXPECT_EQ(all.DEBITOS, 600 + 5 + 800);
  EXPECT_EQ(all.CREDITOS, 350 + 250 + 30);
  EXPECT_EQ(all.TABLA, "SAC");
  EXPECT_EQ(all.ESTADO, "0");

  ASSERT_EQ(state.QPRO.records(), 1u);
  state.QPRO.get(1);
  EXPECT_EQ(state.QPRO->SALDOINICIAL, 50);
  EXPECT_EQ(state.QPRO->DEBITOS, 800);
  EXPECT_EQ(state.QPRO->RAZONSOCIAL, "Cliente Dos Ltda");
  EXPECT_EQ(state.QPRO->NOMCUENTA, "Clientes");

  // The budget reports set each month's balance rows against the month's budget.
  budget({.cuenta = "110505", .ano = "2024", .mes = "01", .valor = 1});
  build("Presupuesto Mensual");
  const QSACRow executed = balanceRow("110505");
  EXPECT_EQ(executed.SALDOINICIAL, 1300);
  EXPECT_EQ(executed.VR_SALDO[1], 1300);
  EXPECT_EQ(executed.VR_SALDO[2], 1350 + 200);
  EXPECT_EQ(executed.VR_DEBITO[1], 500);
  EXPECT_EQ(executed.VR_CREDITO[2], 150);
}

// The rows of a set as texts: their keys, period, dimensions and names, and their amounts to the
// millionth (sums in another order may differ in the last bit of a double; a report rounds to
// cents), the month arrays where `arrays`.
template <class Row>
std::vector<std::string> figuresOf(Queue<Row>& q, bool arrays) {
  std::vector<std::string> rows;
  for (const Row& r : rowsOf(q)) {
    std::string s;
    const auto text = [&s](const auto& v) {
      s += v.str();
      s += '|';
    };
    const auto amount = [&s](double v) {
      char b[40];
      std::snprintf(b, sizeof b, "%.6f|", v);
      s += std::string_view(b) == "-0.000000|" ? "0.000000|" : b;
    };
    const auto months = [&](const Dim12& a) {
      for (std::size_t m = 1; m <= 12; ++m) amount(a[m]);
    };
    if constexpr (requires { r.CUENTA; }) text(r.CUENTA);
    if constexpr (requires { r.IDTERCERO; }) text(r.IDTERCERO);
    if constexpr (requires { r.CCOSTO; }) text(r.CCOSTO);
    if constexpr (requires { r.AREA; }) text(r.AREA);
    if constexpr (requires { r.NOMCUENTA; }) text(r.NOMCUENTA);
    if constexpr (requires { r.RAZONSOCIAL; }) text(r.RAZONSOCIAL);
    text(r.RMPTO);
    text(r.ANO);
    text(r.MES);
    if constexpr (requires { r.SALDOINICIAL; }) {
      amount(r.SALDOINICIAL);
      amount(r.DEBITOS);
      amount(r.CREDITOS);
    }
    if constexpr (requires { r.VR_SALDO; }) {
      if (arrays) {
        for (const Dim12* a : {&r.VR_SALDO, &r.VR_DEBITO, &r.VR_CREDITO, &r.VR_SALDO2,
                               &r.VR_DEBITO2, &r.VR_CREDITO2})
          months(*a);
      }
    }
    rows.push_back(std::move(s));
  }
  return rows;
}

using Sets = std::vector<std::vector<std::string>>;

// The balance, reference, third party and movement sets a build left.
Sets setsOf(LibraryState& state, bool arrays) {
  return Sets{figuresOf(state.QSAC, arrays), figuresOf(state.QREF, false),
              figuresOf(state.QPRO, false), figuresOf(state.QPRO2, false),
              figuresOf(state.QMCH, false)};
}

// The database sums the balance rows of each combination; the sets must come out as when every
// row is read and added (as the debug switch still does): openings of combinations that start
// after the first month, keys whose first row has a third party, the month arrays of every budget
// report (the only reports that print them), the closing month.
TEST_P(BalanceSet, SummedBalancesGiveTheSetsOfTheRowByRowRead) {
  budget({.cuenta = "110505", .ano = "2024", .mes = "02", .valor = 10, .ccosto = "01"});
  budget({.cuenta = "4135", .ano = "2023", .mes = "12", .valor = 5});
  for (const char* ano : {"2023", "2024"}) {
    balance({.cuenta = "110505",
             .ano = ano,
             .mes = "01",
             .saldo = 10.1,
             .debitos = 0.7,
             .creditos = 0.2,
             .ccosto = "01"});
    balance({.cuenta = "110505",
             .ano = ano,
             .mes = "02",
             .saldo = 10.6,
             .debitos = 3.3,
             .ccosto = "01"});
    balance({.cuenta = "110505",
             .ano = ano,
             .mes = "03",
             .saldo = 41.3,
             .creditos = 1.1,
             .ccosto = "02",
             .area = "ADM"});
    balance({.cuenta = "110505",
             .ano = ano,
             .mes = "12",
             .saldo = 0.3,
             .debitos = 0.1,
             .ccosto = "02",
             .area = "ADM"});
    balance({.cuenta = "110505",
             .ano = ano,
             .mes = "13",
             .saldo = 0.4,
             .creditos = 0.4,
             .ccosto = "02",
             .area = "ADM"});
    balance({.cuenta = "1305",
             .ano = ano,
             .mes = "02",
             .saldo = 7.5,
             .debitos = 2.25,
             .ccosto = "01",
             .tercero = "900200"});
    balance({.cuenta = "1305",
             .ano = ano,
             .mes = "01",
             .debitos = 1.5,
             .ccosto = "02",
             .tercero = "800100"});
    balance(
        {.cuenta = "1305", .ano = ano, .mes = "03", .saldo = -3, .creditos = 1, .ccosto = "02"});
    balance({.cuenta = "4135", .ano = ano, .mes = "12", .saldo = -40.05, .creditos = 9.95});
    balance({.cuenta = "4135", .ano = ano, .mes = "13", .saldo = -50, .debitos = 50});
  }
  const struct {
    const char* report;
    const char* desde;
    const char* hasta;
    bool byCostCentre;
  } cases[] = {
      {"Balance de Prueba", "202302", "202413", false},
      {"Balance de Prueba", "202401", "202412", true},
      {"Saldos por Tercero", "202401", "202403", true},
      {"Auxiliares", "202302", "202402", false},
      {"Presupuesto Mensual", "202401", "202413", true},
      {"Presupuesto Comparativo Mes", "202312", "202402", false},
      {"Presupuesto Acumulado", "202402", "202412", false},
      {"Presupuesto Comparativo Anual", "202312", "202412", true},
      {"Presupuesto Balance", "202301", "202412", false},
  };
  const auto read = [&](const auto& c) {
    state.QCL.free();
    period(1, c.desde, c.hasta);
    if (c.byCostCentre) costCentreKey(2);
    build(c.report, "1");
    return setsOf(state, isBudgetReport(reportNamed(c.report)));
  };
  std::vector<Sets> summed;
  for (const auto& c : cases) summed.push_back(read(c));
  systemVariable("Brnx6:DebugQSAC", "1");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::string(cases[i].report) + " " + cases[i].desde + ".." + cases[i].hasta);
    const Sets rows = read(cases[i]);
    EXPECT_FALSE(rows[0].empty());
    for (std::size_t set = 0; set < rows.size(); ++set) EXPECT_EQ(summed[i][set], rows[set]) << set;
  }
}

// On SQLite the program sums the combinations of the rows it reads, from a scan of the table or
// (under a criterion besides the period) through the balance key's index; it must leave out and
// tell apart what the database does: a third party or an account that does not exist, a summary
// account, dimensions that differ only in trailing blanks (one combination, whose opening is its
// first month's); and a file without that index is summed by the database instead.
TEST_P(BalanceSet, CombinationsSummedByTheProgramAreTheDatabasesCombinations) {
  balance({.cuenta = "110505", .ano = "2024", .mes = "01", .saldo = 10, .ccosto = "01"});
  balance({.cuenta = "110505",
           .ano = "2024",
           .mes = "02",
           .saldo = 99,
           .debitos = 2,
           .ccosto = "01  ",
           .area = "ADM "});
  balance(
      {.cuenta = "110505", .ano = "2024", .mes = "03", .saldo = 7, .ccosto = "01", .area = "ADM"});
  balance(
      {.cuenta = "110505", .ano = "2024", .mes = "02", .saldo = 5, .creditos = 1, .ccosto = "03"});
  balance(
      {.cuenta = "1305", .ano = "2024", .mes = "01", .saldo = 4, .debitos = 1, .tercero = "777"});
  // Stored after its combination's next month.
  balance({.cuenta = "1305",
           .ano = "2024",
           .mes = "03",
           .saldo = 9,
           .creditos = 3,
           .tercero = "900200"});
  balance({.cuenta = "1305", .ano = "2024", .mes = "02", .saldo = 8, .tercero = "900200 "});
  balance({.cuenta = "9999", .ano = "2024", .mes = "01", .saldo = 3});
  balance({.cuenta = "11", .ano = "2024", .mes = "01", .saldo = 6});
  const struct {
    const char* report;
    bool byCostCentre;
  } cases[] = {{"Balance de Prueba", false},
               {"Balance de Prueba", true},
               {"Saldos por Tercero", false},
               {"Saldos por Tercero", true}};
  const auto read = [&](const auto& c) {
    state.QCL.free();
    period(1, "202401", "202403");
    if (c.byCostCentre) costCentreKey(2);
    build(c.report, "1");
    return setsOf(state, false);
  };
  std::vector<Sets> summed;
  for (const auto& c : cases) summed.push_back(read(c));
  read(cases[0]);
  EXPECT_EQ(balanceRow("110505").SALDOINICIAL, 10 + 99 + 5)
      << "February's and March's rows of cost centre 01 and area ADM are one combination";
  EXPECT_EQ(balanceRow("110505").DEBITOS, 2);
  EXPECT_EQ(balanceRow("1305").SALDOINICIAL, 8);
  EXPECT_EQ(balanceRow("1305").CREDITOS, 3);
  EXPECT_EQ(referenceRow("").SALDOINICIAL, 10 + 99 + 5 + 8);

  const auto sameAs = [&](const char* how) {
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(std::string(cases[i].report) +
                   (cases[i].byCostCentre ? " by cost centre, " : ", ") + how);
      const Sets rows = read(cases[i]);
      for (std::size_t set = 0; set < rows.size(); ++set)
        EXPECT_EQ(summed[i][set], rows[set]) << set;
    }
  };
  if (GetParam() == SqlEngine::SQLite) {
    given("DROP INDEX SACLLAVE");
    sameAs("without the balance key's index");
  }
  systemVariable("Brnx6:DebugQSAC", "1");
  sameAs("read row by row");
}

TEST_P(BalanceSet, BreakKeysSplitTheSetAndRowsOfOtherCompaniesStayOut) {
  balance({.cuenta = "110505", .ano = "2024", .mes = "01", .saldo = 10, .ccosto = "01"});
  balance({.cuenta = "110505", .ano = "2024", .mes = "01", .saldo = 20, .ccosto = "02"});
  balance({.cuenta = "110505",
           .ano = "2024",
           .mes = "01",
           .saldo = 99,
           .ccosto = "01",
           .compania = "02"});
  costCentreKey(2);
  period(1, "202401", "202401");
  build("Balance de Prueba");
  EXPECT_EQ(balanceRow("110505", "01").SALDOINICIAL, 10);
  EXPECT_EQ(balanceRow("110505", "02").SALDOINICIAL, 20);
  EXPECT_EQ(referenceRow("01").DSC_RMPTO, "Ccosto: 01 Administracion");
  EXPECT_EQ(referenceRow("02").DSC_RMPTO, "Ccosto: 02 Ventas");
  EXPECT_EQ(state.QREF.records(), 2u);
}

TEST_P(BalanceSet, DetailAccountsRollUpIntoTwoSummaryLevelsButNotIntoDetailAccounts) {
  rollsInto("110505", "110510");  // a detail account named as affected receives nothing
  rollsInto("110505", "11ab");    // a summary account written in lower case
  account("11ab", "Efectivo restringido", "Suma");
  balance({.cuenta = "110505",
           .ano = "2024",
           .mes = "01",
           .saldo = 100,
           .debitos = 40,
           .creditos = 10,
           .area = "adm"});
  balance({.cuenta = "110510",
           .ano = "2024",
           .mes = "01",
           .saldo = 5,
           .debitos = 1,
           .creditos = 2,
           .area = "adm"});
  balance({.cuenta = "1305",
           .ano = "2024",
           .mes = "01",
           .saldo = 7,
           .tercero = "800100",
           .area = "adm"});
  criterion(1, "Area", "", "zz", "AREA", true);
  build("Balance de Prueba");

  const QSACRow caja = balanceRow("1105", "ADM");
  EXPECT_EQ(caja.SALDOINICIAL, 105);
  EXPECT_EQ(caja.DEBITOS, 41);
  EXPECT_EQ(caja.CREDITOS, 12);
  EXPECT_EQ(caja.TIPO_CUE, "S");
  EXPECT_EQ(caja.NOMCUENTA, "Caja");
  EXPECT_EQ(caja.AREA, "adm") << "dimensions of the first detail row rolled up";
  EXPECT_EQ(balanceRow("11", "ADM").SALDOINICIAL, 105);
  EXPECT_EQ(balanceRow("1", "ADM").SALDOINICIAL, 112);
  EXPECT_EQ(balanceRow("13", "ADM").SALDOINICIAL, 7);
  const QSACRow restricted = balanceRow("11AB", "ADM");
  EXPECT_EQ(restricted.SALDOINICIAL, 100);
  EXPECT_EQ(restricted.NOMCUENTA, "") << "QCUE was loaded before this account existed";

  // Detail rows keep the case of the database; the detail account 110510 got nothing from 110505.
  EXPECT_EQ(balanceRow("110505", "adm").SALDOINICIAL, 100);
  EXPECT_EQ(balanceRow("110510", "adm").SALDOINICIAL, 5);
  int rows110510 = 0;
  for (const auto& r : rowsOf(state.QSAC)) rows110510 += r.CUENTA == "110510";
  EXPECT_EQ(rows110510, 1);
  EXPECT_EQ(state.QSAC2.records(), 0u);
  EXPECT_EQ(state.QSAC.records(), 3u + 5u);  // three detail rows, five summary rows

  // The month arrays add up like the totals, so that a budget on a summary account has its
  // executed months.
  budget({.cuenta = "1105", .ano = "2024", .mes = "01", .valor = 1, .area = "adm"});
  build("Presupuesto Mensual");
  const QSACRow executed = balanceRow("1105", "ADM");
  Dim12 january;
  january[1] = 134;
  EXPECT_EQ(executed.VR_SALDO, january);
  january[1] = 41;
  EXPECT_EQ(executed.VR_DEBITO, january);
  january[1] = 12;
  EXPECT_EQ(executed.VR_CREDITO, january);
  january[1] = 141;
  EXPECT_EQ(balanceRow("1", "ADM").VR_SALDO, january) << "both summary levels";
}

TEST_P(BalanceSet, ABalanceOnlyReportStillLeavesAMovementPlaceholderPerBalanceRow) {
  balance({.cuenta = "110505", .ano = "2024", .mes = "01", .saldo = 100, .ccosto = "01"});
  balance({.cuenta = "1305",
           .ano = "2024",
           .mes = "01",
           .saldo = 7,
           .ccosto = "02",
           .tercero = "800100"});
  costCentreKey(1);
  build("Balance General");

  EXPECT_TRUE(movementRows().empty());
  const auto placeholders = placeholderRows();
  ASSERT_EQ(placeholders.size(), state.QSAC.records());
  // Nothing but the balance row's account, period, dimensions, name and key.
  QMCHRow expected;
  expected.COMPROBANTE = "NO";
  expected.CUENTA = "1305";
  expected.ANO = "2024";
  expected.MES = "01";
  expected.CCOSTO = "02";
  expected.IDTERCERO = "800100";
  expected.NOMCUENTA = "Clientes";
  expected.RMPTO = "02";
  bool seen = false;
  for (const auto& p : placeholders) seen = seen || p == expected;
  EXPECT_TRUE(seen);
  // Sorted by break key only: no movement statement ran.
  EXPECT_EQ(placeholders.front().RMPTO, "01");
  EXPECT_EQ(placeholders.back().RMPTO, "02");
}

TEST_P(BalanceSet, MovementsOfAKeyCreatedFromBalancesAreNotCountedAgainInItsTotals) {
  balance({.cuenta = "110505",
           .ano = "2024",
           .mes = "01",
           .saldo = 100,
           .debitos = 50,
           .ccosto = "01"});
  movement({.cuenta = "110505",
            .ano = "2024",
            .mes = "01",
            .comprobante = "FV",
            .documento = "1",
            .fecha = "20240110",
            .valor = 50,
            .ccosto = "01"});
  // A key with movements and no balance row.
  movement({.cuenta = "110505",
            .ano = "2024",
            .mes = "01",
            .comprobante = "CE",
            .documento = "2",
            .fecha = "20240111",
            .valor = 30,
            .tipo = "CR",
            .ccosto = "03"});
  costCentreKey(1);
  period(2, "202401", "202401");
  build("Auxiliares", "2");

  const QREFRow fromBalances = referenceRow("01");
  EXPECT_EQ(fromBalances.TABLA, "SAC");
  EXPECT_EQ(fromBalances.DEBITOS, 50);
  const QREFRow fromMovements = referenceRow("03");
  EXPECT_EQ(fromMovements.TABLA, "MCH");
  EXPECT_EQ(fromMovements.CREDITOS, 30);
  EXPECT_EQ(fromMovements.SALDOINICIAL, 0);
  EXPECT_EQ(movementRows().size(), 2u);
  // The account with a movement for its key needs no placeholder; its summaries do.
  for (const auto& p : placeholderRows()) EXPECT_FALSE(p.CUENTA == "110505") << p.RMPTO.str();
  EXPECT_EQ(placeholderRows().size(), 3u);
}

TEST_P(BalanceSet, BalancesByThirdPartyReadOnlyRowsWithAThirdParty) {
  balance({.cuenta = "110505", .ano = "2024", .mes = "01", .saldo = 100});
  balance({.cuenta = "1305", .ano = "2024", .mes = "01", .saldo = 10, .tercero = "900200"});
  balance({.cuenta = "1305",
           .ano = "2024",
           .mes = "02",
           .saldo = 20,
           .ccosto = "02",
           .tercero = "800100"});
  balance({.cuenta = "2365", .ano = "2024", .mes = "01", .saldo = -4, .tercero = "800100"});
  period(1, "202401", "202402");
  build("Saldos por Tercero", "1");

  for (const auto& r : rowsOf(state.QSAC)) EXPECT_FALSE(r.CUENTA == "110505");
  ASSERT_EQ(state.QPRO2.records(), 2u);
  state.QPRO2.get(1);
  EXPECT_EQ(state.QPRO2->IDTERCERO, "800100");
  EXPECT_EQ(state.QPRO2->SALDOINICIAL, 16);
  EXPECT_EQ(state.QPRO2->CUENTA, "2365") << "the account of the third party's first row";
  state.QPRO2.get(2);
  EXPECT_EQ(state.QPRO2->SALDOINICIAL, 10);
  EXPECT_EQ(state.QPRO.records(), 3u);
  // One row per account and key, with the third party of its first row; ordered by key, third
  // party, account.
  std::vector<std::string> order;
  for (const auto& r : rowsOf(state.QSAC))
    if (r.TIPO_CUE == "D") order.push_back(r.IDTERCERO.str() + "/" + r.CUENTA.str());
  EXPECT_EQ(order, (std::vector<std::string>{"800100/2365", "900200/1305"}));
  EXPECT_EQ(balanceRow("1305").SALDOINICIAL, 30);
}

// Its debits and credits count in December's slot, as the year's last movement; its closing
// balance, December's again, in none.
TEST_P(BalanceSet, TheClosingMonthHasNoClosingBalanceSlot) {
  balance({.cuenta = "4135", .ano = "2024", .mes = "13", .saldo = -900, .debitos = 900});
  budget({.cuenta = "4135", .ano = "2024", .mes = "13", .valor = 1});
  period(1, "202413", "202413");
  build("Presupuesto Mensual");
  const QSACRow r = balanceRow("4135");
  EXPECT_EQ(r.SALDOINICIAL, -900);
  EXPECT_EQ(r.DEBITOS, 900);
  EXPECT_EQ(r.VR_SALDO, Dim12{});
  Dim12 december;
  december[12] = 900;
  EXPECT_EQ(r.VR_DEBITO, december);
}

// A period runs from its first year and month to its last, the closing month 13 after its
// month 12. An account first moved by the closing voucher opens at 0 in a period that crosses
// the year end: its January balance already holds the closing, which the period reads.
TEST_P(BalanceSet, APeriodHoldsTheClosingMonthItReaches) {
  balance({.cuenta = "4135", .ano = "2024", .mes = "12", .saldo = -400, .creditos = 500});
  balance({.cuenta = "4135", .ano = "2024", .mes = "13", .saldo = -900, .debitos = 900});
  balance({.cuenta = "2365", .ano = "2024", .mes = "13", .creditos = 900});
  balance({.cuenta = "2365", .ano = "2025", .mes = "01", .saldo = -900, .debitos = 100});
  const struct {
    const char* desde;
    const char* hasta;
    double opening4135, debits4135, opening2365, debits2365, credits2365;
  } cases[] = {
      {"202401", "202412", -400, 0, 0, 0, 0},        // the year before its closing
      {"202401", "202413", -400, 900, 0, 0, 900},    // the year with its closing
      {"202412", "202501", -400, 900, 0, 100, 900},  // across the year end
      {"202413", "202413", -900, 900, 0, 0, 900},    // the closing month alone
      {"202501", "202501", 0, 0, -900, 100, 0},      // after it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.desde) + ".." + c.hasta);
    state.QCL.free();
    period(1, c.desde, c.hasta);
    build("Balance de Prueba");
    // An account without a row in the period has no figures.
    auto row = [this](const char* cuenta) {
      for (const auto& r : rowsOf(state.QSAC))
        if (r.CUENTA == cuenta) return r;
      return QSACRow{};
    };
    const QSACRow result = row("4135");
    EXPECT_EQ(result.SALDOINICIAL, c.opening4135);
    EXPECT_EQ(result.DEBITOS, c.debits4135);
    const QSACRow equity = row("2365");
    EXPECT_EQ(equity.SALDOINICIAL, c.opening2365);
    EXPECT_EQ(equity.DEBITOS, c.debits2365);
    EXPECT_EQ(equity.CREDITOS, c.credits2365);
  }
}

TEST_P(BalanceSet, TheAccumulatedLedgerSubtotalsAccountsByTheirClassificationIndex) {
  state.QCUI.clear();
  state.QCUI->COMPANIA = "01";
  state.QCUI->CUENTA = "110505";
  state.QCUI->INDICE = "Ccosto";
  state.QCUI->PRIORIDAD = 1;
  state.QCUI.add();
  state.QCUI->CUENTA = "4135";
  state.QCUI->INDICE = "Proyecto";
  state.QCUI.add();
  // "Proyecto" has no criterion: its definition says its codes are kept per company.
  state.QGDTR.clear();
  state.QGDTR->INDICE = "Proyecto";
  state.QGDTR->IND_CIA = 1;
  state.QGDTR.add();
  state.QGDTX.clear();
  state.QGDTX->INDICE = "Proyecto";
  state.QGDTX->CODIGO = "PR1";
  state.QGDTX->COMPANIA = "01";
  state.QGDTX->DESCRIPCION = "Planta nueva";
  state.QGDTX.add();

  balance({.cuenta = "110505", .ano = "2024", .mes = "01", .saldo = 10, .ccosto = "01"});
  balance({.cuenta = "110505", .ano = "2024", .mes = "01", .saldo = 20, .ccosto = "07"});
  balance({.cuenta = "4135", .ano = "2024", .mes = "01", .saldo = -5, .proyecto = "PR1"});
  balance({.cuenta = "1305", .ano = "2024", .mes = "01", .saldo = 3, .tercero = "800100"});
  movement({.cuenta = "110505",
            .ano = "2024",
            .mes = "01",
            .comprobante = "FV",
            .documento = "9",
            .fecha = "20240105",
            .valor = 4,
            .ccosto = "01"});
  criterion(0, "Ccosto", "", "", "CCOSTO", true);  // inactive: only says where codes are
  period(2, "202401", "202401");
  build("Auxiliar Acumulado", "2");

  std::map<std::string, QSACIRow> indexed;
  for (const auto& r : rowsOf(state.QSACI))
    indexed[r.CUENTA.str() + "/" + r.INDICE.str() + "/" + r.COD_INDICE.str()] = r;
  ASSERT_TRUE(indexed.count("110505/Ccosto/01"));
  EXPECT_EQ(indexed["110505/Ccosto/01"].NOMCUENTA, "Administracion");
  EXPECT_EQ(indexed["110505/Ccosto/01"].SALDOINICIAL, 10);
  EXPECT_EQ(indexed["110505/Ccosto/07"].NOMCUENTA, "No Definido");
  EXPECT_EQ(indexed["4135/Proyecto/PR1"].NOMCUENTA, "Planta nueva");
  // Accounts without an index, summaries among them, get a placeholder marked "1".
  ASSERT_TRUE(indexed.count("1305//"));
  EXPECT_EQ(indexed["1305//"].ESTADO, "1");
  EXPECT_EQ(indexed["1305//"].SALDOINICIAL, 0);
  EXPECT_TRUE(indexed.count("1105//"));

  const auto lines = movementRows();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].INDICE, "Ccosto");
  EXPECT_EQ(lines[0].COD_INDICE, "01");
  // Every indexed row without a movement line has a placeholder with its index and code.
  bool placeholder07 = false;
  for (const auto& p : placeholderRows())
    placeholder07 = placeholder07 || (p.CUENTA == "110505" && p.COD_INDICE == "07");
  EXPECT_TRUE(placeholder07);
}

INSTANTIATE_TEST_SUITE_P(Engines, BalanceSet, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6::testing
