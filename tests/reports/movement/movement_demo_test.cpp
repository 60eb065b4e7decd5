// The voucher and supply reports on the demo company for 2025: every voucher type's and every
// voucher's debits and credits are the sums of their movement lines as the database adds them,
// and "Mov. de Suministros" lists every supply movement of the period once.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "reports/balance/demo_reports.h"
#include "runtime/picture.h"

namespace brnx6::testing {
namespace {

using Totals = std::map<std::string, std::string>;

class MovementsOnDemo : public DemoReports {
 protected:
  // The debits and credits of the period's lines grouped by `key`, in the report's picture.
  Totals sums(const std::string& key) {
    Totals out;
    EXPECT_TRUE(db_->execute(
        "SELECT " + key +
        ", SUM(CASE WHEN TIPO = 'DB' THEN VALOR ELSE 0 END),"
        " SUM(CASE WHEN TIPO = 'DB' THEN 0 ELSE VALOR END) FROM MCH"
        " WHERE COMPANIA = '01' AND ANO || MES BETWEEN '202501' AND '202512' GROUP BY " +
        key));
    while (db_->next()) {
      out[std::string(db_->column(1))] =
          shown(toReal(db_->column(2))) + " | " + shown(toReal(db_->column(3)));
    }
    db_->finish();
    return out;
  }
  static std::string shown(double v) { return std::string(trim(formatPicture("n18.2", v))); }

  // The amounts of the bands of one name, by the first part of their caption ("NC - ...").
  static Totals printed(const ReportRun& r, std::string_view band, bool codeOnly) {
    Totals out;
    for (const LoggedBand& b : r.bands.entries) {
      if (b.band != band) continue;
      const std::string key =
          codeOnly ? b.values[0].substr(0, b.values[0].find(" - ")) : b.values[0];
      EXPECT_FALSE(out.contains(key)) << key << " printed twice";
      out[key] = b.values[1] + " | " + b.values[2];
    }
    return out;
  }
};

TEST_F(MovementsOnDemo, VoucherTypeTotalsAreTheSumsOfTheirLines) {
  const Totals stored = sums("COMPROBANTE");
  ASSERT_GE(stored.size(), 5u);
  rpt.state.GLO.TIP_INF = "2";
  EXPECT_EQ(printed(report("Mov. por Comprobante"), "Comprobante", true), stored);
  rpt.state.GLO.TIP_INF = "1";
  EXPECT_EQ(printed(report("Mov. por Comprobante"), "Resumen de comprobante", true), stored);
}

TEST_F(MovementsOnDemo, VoucherTotalsAreTheSumsOfTheirLines) {
  const Totals stored = sums("COMPROBANTE || ' - ' || DOCUMENTO");
  ASSERT_GT(stored.size(), 100u);
  for (const char* form : {"2", "1"}) {
    SCOPED_TRACE(form);
    rpt.state.GLO.TIP_INF = form;
    EXPECT_EQ(printed(report("Mov. por Comprobante/Docto"), "Documento", false), stored);
  }
}

// One line per supply movement, in both invoicing states.
TEST_F(MovementsOnDemo, SupplyMovementsPrintOnceEach) {
  ASSERT_TRUE(
      db_->execute("SELECT COUNT(*) FROM MCH WHERE COMPANIA = '01' AND MNJ_CONVENIO = 'F'"
                   " AND ANO || MES BETWEEN '202501' AND '202512'"));
  ASSERT_TRUE(db_->next());
  const std::size_t supplies = static_cast<std::size_t>(toReal(db_->column(1)));
  db_->finish();
  ASSERT_GT(supplies, 5u);
  std::map<std::string, int> states;
  std::size_t lines = 0;
  for (const LoggedBand& b : report("Mov. de Suministros").bands.entries) {
    if (b.band != "Movimiento") continue;
    ++lines;
    ++states[b.values[4]];
  }
  EXPECT_EQ(lines, supplies);
  EXPECT_GT(states["F"], 0);
  EXPECT_GT(states["N"], 0);
  EXPECT_TRUE(rpt.ui.messages.empty());
}

}  // namespace
}  // namespace brnx6::testing
