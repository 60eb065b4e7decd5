// The income statements of the demo company, run from the parameter window's logic as the command
// line runs them, on SQLite and on PostgreSQL: every indicator of the layouts "PYG" and "PYGRES"
// against the test's own sums of the balances of each account grouping, and the result of
// "PYGRES" against the period's result over the income and expense classes, as the balance sheet
// carries it into equity.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "reports/balance/ledger_support.h"
#include "reports/frame/frame_support.h"
#include "runtime/picture.h"
#include "support/demo_company.h"
#include "support/test_databases.h"
#include "windows/parameter_window.h"

namespace brnx6::testing {
namespace {

class DemoIncomeStatements : public ::testing::TestWithParam<SqlEngine> {
 protected:
  void SetUp() override {
    std::string why;
    const std::string uri = demoCompany(GetParam(), why, 4000, 1);
    if (uri.empty()) {
      if (underCi()) FAIL() << "no PostgreSQL server under CI: " << why;
      GTEST_SKIP() << "PostgreSQL half skipped: " << why;
    }
    db_ = openDatabase(uri);
    rpt.rights.allowed.insert("Brnx6:WinClaMCH");
    rpt.state.accounting = db_.get();
    rpt.state.GLO.CIAUSR = "01";
  }

  // The indicators' lines of the summary form, name to the value printed.
  std::map<std::string, std::string> statement(const std::string& report, const std::string& layout,
                                               const std::string& from, const std::string& to) {
    rpt.choose(kDestFile, dir / "pyg");
    ReportRun run;
    run.keepBands = true;
    ParameterWindow window(rpt.state, rpt.services.shell, standardDispatch(rpt.services, &run));
    EXPECT_TRUE(window.open());
    window.chooseReport(report);
    window.chooseType("1");
    EXPECT_TRUE(window.setCriterion("Periodo", 1, from, to));
    EXPECT_TRUE(window.setCriterion("Tipo de Informe", 2, layout, layout));
    EXPECT_EQ(window.runReport(), ParameterWindow::RunResult::Ran);
    for (const Message& m : rpt.ui.messages) ADD_FAILURE() << m.text;
    std::map<std::string, std::string> lines;
    for (const LoggedBand& b : run.bands.entries) {
      EXPECT_EQ(b.band, "Indicador");
      if (b.values.size() == 4) lines[b.values[1]] = b.values[2];
    }
    return lines;
  }

  // The balances of an account grouping over the period, as the test reads them: in credit
  // nature, credits less debits; accumulated, less the openings of the first month as well.
  double grouping(const std::string& code, const std::string& from, const std::string& to,
                  bool accumulated = false) {
    const std::string opening = accumulated ? " - SUM(CASE WHEN SAC.ANO || SAC.MES = '" + from +
                                                  "' THEN SAC.SALDOINICIAL ELSE 0 END)"
                                            : "";
    return number("SELECT SUM(SAC.CREDITOS) - SUM(SAC.DEBITOS)" + opening +
                  " FROM SAC JOIN CUGH ON CUGH.COMPANIA = SAC.COMPANIA AND CUGH.REFERENCIA = "
                  "SAC.CUENTA WHERE SAC.COMPANIA = '01' AND CUGH.AGRUPACION = '" +
                  code + "' AND SAC.ANO || SAC.MES BETWEEN '" + from + "' AND '" + to +
                  "' AND SAC.MES <> '13'");
  }

  double number(const std::string& sql) {
    EXPECT_TRUE(db_->execute(sql)) << db_->lastError() << "\n" << sql;
    double value = 0;
    if (db_->next()) value = toReal(db_->column(1));
    db_->finish();
    return value;
  }

  static std::string shown(double value) {
    return std::string(trim(formatPicture("n(21.2)b", value)));
  }

