// "Auxiliares" on small ledgers, run from the dispatch table to the "Archivo" destination: each
// test writes a few accounts, balances and movement lines and compares the bands printed and the
// text lines in full.
#include <gtest/gtest.h>

#include "ledger_support.h"

namespace brnx6::testing {
namespace {

// A small chart shared by the tests. Accounts that receive balances and movements name the summary
// accounts above them, and the reports show their amounts added into each of those. A test writes
// its figures, sets the period and runs the report.
class Auxiliares : public LedgerReports {
 protected:
  void SetUp() override {
    LedgerReports::SetUp();
    account("1", "Activo");
    account("1105", "Caja");
    // Lists both levels above it, while 1105 itself names none. An amount on 110505 thus reaches
    // account 1 once: 1,000.00 of opening balance shows as 1,000.00 there, not 2,000.00.
    account("110505", "Caja general", {"1105", "1"});
    account("110510", "Caja menor", {"1105", "1"});
    account("1110", "Bancos", {"1"});
    account("1305", "Clientes", {"1"});
    account("2", "Pasivo");
    account("2205", "Proveedores", {"2"});
    partiesAndVouchers();
  }
};

// The summary form leaves out an account whose values are all exactly 0 and keeps one with a
// thousandth of debits; summary accounts print on their own band and never count in the total.
TEST_F(Auxiliares, SummaryFormLeavesOutExactZerosOnly) {
  // The figures are opening balance, debits and credits, and the closing balance is the first plus
  // the second less the third: 1000 + 500 - 200 = 1300.
  balanceOf("110505", "01", 1000, 500, 200);
  // Prints as 0.00 in all four columns, yet keeps its line because the debit is not exactly 0.
  // Account 1305 below, with true zeros, has no line.
  balanceOf("110510", "01", 0, 0.001, 0);
  balanceOf("1305", "01", 0, 0, 0);
  // Credit balances are negative: -1000 + 200 - 500 = -1300. The bands show them in parentheses,
  // the text file with a minus sign.
  balanceOf("2205", "01", -1000, 200, 500);
  period("202501", "202501");
  // Selects the summary form; the tests that leave it unset get the detailed one.
  rpt.state.GLO.TIP_INF = "1";
  const ReportRun r = report("Auxiliares");
  // The total adds the posting accounts only: debits 500 + 0.001 + 200 print as 700.00. Counting
  // the summary lines too would give 1,900.00.
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "- 6 -: 1 Activo | 1,000.00 | 500.00 | 200.00 | 1,300.00\n"
            "- 6 -: 1105 Caja | 1,000.00 | 500.00 | 200.00 | 1,300.00\n"
            "- 1 -: 110505 Caja general | 1,000.00 | 500.00 | 200.00 | 1,300.00\n"
            "- 1 -: 110510 Caja menor | 0.00 | 0.00 | 0.00 | 0.00\n"
            "- 6 -: 2 Pasivo | (1,000.00) | 200.00 | 500.00 | (1,300.00)\n"
            "- 1 -: 2205 Proveedores | (1,000.00) | 200.00 | 500.00 | (1,300.00)\n"
            "- 5 -: 0.00 | 700.00 | 700.00 | 0.00\n");
  // The same figures as the bands, in another layout. Five empty fields stand where a movement has
  // its voucher, document, date and references; then come the code, the name and amounts padded to
  // 18 characters.
  EXPECT_EQ(textLines(),
            (std::vector<std::string>{
                "Comprobante|Docto|Fecha|Ref1|Ref2|Detalle||Saldo Inicial|Débitos|Créditos|"
                "Saldo Final|",
                "|||||1|Activo|          1,000.00|            500.00|            200.00|"
                "          1,300.00|",
                "|||||1105|Caja|          1,000.00|            500.00|            200.00|"
                "          1,300.00|",
                "|||||110505|Caja general|          1,000.00|            500.00|"
                "            200.00|          1,300.00|",
                "|||||110510|Caja menor|              0.00|              0.00|"
                "              0.00|              0.00|",
                "|||||2|Pasivo|         -1,000.00|            200.00|            500.00|"
                "         -1,300.00|",
                "|||||2205|Proveedores|         -1,000.00|            200.00|            500.00|"
                "         -1,300.00|",
                "|||||Total General ...||              0.00|            700.00|"
                "            700.00|              0.00|",
            }));
  // Both must be empty once the report is done, so that rows of one run cannot turn up in the
  // next.
  EXPECT_EQ(rpt.state.QSAC.records(), 0u);
  EXPECT_EQ(rpt.state.QMCH.records(), 0u);

