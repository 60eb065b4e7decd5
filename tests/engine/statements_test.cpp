// The statements a build sends, compared whole: heads, the company, the fixed conditions, the
// criteria clause with its period, year, date and report rules, and the ordering suffix.
#include "engine/statements.h"

#include <gtest/gtest.h>

#include "engine/build.h"
#include "engine/library_state.h"
#include "runtime/dates.h"
#include "support/test_databases.h"

namespace brnx6::testing {
namespace {

// The heads end just where the company literal goes, so the expected texts append '01' directly to
// them.
const std::string kBalanceHead(heads::kBalances);
// The company and the fixed conditions of a balance without third parties. The double spaces
// belong to the text, because statements are compared character by character.
const std::string kBalanceTail = "'01' AND  CUE.TIPO = 'Detalle' AND  SAC.IDTERCERO = ' '";
const std::string kBalanceOrder = " ORDER BY SAC.ANO,SAC.MES,SAC.CUENTA,SAC.SACCNS";
const std::string kMovementOrder = " ORDER BY MCH.ANO,MCH.MES,MCH.CUENTA,MCH.MCPCNS,MCH.NROASIENTO";
// The movement listings and detailed ledgers read the columns they use, unjoined and unordered.
const std::string kLeanMovements =
    " SELECT MCH.CUENTA,MCH.ANO,MCH.MES,MCH.COMPROBANTE,MCH.DOCUMENTO,MCH.FECHACTABLE,"
    "MCH.REFERENCIA1,MCH.REFERENCIA2,MCH.VALOR,MCH.TIPO,MCH.DETALLE,MCH.MCPCNS,MCH.NROASIENTO,"
    "MCH.IDTERCERO";

// The library state lives as long as one test, not one statement. Criteria, period bounds and the
// movement order carry over from one composition to the next, so tests that compose several
// statements empty them in between.
class Statements : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    database_ = TestDatabase::create(SqlEngine::SQLite, why);
    ASSERT_TRUE(database_->admin().run("CREATE TABLE T (A TEXT)"));
    db_ = openDatabase(database_->uri());
    // The state gets a plain pointer; the fixture keeps ownership of the connection.
    state.accounting = db_.get();
    state.ui = &ui;
    // This company is the '01' in the expected statements.
    state.GLO.CIAUSR = "01";
  }

 public:
  // Adds one criterion row. cns is its priority: rows are applied in ascending order of it, and a
  // row with zero or a negative number is inactive. The method is public because the criteria
  // functions of the clause cases call it from outside the class.
  void criterion(int cns, const std::string& clasifica, const std::string& desde,
                 const std::string& hasta, const std::string& campo) {
    // Empties the buffer first, so that members not set here, such as PROMPT, do not keep values
    // from the row handled before.
    state.QCL.clear();
    state.QCL->CNS = cns;
    state.QCL->CLASIFICA = clasifica;
    state.QCL->DESDE = desde;
    state.QCL->HASTA = hasta;
    state.QCL->CAMPO = campo;
    state.QCL.add();
  }
  // The bounds are a four-digit year followed by a two-digit month, compared with the two columns
  // joined; "202413" is the closing month of 2024.
  void period(int cns, const std::string& desde, const std::string& hasta) {
    criterion(cns, "Periodo", desde, hasta, "ANO || MES");
  }

 protected:
  // The statement composed for the report by `compose`.
  std::string statement(const std::string& report, void (*compose)(Build&),
                        Variant variant = Variant::Main) {
    // The report must be named before the Build is constructed, since b.report is already read on
    // the lines after it.
    state.GLO.TP_GENERA = report;
    Build b(state, variant);
    // The three budget reports below need a mode as well as their name, and it has to be set
    // before compose runs.
    if (b.report == ReportKind::PresupuestoComparativoMes) b.monthlyComparison = 1;
    if (b.report == ReportKind::PresupuestoAcumulado) b.budgetMode = 1;
    if (b.report == ReportKind::PresupuestoComparativoAnual) b.budgetMode = 2;
    compose(b);
    return b.statement;
  }
  // These two wrappers fix the third-party argument, so that the composition fits the plain
  // function pointer statement() takes.
  static void balances(Build& b) { composeBalances(b, false); }
  static void balancesWithThirdParty(Build& b) { composeBalances(b, true); }