  TempFolder dir;
  FrameInstance rpt{dir};
  std::unique_ptr<SqlConnection> db_;
};

TEST_P(DemoIncomeStatements, EveryIndicatorOfTheFullLayoutIsItsGroupingsSums) {
  const std::string from = "202501";
  const std::string to = "202512";
  auto g = [&](const char* code) { return grouping(code, from, to); };
  // Debit-nature groupings read credits less debits here, so their value is the negative.
  const double v010 = std::fabs(g("ING_OPER"));
  const double v020 = -std::fabs(-g("DEVOLUCION"));
  const double v030 = v010 + v020;
  const double v040 = std::fabs(-g("COSTOS"));
  const double v050 = v030 - v040;
  const double v060 = std::fabs(-g("GASTADM"));
  const double v070 = std::fabs(-g("GASTVTA"));
  const double v080 = v050 - v060 - v070;
  const double v090 = std::fabs(g("ING_NOOPER"));
  const double v100 = std::fabs(-g("GAST_NOOPER"));
  const double v110 = v080 + v090 - v100;
  const double v120 = v110 > 0 ? v110 * 35 / 100 : 0;
  const double v130 = v110 - v120;
  EXPECT_GT(v010, 1'000'000);
  EXPECT_LT(v020, 0);

  const std::map<std::string, std::string> expected = {
      {"Ingresos operacionales", shown(v010)},
      {"Devoluciones en ventas", shown(v020)},
      {"Ingresos operacionales netos", shown(v030)},
      {"Costo de ventas", shown(v040)},
      {"Utilidad bruta", shown(v050)},
      {"Gastos de administración", shown(v060)},
      {"Gastos de ventas", shown(v070)},
      {"Utilidad operacional", shown(v080)},
      {"Ingresos no operacionales", shown(v090)},
      {"Gastos no operacionales", shown(v100)},
      {"Utilidad antes de impuestos", shown(v110)},
      {"Impuesto de renta estimado (35 %)", shown(v120)},
      {"Utilidad neta", shown(v130)},
  };
  EXPECT_EQ(statement("Estado de Resultados Mensual", "PYG", from, to), expected);
}

TEST_P(DemoIncomeStatements, TheShortLayoutsResultIsThePeriodsResultOfTheIncomeAndExpenseClasses) {
  struct Case {
    const char* report;
    const char* from;
    const char* to;
  };
  for (const Case& c : {Case{"Estado de Resultados Mensual", "202501", "202512"},
                        Case{"Estado de Resultados Acumulado", "202603", "202606"}}) {
    SCOPED_TRACE(c.report);
    const bool accumulated = std::string_view(c.report).ends_with("Acumulado");
    auto g = [&](const char* code) { return grouping(code, c.from, c.to, accumulated); };
    const double income = g("ING_OPER") + g("ING_NOOPER");
    const double costs = -(g("COSTOS") + g("GASTOS") + g("DEVOLUCION"));
    const std::map<std::string, std::string> lines = statement(c.report, "PYGRES", c.from, c.to);
    EXPECT_EQ(lines.at("Ingresos"), shown(income));
    EXPECT_EQ(lines.at("Costos y gastos"), shown(costs));

    // The balance sheet's result: opening at the start of the period, debits and credits of
    // every account of a class above "3", debit-positive, so a profit is negative.
    const std::string period = std::string("SAC.ANO || SAC.MES BETWEEN '") + c.from + "' AND '" +
                               c.to + "' AND SAC.MES <> '13'";
    const double result = number(
        "SELECT SUM(CASE WHEN SAC.ANO || SAC.MES = '" + std::string(c.from) +
        "' THEN SAC.SALDOINICIAL ELSE 0 END) + SUM(SAC.DEBITOS) - SUM(SAC.CREDITOS) FROM SAC "
        "WHERE SAC.COMPANIA = '01' AND SUBSTR(SAC.CUENTA, 1, 1) > '3' AND " +
        period);
    EXPECT_GT(std::fabs(result), 1000);
    EXPECT_EQ(lines.at("Resultado del periodo"), shown(-result));
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoIncomeStatements, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6::testing