  // The same ledger again, still in the summary form: the account of exact zeros left out above
  // now has its line.
  rpt.state.GLO.IMP_CEROS = 1;
  EXPECT_NE(report("Auxiliares")
                .bands.text()
                .find("- 1 -: 1305 Clientes | 0.00 | 0.00 | 0.00 | "
                      "0.00\n"),
            std::string::npos);
}

// The detailed form: each account's header before its movements, third party headers within it,
// and an account with a balance but no movement (1110) through its placeholder row. The grand
// total counts each posting account once, however many movements it has.
TEST_F(Auxiliares, DetailedFormPrintsHeadersOnceBeforeTheirMovements) {
  balanceOf("110505", "01", 1000, 500, 200);
  balanceOf("1110", "01", 2500, 0, 0);
  balanceOf("1305", "01", 0, 800, 0, "900200");
  balanceOf("2205", "01", -3500, 200, 500, "800100");
  line({"110505", "01", "NC", "1", 3, 300, "DB", "", "Consignacion", "R1", "R2"});
  line({"110505", "01", "CE", "2", 4, 200, "DB"});
  line({"110505", "01", "CE", "3", 9, 200, "CR", "", "Pago arriendo"});
  line({"1305", "01", "FV", "10", 20, 800, "DB", "900200", "Factura 10"});
  line({"2205", "01", "CE", "2", 4, 200, "DB", "800100"});
  line({"2205", "01", "NC", "4", 28, 500, "CR", "800100", "Causacion"});
  period("202501", "202501");
  const ReportRun r = report("Auxiliares");
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "- 2 -: 1 Activo | 3,500.00 | 1,300.00 | 200.00 | 4,600.00\n"
            "- 2 -: 1105 Caja | 1,000.00 | 500.00 | 200.00 | 1,300.00\n"
            "- 2 -: 110505 Caja general | 1,000.00 | 500.00 | 200.00 | 1,300.00\n"
            "- 4 -: CE | 2 | 04.01.2025 |  |  |  | 200.00 | 0.00\n"
            "- 4 -: CE | 3 | 09.01.2025 |  |  | Pago arriendo | 0.00 | 200.00\n"
            "- 4 -: NC | 1 | 03.01.2025 | R1 | R2 | Consignacion | 300.00 | 0.00\n"
            "- 2 -: 1110 Bancos | 2,500.00 | 0.00 | 0.00 | 2,500.00\n"
            "- 2 -: 1305 Clientes | 0.00 | 800.00 | 0.00 | 800.00\n"
            "- 3 -: * 900200-Cliente Dos Ltda | 0.00 | 800.00 | 0.00 | 800.00\n"
            "- 4 -: FV | 10 | 20.01.2025 |  |  | Factura 10 | 800.00 | 0.00\n"
            "- 2 -: 2 Pasivo | (3,500.00) | 200.00 | 500.00 | (3,800.00)\n"
            "- 2 -: 2205 Proveedores | (3,500.00) | 200.00 | 500.00 | (3,800.00)\n"
            "- 3 -: * 800100-Proveedor Uno SA | (3,500.00) | 200.00 | 500.00 | (3,800.00)\n"
            "- 4 -: CE | 2 | 04.01.2025 |  |  |  | 200.00 | 0.00\n"
            "- 4 -: NC | 4 | 28.01.2025 |  |  | Causacion | 0.00 | 500.00\n"
            "- 5 -: 0.00 | 1,500.00 | 700.00 | 800.00\n");
  const std::string zero = "              0.00|";
  EXPECT_EQ(textLines(),
            (std::vector<std::string>{
                "Comprobante|Docto|Fecha|Ref1|Ref2|Detalle||Saldo Inicial|Débitos|Créditos|"
                "Saldo Final|",
                "|||||1|Activo|          3,500.00|          1,300.00|            200.00|"
                "          4,600.00|",
                "|||||1105|Caja|          1,000.00|            500.00|            200.00|"
                "          1,300.00|",
                "|||||110505|Caja general|          1,000.00|            500.00|"
                "            200.00|          1,300.00|",
                "CE|2|04.01.2025|||||" + zero + "            200.00|" + zero + "|",
                "CE|3|09.01.2025||||Pago arriendo|" + zero + zero + "            200.00||",
                "NC|1|03.01.2025|R1|R2||Consignacion|" + zero + "            300.00|" + zero + "|",
                "|||||1110|Bancos|          2,500.00|" + zero + zero + "          2,500.00|",
                "|||||1305|Clientes|" + zero + "            800.00|" + zero + "            800.00|",
                "|||||900200|Cliente Dos Ltda|" + zero + "            800.00|" + zero +
                    "            800.00|",
                "FV|10|20.01.2025||||Factura 10|" + zero + "            800.00|" + zero + "|",
                "|||||2|Pasivo|         -3,500.00|            200.00|            500.00|"
                "         -3,800.00|",
                "|||||2205|Proveedores|         -3,500.00|            200.00|            500.00|"
                "         -3,800.00|",
                "|||||800100|Proveedor Uno SA|         -3,500.00|            200.00|"
                "            500.00|         -3,800.00|",
                "CE|2|04.01.2025|||||" + zero + "            200.00|" + zero + "|",
                "NC|4|28.01.2025||||Causacion|" + zero + zero + "            500.00||",
                "|||||Total General ...||" + zero +
                    "          1,500.00|            700.00|"
                    "            800.00|",
            }));
}