  LibraryState state;
  HeadlessUi ui;

 private:
  // Declared before the connection and therefore destroyed after it, so the connection is closed
  // before its database goes away.
  std::unique_ptr<TestDatabase> database_;
  std::unique_ptr<SqlConnection> db_;
};

// Each expected text is put together from its head, the company and the conditions fixed by the
// report. It shows which reports add an ordering: the lean movement listings and the roll-up map
// end without one.
TEST_F(Statements, WithoutCriteriaAStatementIsItsHeadFixedConditionsAndOrdering) {
  EXPECT_EQ(statement("Balance de Prueba", balances), kBalanceHead + kBalanceTail + kBalanceOrder);
  EXPECT_EQ(statement("Balance de Prueba", balancesWithThirdParty),
            std::string(heads::kBalancesWithThirdParty) +
                "'01' AND  CUE.TIPO = 'Detalle' AND  SAC.IDTERCERO <> ' '" + kBalanceOrder);
  EXPECT_EQ(statement("Mov. Contable", composeMovements),
            kLeanMovements + " FROM MCH WHERE MCH.COMPANIA = '01'");
  EXPECT_EQ(statement("Mov. de Suministros", composeMovements),
            kLeanMovements +
                ",MCH.LOTE_SUMINISTRO,MCH.CONVENIO FROM MCH WHERE MCH.COMPANIA = '01' AND "
                "MCH.MNJ_CONVENIO = 'F'");
  // A break key needs the dimensions it is made of; a report without a movement order of its
  // own keeps the lines in the order the database returns them.
  criterion(1, "Ccosto", "01", "02", "CCOSTO");
  // The helper cannot set PROMPT, so the stored row is loaded into the buffer, changed and written
  // back. With the prompt set, the "Auxiliares" statement also selects the dimension columns.
  state.QCL.get(1);
  state.QCL->PROMPT = "1";
  state.QCL.put();
  EXPECT_EQ(statement("Auxiliares", composeMovements),
            " SELECT MCH.CUENTA,MCH.ANO,MCH.MES,MCH.COMPROBANTE,MCH.DOCUMENTO,MCH.FECHACTABLE,"
            "MCH.REFERENCIA1,MCH.REFERENCIA2,MCH.VALOR,MCH.TIPO,MCH.DETALLE,MCH.MCPCNS,"
            "MCH.NROASIENTO,MCH.UBICACION,MCH.CCOSTO,MCH.IDTERCERO,MCH.AREA,MCH.DPTO,MCH.GRUPO,"
            "MCH.SUBGRUPO,MCH.PRODUCTO,MCH.SECCION,MCH.SUCURSAL,MCH.PROYECTO FROM MCH WHERE "
            "MCH.COMPANIA = '01' AND MCH.CCOSTO >= '01' AND MCH.CCOSTO <= '02'");
  // The same criterion with its prompt leaves this report on the full head and the ordered form.
  EXPECT_EQ(statement("Auxiliar Acumulado", composeMovements),
            std::string(heads::kMovements) + "'01' AND MCH.CCOSTO >= '01' AND MCH.CCOSTO <= '02'" +
                kMovementOrder);
  // Removes the criterion, so the statements that follow are again free of criteria.
  state.QCL.free();
  // The two withholding books read the same lines, those without a third party too.
  for (const char* withholdings : {"Retenciones por Cuenta", "Retenciones por Tercero"}) {
    EXPECT_EQ(statement(withholdings, composeWithholdings),
              std::string(heads::kWithholdings) + "'01'" + kMovementOrder);
  }
  EXPECT_EQ(
      statement("Presupuesto Mensual", composeBudget),
      std::string(heads::kBudget) + "'01' ORDER BY PGMD.ANO,PGMD.MES,PGMD.CUENTA,PGMD.CNSPGMD");
  EXPECT_EQ(statement("Balance de Prueba", composeRollUpMap),
            std::string(heads::kRollUpMap) + "'01'");
}

// One report with its criteria and the clause they must produce. The criteria are a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct ClauseCase {
  const char* name;
  const char* report;
  void (*criteria)(Statements&);
  const char* clause;  // between the fixed conditions and the ordering of the balance statement
};

