// The withholding reports on the demo company: their grand totals are the period's withholding
// lines summed by a statement of the test's own, those without a third party (payroll
// withholdings) included by account and left out by third party.
#include <gtest/gtest.h>

#include <string>

#include "host/demo/generator.h"
#include "reports/balance/ledger_support.h"
#include "runtime/picture.h"

namespace brnx6::testing {
namespace {

class WithholdingsOnDemo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder();
    demo::GenOptions options;
    options.uri = "sqlite:" + (*folder_ / "demo.db");
    options.lines = 4000;
    options.seed = 11;
    demo::generateDemo(options);
    uri_ = options.uri;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    db_ = openDatabase(uri_);
    rpt.state.accounting = db_.get();
    rpt.state.GLO.CIAUSR = "01";
    rpt.state.GLO.TIP_INF = "2";
    Queue<QCLRow>& QCL = rpt.state.QCL;
    QCL.clear();
    QCL->CNS = 1;
    QCL->CLASIFICA = "Periodo";
    QCL->CAMPO = "ANO || MES";
    QCL->DESDE = "202501";
    QCL->HASTA = "202512";
    QCL.add();
  }

  // The debit and credit totals of the report's grand total band, as printed.
  std::string grandTotals(const std::string& name) {
    rpt.choose("Pantalla");
    const ReportRun r = runFromDispatch(rpt, name);
    for (const LoggedBand& b : r.bands.entries) {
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

  static TempFolder* folder_;
  static std::string uri_;
  TempFolder dir;
  FrameInstance rpt{dir};
  std::unique_ptr<SqlConnection> db_;
  int lines_ = 0;
};

TempFolder* WithholdingsOnDemo::folder_ = nullptr;
std::string WithholdingsOnDemo::uri_;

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
