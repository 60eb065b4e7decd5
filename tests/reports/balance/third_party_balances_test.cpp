// "Saldos por Tercero" on small ledgers, run from the dispatch table to the "Archivo" destination:
// each test writes a few third parties' balances and movement lines and compares the bands
// printed, the text lines and the export in full.
#include <gtest/gtest.h>

#include "ledger_support.h"
#include "runtime/textfile.h"

namespace brnx6::testing {
namespace {

class SaldosPorTercero : public LedgerReports {
 protected:
  void SetUp() override {
    LedgerReports::SetUp();
    account("1", "Activo");
    account("1110", "Bancos", {"1"});
    account("1305", "Clientes", {"1"});
    account("2", "Pasivo");
    account("2205", "Proveedores", {"2"});
    partiesAndVouchers();
    voucherType("RC", "Recibo de caja");
    describe("01", "Administración");
    describe("02", "Ventas");
  }
};

// With the cost centre as break key, each key prints its reference header and, under it, each of
// its third parties with the accounts that party has in that key, so one party appears under both
// keys with the figures of each. The party's text line carries its own code, name and figures, and
// the grand total is the sum of the printed party headers.
TEST_F(SaldosPorTercero, SummaryFormGroupsThirdPartiesUnderTheirOwnBreakKey) {
  balanceOf("1305", "01", 0, 800, 0, "900200", "01");
  balanceOf("1305", "01", 100, 50, 0, "900200", "02");
  balanceOf("2205", "01", 0, 0, 300, "900200", "01");
  balanceOf("2205", "01", -500, 200, 0, "800100", "02");
  period("202501", "202501");
  criterion(2, "Ccosto", "CCOSTO", "", "ZZ", true);
  rpt.state.GLO.TIP_INF = "1";
  rpt.front.chooseExport = true;
  EXPECT_EQ(report("Saldos por Tercero").bands.text(),
            "page 1\n"
            "Referencia: Ccosto: 01 Administración | 0.00 | 800.00 | 300.00 | 500.00\n"
            "Tercero: 900200 | Cliente Dos Ltda | 0.00 | 800.00 | 300.00 | 500.00\n"
            "Cuenta: 1305 - Clientes | 0.00 | 800.00 | 0.00 | 800.00\n"
            "Cuenta: 2205 - Proveedores | 0.00 | 0.00 | 300.00 | (300.00)\n"
            "Referencia: Ccosto: 02 Ventas | (400.00) | 250.00 | 0.00 | (150.00)\n"
            "Tercero: 800100 | Proveedor Uno SA | (500.00) | 200.00 | 0.00 | (300.00)\n"
            "Cuenta: 2205 - Proveedores | (500.00) | 200.00 | 0.00 | (300.00)\n"
            "Tercero: 900200 | Cliente Dos Ltda | 100.00 | 50.00 | 0.00 | 150.00\n"
            "Cuenta: 1305 - Clientes | 100.00 | 50.00 | 0.00 | 150.00\n"
            "Total General: (400.00) | 1,050.00 | 300.00 | 350.00\n");
  const std::string zero = "              0.00|";
  EXPECT_EQ(
      textLines(),
      (std::vector<std::string>{
          "Comprobante|Docto|Fecha|Ref1|Ref2|Detalle|Saldo Inicial|Débitos|Créditos|"
          "Saldo Final|",
          "|||||Ccosto: 01 Administración|" + zero + "            800.00|" +
              "            300.00|            500.00|",
          "|||||900200 - Cliente Dos Ltda|" + zero + "            800.00|" +
              "            300.00|            500.00|",
          "|||||1305 - Clientes|" + zero + "            800.00|" + zero + "            800.00|",
          "|||||2205 - Proveedores|" + zero + zero + "            300.00|" + "           -300.00|",
          "|||||Ccosto: 02 Ventas|           -400.00|            250.00|" + zero +
              "           -150.00|",
          "|||||800100 - Proveedor Uno SA|           -500.00|            200.00|" + zero +
              "           -300.00|",
          "|||||2205 - Proveedores|           -500.00|            200.00|" + zero +
              "           -300.00|",
          "|||||900200 - Cliente Dos Ltda|            100.00|             50.00|" + zero +
              "            150.00|",
          "|||||1305 - Clientes|            100.00|             50.00|" + zero +
              "            150.00|",
          "|||||Total General ...|           -400.00|          1,050.00|            300.00|"
          "            350.00|",
      }));
  EXPECT_EQ(utf8FromLatin1(readBytes(dir / "exportado.csv")),
            "Tercero;Razon Social;Saldo Inicial;Debitos;Creditos;Saldo Final;Cuenta;Descripción;"
            "Saldo Inicial;Debitos;Creditos;Saldo Final;Comprobante;Documento;Fecha;Referencia1;"
            "Referencia2;Detalle\r\n"
            "900200;Cliente Dos Ltda;0.00;800.00;300.00;500.00;1305;Clientes;0.00;800.00;0.00;"
            "800.00;;;;;;\r\n"
            "900200;Cliente Dos Ltda;0.00;800.00;300.00;500.00;2205;Proveedores;0.00;0.00;300.00;"
            "-300.00;;;;;;\r\n"
            "800100;Proveedor Uno SA;-500.00;200.00;0.00;-300.00;2205;Proveedores;-500.00;200.00;"
            "0.00;-300.00;;;;;;\r\n"
            "900200;Cliente Dos Ltda;100.00;50.00;0.00;150.00;1305;Clientes;100.00;50.00;0.00;"
            "150.00;;;;;;\r\n");
}

// Over two months the detailed form lists each party's accounts in account order, each account's
// movements by date beneath it, even where another account moved in between; an account with a
// balance but no movement prints its line alone. Movements without a third party are left out,
// and a movement of 0 prints.
TEST_F(SaldosPorTercero, DetailedFormListsEachAccountsMovementsUnderItsLine) {
  balanceOf("1305", "01", 0, 1000, 0, "900200");
  balanceOf("1305", "02", 1000, 500, 200, "900200");
  balanceOf("2205", "01", 0, 0, 300, "900200");
  balanceOf("1110", "02", 0, 0, 0, "900200");
  balanceOf("2205", "02", -500, 200, 0, "800100");
  balanceOf("1110", "01", 700, 300, 0);
  line({"1305", "01", "FV", "10", 20, 1000, "DB", "900200", "Factura 10"});
  line({"2205", "01", "NC", "4", 28, 300, "CR", "900200", "Cruce"});
  line({"1305", "02", "RC", "1", 10, 200, "CR", "900200", "Abono", "R1", "R2"});
  line({"1305", "02", "FV", "11", 5, 500, "DB", "900200"});
  line({"1305", "02", "NC", "9", 12, 0, "DB", "900200", "Anulada"});
  line({"2205", "02", "CE", "2", 4, 200, "DB", "800100", "Pago"});
  line({"1110", "01", "NC", "7", 3, 300, "DB", "", "Sin tercero"});
  period("202501", "202502");
  rpt.front.chooseExport = true;
  EXPECT_EQ(report("Saldos por Tercero").bands.text(),
            "page 1\n"
            "Tercero: 800100 | Proveedor Uno SA | (500.00) | 200.00 | 0.00 | (300.00)\n"
            "Cuenta: 2205 - Proveedores | (500.00) | 200.00 | 0.00 | (300.00)\n"
            "Movimiento: CE | 2 | 04.02.2025 |  |  | Pago | 200.00 | 0.00\n"
            "Tercero: 900200 | Cliente Dos Ltda | 0.00 | 1,500.00 | 500.00 | 1,000.00\n"
            "Cuenta: 1110 - Bancos | 0.00 | 0.00 | 0.00 | 0.00\n"
            "Cuenta: 1305 - Clientes | 0.00 | 1,500.00 | 200.00 | 1,300.00\n"
            "Movimiento: FV | 10 | 20.01.2025 |  |  | Factura 10 | 1,000.00 | 0.00\n"
            "Movimiento: FV | 11 | 05.02.2025 |  |  |  | 500.00 | 0.00\n"
            "Movimiento: RC | 1 | 10.02.2025 | R1 | R2 | Abono | 0.00 | 200.00\n"
            "Movimiento: NC | 9 | 12.02.2025 |  |  | Anulada | 0.00 | 0.00\n"
            "Cuenta: 2205 - Proveedores | 0.00 | 0.00 | 300.00 | (300.00)\n"
            "Movimiento: NC | 4 | 28.01.2025 |  |  | Cruce | 0.00 | 300.00\n"
            "Total General: (500.00) | 1,700.00 | 500.00 | 700.00\n");
  const std::vector<std::string> lines = textLines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[1],
            "|||||800100 - Proveedor Uno SA|           -500.00|            200.00|"
            "              0.00|           -300.00|");
  EXPECT_EQ(
      lines[9],
      "RC|1|10.02.2025|R1|R2|Abono|              0.00|              0.00|            200.00||");
  // One export row per movement, with its party and account beside it.
  const std::string csv = utf8FromLatin1(readBytes(dir / "exportado.csv"));
  EXPECT_NE(csv.find("\r\n900200;Cliente Dos Ltda;0.00;1500.00;500.00;1000.00;1305;Clientes;0.00;"
                     "1500.00;200.00;1300.00;RC;1;2025-02-10;R1;R2;Abono\r\n"),
            std::string::npos)
      << csv;
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 7);
}

// No zero test: a party whose figures are all 0 prints its header and account line, yet the grand
// total of all-zero figures is left out.
TEST_F(SaldosPorTercero, ZeroFiguresPrintButNoGrandTotalOfZeros) {
  balanceOf("1305", "01", 0, 0, 0, "900200");
  period("202501", "202501");
  rpt.state.GLO.TIP_INF = "1";
  EXPECT_EQ(report("Saldos por Tercero").bands.text(),
            "page 1\n"
            "Tercero: 900200 | Cliente Dos Ltda | 0.00 | 0.00 | 0.00 | 0.00\n"
            "Cuenta: 1305 - Clientes | 0.00 | 0.00 | 0.00 | 0.00\n");
}

}  // namespace
}  // namespace brnx6::testing