// Without " Imprimir Saldos en Cero", headers whose values all round to 0.00 are left out while
// their movements print, and a movement of 0 is left out; with it, everything prints. The third
// party 800100 under half a cent is tried again on its second movement and still left out. Each
// stored amount counts at its value in cents, so the summary account 1 adds up to the 900.00 that
// its accounts print, not to the 900.007 stored.
TEST_F(Auxiliares, HeadersUnderHalfACentAndZeroMovementsPrintOnlyWithZeros) {
  balanceOf("110510", "01", 0, 0.004, 0);
  balanceOf("1305", "01", 0, 0.003, 0, "800100");
  balanceOf("1305", "01", 0, 900, 0, "900200");
  line({"110510", "01", "NC", "1", 5, 0.004, "DB"});
  line({"1305", "01", "FV", "7", 6, 0.001, "DB", "800100"});
  line({"1305", "01", "FV", "8", 7, 0.002, "DB", "800100"});
  line({"1305", "01", "FV", "9", 8, 900, "DB", "900200"});
  line({"1305", "01", "NC", "2", 9, 0, "CR", "900200", "Anulada"});
  period("202501", "202501");
  expectBandsWithoutAndWithZeros(
      "Auxiliares",
      // without zeros
      "page 1\n"
      "- 2 -: 1 Activo | 0.00 | 900.00 | 0.00 | 900.00\n"
      "- 4 -: NC | 1 | 05.01.2025 |  |  |  | 0.00 | 0.00\n"
      "- 2 -: 1305 Clientes | 0.00 | 900.00 | 0.00 | 900.00\n"
      "- 4 -: FV | 7 | 06.01.2025 |  |  |  | 0.00 | 0.00\n"
      "- 4 -: FV | 8 | 07.01.2025 |  |  |  | 0.00 | 0.00\n"
      "- 3 -: * 900200-Cliente Dos Ltda | 0.00 | 900.00 | 0.00 | 900.00\n"
      "- 4 -: FV | 9 | 08.01.2025 |  |  |  | 900.00 | 0.00\n"
      "- 5 -: 0.00 | 900.00 | 0.00 | 900.00\n",
      // with zeros
      "page 1\n"
      "- 2 -: 1 Activo | 0.00 | 900.00 | 0.00 | 900.00\n"
      "- 2 -: 1105 Caja | 0.00 | 0.00 | 0.00 | 0.00\n"
      "- 2 -: 110510 Caja menor | 0.00 | 0.00 | 0.00 | 0.00\n"
      "- 4 -: NC | 1 | 05.01.2025 |  |  |  | 0.00 | 0.00\n"
      "- 2 -: 1305 Clientes | 0.00 | 900.00 | 0.00 | 900.00\n"
      "- 3 -: * 800100-Proveedor Uno SA | 0.00 | 0.00 | 0.00 | 0.00\n"
      "- 4 -: FV | 7 | 06.01.2025 |  |  |  | 0.00 | 0.00\n"
      "- 4 -: FV | 8 | 07.01.2025 |  |  |  | 0.00 | 0.00\n"
      "- 3 -: * 900200-Cliente Dos Ltda | 0.00 | 900.00 | 0.00 | 900.00\n"
      "- 4 -: FV | 9 | 08.01.2025 |  |  |  | 900.00 | 0.00\n"
      "- 4 -: NC | 2 | 09.01.2025 |  |  | Anulada | 0.00 | 0.00\n"
      "- 5 -: 0.00 | 900.00 | 0.00 | 900.00\n");
}

}  // namespace
}  // namespace brnx6::testing
