// The income statements on a small layout of their own, on SQLite and on PostgreSQL: the terms
// and their operators, nature and sign, the order of indicators and terms, the accumulated
// variants against the months summed by hand, the budget columns, and the summary and detailed
// forms as the report prints them.
//
// The company's first quarter of 2025 (balances open debit-positive, each month with what the
// months before moved):
//
//   account               Jan                Feb                        Mar
//   4135 Ventas           C 1,000            open -1,000 D 100 C 2,000  open -2,900 C 5,000
//   4175 Devoluciones     -                  D 300                      open 300 D 200
//   6135 Costo de ventas  D 700              open 700 D 1,500 C 100     open 2,100 D 2,600
//   5105 Gastos           D 400              open 400 D 400             open 800 D 1,000
//
// Budget "P1": Ventas 1,200 / 1,800 / 2,500, Costo 800 / 1,000 / 3,000, Gastos Mar 1,000; budget
// "P2" holds a line the "Presupuesto" criterion leaves out. Company "02" has the same layout and
// a balance and a budget line of its own, which must not count.
#include "reports/balance/income_statement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "reports/balance/RptPyG.h"
#include "reports/balance/ledger_support.h"
#include "reports/frame/frame_support.h"
#include "reports/movement/page_texts.h"
#include "runtime/money.h"
#include "runtime/textfile.h"

namespace brnx6::testing {
namespace {

struct Term {
  const char* kind;
  const char* code;
  const char* op;
  const char* nature;
  double percent = 0;
};
struct Indicator {
  const char* code;
  const char* name;
  const char* sign;
  std::vector<Term> terms;
};

// The layout "T", written in an order other than that of the codes and of the terms' CNS, so that
// only the statements' own order computes it right: "07" and "08" come in reverse, and the "*"
// term of "08" before its running value.
const std::vector<Indicator> kLayout = {
    {"01", "Ventas", "+", {{"A", "VENTAS", "+", "2"}}},
    {"02", "Devoluciones", "-", {{"A", "DEVOL", "+", "1"}}},
    {"03", "Costo de ventas", "+", {{"A", "COSTO", "+", "1"}}},
    {"04", "Costo en naturaleza crédito", "", {{"A", "COSTO", "+", "2"}}},
    {"05",
     "Utilidad bruta",
     "-",
     {{"I", "01", "+", "2"}, {"I", "02", "+", "2"}, {"I", "03", "-", "2"}}},
    {"06", "Gastos", "+", {{"A", "GASTO", "+", "1"}}},
    {"08", "Impuesto", "+", {{"I", "07", "+", "2"}, {"F", "", "*", "2", 35}}},
    {"07", "Utilidad", "+", {{"I", "05", "+", "2"}, {"I", "06", "-", "2"}, {"I", "08", "+", "2"}}},
    {"09",
     "Impuesto sobre pérdida",
     "+",
     {{"I", "06", "+", "2"}, {"I", "05", "-", "2"}, {"F", "", "*", "2", 35}}},
};

class IncomeStatements : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    given(schemaOf(GetParam()));
    // Without the layout's indexes both engines return its rows in the order they were written,
    // as a database without them may.
    given("DROP INDEX IDF_INFORME; DROP INDEX IDFLLAVE; DROP INDEX IDFHLLAVE");
    for (const char* company : {"02", "01"}) {
      company_ = company;
      writeCompany();
    }
    reader_ = openDatabase(database().uri());
    rpt.state.accounting = reader_.get();
    rpt.state.GLO.CIAUSR = "01";
    rpt.state.GLO.TIP_INF = "1";
  }

