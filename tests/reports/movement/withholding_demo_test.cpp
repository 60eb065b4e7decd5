// The withholding reports on the demo company: their grand totals are the period's withholding
// lines summed by a statement of the test's own, those without a third party (payroll
// withholdings) included by account and left out by third party.
#include <gtest/gtest.h>

#include <string>

#include "reports/balance/demo_reports.h"
#include "runtime/picture.h"

namespace brnx6::testing {
namespace {

class WithholdingsOnDemo : public DemoReports {
 protected:
  // The debit and credit totals of the report's grand total band, as printed.
  std::string grandTotals(const std::string& name) {
    for (const LoggedBand& b : report(name).bands.entries) {
      if (b.band == "Total General") return b.values.at(0) + " | " + b.values.at(1);
    }
    return "no grand total";
  }

  // The same sums over the stored lines of the period whose concept is a withholding concept.
  std::string storedTotals(const std::string& condition) {
    EXPECT_TRUE(db_->execute(
        "SELECT SUM(CASE WHEN TIPO = 'DB' THEN VALOR ELSE 0 END), SUM(CASE WHEN TIPO = 'DB' THEN "
        "0 ELSE VALOR END), COUNT(*) FROM MCH WHERE COMPANIA = '01' AND ANO || MES BETWEEN "
        "'202501' AND '202512' AND CPTORETEN IN (SELECT CPTORETEN FROM RET)" +
        condition));
    EXPECT_TRUE(db_->next());
    auto shown = [](std::string_view v) {
      return std::string(trim(formatPicture("n18.2", toReal(v))));
    };
    const std::string totals = shown(db_->column(1)) + " | " + shown(db_->column(2));
    lines_ = static_cast<int>(toReal(db_->column(3)));
    db_->finish();
    return totals;
  }

  int lines_ = 0;
};

TEST_F(WithholdingsOnDemo, GrandTotalsAreThePeriodsWithholdingLines) {
  storedTotals(" AND IDTERCERO = ''");
  EXPECT_GT(lines_, 0) << "the demo has withholdings without a third party";
  const std::string all = storedTotals("");
  EXPECT_GT(lines_, 20);
  EXPECT_EQ(grandTotals("Retenciones por Cuenta"), all);
  const std::string withParty = storedTotals(" AND IDTERCERO <> ''");
  EXPECT_NE(withParty, all);
  EXPECT_EQ(grandTotals("Retenciones por Tercero"), withParty);
}

}  // namespace
}  // namespace brnx6::testing
