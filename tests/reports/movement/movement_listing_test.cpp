// "Mov. Contable" on small ledgers, run from the dispatch table to the "Archivo" destination: the
// lines under their reference headers, the sides, the grand total, and the single control line of
// the text file, compared in full.
#include <gtest/gtest.h>

#include "movement_ledger.h"

namespace brnx6::testing {
namespace {

using MovContable = MovementLedger;

// Each cost centre's header prints once, before its first line, with the totals of the key; "DB"
// is a debit and every other side a credit, amounts with their stored sign.
TEST_F(MovContable, ListsEveryLineUnderItsReferenceHeader) {
  line({"110505", "01", "NC", "1", 3, 300, "DB", "", "Consignacion", "R1", "R2", "01"});
  line({"4135", "01", "FV", "10", 3, 300, "CR", "", "Venta contado", "", "", "01"});
  line({"110505", "02", "CE", "2", 4, -50, "DB", "", "Reverso", "", "", "02"});
  line({"4135", "02", "FV", "11", 5, 120, "", "", "Sin lado", "", "", "02"});
  line({"4135", "02", "NC", "5", 6, 70, "XX", "", "", "", "", "02"});
  period("202501", "202502");
  byCostCentre();
  const ReportRun r = report("Mov. Contable");
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "Referencia: Ccosto: 01 Administracion | 300.00 | 300.00\n"
            "Movimiento: NC | 03.01.2025 | 1 | R1 | Consignacion | R2 | 300.00 | 0.00 | 110505\n"
            "Movimiento: FV | 03.01.2025 | 10 |  | Venta contado |  | 0.00 | 300.00 | 4135\n"
            "Referencia: Ccosto: 02 Ventas | -50.00 | 190.00\n"
            "Movimiento: CE | 04.02.2025 | 2 |  | Reverso |  | -50.00 | 0.00 | 110505\n"
            "Movimiento: FV | 05.02.2025 | 11 |  | Sin lado |  | 0.00 | 120.00 | 4135\n"
            "Movimiento: NC | 06.02.2025 | 5 |  |  |  | 0.00 | 70.00 | 4135\n"
            "Total General: 250.00 | 490.00\n");
  // One line whatever the number of rows: the controls of the detail bands as the last line
  // left them, the posting date as its day number (6 February 2025 is 81855), the grand totals.
  EXPECT_EQ(dateFromYMD(2025, 2, 6), 81855);
  EXPECT_EQ(textLines(), (std::vector<std::string>{
                             "29,,000000000000.00,000000000000.00,NC,81855,5,,,,000000000000.00,"
                             "000000000070.00,4135,000000000250.00,000000000490.00,46,"}));
  EXPECT_EQ(rpt.state.QMCH.records(), 0u);
  EXPECT_EQ(rpt.state.QREF.records(), 0u);
}

// Without a break key no header prints. Totals that come to exactly 0 on both sides print no
// total band, and a period without movements, or with placeholder rows only, prints nothing but
// the page header, even under a break key; the text file still gets its one line.
TEST_F(MovContable, NoHeaderWithoutKeyAndNoTotalWhenBothTotalsAreZero) {
  line({"110505", "03", "NC", "7", 2, 80, "DB", "", "Ajuste"});
  line({"110505", "03", "NC", "8", 2, -80, "DB", "", "Reverso ajuste"});
  // Rows of the voucher type "NO" are what the engine's placeholders look like.
  line({"110505", "05", "NO", "9", 2, 55, "DB", "", "Marca", "", "", "01"});
  line({"4135", "05", "NO", "9", 3, 55, "CR", "", "Marca", "", "", "02"});
  struct Case {
    const char* name;
    const char* from;
    const char* bands;
    const char* textLine;
  };
  // Placeholder rows leave the controls as they were: the dump of a report that walked nothing.
  const char* const untouched =
      "29,,000000000000.00,000000000000.00,,0,,,,,000000000000.00,000000000000.00,,"
      "000000000000.00,000000000000.00,46,";
  const Case cases[] = {
      {"balanced to zero", "202503",
       "page 1\n"
       "Movimiento: NC | 02.03.2025 | 7 |  | Ajuste |  | 80.00 | 0.00 | 110505\n"
       "Movimiento: NC | 02.03.2025 | 8 |  | Reverso ajuste |  | -80.00 | 0.00 | 110505\n",
       "29,,000000000000.00,000000000000.00,NC,81879,8,,Reverso ajuste,,-00000000080.00,"
       "000000000000.00,110505,000000000000.00,000000000000.00,46,"},
      {"no movement", "202504", "", untouched},
      {"placeholders only", "202505", "", untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rpt.state.QCL.free();
    period(c.from, c.from);
    byCostCentre();
    const ReportRun r = report("Mov. Contable");
    EXPECT_EQ(r.bands.text(), c.bands);
    EXPECT_EQ(r.outcome.pages, 1);
    EXPECT_EQ(textLines(), std::vector<std::string>{c.textLine});
  }
}

}  // namespace
}  // namespace brnx6::testing
