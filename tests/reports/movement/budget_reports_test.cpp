// The budget reports on small companies: each test writes a chart, a budget and a few monthly
// balances, runs the report through the dispatch table to the "Archivo" destination and compares
// the bands printed, and where it matters the control dump line and the export, in full.
//
// The company of most tests (2025, budget "PPTO"):
//
//   account               budget                   balances (opening, debits, credits)
//   5105 Gastos           Jan 1,000  Feb 2,000     Jan 0 / 800 / 0, Feb 800 / 1,500 / 0,
//                         Mar 0                    Mar 2,300 / 100 / 0
//   4135 Ventas           Jan -5,000               none
//
// so that 5105 executes 800, 1,500 and 100 (each month's own debits less credits; its closing
// balances 800, 2,300 and 2,400 carry the months before), and the income account, budgeted as a
// credit, has no balance row at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/balance/ledger_support.h"
#include "reports/movement/budget_report.h"
#include "reports/movement/page_texts.h"
#include "runtime/textfile.h"

namespace brnx6::testing {
namespace {

class BudgetReports : public LedgerReports {
 protected:
  void SetUp() override {
    LedgerReports::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    given("INSERT INTO PGGR (COMPANIA,PRESUPUESTO,NOMBRE) VALUES ('01','PPTO','General')");
  }

  void level(int number, int length) {
    given("INSERT INTO NVL (NIVEL,LONGITUD,DESCRIPCION) VALUES (" + std::to_string(number) + "," +
          std::to_string(length) + ",'Nivel')");
  }
  void budget(const std::string& cuenta, const std::string& ano, const std::string& mes,
              double valor, const std::string& ccosto = "") {
    static int cns = 0;
    given(
        "INSERT INTO PGMD (COMPANIA,PRESUPUESTO,CNSPGMD,CUENTA,ANO,MES,VALOR,CCOSTO) VALUES "
        "('01','PPTO'," +
        q("B" + std::to_string(++cns)) + "," + q(cuenta) + "," + q(ano) + "," + q(mes) + "," +
        n(valor) + "," + q(ccosto) + ")");
  }
  void balance(const std::string& cuenta, const std::string& ano, const std::string& mes,
               double opening, double debits, double credits, const std::string& ccosto = "") {
    static int cns = 0;
    given(
        "INSERT INTO SAC (COMPANIA,SACCNS,CUENTA,ANO,MES,SALDOINICIAL,DEBITOS,CREDITOS,CCOSTO) "
        "VALUES ('01'," +
        q("P" + std::to_string(++cns)) + "," + q(cuenta) + "," + q(ano) + "," + q(mes) + "," +
        n(opening) + "," + n(debits) + "," + n(credits) + "," + q(ccosto) + ")");
  }

  void chart() {
    account("4", "Ingresos");
    account("4135", "Ventas", {"4"});
    account("5", "Gastos");
    account("5105", "Gastos de personal", {"5"});
  }
  // The company of the file's comment, with the criteria of the first quarter (or of January to
  // the month given).
  void quarter(const std::string& to = "202503") {
    chart();
    budget("5105", "2025", "01", 1000);
    budget("5105", "2025", "02", 2000);
    budget("5105", "2025", "03", 0);
    budget("4135", "2025", "01", -5000);
    balance("5105", "2025", "01", 0, 800, 0);
    balance("5105", "2025", "02", 800, 1500, 0);
    balance("5105", "2025", "03", 2300, 100, 0);
    period("202501", to);
    withBudget();
  }
  void withBudget(int cns = 2) { criterion(cns, "Presupuesto", "PRESUPUESTO", "PPTO", "PPTO"); }

