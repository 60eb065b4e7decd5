// Totals of large amounts exact to the cent, on both engines. Thirty-nine debits of
// 124,691,357,803.24 come to exactly 4,862,962,954,326.36, the one credit that balances them;
// added one line at a time as doubles they come to .37, so a voucher, an account or a grand total
// would print debits a cent away from the credits of the same lines.
#include <gtest/gtest.h>

#include "reports/balance/ledger_support.h"

namespace brnx6::testing {
namespace {

constexpr double kLine = 124691357803.24;
constexpr int kLines = 39;
constexpr double kTotal = 4862962954326.36;  // kLines × kLine, written out

class TotalsToTheCent : public LedgerReports, public ::testing::WithParamInterface<SqlEngine> {
 protected:
  void SetUp() override {
    createCompany(GetParam());
    if (IsSkipped() || HasFatalFailure()) return;
    rpt.state.GLO.CIAUSR = "01";
    account("1", "Activo");
    account("110505", "Caja general", {"1"});
    account("4", "Ingresos");
    account("4135", "Comercio al por mayor", {"4"});
    voucherType("NC", "Nota contable");
    // One voucher: the debits line by line, the credit in one line. The balances hold the same
    // debits, one row per cost centre, which the account's line of the balance adds up.
    for (int i = 1; i <= kLines; ++i) {
      line({"110505", "01", "NC", "1", 3, kLine, "DB"});
      const std::string centre = (i < 10 ? "0" : "") + std::to_string(i);
      balanceOf("110505", "01", 0, kLine, 0, "", centre);
    }
    line({"4135", "01", "NC", "1", 3, kTotal, "CR"});
    balanceOf("4135", "01", 0, 0, kTotal);
    period("202501", "202501");
  }
};

TEST_P(TotalsToTheCent, LinesAddUpToTheirPrintedTotals) {
  struct Case {
    const char* report;
    const char* tipo;  // "1" summary, "2" detailed
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Mov. por Comprobante",
       "1",
       {"Resumen de comprobante: NC - Nota contable | 4862962954326.36 | 4862962954326.36\n",
        "Total General: 4862962954326.36 | 4862962954326.36\n"}},
      {"Mov. por Comprobante",
       "2",
       {"Comprobante: NC - Nota contable | 4862962954326.36 | 4862962954326.36\n",
        "Total General: 4862962954326.36 | 4862962954326.36\n"}},
      {"Mov. Contable", "2", {"Total General: 4862962954326.36 | 4862962954326.36\n"}},
      {"Balance de Prueba",
       "1",
       {"Cuenta: 110505 Caja general | 0.00 | 4862962954326.36 | 0.00 | 4862962954326.36\n",
        "Total General: 0.00 | 4862962954326.36 | 4862962954326.36 | 0.00\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.report) + " tipo " + c.tipo);
    rpt.state.GLO.TIP_INF = c.tipo;
    const std::string bands = report(c.report).bands.text();
    for (const std::string& expected : c.lines) {
      EXPECT_NE(bands.find(expected), std::string::npos) << expected << "in\n" << bands;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, TotalsToTheCent, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6::testing