// The parameter comes through WithParamInterface because Statements is already a test class;
// TestWithParam would add a second Test base.
class BalanceClause : public Statements, public ::testing::WithParamInterface<ClauseCase> {};

TEST_P(BalanceClause, IsComposedFromTheActiveCriteriaInPriorityOrder) {
  const ClauseCase& c = GetParam();
  c.criteria(*this);
  EXPECT_EQ(statement(c.report, balances), kBalanceHead + kBalanceTail + c.clause + kBalanceOrder);
}

// In the case over two years, 202413 passes: its month is at least 07 and its year is below 2025.
// 202507 fails, because its year is not below 2025 and its month is above 06. In the quote case
// each quote in the bound is doubled, so the OR remains text inside one literal.
const ClauseCase kClauses[] = {
    {"one_month", "Balance de Prueba", [](Statements& t) { t.period(1, "202402", "202402"); },
     " AND SAC.ANO = '2024' AND SAC.MES >= '02' AND SAC.MES <= '02'"},
    {"several_months_and_a_cost_centre_range", "Balance de Prueba",
     [](Statements& t) {
       // Added first but with the lower priority, so the period still opens the clause.
       t.criterion(2, "Ccosto", "01", "05", "CCOSTO");
       t.period(1, "202401", "202403");
     },
     " AND SAC.ANO = '2024' AND SAC.MES >= '01' AND SAC.MES <= '03'"
     " AND SAC.CCOSTO >= '01' AND SAC.CCOSTO <= '05'"},
    // The year before its closing month, the year with it.
    {"a_whole_year", "Balance de Prueba", [](Statements& t) { t.period(1, "202401", "202412"); },
     " AND SAC.ANO = '2024' AND SAC.MES >= '01' AND SAC.MES <= '12'"},
    {"a_year_with_its_closing_month", "Balance de Prueba",
     [](Statements& t) { t.period(1, "202401", "202413"); },
     " AND SAC.ANO = '2024' AND SAC.MES >= '01' AND SAC.MES <= '13'"},
    // A period over two years ranges over the years; the months of its two ends are exact, and
    // the closing month of the first year lies inside it.
    {"a_period_over_two_years", "Balance de Prueba",
     [](Statements& t) { t.period(1, "202407", "202506"); },
     " AND SAC.ANO >= '2024' AND SAC.ANO <= '2025' AND (SAC.ANO > '2024' OR SAC.MES >= '07')"
     " AND (SAC.ANO < '2025' OR SAC.MES <= '06')"},
    {"bounds_that_are_not_a_year_and_month_keep_the_joined_test", "Balance de Prueba",
     [](Statements& t) { t.period(1, "2024", "202412"); },
     " AND ANO || MES >= '2024' AND ANO || MES <= '202412'"},
    {"inactive_rows_contribute_nothing", "Balance de Prueba",
     [](Statements& t) {
       // Zero and a negative number are both tried, since neither makes a row active.
       t.criterion(0, "Ccosto", "01", "05", "CCOSTO");
       t.criterion(-1, "Area", "ADM", "ADM", "AREA");
     },
     ""},
    {"movement_columns_date_level_and_report_type_stay_out_of_balances", "Balance de Prueba",
     [](Statements& t) {
       // Of these six criteria only the last reaches the clause. All are active, so the others are
       // left out because of their columns, not their priority.
       t.criterion(1, "Comprobante", "CE", "CE", "COMPROBANTE");
       t.criterion(2, "Fecha", "81000", "81030", "FECHACTABLE");
       t.criterion(3, "Nivel", "1", "4", "NIVEL");
       t.criterion(4, "Tipo de Informe", "1", "1", "TP_INFORME");
       t.criterion(5, "Presupuesto", "P1", "P1", "PRESUPUESTO");
       t.criterion(6, "Cuenta", "1105", "1305", "CUENTA");
     },
     " AND SAC.CUENTA >= '1105' AND SAC.CUENTA <= '1305'"},
    {"monthly_comparison_takes_both_bounds_as_a_list", "Presupuesto Comparativo Mes",
     [](Statements& t) {
       // The bounds are two single months here, not the ends of a range: April 2024 is not read.
       // The account criterion follows the same rule, so an account between 1105 and 1305 does not
       // match either.
       t.period(1, "202403", "202503");
       t.criterion(2, "Cuenta", "1105", "1305", "CUENTA");
     },
     " AND SAC.ANO IN('2024','2025')"
     " AND ((SAC.ANO = '2024' AND SAC.MES = '03') OR (SAC.ANO = '2025' AND SAC.MES = '03'))"
     " AND SAC.CUENTA IN('1105','1305')"},
    {"annual_comparison_compares_the_two_years", "Presupuesto Comparativo Anual",
     [](Statements& t) { t.period(1, "202403", "202503"); }, " AND ANO IN('2024','2025')"},
    {"accumulated_budget_reads_the_whole_period", "Presupuesto Acumulado",
     [](Statements& t) { t.period(1, "202403", "202406"); },
     " AND SAC.ANO = '2024' AND SAC.MES >= '03' AND SAC.MES <= '06'"},
    {"a_year_criterion_of_one_year_keeps_the_closing_month", "Balance de Prueba",
     [](Statements& t) { t.criterion(1, "Año", "2024", "2024", "ANO"); },
     " AND SAC.ANO >= '2024' AND SAC.ANO <= '2024'"},
    {"a_quote_in_a_bound_stays_inside_its_literal", "Balance de Prueba",
     [](Statements& t) { t.criterion(1, "Cuenta", "1' OR '1'='1", "2", "CUENTA"); },
     " AND SAC.CUENTA >= '1'' OR ''1''=''1' AND SAC.CUENTA <= '2'"},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BalanceClause, ::testing::ValuesIn(kClauses),
                         [](const auto& info) { return std::string(info.param.name); });