  std::string dumpLine() {
    const std::vector<std::string> lines = textLines();
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? "" : lines[0];
  }
};

// Items of a control dump line, each followed by ",".
std::vector<std::string> items(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t comma = line.find(','); comma != std::string::npos;
       comma = line.find(',', start)) {
    out.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

// Twelve month values as the month lines print them, the months not given at $0.
std::string months(std::vector<std::string> given) {
  given.resize(12, "$0");
  std::string out;
  for (const std::string& v : given) out += (out.empty() ? "" : " | ") + v;
  return out;
}
std::string percents(std::vector<std::string> given) {
  given.resize(12, "0.00%");
  return months(given);
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The export headings of "Presupuesto Mensual" from a month to December, each ending in ";" but
// the last.
std::string headingsFrom(const std::string& first) {
  static const char* kMonths[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                  "Mayo",       "Junio",   "Julio",     "Agosto",
                                  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  std::string out;
  bool started = false;
  for (const char* m : kMonths) {
    started = started || first == m;
    if (!started) continue;
    for (const char* figure : {"Ppto ", "Ejecutado ", "Diferencia ", "% "}) {
      out += (out.empty() ? "" : ";") + std::string(figure) + m;
    }
  }
  return out;
}

// Each month's budget against that month's own movement, not against a closing balance that
// carries the months before. The income account has no balance row: its account and budget lines
// only, and it counts in the budget totals, not in the executed or difference ones. March's budget
// of 0 gives 0 %, whatever was executed. The budget sums to -2,000 (income budgets are credits),
// and the totals print.
TEST_F(BudgetReports, MonthlyBudgetSetsEachMonthAgainstItsOwnMovement) {
  quarter();
  const ReportRun r = report("Presupuesto Mensual");
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "Cuenta: 4135 Ventas\n"
            "Ppto: " +
                months({"($5,000)"}) +
                "\n"
                "Cuenta: 5105 Gastos de personal\n"
                "Ppto: " +
                months({"$1,000", "$2,000"}) +
                "\n"
                "Ejecutado: " +
                months({"$800", "$1,500", "$100"}) +
                "\n"
                "Diferencia: " +
                months({"$200", "$500", "($100)"}) +
                "\n"
                "Porcentaje: " +
                percents({"80.00%", "75.00%"}) +
                "\n"
                "Totales: " +
                months({"($4,000)", "$2,000"}) + " | " + months({"$800", "$1,500", "$100"}) +
                " | " + months({"$200", "$500", "($100)"}) + "\n");

  // The control dump line: the values the body left, the month arrays as plain numbers.
  const std::vector<std::string> dump = items(dumpLine());
  ASSERT_EQ(dump.size(), 101u);
  EXPECT_EQ(std::vector<std::string>(dump.begin(), dump.begin() + 11),
            (std::vector<std::string>{"35", "", "000000000000.00", "5105 Gastos de personal",
                                      "000000002400.00", "-00000002000.00", "5105",
                                      "Gastos de personal", "1000", "2000", "0"}));
  EXPECT_EQ(dump[20], "57");
  EXPECT_EQ(dump[34], "72");
  EXPECT_EQ(dump[35], "200");
  EXPECT_EQ(dump[47], "86");
  EXPECT_EQ(dump[49], "80");
  EXPECT_EQ(dump[62], "103");
  EXPECT_EQ(dump[63], "-4000");
  EXPECT_EQ(dump.back(), "0");
}

// Under a cost centre as reference dimension an account budgeted in two cost centres prints two
// blocks, each under its own header and against the balance row of its own key: cost centre 200
// has balances (of the sales account) but none of this account. The export is the report's own:
// its title, and per account its key and each month's budget, executed, difference and share.
TEST_F(BudgetReports, EachBreakKeyHasItsHeaderAndItsOwnBalances) {
  chart();
  budget("5105", "2025", "01", 1000, "100");
  budget("5105", "2025", "01", 400, "200");
  balance("5105", "2025", "01", 0, 900, 100, "100");
  balance("4135", "2025", "01", 0, 0, 300, "200");
  describe("100", "Ventas norte");
  describe("200", "Ventas sur");
  period("202501", "202501");
  withBudget();
  criterion(3, "Ccosto", "CCOSTO", "100", "200", true);
  rpt.front.chooseExport = true;
  const ReportRun r = report("Presupuesto Mensual");
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "Referencia: Ccosto: 100 Ventas norte\n"
            "Cuenta: 5105 Gastos de personal\n"
            "Ppto: " +
                months({"$1,000"}) +
                "\n"
                "Ejecutado: " +
                months({"$800"}) +
                "\n"
                "Diferencia: " +
                months({"$200"}) +
                "\n"
                "Porcentaje: " +
                percents({"80.00%"}) +
                "\n"
                "Referencia: Ccosto: 200 Ventas sur\n"
                "Cuenta: 5105 Gastos de personal\n"
                "Ppto: " +
                months({"$400"}) +
                "\n"
                "Totales: " +
                months({"$1,400"}) + " | " + months({"$800"}) + " | " + months({"$200"}) + "\n");
  const std::string rest = repeated(";0.00", 44);
  EXPECT_EQ(utf8FromLatin1(readBytes(dir / "exportado.csv")),
            "Cuenta;Descripción;Clasificador;Ppto Enero;Ejecutado Enero;Diferencia Enero;% Enero;"
            "Ppto Febrero;Ejecutado Febrero;Diferencia Febrero;% Febrero;" +
                headingsFrom("Marzo") +
                "\r\n"
                "5105;Gastos de personal;Ccosto: 100 Ventas norte;1000.00;800.00;200.00;80.00" +
                rest +
                "\r\n"
                "5105;Gastos de personal;Ccosto: 200 Ventas sur;400.00;0.00;400.00;0.00" +
                rest + "\r\n");
  ASSERT_FALSE(rpt.exportChooser.requests.empty());
  EXPECT_EQ(rpt.exportChooser.requests.back().title, "Presupuesto Mensual por Cuenta");
}

// A "Nivel" of level 1 leaves out the detail accounts in every budget report: their lines, their
// share of the totals and their export rows. The budget on the summary account stays, set
// against what its accounts rolled up.
TEST_F(BudgetReports, TheLevelLimitLeavesDeeperAccountsOutOfEveryReport) {
  chart();
  level(1, 1);
  level(2, 4);
  budget("5", "2025", "01", 5000);
  budget("5105", "2025", "01", 777);
  balance("5105", "2025", "01", 0, 3000, 0);
  period("202501", "202501");
  withBudget();
  criterion(3, "Nivel", "NIVEL", "1", "1");
  for (const char* name : {"Presupuesto Mensual", "Presupuesto Comparativo Mes",
                           "Presupuesto Acumulado", "Presupuesto Balance"}) {
    SCOPED_TRACE(name);
    rpt.front.chooseExport = true;
    const std::string log = report(name).bands.text();
    EXPECT_NE(log.find("5 Gastos"), std::string::npos) << log;
    EXPECT_EQ(log.find("5105"), std::string::npos) << log;
    EXPECT_EQ(log.find("777"), std::string::npos) << log;
    const std::string csv = utf8FromLatin1(readBytes(dir / "exportado.csv"));
    EXPECT_NE(csv.find("\n5;Gastos;"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("5105"), std::string::npos) << csv;
  }
  EXPECT_EQ(report("Presupuesto Balance").bands.text(),
            "page 1\n"
            "Cuenta: 5 Gastos | 5,000.00 | 3,000.00 | 60.00%\n"
            "Total General: 3,000.00 | 5,000.00\n");
}

// The executed balance the text file's control dump line keeps is the last account's opening plus
// its debits less credits, where its opening is the first month in the period of every
// combination of dimensions: cost centre 10 opens in January at 100, cost centre 20 only in
// February at 50, so the opening is 150 and the balance 150 + 1,310 - 0 = 1,460 (not 1,410 from
// January's openings alone, nor the movement of 1,310). Down to the level of the summary account,
// the last account is the summary, whose balance is that of its detail account.
TEST_F(BudgetReports, TheLastAccountsBalanceInTheTextFileOpensWithEveryCombination) {
  chart();
  level(1, 1);
  level(2, 4);
  budget("5", "2025", "01", 5000);
  budget("5105", "2025", "01", 777);
  balance("5105", "2025", "01", 100, 800, 0, "10");
  balance("5105", "2025", "02", 900, 500, 0, "10");
  balance("5105", "2025", "02", 50, 10, 0, "20");
  period("202501", "202512");
  withBudget();
  for (const bool summary : {false, true}) {
    SCOPED_TRACE(summary ? "down to the summary" : "every level");
    if (summary) criterion(3, "Nivel", "NIVEL", "1", "1");
    report("Presupuesto Mensual");
    const std::vector<std::string> dump = items(dumpLine());
    ASSERT_GT(dump.size(), 4u);
    EXPECT_EQ(dump[3], summary ? "5 Gastos" : "5105 Gastos de personal");
    EXPECT_EQ(dump[4], "000000001460.00");
  }
}

// A budget line of the closing month 13: a period that reaches the closing month reads it, as does
// the closing month alone; it counts in the account's budget ("Presupuesto Balance") and, as the
// year's last movement, in December's column of "Presupuesto Mensual", against the closing
// month's own debits less credits.
TEST_F(BudgetReports, TheClosingMonthsBudgetCountsInDecember) {
  chart();
  budget("5105", "2025", "01", 1000);
  budget("5105", "2025", "13", 300);
  balance("5105", "2025", "01", 0, 500, 0);
  period("202501", "202513");
  withBudget();
  EXPECT_EQ(report("Presupuesto Balance").bands.text(),
            "page 1\n"
            "Cuenta: 5105 Gastos de personal | 1,300.00 | 500.00 | 38.46%\n"
            "Total General: 500.00 | 1,300.00\n");

  rpt.state.QCL.free();
  period("202513", "202513");
  withBudget();
  EXPECT_EQ(report("Presupuesto Balance").bands.text(),
            "page 1\n"
            "Cuenta: 5105 Gastos de personal | 300.00 | 0.00 | 0.00%\n"
            "Total General: 0.00 | 300.00\n");
  balance("5105", "2025", "13", 500, 240, 0);
  const ReportRun monthly = report("Presupuesto Mensual");
  std::vector<std::string> december(11, "$0");
  const auto inDecember = [&december](const std::string& v) {
    std::vector<std::string> m = december;
    m.push_back(v);
    return months(m);
  };
  EXPECT_EQ(monthly.bands.text(),
            "page 1\n"
            "Cuenta: 5105 Gastos de personal\n"
            "Ppto: " +
                inDecember("$300") +
                "\n"
                "Ejecutado: " +
                inDecember("$240") +
                "\n"
                "Diferencia: " +
                inDecember("$60") +
                "\n"
                "Porcentaje: " +
                months([] {
                  std::vector<std::string> p(11, "0.00%");
                  p.push_back("80.00%");
                  return p;
                }()) +
                "\n"
                "Totales: " +
                inDecember("$300") + " | " + inDecember("$240") + " | " + inDecember("$60") + "\n");
  const std::vector<std::string> dump = items(dumpLine());
  ASSERT_EQ(dump.size(), 101u);
  EXPECT_EQ(dump[5], "000000000300.00");  // the budget walked
}

// January against March: the budget and the month's own movement of each, January's executed
// share of its budget and March's executed amount against January's. An initial executed amount
// of 0 gives 0 % whatever came after; the totals print, though the budget sums below 0.
TEST_F(BudgetReports, MonthComparisonSetsTheTwoPeriodsSideBySide) {
  quarter();
  balance("4135", "2025", "03", 0, 0, 700);
  const ReportRun r = report("Presupuesto Comparativo Mes");
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "Cuenta: 4135 Ventas | (5,000.00) | 0.00 | 0.00 | (700.00) | 0.00% | 0.00%\n"
            "Cuenta: 5105 Gastos de personal | 1,000.00 | 800.00 | 0.00 | 100.00 | 12.50% | "
            "80.00%\n"
            "Total General: 800.00 | 0.00 | (4,000.00) | (600.00)\n");
  EXPECT_EQ(dumpLine(),
            "31,,000000000000.00,000000000000.00,000000000000.00,000000000000.00,"
            "5105 Gastos de personal,000000001000.00,000000000800.00,000000000000.00,"
            "000000000100.00,000000000012.50,000000000080.00,5105,Gastos de personal,"
            "000000000800.00,000000000000.00,-00000004000.00,51,-00000000600.00,");
}

// Two years month by month: the first from the "Año" criterion's from, the second from its to,
// each month executed by its own debits less credits (February 2026 opens at 900). The income
// account has no balance row; only with the debug switch on does the trace file note it.
TEST_F(BudgetReports, AnnualComparisonShowsBothYearsOfTheCriterion) {
  chart();
  budget("5105", "2025", "01", 1000);
  budget("5105", "2026", "02", 1100);
  budget("4135", "2026", "01", -300);
  balance("5105", "2025", "01", 0, 900, 0);
  balance("5105", "2026", "02", 900, 1200, 0);
  criterion(1, "Año", "ANO", "2025", "2026");
  withBudget();
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "no debug");
    given("DELETE FROM VSV");
    given(std::string("INSERT INTO VSV (IDVARIABLE,DESCRIPCION,TIPO,VALOR) VALUES "
                      "('Brnx6:DebugQSAC','Debug CrearQSAC','Numerica','") +
          (debug ? "1" : "0") + "')");
    rpt.state.traceFile = dir / (debug ? "traza-debug.txt" : "traza.txt");
    const ReportRun r = report("Presupuesto Comparativo Anual");
    EXPECT_EQ(r.bands.text(),
              "page 1\n"
              "Cuenta: 4135 Ventas\n"
              "Ppto año inicial: " +
                  months({}) +
                  " | 2025\n"
                  "Ppto año final: " +
                  months({"($300)"}) +
                  " | 2026\n"
                  "Cuenta: 5105 Gastos de personal\n"
                  "Ppto año inicial: " +
                  months({"$1,000"}) +
                  " | 2025\n"
                  "Ppto año final: " +
                  months({"$0", "$1,100"}) +
                  " | 2026\n"
                  "Ejecutado: 2025 | " +
                  months({"$900"}) + " | 2026 | " + months({"$0", "$1,200"}) + "\n");
    const std::string trace =
        utf8FromLatin1(readBytes(rpt.state.traceFile));  // empty when never written
    EXPECT_EQ(trace.find("* ERROR() = Registro no encontrado: cuenta 4135") != std::string::npos,
              debug)
        << trace;
    EXPECT_EQ(trace.find("cuenta 5105"), std::string::npos);
  }