  void writeCompany() {
    for (const auto& [grouping, account] : std::map<std::string, std::string>{
             {"VENTAS", "4135"}, {"DEVOL", "4175"}, {"COSTO", "6135"}, {"GASTO", "5105"}}) {
      row("CUGH (COMPANIA,AGRUPACION,REFERENCIA)", {company_, grouping, account});
    }
    for (const auto& [account, name] :
         std::map<std::string, std::string>{{"4135", "Ventas"},
                                            {"4175", "Devoluciones"},
                                            {"6135", "Costo de ventas"},
                                            {"5105", "Gastos de personal"}}) {
      row("CUE (COMPANIA,CUENTA,NOMCUENTA,TIPO)", {company_, account, name, "Detalle"});
    }
    if (company_ == "02") {
      // Another company's figures, which would show in every line of company "01".
      balance("4135", "02", 0, 0, 777777);
      budget("P1", "4135", "02", 888888);
      return;
    }
    balance("4135", "01", 0, 0, 1000);
    balance("4135", "02", -1000, 100, 2000);
    balance("4135", "03", -2900, 0, 5000);
    balance("4175", "02", 0, 300, 0);
    balance("4175", "03", 300, 200, 0);
    balance("6135", "01", 0, 700, 0);
    balance("6135", "02", 700, 1500, 100);
    balance("6135", "03", 2100, 2600, 0);
    balance("5105", "01", 0, 400, 0);
    balance("5105", "02", 400, 400, 0);
    balance("5105", "03", 800, 1000, 0);
    budget("P1", "4135", "01", -1200);
    budget("P1", "4135", "02", -1800);
    budget("P1", "4135", "03", -2500);
    budget("P1", "6135", "01", 800);
    budget("P1", "6135", "02", 1000);
    budget("P1", "6135", "03", 3000);
    budget("P1", "5105", "03", 1000);
    budget("P2", "4135", "03", -99999);
    row("IFC (INFORME,TITULO)", {"T", "Estado de prueba"});
    for (const std::string& company : {std::string("01"), std::string("02")}) {
      for (const Indicator& i : kLayout) {
        row("IDF (COMPANIA,INFORME,INDICE,DESCRIPCION,REFERENCIA,SIGNO)",
            {company, "T", i.code, i.name, "", i.sign});
        // The terms go in from the last to the first.
        for (std::size_t t = i.terms.size(); t-- > 0;) {
          const Term& term = i.terms[t];
          given(
              "INSERT INTO IDFH (COMPANIA,INDICE,CNS,IDENTIFICADOR,PORCENTAJE,CODIGO,OPERADOR,"
              "NATURALEZA) VALUES (" +
              q(company) + "," + q(i.code) + "," + std::to_string(t + 1) + "," + q(term.kind) +
              "," + plainNumber(term.percent) + "," + q(term.code) + "," + q(term.op) + "," +
              q(term.nature) + ")");
        }
      }
    }
  }

  std::string q(std::string_view v) { return admin().literal(v); }
  void row(const std::string& table, const std::vector<std::string>& values) {
    std::string list;
    for (const std::string& v : values) list += (list.empty() ? "" : ",") + q(v);
    given("INSERT INTO " + table + " VALUES (" + list + ")");
  }
  void balance(const std::string& cuenta, const std::string& mes, double opening, double debits,
               double credits) {
    given(
        "INSERT INTO SAC (COMPANIA,SACCNS,CUENTA,ANO,MES,SALDOINICIAL,DEBITOS,CREDITOS) VALUES (" +
        q(company_) + "," + q("S" + std::to_string(++serial_)) + "," + q(cuenta) + ",'2025'," +
        q(mes) + "," + plainNumber(opening) + "," + plainNumber(debits) + "," +
        plainNumber(credits) + ")");
  }
  void budget(const std::string& presupuesto, const std::string& cuenta, const std::string& mes,
              double valor) {
    given("INSERT INTO PGMD (COMPANIA,PRESUPUESTO,CNSPGMD,CUENTA,ANO,MES,VALOR) VALUES (" +
          q(company_) + "," + q(presupuesto) + "," + q("B" + std::to_string(++serial_)) + "," +
          q(cuenta) + ",'2025'," + q(mes) + "," + plainNumber(valor) + ")");
  }