// Composing a statement also writes the bounds to the state: "202402" is split into year "2024"
// and month "02". A year criterion settles only the years checked here and puts no month condition
// in the statement.
TEST_F(Statements, PeriodAndYearCriteriaSettleThePeriodBounds) {
  period(1, "202402", "202406");
  // The returned text is not needed; the call is made for the bounds it leaves in the state.
  statement("Balance de Prueba", balances);
  EXPECT_EQ(state.GLO.ANO_I, "2024");
  EXPECT_EQ(state.GLO.MES_I, "02");
  EXPECT_EQ(state.GLO.ANO_F, "2024");
  EXPECT_EQ(state.GLO.MES_F, "06");

  state.QCL.free();
  criterion(1, "Año", "2023", "2024", "ANO");
  // Clears what the first statement left, so that the second one starts without months.
  state.GLO.MES_I.clear();
  state.GLO.MES_F.clear();
  EXPECT_EQ(
      statement("Balance de Prueba", balances),
      kBalanceHead + kBalanceTail + " AND SAC.ANO >= '2023' AND SAC.ANO <= '2024'" + kBalanceOrder);
  EXPECT_EQ(state.GLO.ANO_I, "2023");
  EXPECT_EQ(state.GLO.ANO_F, "2024");
}

TEST_F(Statements, BudgetOfTheComparisonAndAccumulatedReportsReadsWholeYears) {
  period(1, "202403", "202406");
  // The column is given in lower case and still comes out as PGMD.CCOSTO.
  criterion(2, "Ccosto", "01", "02", "ccosto");
  EXPECT_EQ(statement("Presupuesto Acumulado", composeBudget),
            std::string(heads::kBudget) +
                "'01' AND ANO >= '2024' AND ANO <= '2024'"
                " AND PGMD.CCOSTO >= '01' AND PGMD.CCOSTO <= '02'"
                " ORDER BY PGMD.ANO,PGMD.MES,PGMD.CUENTA,PGMD.CNSPGMD");
  state.QCL.free();
  // With the months dropped, the annual comparison lists its two years with IN, while the
  // accumulated report above ranges over them.
  period(1, "202403", "202503");
  EXPECT_EQ(statement("Presupuesto Comparativo Anual", composeBudget),
            std::string(heads::kBudget) +
                "'01' AND ANO IN('2024','2025')"
                " ORDER BY PGMD.ANO,PGMD.MES,PGMD.CUENTA,PGMD.CNSPGMD");
}