  // The export: month by month both years' budgets, then both years' executed amounts.
  rpt.front.chooseExport = true;
  report("Presupuesto Comparativo Anual");
  ASSERT_FALSE(rpt.exportChooser.requests.empty());
  EXPECT_EQ(rpt.exportChooser.requests.back().title, "Presupuesto Comparativo Anual");
  const std::vector<std::string> lines = readTextFile(dir / "exportado.csv").lines;
  ASSERT_EQ(lines.size(), 3u);
  const std::string headings =
      "Cuenta;Descripción;Clasificador;Ppto 2025 Enero;Ppto 2026 Enero;Ejecutado 2025 Enero;"
      "Ejecutado 2026 Enero;Ppto 2025 Febrero;Ppto 2026 Febrero;Ejecutado 2025 Febrero;";
  EXPECT_EQ(lines[0].substr(0, headings.size()), headings);
  const std::string row =
      "5105;Gastos de personal;;1000.00;0.00;900.00;0.00;0.00;1100.00;0.00;1200.00;0.00;";
  EXPECT_EQ(lines[2].substr(0, row.size()), row);
}

// The period February to March: "Total" against the whole year's budget (January's and April's
// too), "Acumulado" the budget of February and March against what was executed in those same
// months (1,500 + 100, not March's closing balance of 2,400, which carries January), "Mensual"
// March's budget of 0 against March's debits less credits. The income account, budgeted in
// January only, has no balance row and its whole budget still to execute.
TEST_F(BudgetReports, AccumulatedBudgetSetsTheSameMonthsAgainstEachOther) {
  quarter();
  budget("5105", "2025", "04", 500);
  rpt.state.QCL.free();
  period("202502", "202503");
  withBudget();
  const ReportRun r = report("Presupuesto Acumulado");
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "Cuenta: 4135 Ventas | (5,000.00) | (5,000.00) | 0.00 | 0.00 | 0.00 | 0.00% | "
            "0.00 | 0.00% | 0.00%\n"
            "Cuenta: 5105 Gastos de personal | 3,500.00 | 1,900.00 | 2,000.00 | 0.00 | "
            "100.00 | 0.00% | 1,600.00 | 80.00% | 45.71%\n"
            "Total General: 100.00 | 0.00 | (3,100.00) | 2,000.00 | (1,500.00) | "
            "1,600.00\n");
}