  // The criteria as the window leaves them for a report of the period.
  void criteria(const std::string& from, const std::string& to, bool withBudget = false,
                bool withLayout = true) {
    Queue<QCLRow>& QCL = rpt.state.QCL;
    QCL.free();
    addCriterion(QCL, 1, "Periodo", "ANO || MES", from, to);
    if (withLayout) addCriterion(QCL, 2, "Tipo de Informe", "TP_INFORME", "T", "T");
    // A movement column: neither balances nor budget lines have it, so it changes nothing.
    addCriterion(QCL, 3, "Documento", "DOCUMENTO", "A", "Z");
    if (withBudget) addCriterion(QCL, 4, "Presupuesto", "PRESUPUESTO", "P1", "P1");
  }

  // The indicators' executed values by code, as the evaluation computes them.
  std::map<std::string, double> executed(const std::string& report, const std::string& from,
                                         const std::string& to) {
    criteria(from, to);
    rpt.state.GLO.TP_GENERA = report;
    IncomeStatement figures(rpt.state, StatementVariant::named(report), StatementForm::Summary);
    std::map<std::string, double> values;
    for (const auto& d : figures.definitions("T")) {
      values[d.indice] = figures.compute(d).executed;
    }
    return values;
  }

  // The report run to the "Archivo" destination through the dispatch table, and its band log.
  std::string report(const std::string& name) {
    rpt.choose(kDestFile, dir / "pyg");
    const ReportRun run = runFromDispatch(rpt, name);
    EXPECT_TRUE(run.outcome.completed);
    for (const Message& m : rpt.ui.messages) ADD_FAILURE() << m.text;
    return run.bands.text();
  }

  TempFolder dir;
  FrameInstance rpt{dir};

 private:
  std::string company_;
  int serial_ = 0;
  std::unique_ptr<SqlConnection> reader_;
};

TEST_P(IncomeStatements, SummaryFormWithBudgetPrintsEachIndicatorAndItsBudgetShare) {
  criteria("202502", "202503", true);
  // Ventas 6,900 of 4,300; the returns are negative by their sign, with no budget; a debit cost
  // read in credit nature is negative; "Utilidad bruta" keeps its value despite its sign "-", as
  // it has three terms; "Utilidad" finds "Impuesto" not yet computed; the tax is 35 % of a
  // profit in the executed column and 0 of a budgeted loss, and 35 % of the budgeted cost where
  // the executed running value is negative.
  EXPECT_EQ(report("Presupuesto PyG Mensual"),
            "page 1\n"
            "Indicador: 160.47% | Ventas | 6,900.00 | 4,300.00\n"
            "Indicador:  | Devoluciones | (500.00) | \n"
            "Indicador: 100.00% | Costo de ventas | 4,000.00 | 4,000.00\n"
            "Indicador: 100.00% | Costo en naturaleza crédito | (4,000.00) | (4,000.00)\n"
            "Indicador: 800.00% | Utilidad bruta | 2,400.00 | 300.00\n"
            "Indicador: 140.00% | Gastos | 1,400.00 | 1,000.00\n"
            "Indicador: (142.86)% | Utilidad | 1,000.00 | (700.00)\n"
            "Indicador:  | Impuesto | 350.00 | \n"
            "Indicador:  | Impuesto sobre pérdida |  | 245.00\n");
  // The progress counts the indicators of the company's own layout only.
  EXPECT_EQ(rpt.ui.lastPercent, 100);

  // The text file's line holds the controls as the body left them: the last indicator.
  const std::vector<std::string> lines = readTextFile(dir / "pyg.syt").lines;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "23,,000000000000.00,000000000000.00,000000000000.00,000000000000.00,"
            "000000000000.00,Impuesto sobre pérdida,000000000000.00,000000000245.00,,,"
            "000000000000.00,000000000000.00,000000000000.00,000000000000.00,41,"
            "000000000000.00,Impuesto sobre pérdida,000000000000.00,");
}

