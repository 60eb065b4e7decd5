// The withholding reports on the demo company: their grand totals and the bases of their summary
// lines are the period's withholding lines summed by statements of the test's own, those without
// a third party (payroll withholdings) included in both books, so that the two books reconcile.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "reports/balance/demo_reports.h"
#include "runtime/picture.h"

namespace brnx6::testing {
namespace {

constexpr const char* kPeriodsWithholdings =
    " FROM MCH WHERE COMPANIA = '01' AND ANO || MES BETWEEN '202501' AND '202512' AND CPTORETEN "
    "IN (SELECT CPTORETEN FROM RET)";

std::string shown(std::string_view v) {
  return std::string(trim(formatPicture("n18.2", toReal(v))));
}

class WithholdingsOnDemo : public DemoReports {
 protected:
  // The debit, credit and base totals of the report's grand total band, as printed.
  std::string grandTotals(const std::string& name) {
    for (const LoggedBand& b : report(name).bands.entries) {
      if (b.band == "Total General")
        return b.values.at(0) + " | " + b.values.at(1) + " | " + b.values.at(2);
    }
    return "no grand total";
  }

  // The same sums over the stored lines of the period whose concept is a withholding concept,
  // by `group` when one is given ("" for all lines): key -> "debits | credits | base".
  std::map<std::string, std::string> storedTotals(const std::string& group,
                                                  const std::string& condition = "") {
    const std::string key = group.empty() ? std::string("''") : group;
    EXPECT_TRUE(db_->execute("SELECT " + key +
                             ", SUM(CASE WHEN TIPO = 'DB' THEN VALOR ELSE 0 END), SUM(CASE WHEN "
                             "TIPO = 'DB' THEN 0 ELSE VALOR END), SUM(VALORBASE), COUNT(*)" +
                             kPeriodsWithholdings + condition +
                             (group.empty() ? "" : " GROUP BY " + group)));
    std::map<std::string, std::string> totals;
    lines_ = 0;
    while (db_->next()) {
      totals[std::string(trim(db_->column(1)))] =
          shown(db_->column(2)) + " | " + shown(db_->column(3)) + " | " + shown(db_->column(4));
      lines_ += static_cast<int>(toReal(db_->column(5)));
    }
    db_->finish();
    return totals;
  }

  // The summary lines of a report: their first value (account or party) -> its figures.
  std::map<std::string, std::string> summaryLines(const std::string& name) {
    rpt.state.GLO.TIP_INF = "1";
    std::map<std::string, std::string> lines;
    for (const LoggedBand& b : report(name).bands.entries) {
      if (b.band == "Resumen")
        lines[b.values.at(0)] = b.values.at(2) + " | " + b.values.at(3) + " | " + b.values.at(4);
    }
    rpt.state.GLO.TIP_INF = "2";
    return lines;
  }

  int lines_ = 0;
};

TEST_F(WithholdingsOnDemo, BothBooksTotalThePeriodsWithholdingLinesWithTheirBases) {
  storedTotals("", " AND IDTERCERO = ''");
  EXPECT_GT(lines_, 0) << "the demo has withholdings without a third party";
  const std::string all = storedTotals("").at("");
  EXPECT_GT(lines_, 20);
  EXPECT_EQ(grandTotals("Retenciones por Cuenta"), all);
  EXPECT_EQ(grandTotals("Retenciones por Tercero"), all);
}

// Each summary line carries the base of its account's or party's lines.
TEST_F(WithholdingsOnDemo, SummaryLinesCarryTheBaseOfTheirLines) {
  EXPECT_EQ(summaryLines("Retenciones por Cuenta"), storedTotals("CUENTA"));
  std::map<std::string, std::string> parties = storedTotals("IDTERCERO");
  ASSERT_TRUE(parties.count("")) << "payroll withholdings without a third party";
  EXPECT_EQ(summaryLines("Retenciones por Tercero"), parties);
}

}  // namespace
}  // namespace brnx6::testing
