// The messages that stop a report or the editing of the "Documento" criterion, on the criteria
// the catalogue offers for the report.
#include "windows/validations.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "windows/criteria_catalogue.h"

namespace brnx6 {
namespace {

// Values to put on one offered criterion, found by its CLASIFICA. A CNS of 0 leaves the criterion
// inactive even when both bounds are filled in.
struct Set {
  const char* clasifica;
  int cns;
  const char* desde;
  const char* hasta;
};

// Starts from the rows the catalogue offers for the report and overwrites CNS and both bounds on
// the rows named in the sets; it never adds a row. A set naming a criterion the report does not
// offer fails the test instead of being dropped silently, so a misspelt name cannot make a case
// pass by accident. If two sets name the same criterion, the later one wins.
std::vector<QCLRow> criteriaOf(std::string_view report, const std::vector<Set>& sets) {
  std::vector<QCLRow> rows = offeredCriteria(report, "||");
  for (const Set& s : sets) {
    bool found = false;
    for (QCLRow& r : rows) {
      if (!(r.CLASIFICA == s.clasifica)) continue;
      r.CNS = s.cns;
      r.DESDE = s.desde;
      r.HASTA = s.hasta;
      found = true;
    }
    EXPECT_TRUE(found) << report << " offers no " << s.clasifica;
  }
  return rows;
}

// The expected texts are compared character by character, so their accents and uneven capitals are
// part of what is tested.
const char* const kPeriod = "Debe seleccionar el periodo";
const char* const kType = "Debe Indicar el Tipo de Informe";
const char* const kBudget = "Debe Indicar el Presupuesto";
const char* const kYears = "No Puede Seleccionar Años Diferentes";
const char* const kNoPeriod = "No Debe Seleccionar Periodo";
const char* const kYear = "Debe Seleccionar el Año";
const char* const kYearOrder = "El Año Inicial debe ser Menor al Año Final";

// The name becomes the last part of the test's name, so it may hold only letters, digits and
// underscores and must be unique in the table. An empty message list means that the report may
// run.
struct ReportCase {
  const char* name;
  const char* report;
  std::vector<Set> sets;
  std::vector<std::string> messages;
};

// GoogleTest finds this through the type's namespace and prints the case name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << c.name;
}

class ReportChecks : public ::testing::TestWithParam<ReportCase> {};

// The whole vectors are compared, so a missing message, an extra one or a changed order fails.
// Unlike the edit check further down, this one collects all failures: a budget statement with
// nothing set gives the period, the type and the budget message together.
TEST_P(ReportChecks, GiveTheirMessagesInOrder) {
  const ReportCase& c = GetParam();
  // The criteria of the offered report; an empty or unknown name gets the base criteria.
  const std::vector<QCLRow> rows = criteriaOf(c.report, c.sets);
  EXPECT_EQ(reportCriteriaFailures(rows, c.report), c.messages);
}

// Twelve months inside a single year, so this range also passes the check against different years.
const Set kOnePeriod = {"Periodo", 1, "202501", "202512"};
const Set kBudgetSet = {"Presupuesto", 2, "P25", "P25"};

// The year check looks at the year part of the bounds: "200312" to "200401" fails although the
// months are adjacent, while "200402" to "200411" passes. It applies only to an active period, and
// a missing budget is reported after it. The annual comparison turns the period rule round: an
// active period is itself a failure, and the first year must be strictly below the last, so 2004
// to 2004 fails just as 2005 to 2004 does.
INSTANTIATE_TEST_SUITE_P(
    Window, ReportChecks,
    ::testing::Values(
        ReportCase{"trial_balance_without_period", "Balance de Prueba", {}, {kPeriod}},
        ReportCase{"trial_balance_with_period", "Balance de Prueba", {kOnePeriod}, {}},
        ReportCase{"period_with_bounds_but_inactive",
                   "Balance de Prueba",
                   {{"Periodo", 0, "202501", "202512"}},
                   {kPeriod}},
        ReportCase{"name_in_other_case_and_blanks", "  BALANCE de prueba  ", {}, {kPeriod}},
        ReportCase{"empty_name", "", {}, {kPeriod}},
        ReportCase{"unknown_name_with_period", "Informe Raro", {kOnePeriod}, {}},
        ReportCase{"statement_without_period_and_type",
                   "Estado de Resultados Mensual",
                   {},
                   {kPeriod, kType}},
        ReportCase{
            "statement_without_type", "Estado de Resultados Acumulado", {kOnePeriod}, {kType}},
        ReportCase{"statement_complete",
                   "Estado de Resultados Mensual",
                   {kOnePeriod, {"Tipo de Informe", 2, "G1", "G1"}},
                   {}},
        ReportCase{"budget_statement_without_anything",
                   "Presupuesto PyG Mensual",
                   {},
                   {kPeriod, kType, kBudget}},
        ReportCase{"budget_across_two_years",
                   "Presupuesto Mensual",
                   {{"Periodo", 1, "200312", "200401"}, kBudgetSet},
                   {kYears}},
        ReportCase{"budget_without_period_runs", "Presupuesto Mensual", {kBudgetSet}, {}},
        ReportCase{"budget_within_one_year",
                   "Presupuesto Comparativo Mes",
                   {{"Periodo", 1, "200402", "200411"}, kBudgetSet},
                   {}},
        ReportCase{"inactive_period_across_years_is_not_checked",
                   "Presupuesto Acumulado",
                   {{"Periodo", 0, "200312", "200401"}, kBudgetSet},
                   {}},
        ReportCase{"budget_missing_after_year_check",
                   "Presupuesto Acumulado",
                   {{"Periodo", 1, "200312", "200401"}},
                   {kYears, kBudget}},
        ReportCase{"budget_balance_needs_period_and_budget",
                   "Presupuesto Balance",
                   {},
                   {kPeriod, kBudget}},
        ReportCase{"annual_comparison_with_period",
                   "Presupuesto Comparativo Anual",
                   {kOnePeriod, {"Año", 2, "2004", "2005"}, kBudgetSet},
                   {kNoPeriod}},
        ReportCase{"annual_comparison_same_year",
                   "Presupuesto Comparativo Anual",
                   {{"Año", 1, "2004", "2004"}, kBudgetSet},
                   {kYearOrder}},
        ReportCase{"annual_comparison_years_reversed",
                   "Presupuesto Comparativo Anual",
                   {{"Año", 1, "2005", "2004"}, kBudgetSet},
                   {kYearOrder}},
        ReportCase{"annual_comparison_without_year_or_budget",
                   "Presupuesto Comparativo Anual",
                   {kOnePeriod},
                   {kNoPeriod, kYear, kBudget}},
        ReportCase{"annual_comparison_complete",
                   "Presupuesto Comparativo Anual",
                   {{"Año", 1, "2004", "2005"}, kBudgetSet},
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The comparison reports compare the two bounds of a criterion, never the range between them:
// every range but the compared period or years is named with the two values compared.
TEST(ComparedBounds, NameEachRangeOfTheComparisonReports) {
  // Only Ccosto and Presupuesto are expected in the notices: Periodo is what the report compares,
  // Proyecto has equal bounds, and Nivel gives no notice even though it runs from 2 to 4.
  const std::vector<Set> ranges = {{"Periodo", 1, "202501", "202503"},
                                   {"Ccosto", 2, "100", "300"},
                                   {"Presupuesto", 3, "PPTO", "PPTOREV"},
                                   {"Proyecto", 4, "P1", "P1"},
                                   {"Nivel", 5, "2", "4"}};
  EXPECT_EQ(comparedBoundsNotices(criteriaOf("Presupuesto Comparativo Mes", ranges),
                                  "Presupuesto Comparativo Mes"),
            (std::vector<std::string>{
                "El criterio \"Ccosto\" compara solo \"100\" y \"300\", no el rango entre ellos",
                "El criterio \"Presupuesto\" compara solo \"PPTO\" y \"PPTOREV\", no el rango "
                "entre ellos"}));
  // Here the years take the place of the period as the compared values, so "2025" to "2026" gives
  // no notice and only Ccosto is named.
  EXPECT_EQ(comparedBoundsNotices(criteriaOf("Presupuesto Comparativo Anual",
                                             {{"Año", 1, "2025", "2026"}, {"Ccosto", 2, "1", "9"}}),
                                  "Presupuesto Comparativo Anual"),
            std::vector<std::string>{
                "El criterio \"Ccosto\" compara solo \"1\" y \"9\", no el rango entre ellos"});
  // A range is a range in every other report.
  EXPECT_TRUE(
      comparedBoundsNotices(criteriaOf("Presupuesto Mensual", ranges), "Presupuesto Mensual")
          .empty());
}

// Holds at most one message, because the check stops at the first failure; nullopt means that the
// criterion may be edited.
struct EditCase {
  const char* name;
  const char* highlighted;
  std::vector<Set> sets;
  std::optional<std::string> message;
};

void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

class EditChecks : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditChecks, StopAtTheFirstFailure) {
  const EditCase& c = GetParam();
  const std::vector<QCLRow> rows = criteriaOf("Mov. Contable", c.sets);
  // Copied from the rows after the sets were applied, so it carries the same values as the list. A
  // name that matches no row would leave a default-constructed QCLRow here.
  QCLRow highlighted;
  for (const QCLRow& r : rows)
    if (r.CLASIFICA == c.highlighted) highlighted = r;
  EXPECT_EQ(editCriterionFailure(rows, highlighted), c.message);
}

// The document cases follow the order of the checks, each one satisfying those before it: a
// period, a single period, a voucher, a single voucher. With nothing set both period and voucher
// are missing, yet only the period is reported. The first case has the same empty criteria but
// highlights "Comprobante", which shows that the checks depend on the highlighted row.
INSTANTIATE_TEST_SUITE_P(
    Window, EditChecks,
    ::testing::Values(
        EditCase{"other_rows_are_never_checked", "Comprobante", {}, std::nullopt},
        EditCase{"document_without_period", "Documento", {}, "Debe seleccionar periodo contable"},
        EditCase{"document_over_two_months",
                 "Documento",
                 {{"Periodo", 1, "202501", "202502"}, {"Comprobante", 2, "CE", "CE"}},
                 "Debe seleccionar un solo periodo contable"},
        EditCase{"document_without_voucher",
                 "Documento",
                 {{"Periodo", 1, "202501", "202501"}},
                 "Debe seleccionar comprobante contable"},
        EditCase{"document_over_two_vouchers",
                 "Documento",
                 {{"Periodo", 1, "202501", "202501"}, {"Comprobante", 2, "CE", "CI"}},
                 "Debe seleccionar un solo comprobante contable"},
        EditCase{"document_ready",
                 "Documento",
                 {{"Periodo", 1, "202501", "202501"}, {"Comprobante", 2, "CE", "CE"}},
                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brnx6