// A period that ends in the closing month 13 or no period at all: the accumulated report reads
// the months by the final one, so it is told in a "Revise" box and nothing runs.
TEST_F(BudgetReports, AccumulatedBudgetRefusesAPeriodWithoutAFinalMonth) {
  const struct {
    const char* name;
    const char* to;
    const char* message;
  } cases[] = {
      {"closing month", "202513",
       "El periodo 202501 al 202513 termina en el mes \"13\": el acumulado se toma hasta su mes "
       "final, que debe ser de 01 a 12"},
      {"no period", nullptr,
       "Debe seleccionar el periodo: el acumulado se toma hasta su mes final, de 01 a 12"},
  };
  chart();
  budget("5105", "2025", "01", 1000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rpt.state.QCL.free();
    rpt.ui.messages.clear();
    if (c.to != nullptr) period("202501", c.to);
    withBudget();
    const ReportRun r = report("Presupuesto Acumulado");
    expectRevise(c.message);
    EXPECT_FALSE(r.outcome.started);
    EXPECT_FALSE(std::filesystem::exists(textBase() + ".syt"));
  }
}

// One line per account: its budget, its balance (opening + debits - credits) and their ratio; a
// budget of 0 gives 0 %. The control dump line holds the last account and the totals.
TEST_F(BudgetReports, BudgetBalanceSetsEachBudgetAgainstTheAccountsBalance) {
  quarter();
  account("5110", "Honorarios", {"5"});
  budget("5110", "2025", "02", 0);
  balance("5110", "2025", "02", 0, 50, 0);
  const ReportRun r = report("Presupuesto Balance");
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "Cuenta: 4135 Ventas | (5,000.00) | 0.00 | 0.00%\n"
            "Cuenta: 5105 Gastos de personal | 3,000.00 | 2,400.00 | 80.00%\n"
            "Cuenta: 5110 Honorarios | 0.00 | 50.00 | 0.00%\n"
            "Total General: 2,450.00 | (2,000.00)\n");
  EXPECT_EQ(dumpLine(),
            "26,,000000000000.00,000000000000.00,5110 Honorarios,000000000000.00,"
            "000000000050.00,000000000000.00,5110,Honorarios,000000002450.00,"
            "-00000002000.00,40,");
}