TEST_F(Statements, ADateCriterionComparesEightDigitDatesOnMovementsOnly) {
  // The bounds are stored as day serials written as text, and the clause must show them as
  // 20240101 and 20240331.
  criterion(1, "Fecha", std::to_string(dateFromYMD(2024, 1, 1)),
            std::to_string(dateFromYMD(2024, 3, 31)), "FECHACTABLE");
  EXPECT_EQ(statement("Mov. Contable", composeMovements),
            kLeanMovements +
                " FROM MCH WHERE MCH.COMPANIA = '01' AND MCH.FECHACTABLE >= '20240101' AND "
                "MCH.FECHACTABLE <= '20240331'");
  // The date criterion is still active here, yet the budget statement leaves it out.
  EXPECT_EQ(
      statement("Presupuesto Mensual", composeBudget),
      std::string(heads::kBudget) + "'01' ORDER BY PGMD.ANO,PGMD.MES,PGMD.CUENTA,PGMD.CNSPGMD");
  // The conversion is made in the queue's buffer; the stored row keeps its serials.
  state.QCL.get(1);
  // get(1) has just reloaded the buffer, so this reads the stored row and not the converted value.
  EXPECT_EQ(state.QCL->DESDE, std::to_string(dateFromYMD(2024, 1, 1)));
}

TEST_F(Statements, TheQueueIsLeftInPriorityOrderWithItsRowsUnchanged) {
  criterion(3, "Area", "ADM", "VEN", "AREA");
  criterion(1, "Periodo", "202401", "202403", "ANO || MES");
  criterion(2, "Ccosto", "01", "02", "CCOSTO");
  // The statement is composed only for its effect on the queue. This report rewrites the period to
  // a year comparison, which the checks on the first row must not find stored.
  statement("Presupuesto Comparativo Anual", balances);
  ASSERT_EQ(state.QCL.records(), 3u);
  const char* names[] = {"Periodo", "Ccosto", "Area"};
  // Queue positions start at 1 and the array at 0, hence the shift by one.
  for (std::size_t pos = 1; pos <= 3; ++pos) {
    state.QCL.get(pos);
    EXPECT_EQ(state.QCL->CLASIFICA, names[pos - 1]);
  }
  state.QCL.get(1);
  EXPECT_EQ(state.QCL->CAMPO, "ANO || MES") << "the year rewrite stays in the buffer";
  EXPECT_EQ(state.QCL->DESDE, "202401");
}

TEST_F(Statements, MovementStatementsSettleTheReportsMovementOrder) {
  // Three months, so that the listing below is ordered by date within each account.
  period(1, "202401", "202403");
  // Lines equal in the report's order fall as the ordered statement returns them.
  const std::string lines = ",QMCH:ANO,QMCH:MES,QMCH:MCPCNS,QMCH:NROASIENTO";
  statement("Mov. Contable", composeMovements);
  EXPECT_EQ(state.movementOrder,
            "QMCH:CUENTA,QMCH:FECHACTABLE,QMCH:COMPROBANTE,QMCH:DOCUMENTO" + lines);
  // The order is appended to and not replaced, so it is cleared before the next composition.
  state.movementOrder.clear();
  state.QCL.free();
  period(1, "202402", "202402");
  // "Saldos por Tercero" keeps the date within one month too: its lines print in that order.
  const std::string thirdParty =
      "QMCH:IDTERCERO,QMCH:CUENTA,QMCH:FECHACTABLE,QMCH:COMPROBANTE,QMCH:DOCUMENTO" + lines;
  statement("Saldos por Tercero", composeMovements);
  EXPECT_EQ(state.movementOrder, thirdParty);
  // Composed again without clearing, to show that the second order is joined to the first with a
  // comma.
  statement("Saldos por Tercero", composeMovements);
  EXPECT_EQ(state.movementOrder, thirdParty + "," + thirdParty);
  state.movementOrder.clear();
  // Switches to the statement that carries its own ORDER BY. The line keys are then not added, and
  // for this single month the date is not part of the order either.
  state.leanMovements = false;
  statement("Mov. Contable", composeMovements);
  EXPECT_EQ(state.movementOrder, "QMCH:CUENTA,QMCH:COMPROBANTE,QMCH:DOCUMENTO")
      << "the ordered statement needs no ending";
  // Cleared first, so that an empty text afterwards proves this report adds no order of its own.
  state.movementOrder.clear();
  statement("Auxiliar Acumulado", composeMovements);
  EXPECT_EQ(state.movementOrder, "");
}