// The budget statements name the budget they compare with under the period line, whole; the
// plain statements print no such line. Their page headers read.
TEST_P(IncomeStatements, TheBudgetStatementsNameTheirBudget) {
  given(
      "INSERT INTO PGGR (COMPANIA,PRESUPUESTO,NOMBRE) VALUES ('01','P1',"
      "'Presupuesto de ventas y gastos del primer trimestre de 2025')");
  const struct {
    const char* report;
    bool budget;
  } cases[] = {{"Presupuesto PyG Mensual", true},
               {"Presupuesto PyG Acumulado", true},
               {"Estado de Resultados Mensual", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    criteria("202502", "202503", c.budget);
    rpt.choose(kDestFile, dir / "pyg");
    const ReportRun run = runFromDispatch(rpt, c.report);
    ASSERT_FALSE(run.pages.empty());
    std::string named;
    for (const PageItem& item : run.pages[0].items) {
      const auto* text = std::get_if<TextRun>(&item);
      if (text != nullptr && text->text.starts_with("Presupuesto :")) named = text->text;
    }
    EXPECT_EQ(named, c.budget ? "Presupuesto : P1 - Presupuesto de ventas y gastos del" : "");
    EXPECT_EQ(pagesFaults(run.pages), std::vector<std::string>{});
  }
}

TEST_P(IncomeStatements, DetailedFormPrintsEachIndicatorThenTheAccountsOfItsGroupings) {
  criteria("202502", "202503");
  rpt.state.GLO.TIP_INF = "2";
  EXPECT_EQ(report("Estado de Resultados Mensual"),
            "page 1\n"
            "Total Indicador: Ventas | 6,900.00\n"
            "Cuenta: 4135 | Ventas | 6,900.00\n"
            "Total Indicador: Devoluciones | (500.00)\n"
            "Cuenta: 4175 | Devoluciones | 500.00\n"
            "Total Indicador: Costo de ventas | 4,000.00\n"
            "Cuenta: 6135 | Costo de ventas | 4,000.00\n"
            "Total Indicador: Costo en naturaleza crédito | (4,000.00)\n"
            "Cuenta: 6135 | Costo de ventas | (4,000.00)\n"
            "Total Indicador: Utilidad bruta | 2,400.00\n"
            "Total Indicador: Gastos | 1,400.00\n"
            "Cuenta: 5105 | Gastos de personal | 1,400.00\n"
            "Total Indicador: Utilidad | 1,000.00\n"
            "Total Indicador: Impuesto | 350.00\n"
            "Total Indicador: Impuesto sobre pérdida | \n");
}

TEST_P(IncomeStatements, AccumulatedVariantsAddTheOpeningOfThePeriodsFirstMonthOnly) {
  const auto jan = executed("Estado de Resultados Mensual", "202501", "202501");
  const auto feb = executed("Estado de Resultados Mensual", "202502", "202502");
  const auto mar = executed("Estado de Resultados Mensual", "202503", "202503");
  const auto quarter = executed("Estado de Resultados Acumulado", "202501", "202503");
  // The accounts' own indicators add up month by month.
  for (const char* code : {"01", "02", "03", "04", "06"}) {
    EXPECT_DOUBLE_EQ(quarter.at(code), jan.at(code) + feb.at(code) + mar.at(code)) << code;
  }
  EXPECT_DOUBLE_EQ(quarter.at("01"), 7900);
  // From February, the opening of February carries January: the same quarter, in both natures.
  EXPECT_EQ(executed("Estado de Resultados Acumulado", "202502", "202503"), quarter);
  EXPECT_EQ(executed("Estado de Resultados Mensual", "202501", "202503"), quarter);
  // One month accumulated is its opening and its movements.
  EXPECT_DOUBLE_EQ(executed("Estado de Resultados Acumulado", "202503", "202503").at("03"),
                   2100 + 2600);
}

// Balances are kept for the months with movement only: an account whose first row in the period
// lies after its first month opens with that row's opening, its balance before the period.
TEST_P(IncomeStatements, AccumulatedVariantsOpenEachAccountAtItsFirstRowInThePeriod) {
  balance("5105", "05", 1800, 50, 0);
  EXPECT_DOUBLE_EQ(executed("Estado de Resultados Acumulado", "202504", "202505").at("06"), 1850);
}

// The accumulated budget covers the months of the accumulated figure executed, the year to the
// period's last month: January to March against Ventas of 7,900 to March. Across a year end it
// takes the final year, as the year's closing leaves the figure executed: December's budget of
// the year before counts nowhere.
TEST_P(IncomeStatements, TheAccumulatedBudgetCoversTheMonthsExecuted) {
  given(
      "INSERT INTO PGMD (COMPANIA,PRESUPUESTO,CNSPGMD,CUENTA,ANO,MES,VALOR) VALUES "
      "('01','P1','B2412','4135','2024','12',-7777)");
  for (const char* from : {"202502", "202412"}) {
    SCOPED_TRACE(from);
    criteria(from, "202503", true);
    const std::string bands = report("Presupuesto PyG Acumulado");
    EXPECT_NE(bands.find("Indicador: 143.64% | Ventas | 7,900.00 | 5,500.00\n"), std::string::npos)
        << bands;
    EXPECT_NE(bands.find("Indicador: 97.92% | Costo de ventas | 4,700.00 | 4,800.00\n"),
              std::string::npos)
        << bands;
  }
}

TEST_P(IncomeStatements, WithoutALayoutTheReportHasItsPageHeaderOnly) {
  criteria("202502", "202503", false, false);
  EXPECT_EQ(report("Estado de Resultados Mensual"), "");
}

// Thirty-nine balance rows of 124,691,357,803.24 come to exactly 4,862,962,954,326.36; a database
// summing them as reals one after the other would reach .37.
TEST_P(IncomeStatements, TheDatabaseSumsATermExactToTheCent) {
  for (int i = 1; i <= 39; ++i) {
    given(
        "INSERT INTO SAC (COMPANIA,SACCNS,CUENTA,ANO,MES,SALDOINICIAL,DEBITOS,CREDITOS,CCOSTO) "
        "VALUES ('01'," +
        q("C" + std::to_string(i)) + ",'5105','2025','04',0,124691357803.24,0," +
        q(std::to_string(i)) + ")");
  }
  const std::map<std::string, double> april =
      executed("Estado de Resultados Mensual", "202504", "202504");
  EXPECT_EQ(plainNumber(april.at("06")), "4862962954326.36");
}

TEST_P(IncomeStatements, AStatementTheDatabaseRefusesIsShownAndItsTermCountsNothing) {
  given("DROP TABLE CUGH");
  criteria("202502", "202503");
  rpt.choose(kDestFile, dir / "pyg");
  const ReportRun run = runFromDispatch(rpt, "Estado de Resultados Mensual");
  // One box per "A" term, with the driver's text and the statement, which is on the clipboard.
  ASSERT_EQ(rpt.ui.messages.size(), 5u);
  for (const Message& m : rpt.ui.messages) {
    EXPECT_NE(m.text.find("CUGH"), std::string::npos) << m.text;
    EXPECT_NE(m.text.find(" SELECT CUGH.REFERENCIA FROM CUGH"), std::string::npos) << m.text;
  }
  EXPECT_TRUE(rpt.ui.clipboard.starts_with("SELECT " + sqlMoneySum("DEBITOS") + " - " +
                                           sqlMoneySum("CREDITOS") + " FROM SAC WHERE"))
      << rpt.ui.clipboard;
  ASSERT_EQ(run.bands.entries.size(), 9u);
  EXPECT_EQ(run.bands.entries[0].values, (std::vector<std::string>{"", "Ventas", "", ""}));
}

INSTANTIATE_TEST_SUITE_P(Engines, IncomeStatements, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6::testing