// Each one-line report exports under its own title the figures it prints, in their order: the
// account, its name and key, then its budget, executed and shares.
TEST_F(BudgetReports, EachReportExportsItsOwnColumns) {
  quarter();
  const struct {
    const char* report;
    const char* title;
    const char* headings;
    const char* row;  // 5105's
  } cases[] = {
      {"Presupuesto Comparativo Mes", "Presupuesto Comparativo Mensual",
       "Ppto Periodo Inicial;Ejecutado Periodo Inicial;% Periodo;Ppto Periodo Final;"
       "Ejecutado Periodo Final;% Ejecutado",
       "1000.00;800.00;80.00;0.00;100.00;12.50"},
      {"Presupuesto Acumulado", "Presupuesto Acumulado",
       "Presupuesto Total;% Total;Por Cumplir;Presupuesto Acumulado;Real Acumulado;% Acumulado;"
       "Presupuesto Mes;Ejecutado Mes;% Mes",
       "3000.00;80.00;600.00;3000.00;2400.00;80.00;0.00;100.00;0.00"},
      {"Presupuesto Balance", "Balance Presupuesto", "Presupuesto;Saldo Final;%",
       "3000.00;2400.00;80.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    rpt.front.chooseExport = true;
    report(c.report);
    ASSERT_FALSE(rpt.exportChooser.requests.empty());
    EXPECT_EQ(rpt.exportChooser.requests.back().title, c.title);
    const std::vector<std::string> lines = readTextFile(dir / "exportado.csv").lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string("Cuenta;Descripción;Clasificador;") + c.headings);
    EXPECT_EQ(lines[2], std::string("5105;Gastos de personal;;") + c.row);
  }
}

