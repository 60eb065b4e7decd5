// "Auxiliar Acumulado" on small ledgers, run from the dispatch table to the "Archivo" destination:
// accounts classified by cost centre or third party, their balances over two months and, in the
// detailed form, their movement lines; the bands printed and the text file's control line in full.
#include <gtest/gtest.h>

#include "ledger_support.h"

namespace brnx6::testing {
namespace {

// An account code of the chart's full 30 characters.
const std::string kLongCode = "110599" + std::string(23, '0') + "1";

class AuxiliarAcumulado : public LedgerReports {
 protected:
  void SetUp() override {
    LedgerReports::SetUp();
    account("1", "Activo");
    account("1105", "Caja");
    account("110505", "Caja general", {"1105", "1"});
    account(kLongCode, "Caja frontera", {"1105", "1"});
    account("1110", "Bancos", {"1"});
    account("1305", "Clientes", {"1"});
    classify("110505", "Ccosto");
    classify(kLongCode, "Ccosto");
    classify("1305", "Tercero");
    partiesAndVouchers();
    describe("01", "Administración");
    describe("02", "Ventas");
    describe("03", "Planta");
    period("202501", "202502");
  }
};

// Every account prints once, followed by the lines of its index codes: cost centre 03, first met
// in February, still prints under its own account, and the account of 30 characters finds its
// balance. An account without an index (1110) prints its line alone; summary accounts print but
// only posting accounts count in the grand total, which is printed as summed. The text file holds
// the control line alone.
TEST_F(AuxiliarAcumulado, SummaryFormPrintsEachAccountWithItsIndexCodes) {
  balanceOf("110505", "01", 1000, 500, 200, "", "01");
  balanceOf("110505", "01", 0, 300, 0, "", "02");
  balanceOf("110505", "02", 1300, 100, 0.4, "", "01");
  balanceOf("110505", "02", 0, 50, 0, "", "03");
  balanceOf(kLongCode, "01", 0, 40, 0, "", "01");
  balanceOf("1110", "01", 2500, 0, 0);
  balanceOf("1305", "01", 0, 800, 0, "900200");
  rpt.state.GLO.TIP_INF = "1";
  EXPECT_EQ(report("Auxiliar Acumulado").bands.text(),
            "page 1\n"
            "Cuenta: 1 Activo | 3,500.00 | 1,790.00 | 200.40 | 5,089.60\n"
            "Cuenta: 1105 Caja | 1,000.00 | 990.00 | 200.40 | 1,789.60\n"
            "Cuenta: 110505 Caja general | 1,000.00 | 950.00 | 200.40 | 1,749.60\n"
            "Indice: 600.00 | 200.40 | 1,399.60 | 1,000.00 | * Ccosto : 01-Administración\n"
            "Indice: 300.00 | 0.00 | 300.00 | 0.00 | * Ccosto : 02-Ventas\n"
            "Indice: 50.00 | 0.00 | 50.00 | 0.00 | * Ccosto : 03-Planta\n"
            "Cuenta: " +
                kLongCode +
                " Caja frontera | 0.00 | 40.00 | 0.00 | 40.00\n"
                "Indice: 40.00 | 0.00 | 40.00 | 0.00 | * Ccosto : 01-Administración\n"
                "Cuenta: 1110 Bancos | 2,500.00 | 0.00 | 0.00 | 2,500.00\n"
                "Cuenta: 1305 Clientes | 0.00 | 800.00 | 0.00 | 800.00\n"
                "Indice: 800.00 | 0.00 | 800.00 | 0.00 | * Tercero : 900200-Cliente Dos Ltda\n"
                "Total General: 1,790.00 | 200.40 | 3,500.00 | 5,089.60\n");
  // Every control of the detail bands with the value it holds at the end: the reference header's
  // box (30) and empty values, the last account twice, the last index line, the last account in
  // the summary line's order, the movement record as the build left it (its last placeholder,
  // "NO"), the totals and the total's text (73).
  EXPECT_EQ(textLines(),
            (std::vector<std::string>{
                "30,,000000000000.00,000000000000.00,000000000000.00,000000000000.00,"
                "1305 Clientes,000000000000.00,000000000800.00,000000000000.00,000000000800.00,"
                "1305 Clientes,000000000000.00,000000000800.00,000000000000.00,000000000800.00,"
                "000000000800.00,000000000000.00,000000000800.00,000000000000.00,"
                "* Tercero : 900200-Cliente Dos Ltda,"
                "000000000800.00,000000000000.00,000000000000.00,1305 Clientes,000000000800.00,"
                "NO,0,,,,,000000000000.00,000000000000.00,"
                "000000001790.00,000000000200.40,000000003500.00,73,000000005089.60,"}));
}

// Without " Imprimir Saldos en Cero" an account whose figures each round to 0 in whole units
// prints neither its line nor its codes' lines, even codes of 500 that cancel out; with it, both
// print.
TEST_F(AuxiliarAcumulado, SummaryFormLeavesOutAccountsUnderHalfAUnitWithTheirCodes) {
  balanceOf("110505", "01", 500, 0.3, 0, "", "01");
  balanceOf("110505", "01", -500, 0, 0.4, "", "02");
  balanceOf("1305", "01", 0, 800, 0, "900200");
  rpt.state.GLO.TIP_INF = "1";
  expectBandsWithoutAndWithZeros(
      "Auxiliar Acumulado",
      // without zeros
      "page 1\n"
      "Cuenta: 1 Activo | 0.00 | 800.30 | 0.40 | 799.90\n"
      "Cuenta: 1305 Clientes | 0.00 | 800.00 | 0.00 | 800.00\n"
      "Indice: 800.00 | 0.00 | 800.00 | 0.00 | * Tercero : 900200-Cliente Dos Ltda\n"
      "Total General: 800.00 | 0.00 | 0.00 | 800.00\n",
      // with zeros
      "page 1\n"
      "Cuenta: 1 Activo | 0.00 | 800.30 | 0.40 | 799.90\n"
      "Cuenta: 1105 Caja | 0.00 | 0.30 | 0.40 | (0.10)\n"
      "Cuenta: 110505 Caja general | 0.00 | 0.30 | 0.40 | (0.10)\n"
      "Indice: 0.30 | 0.00 | 500.30 | 500.00 | * Ccosto : 01-Administración\n"
      "Indice: 0.00 | 0.40 | (500.40) | (500.00) | * Ccosto : 02-Ventas\n"
      "Cuenta: 1305 Clientes | 0.00 | 800.00 | 0.00 | 800.00\n"
      "Indice: 800.00 | 0.00 | 800.00 | 0.00 | * Tercero : 900200-Cliente Dos Ltda\n"
      "Total General: 800.30 | 0.40 | 0.00 | 799.90\n");
}

// Debit and credit totals whose whole units agree still print as summed, not made equal.
TEST_F(AuxiliarAcumulado, GrandTotalsPrintAsSummed) {
  balanceOf("1110", "01", 0, 100.4, 100.1);
  rpt.state.GLO.TIP_INF = "1";
  EXPECT_EQ(report("Auxiliar Acumulado").bands.text(),
            "page 1\n"
            "Cuenta: 1 Activo | 0.00 | 100.40 | 100.10 | 0.30\n"
            "Cuenta: 1110 Bancos | 0.00 | 100.40 | 100.10 | 0.30\n"
            "Total General: 100.40 | 100.10 | 0.00 | 0.30\n");
}

// The detailed form: each code's line once, before its movements, in date order (date, then
// voucher), and a code first met in February under its own account. Without zeros the code under
// half a unit (02) prints no line while its movement prints; a movement of 0 prints; the account
// without an index (1110) prints its movements under a line that says so, with its figures.
TEST_F(AuxiliarAcumulado, DetailedFormPrintsEachCodesMovementsUnderItsLine) {
  balanceOf("110505", "01", 1000, 500, 200, "", "01");
  balanceOf("110505", "01", 0, 0.2, 0, "", "02");
  balanceOf("110505", "02", 0, 50, 0, "", "03");
  balanceOf("1110", "01", 2500, 300, 0);
  balanceOf("1305", "01", 0, 800, 0, "900200");
  line({"110505", "01", "NC", "1", 3, 300, "DB", "", "Consignacion", "R1", "R2", "01"});
  line({"110505", "01", "CE", "3", 9, 200, "CR", "", "Pago arriendo", "", "", "01"});
  line({"110505", "01", "CE", "2", 4, 200, "DB", "", "", "", "", "01"});
  line({"110505", "01", "NC", "6", 6, 0.2, "DB", "", "", "", "", "02"});
  line({"110505", "02", "FV", "8", 2, 50, "DB", "", "Planta", "", "", "03"});
  line({"110505", "02", "NC", "12", 1, 0, "DB", "", "Anulada", "", "", "01"});
  line({"1110", "01", "NC", "5", 5, 300, "DB"});
  line({"1305", "01", "FV", "10", 20, 800, "DB", "900200", "Factura 10"});
  EXPECT_EQ(report("Auxiliar Acumulado").bands.text(),
            "page 1\n"
            "Cuenta: 1 Activo | 3,500.00 | 1,650.20 | 200.00 | 4,950.20\n"
            "Cuenta: 1105 Caja | 1,000.00 | 550.20 | 200.00 | 1,350.20\n"
            "Cuenta: 110505 Caja general | 1,000.00 | 550.20 | 200.00 | 1,350.20\n"
            "Indice: 500.00 | 200.00 | 1,300.00 | 1,000.00 | * Ccosto : 01-Administración\n"
            "Movimiento: NC | 03.01.2025 | 1 | R1 | Consignacion | R2 | 300.00 | 0.00\n"
            "Movimiento: CE | 04.01.2025 | 2 |  |  |  | 200.00 | 0.00\n"
            "Movimiento: CE | 09.01.2025 | 3 |  | Pago arriendo |  | 0.00 | 200.00\n"
            "Movimiento: NC | 01.02.2025 | 12 |  | Anulada |  | 0.00 | 0.00\n"
            "Movimiento: NC | 06.01.2025 | 6 |  |  |  | 0.20 | 0.00\n"
            "Indice: 50.00 | 0.00 | 50.00 | 0.00 | * Ccosto : 03-Planta\n"
            "Movimiento: FV | 02.02.2025 | 8 |  | Planta |  | 50.00 | 0.00\n"
            "Cuenta: 1110 Bancos | 2,500.00 | 300.00 | 0.00 | 2,800.00\n"
            "Indice: 300.00 | 0.00 | 2,800.00 | 2,500.00 | * Sin índice de clasificación\n"
            "Movimiento: NC | 05.01.2025 | 5 |  |  |  | 300.00 | 0.00\n"
            "Cuenta: 1305 Clientes | 0.00 | 800.00 | 0.00 | 800.00\n"
            "Indice: 800.00 | 0.00 | 800.00 | 0.00 | * Tercero : 900200-Cliente Dos Ltda\n"
            "Movimiento: FV | 20.01.2025 | 10 |  | Factura 10 |  | 800.00 | 0.00\n"
            "Total General: 1,650.20 | 200.00 | 3,500.00 | 4,950.20\n");
}

}  // namespace
}  // namespace brnx6::testing