// Unlike the main build, both variants keep the budget criterion in a balance, and they write
// equal bounds as a range. Copy has the fixed conditions of the main build, while New drops the
// one on CUE.TIPO.
TEST_F(Statements, TheVariantsCompareRangesAndSettleThePeriodAfterItsCondition) {
  period(1, "202401", "202403");
  criterion(2, "Presupuesto", "P1", "P1", "PRESUPUESTO");
  EXPECT_EQ(statement("Balance de Prueba", balances, Variant::Copy),
            kBalanceHead + kBalanceTail +
                " AND SAC.ANO = '2024' AND SAC.MES >= '01' AND SAC.MES <= '03'"
                " AND SAC.PRESUPUESTO >= 'P1' AND SAC.PRESUPUESTO <= 'P1'" +
                kBalanceOrder);
  EXPECT_EQ(statement("Balance de Prueba", balances, Variant::New),
            kBalanceHead + "'01' AND  SAC.IDTERCERO = ' '" +
                " AND SAC.ANO = '2024' AND SAC.MES >= '01' AND SAC.MES <= '03'"
                " AND SAC.PRESUPUESTO >= 'P1' AND SAC.PRESUPUESTO <= 'P1'" +
                kBalanceOrder);
  EXPECT_EQ(statement("Balance de Prueba", composeRollUpMap, Variant::New),
            "SELECT * FROM CUZ WHERE CUZ.COMPANIA = '01'");

  state.QCL.free();
  // The statements above have set these years. Without clearing them, the last check could not
  // tell whether the year criterion had set anything.
  state.GLO.ANO_I.clear();
  state.GLO.ANO_F.clear();
  criterion(1, "Año", "2024", "2024", "ANO");
  // The Build is made by hand because composeMovementsOfClass takes a second argument and does not
  // fit the pointer statement() expects. The report therefore has to be named here first.
  state.GLO.TP_GENERA = "Balance de Prueba";
  Build b(state, Variant::New);
  composeMovementsOfClass(b, true);
  EXPECT_EQ(b.statement, std::string(heads::kMovementsWithThirdParty) +
                             "'01' AND  MCH.IDTERCERO <> ' '"
                             " AND MCH.ANO >= '2024' AND MCH.ANO <= '2024'" +
                             kMovementOrder);
  EXPECT_EQ(state.GLO.ANO_I, "") << "a year criterion sets no period in the variants";
}

// The same four criteria go through both prefixes. Balances lose the budget and the document;
// budget lines keep the budget, lose the document and read CENTROCOSTO as CCOSTO.
TEST_F(Statements, TheIncomeStatementsClauseLeavesOutWhatBalancesOrBudgetLinesDoNotHave) {
  period(1, "202401", "202403");
  criterion(2, "Presupuesto", "P1", "P1", "PRESUPUESTO");
  criterion(3, "Documento", "A", "Z", "DOCUMENTO");
  criterion(4, "Centro", "01", "02", "CENTROCOSTO");
  state.GLO.TP_GENERA = "Presupuesto PyG Mensual";
  Build b(state, Variant::Main);
  const struct {
    const char* prefix;
    std::string clause;
  } cases[] = {
      {"SAC.",
       " AND SAC.ANO = '2024' AND SAC.MES >= '01' AND SAC.MES <= '03'"
       " AND SAC.CENTROCOSTO >= '01' AND SAC.CENTROCOSTO <= '02'"},
      {"PGMD.",
       " AND PGMD.ANO = '2024' AND PGMD.MES >= '01' AND PGMD.MES <= '03'"
       " AND PGMD.PRESUPUESTO >= 'P1' AND PGMD.PRESUPUESTO <= 'P1'"
       " AND PGMD.CCOSTO >= '01' AND PGMD.CCOSTO <= '02'"},
  };
  for (const auto& c : cases) {
    // One Build serves both cases and appendCriteria adds to the statement, so the clause of the
    // previous case must be removed first.
    b.statement.clear();
    b.prefix = c.prefix;
    appendCriteria(b, CriteriaClause::IncomeStatement);
    EXPECT_EQ(b.statement, c.clause) << c.prefix;
  }
  EXPECT_EQ(state.GLO.ANO_I, "2024");
  EXPECT_EQ(state.GLO.MES_F, "03");
}

}  // namespace
}  // namespace brnx6::testing