// Amounts up to 999,999,999,999.99 fit their columns with their separators, on every page of
// the five reports: the two twelve-month reports with such amounts in every month, the others on
// one month (a whole year of them would pass a trillion).
TEST_F(BudgetReports, AmountsOfABillionPesosFitTheirColumns) {
  chart();
  const struct {
    std::vector<const char*> reports;
    std::vector<const char*> months;
    const char* from;
  } cases[] = {
      {{"Presupuesto Mensual", "Presupuesto Comparativo Anual"},
       {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"},
       "202501"},
      {{"Presupuesto Comparativo Mes", "Presupuesto Acumulado", "Presupuesto Balance"},
       {"12"},
       "202512"},
  };
  for (const auto& c : cases) {
    given("DELETE FROM PGMD");
    given("DELETE FROM SAC");
    for (const char* mes : c.months) {
      // The income account executes a hundredth of its budget; the expense account all of it.
      budget("4135", "2025", mes, -999999999999.99);
      balance("4135", "2025", mes, 0, 0, 9999999999.99);
      budget("5105", "2025", mes, 999999999999.99);
      balance("5105", "2025", mes, 0, 999999999999.99, 0);
    }
    rpt.state.QCL.free();
    period(c.from, "202512");
    withBudget();
    for (const char* name : c.reports) {
      SCOPED_TRACE(name);
      const ReportRun r = report(name);
      ASSERT_FALSE(r.pages.empty());
      EXPECT_EQ(pagesFaults(r.pages), std::vector<std::string>{});
      // Every amount keeps its separators: whole pesos round the budget up to a trillion.
      const std::string bands = r.bands.text();
      EXPECT_TRUE(bands.find("999,999,999,999.99") != std::string::npos ||
                  bands.find("1,000,000,000,000") != std::string::npos)
          << bands;
      EXPECT_EQ(bands.find("000000"), std::string::npos) << bands;
      EXPECT_EQ(bands.find("999999"), std::string::npos) << bands;
    }
  }
}

// The budget's description in the page header keeps whole words.
TEST(BudgetDescription, IsCutOnlyBetweenWords) {
  const struct {
    const char* text;
    std::size_t chars;
    const char* shown;
  } cases[] = {
      {"PPTOGR - Presupuesto por grupos y proyectos 2025", 40, "PPTOGR - Presupuesto por grupos y"},
      {"PPTOGR - Presupuesto por grupos y proyectos 2025", 48,
       "PPTOGR - Presupuesto por grupos y proyectos 2025"},
      {"PPTO - General   ", 10, "PPTO -"},
      {"PRESUPUESTOGENERAL", 8, "PRESUPUE"},
  };
  for (const auto& c : cases) EXPECT_EQ(wholeWords(c.text, c.chars), c.shown) << c.text;
}

// A budget without lines: the total line alone, with its two zeros.
TEST_F(BudgetReports, AnEmptyBudgetBalanceStillPrintsItsTotals) {
  chart();
  period("202501", "202503");
  withBudget();
  EXPECT_EQ(report("Presupuesto Balance").bands.text(),
            "page 1\n"
            "Total General: 0.00 | 0.00\n");
}

}  // namespace
}  // namespace brnx6::testing
