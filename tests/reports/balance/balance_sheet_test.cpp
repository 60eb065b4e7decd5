// "Balance General" and "Mayor y Balances" on small companies, on SQLite and on PostgreSQL, so that
// the statements the books send themselves (VCT, CUE, CUZ, EPR, NVL) run on both engines: each
// test writes a chart and its balances, runs the book through the dispatch table to the "Archivo"
// destination and compares the bands printed (and where it matters the text lines) in full.
#include <gtest/gtest.h>

#include "ledger_support.h"

namespace brnx6::testing {
namespace {

class LegalBooks : public LedgerReports, public ::testing::WithParamInterface<SqlEngine> {
 protected:
  void SetUp() override {
    createCompany(GetParam());
    if (IsSkipped() || HasFatalFailure()) return;
    rpt.state.GLO.CIAUSR = "01";
    rpt.state.GLO.TIP_INF = "2";
  }

  // Cash and suppliers, capital and the two result accounts, sales and salaries, in four levels.
  void chart() {
    account("1", "Activo");
    account("11", "Disponible");
    account("1105", "Caja");
    account("110505", "Caja general", {"1105", "11", "1"});
    account("2", "Pasivo");
    account("22", "Proveedores");
    account("2205", "Nacionales");
    account("220505", "Proveedores nacionales", {"2205", "22", "2"});
    account("3", "Patrimonio");
    account("31", "Capital social");
    account("3105", "Capital suscrito");
    account("310505", "Capital", {"3105", "31", "3"});
    account("36", "Resultados del ejercicio");
    account("3605", "Utilidad del ejercicio");
    account("360505", "Utilidad", {"3605", "36", "3"});
    account("3610", "Pérdida del ejercicio");
    account("361005", "Pérdida", {"3610", "36", "3"});
    account("4", "Ingresos");
    account("41", "Operacionales");
    account("4135", "Comercio");
    account("413505", "Ventas", {"4135", "41", "4"});
    account("5", "Gastos");
    account("51", "De administración");
    account("5105", "Gastos de personal");
    account("510506", "Sueldos", {"5105", "51", "5"});
    given("UPDATE CUE SET PYG = 'IN' WHERE CUENTA LIKE '4%'");
    given("UPDATE CUE SET PYG = 'GA' WHERE CUENTA LIKE '5%'");
    for (int level = 1; level <= 4; ++level) {
      given("INSERT INTO NVL (NIVEL,LONGITUD,DESCRIPCION) VALUES (" + std::to_string(level) + "," +
            std::to_string(level <= 2 ? level : 2 * level - 2) + ",'Nivel')");
    }
  }
  void parameters(const std::string& company = "01") {
    given("INSERT INTO VCT (COMPANIA,CUENTA_RESDB,CUENTA_RESCR,ANO,MES) VALUES (" + q(company) +
          ",'361005','360505','2025','12')");
  }
  void legalData() {
    given(
        "INSERT INTO EPR (COMPANIA,REP_LEGAL,CED_REP_LEGAL,CONTADOR,CED_CONTADOR,TP_CONTADOR,"
        "REVISOR,CED_REVISOR,TP_REVISOR) VALUES ('01','Ana Gómez','111','Luis Pardo','222',"
        "'333-T','Eva Ruiz','444','555-T')");
  }
  // The company opens with 12,000 in cash against 10,000 of capital and 2,000 owed to suppliers,
  // sells `sales` into the cash and pays `salaries` out of it.
  void year(double sales, double salaries) {
    chart();
    parameters();
    balanceOf("110505", "01", 12000, sales, salaries);
    balanceOf("220505", "01", -2000, 0, 0);
    balanceOf("310505", "01", -10000, 0, 0);
    balanceOf("413505", "02", 0, 0, sales);
    balanceOf("510506", "02", 0, salaries, 0);
    criterion(1, "Periodo", "ANO || MES", "202501", "202512");
  }
  // The two totals of the totals band ("ACTIVOS :" and "PASIVO + PATRIMONIO :") as the band log
  // shows them; empty when the band did not print.
  static std::string totalsOf(const std::string& bands) {
    const std::string band = "Totales y firmas: ";
    const auto at = bands.find(band);
    if (at == std::string::npos) return {};
    const auto first = bands.find(" | ", at);
    const auto second = bands.find(" | ", first + 3);
    return bands.substr(at + band.size(), second - at - band.size());
  }
};

// A profit of 2,000 is carried to the credit result account, which has no balance row of its own:
// it and its summary accounts "36" and "3605" print as new accounts, and the sides balance.
TEST_P(LegalBooks, BalanceSheetCarriesAProfitToTheCreditResultAccount) {
  year(3000, 1000);
  legalData();
  const ReportRun r = report("Balance General");
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "Nivel 1: 1 Activo | 14,000.00\n"
            "Nivel 2: 11 Disponible | 14,000.00\n"
            "Nivel 3: 1105 Caja | 14,000.00\n"
            "Nivel 4: 110505 Caja general | 14,000.00\n"
            "Nivel 1: 2 Pasivo | (2,000.00)\n"
            "Nivel 2: 22 Proveedores | (2,000.00)\n"
            "Nivel 3: 2205 Nacionales | (2,000.00)\n"
            "Nivel 4: 220505 Proveedores nacionales | (2,000.00)\n"
            "Nivel 1: 3 Patrimonio | (12,000.00)\n"
            "Nivel 2: 31 Capital social | (10,000.00)\n"
            "Nivel 3: 3105 Capital suscrito | (10,000.00)\n"
            "Nivel 4: 310505 Capital | (10,000.00)\n"
            "Nivel 2: 36 Resultados del ejercicio | (2,000.00)\n"
            "Nivel 3: 3605 Utilidad del ejercicio | (2,000.00)\n"
            "Nivel 4: 360505 Utilidad | (2,000.00)\n"
            "Totales y firmas: 14,000.00 | (14,000.00) | Ana Gómez | Cedula : 111 | "
            "Luis Pardo | Eva Ruiz | Cedula : 222 | Cedula : 444 | "
            "Tarjeta Profesional : 333-T | Tarjeta Profesional : 555-T\n");
  EXPECT_EQ(textLines(),
            (std::vector<std::string>{
                "Rompimiento|Cuenta|Valor|Valor|Valor|Valor|Activo|Activo + Patrimoni|",
                "|1 Activo||||         14,000.00|||",
                "|11 Disponible|||         14,000.00||||",
                "|1105 Caja||         14,000.00|||||",
                "|110505 Caja general|         14,000.00||||||",
                "|2 Pasivo||||         -2,000.00|||",
                "|22 Proveedores|||         -2,000.00||||",
                "|2205 Nacionales||         -2,000.00|||||",
                "|220505 Proveedores nacionales|         -2,000.00||||||",
                "|3 Patrimonio||||        -12,000.00|||",
                "|31 Capital social|||        -10,000.00||||",
                "|3105 Capital suscrito||        -10,000.00|||||",
                "|310505 Capital|        -10,000.00||||||",
                "|36 Resultados del ejercicio|||         -2,000.00||||",
                "|3605 Utilidad del ejercicio||         -2,000.00|||||",
                "|360505 Utilidad|         -2,000.00||||||",
                "||||||         14,000.00|        -14,000.00|",
            }));
  EXPECT_TRUE(rpt.ui.messages.empty());
  EXPECT_EQ(rpt.state.QSAC.records(), 0u);
}

TEST_P(LegalBooks, BalanceSheetCarriesALossToTheDebitResultAccount) {
  year(1000, 3000);
  legalData();
  const std::string bands = report("Balance General").bands.text();
  EXPECT_NE(bands.find("Nivel 1: 3 Patrimonio | (8,000.00)\n"
                       "Nivel 2: 31 Capital social | (10,000.00)\n"
                       "Nivel 3: 3105 Capital suscrito | (10,000.00)\n"
                       "Nivel 4: 310505 Capital | (10,000.00)\n"
                       "Nivel 2: 36 Resultados del ejercicio | 2,000.00\n"
                       "Nivel 3: 3610 Pérdida del ejercicio | 2,000.00\n"
                       "Nivel 4: 361005 Pérdida | 2,000.00\n"
                       "Totales y firmas: 10,000.00 | (10,000.00) |"),
            std::string::npos)
      << bands;
  EXPECT_EQ(bands.find("360505"), std::string::npos) << bands;
  // Classes 4 and 5 only feed the result.
  EXPECT_EQ(bands.find("Ingresos"), std::string::npos) << bands;
  EXPECT_EQ(bands.find("Sueldos"), std::string::npos) << bands;
}

TEST_P(LegalBooks, BalanceSheetLevelsAndLegalData) {
  const struct {
    const char* name;
    const char* level;  // "" for no "Nivel" criterion
    bool epr;
    std::string bands;
    std::string message = "";
  } cases[] = {
      {"level 2: codes of one and two characters", "2", true,
       "page 1\n"
       "Nivel 1: 1 Activo | 14,000.00\n"
       "Nivel 2: 11 Disponible | 14,000.00\n"
       "Nivel 1: 2 Pasivo | (2,000.00)\n"
       "Nivel 2: 22 Proveedores | (2,000.00)\n"
       "Nivel 1: 3 Patrimonio | (12,000.00)\n"
       "Nivel 2: 31 Capital social | (10,000.00)\n"
       "Nivel 2: 36 Resultados del ejercicio | (2,000.00)\n"
       "Totales y firmas: 14,000.00 | (14,000.00) | Ana Gómez | Cedula : 111 | "
       "Luis Pardo | Eva Ruiz | Cedula : 222 | Cedula : 444 | "
       "Tarjeta Profesional : 333-T | Tarjeta Profesional : 555-T\n"},
      {"no legal data: the accounts without totals and signatures", "1", false,
       "page 1\n"
       "Nivel 1: 1 Activo | 14,000.00\n"
       "Nivel 1: 2 Pasivo | (2,000.00)\n"
       "Nivel 1: 3 Patrimonio | (12,000.00)\n"},
      {"a level the chart does not have", "7", true, "",
       "El Nivel \"7\" no existe en los niveles de cuentas: no se imprime ninguna cuenta"},
      // The book lays out four levels, one amount column each; NVL holds a sixth, of codes of
      // eight characters.
      {"a level deeper than the book's", "6", true,
       "page 1\n"
       "Totales y firmas: 14,000.00 | (14,000.00) | Ana Gómez | Cedula : 111 | "
       "Luis Pardo | Eva Ruiz | Cedula : 222 | Cedula : 444 | "
       "Tarjeta Profesional : 333-T | Tarjeta Profesional : 555-T\n",
       "El Nivel \"6\" es mayor que 4, el último nivel de este informe: no se imprime ninguna "
       "cuenta"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    createCompany(GetParam());
    rpt.state.resetAllQueues();
    year(3000, 1000);
    given("INSERT INTO NVL (NIVEL,LONGITUD,DESCRIPCION) VALUES (6,8,'Auxiliar')");
    if (c.epr) legalData();
    criterion(2, "Nivel", "NIVEL", c.level, c.level);
    rpt.ui.messages.clear();
    EXPECT_EQ(report("Balance General").bands.text(), c.bands);
    expectRevise(c.message);
  }
}

// Each level prints in its own column, which adds up to the account above it: the auxiliary
// account of eight characters under 110510 does not print in the column of the six-character
// accounts beside its summary account.
TEST_P(LegalBooks, BalanceSheetPrintsEachLevelInItsOwnColumn) {
  year(3000, 1000);
  legalData();
  account("110510", "Caja menor");
  account("11051001", "Caja menor oficina", {"110510", "1105", "11", "1"});
  balanceOf("11051001", "01", 500, 0, 0);
  const std::string bands = report("Balance General").bands.text();
  EXPECT_EQ(bands.find("11051001"), std::string::npos) << bands;
  EXPECT_NE(bands.find("Nivel 3: 1105 Caja | 14,500.00\n"
                       "Nivel 4: 110505 Caja general | 14,000.00\n"
                       "Nivel 4: 110510 Caja menor | 500.00\n"
                       "Nivel 1: 2 Pasivo"),
            std::string::npos)
      << bands;
}

// By cost centre: each centre's header prints once, before its first account, and its text line
// and its first account's carry its description. Each centre carries its own result into its own
// equity and has its own two totals under its accounts (a centre alone need not balance); the
// company's totals add them up. A centre without income or expenses carries no result.
TEST_P(LegalBooks, BalanceSheetByCostCentre) {
  chart();
  parameters();
  legalData();
  balanceOf("110505", "01", 12000, 3000, 1000, "", "01");
  balanceOf("310505", "01", -10000, 0, 0, "", "01");
  balanceOf("413505", "02", 0, 0, 3000, "", "01");
  balanceOf("510506", "02", 0, 1000, 0, "", "01");
  balanceOf("220505", "01", -2000, 0, 0, "", "02");
  describe("01", "Administración");
  describe("02", "Ventas");
  criterion(1, "Periodo", "ANO || MES", "202501", "202512");
  criterion(2, "Ccosto", "CCOSTO", "", "ZZ", true);
  EXPECT_EQ(report("Balance General").bands.text(),
            "page 1\n"
            "Referencia: Ccosto: 01 Administración | 2,000.00\n"
            "Nivel 1: 1 Activo | 14,000.00\n"
            "Nivel 2: 11 Disponible | 14,000.00\n"
            "Nivel 3: 1105 Caja | 14,000.00\n"
            "Nivel 4: 110505 Caja general | 14,000.00\n"
            "Nivel 1: 3 Patrimonio | (12,000.00)\n"
            "Nivel 2: 31 Capital social | (10,000.00)\n"
            "Nivel 3: 3105 Capital suscrito | (10,000.00)\n"
            "Nivel 4: 310505 Capital | (10,000.00)\n"
            "Nivel 2: 36 Resultados del ejercicio | (2,000.00)\n"
            "Nivel 3: 3605 Utilidad del ejercicio | (2,000.00)\n"
            "Nivel 4: 360505 Utilidad | (2,000.00)\n"
            "Totales de la referencia: 14,000.00 | (12,000.00)\n"
            "Referencia: Ccosto: 02 Ventas | (2,000.00)\n"
            "Nivel 1: 2 Pasivo | (2,000.00)\n"
            "Nivel 2: 22 Proveedores | (2,000.00)\n"
            "Nivel 3: 2205 Nacionales | (2,000.00)\n"
            "Nivel 4: 220505 Proveedores nacionales | (2,000.00)\n"
            "Totales de la referencia: 0.00 | (2,000.00)\n"
            "Totales y firmas: 14,000.00 | (14,000.00) | Ana Gómez | Cedula : 111 | Luis Pardo | "
            "Eva Ruiz | Cedula : 222 | Cedula : 444 | Tarjeta Profesional : 333-T | "
            "Tarjeta Profesional : 555-T\n");
  const std::vector<std::string> lines = textLines();
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[1], "Ccosto: 01 Administración|||||          2,000.00|||");
  EXPECT_EQ(lines[2], "Ccosto: 01 Administración|1 Activo||||         14,000.00|||");
  EXPECT_EQ(lines[3], "|11 Disponible|||         14,000.00||||");
  EXPECT_EQ(lines[13], "||||||         14,000.00|        -12,000.00|");
  EXPECT_EQ(lines[14], "Ccosto: 02 Ventas|||||         -2,000.00|||");
  EXPECT_EQ(lines[15], "Ccosto: 02 Ventas|2 Pasivo||||         -2,000.00|||");
}

// Two companies in one database, each with its chart and roll-up map: the result of each is
// carried once, into its own accounts, and each balance sheet balances.
TEST_P(LegalBooks, EachCompanyOfADatabaseBalances) {
  year(3000, 1000);
  legalData();
  for (const char* table : {"CUE (COMPANIA,CUENTA,NOMCUENTA,TIPO,PYG) SELECT '02',CUENTA,"
                            "NOMCUENTA,TIPO,PYG FROM CUE",
                            "CUZ (COMPANIA,CUENTA,CUENTAAFECTA) SELECT '02',CUENTA,CUENTAAFECTA "
                            "FROM CUZ",
                            "EPR (COMPANIA,REP_LEGAL) SELECT '02',REP_LEGAL FROM EPR"}) {
    given(std::string("INSERT INTO ") + table + " WHERE COMPANIA = '01'");
  }
  parameters("02");
  given(
      "INSERT INTO SAC (COMPANIA,SACCNS,CUENTA,ANO,MES,SALDOINICIAL,DEBITOS,CREDITOS) VALUES "
      "('02','B1','110505','2025','01',500,700,0), ('02','B2','310505','2025','01',-500,0,0), "
      "('02','B3','413505','2025','01',0,0,700)");
  EXPECT_EQ(totalsOf(report("Balance General").bands.text()), "14,000.00 | (14,000.00)");
  rpt.state.resetAllQueues();
  rpt.state.GLO.CIAUSR = "02";
  rpt.state.QCL.free();
  criterion(1, "Periodo", "ANO || MES", "202501", "202512");
  const std::string bands = report("Balance General").bands.text();
  EXPECT_NE(bands.find("Nivel 4: 360505 Utilidad | (700.00)\n"), std::string::npos) << bands;
  EXPECT_EQ(totalsOf(bands), "1,200.00 | (1,200.00)") << bands;
}

// The sides are shown as computed: a balance sheet that does not balance (here an asset posted
// without its counterpart) shows two different totals, to the cent.
TEST_P(LegalBooks, SidesThatDifferPrintAsTheyAre) {
  year(3000, 1000);
  legalData();
  balanceOf("110505", "03", 0, 14000.004, 0);
  EXPECT_EQ(totalsOf(report("Balance General").bands.text()), "28,000.00 | (14,000.00)");
}

TEST_P(LegalBooks, MissingParametersAreTold) {
  const struct {
    const char* name;
    bool vct;
    const char* result;  // the result account VCT names for a profit
    Message message;
  } cases[] = {
      {"no accounting parameters", false, "", {"Revise", "Compañia no Encontrada", Icon::Asterisk}},
      {"a result account the chart does not have",
       true,
       "369999",
       {"Revise parametros del sistema", "Cuenta del resultado credito no encontrada"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    createCompany(GetParam());
    rpt.state.resetAllQueues();
    chart();
    if (c.vct) {
      given("INSERT INTO VCT (COMPANIA,CUENTA_RESDB,CUENTA_RESCR) VALUES ('01','361005'," +
            q(c.result) + ")");
    }
    legalData();
    balanceOf("110505", "01", 12000, 3000, 1000);
    balanceOf("310505", "01", -12000, 0, 0);
    balanceOf("413505", "02", 0, 0, 3000);
    balanceOf("510506", "02", 0, 1000, 0);
    criterion(1, "Periodo", "ANO || MES", "202501", "202512");
    rpt.ui.messages.clear();
    const std::string bands = report("Balance General").bands.text();
    ASSERT_EQ(rpt.ui.messages.size(), 1u);
    EXPECT_EQ(rpt.ui.messages[0].caption, c.message.caption);
    EXPECT_EQ(rpt.ui.messages[0].text, c.message.text);
    EXPECT_EQ(rpt.ui.messages[0].icon, c.message.icon);
    if (!c.vct) {
      EXPECT_EQ(bands, "");
    } else {
      // Without the result the sides differ by it.
      EXPECT_EQ(totalsOf(bands), "14,000.00 | (12,000.00)") << bands;
    }
  }
}

// The book prints every account, zero ones included, with unrounded closing balances; the grand
// total follows the trial balance's rule, then the signature lines.
TEST_P(LegalBooks, LedgerBookPrintsEveryAccountAndItsSignatureLines) {
  year(3000, 1000);
  legalData();
  account("1110", "Bancos");
  account("111005", "Banco nacional", {"1110", "11", "1"});
  balanceOf("111005", "01", 0, 0, 0);
  balanceOf("220505", "03", 0, 0.004, 0);
  const ReportRun r = report("Mayor y Balances");
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "Cuenta resumen: 1 Activo | 12,000.00 | 3,000.00 | 1,000.00 | 14,000.00\n"
            "Cuenta resumen: 11 Disponible | 12,000.00 | 3,000.00 | 1,000.00 | 14,000.00\n"
            "Cuenta resumen: 1105 Caja | 12,000.00 | 3,000.00 | 1,000.00 | 14,000.00\n"
            "Cuenta: 110505 Caja general | 12,000.00 | 3,000.00 | 1,000.00 | 14,000.00\n"
            "Cuenta resumen: 1110 Bancos | 0.00 | 0.00 | 0.00 | 0.00\n"
            "Cuenta: 111005 Banco nacional | 0.00 | 0.00 | 0.00 | 0.00\n"
            "Cuenta resumen: 2 Pasivo | (2,000.00) | 0.00 | 0.00 | (2,000.00)\n"
            "Cuenta resumen: 22 Proveedores | (2,000.00) | 0.00 | 0.00 | (2,000.00)\n"
            "Cuenta resumen: 2205 Nacionales | (2,000.00) | 0.00 | 0.00 | (2,000.00)\n"
            "Cuenta: 220505 Proveedores nacionales | (2,000.00) | 0.00 | 0.00 | (2,000.00)\n"
            "Cuenta resumen: 3 Patrimonio | (10,000.00) | 0.00 | 0.00 | (10,000.00)\n"
            "Cuenta resumen: 31 Capital social | (10,000.00) | 0.00 | 0.00 | (10,000.00)\n"
            "Cuenta resumen: 3105 Capital suscrito | (10,000.00) | 0.00 | 0.00 | (10,000.00)\n"
            "Cuenta: 310505 Capital | (10,000.00) | 0.00 | 0.00 | (10,000.00)\n"
            "Cuenta resumen: 4 Ingresos | 0.00 | 0.00 | 3,000.00 | (3,000.00)\n"
            "Cuenta resumen: 41 Operacionales | 0.00 | 0.00 | 3,000.00 | (3,000.00)\n"
            "Cuenta resumen: 4135 Comercio | 0.00 | 0.00 | 3,000.00 | (3,000.00)\n"
            "Cuenta: 413505 Ventas | 0.00 | 0.00 | 3,000.00 | (3,000.00)\n"
            "Cuenta resumen: 5 Gastos | 0.00 | 1,000.00 | 0.00 | 1,000.00\n"
            "Cuenta resumen: 51 De administración | 0.00 | 1,000.00 | 0.00 | 1,000.00\n"
            "Cuenta resumen: 5105 Gastos de personal | 0.00 | 1,000.00 | 0.00 | 1,000.00\n"
            "Cuenta: 510506 Sueldos | 0.00 | 1,000.00 | 0.00 | 1,000.00\n"
            // The total band shows debits, credits, opening and closing, in its controls' order.
            "Total General: 4,000.00 | 4,000.00 | 0.00 | 0.00\n"
            "Firmas\n");
  EXPECT_TRUE(rpt.ui.messages.empty());
}

TEST_P(LegalBooks, LedgerBookWithoutLegalDataOrTotals) {
  const struct {
    const char* name;
    bool epr;
    bool movements;
    const char* end;  // what the band log ends with
  } cases[] = {
      {"no legal data: the grand total without signatures", false, true,
       "Total General: 4,000.00 | 4,000.00 | 0.00 | 0.00\n"},
      {"all totals 0: neither band", true, false,
       "Cuenta: 310505 Capital | 0.00 | 0.00 | 0.00 | 0.00\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    createCompany(GetParam());
    rpt.state.resetAllQueues();
    chart();
    parameters();
    if (c.epr) legalData();
    const double v = c.movements ? 1 : 0;
    balanceOf("110505", "01", 0, 3000 * v, 0);
    balanceOf("310505", "01", 0, 1000 * v, 4000 * v);
    criterion(1, "Periodo", "ANO || MES", "202501", "202512");
    const std::string bands = report("Mayor y Balances").bands.text();
    EXPECT_TRUE(bands.ends_with(c.end)) << bands;
  }
}

// The text file gets one line after the body: every control of the detail bands as the body left
// them, the fixed texts and boxes by their numbers.
TEST_P(LegalBooks, LedgerBookWritesItsControlDumpLine) {
  chart();
  parameters();
  legalData();
  balanceOf("110505", "01", 0, 3000, 0);
  balanceOf("310505", "01", 0, 0, 3000);
  criterion(1, "Periodo", "ANO || MES", "202501", "202512");
  report("Mayor y Balances");
  const std::string account =
      "310505 Capital,000000000000.00,000000000000.00,000000003000.00,-00000003000.00,";
  EXPECT_EQ(textLines(),
            (std::vector<std::string>{
                // The reference header: the box and the values of no break key.
                "25,,000000000000.00,000000000000.00,000000000000.00,000000000000.00," +
                // The posting and the summary account lines: the last account walked.
                account + account +
                // The third party's line, never printed.
                "000000000000.00,000000000000.00,000000000000.00,000000000000.00,,"
                // The plain account line, never printed, with the last account's values.
                "-00000003000.00,000000003000.00,000000000000.00,310505 Capital,"
                "000000000000.00,"
                // The movement line, never printed: the build's last placeholder row.
                "NO,0,,,,,000000000000.00,000000000000.00,"
                // The grand total, then the signatures.
                "000000003000.00,000000003000.00,000000000000.00,68,000000000000.00,"
                "Ana Gómez,Cedula : 111,74,Luis Pardo,Eva Ruiz,Cedula : 222,Cedula : 444,"
                "Tarjeta Profesional : 333-T,Tarjeta Profesional : 555-T,83,84,"}));
}

// The system variable "Brnx6:RptsaCmLogo" set to "N" prints the book without the logo; any other
// value, or none, keeps it.
TEST_P(LegalBooks, LedgerBookLogoFollowsItsSystemVariable) {
  const struct {
    const char* name;
    const char* value;  // nullptr: no row in VSV
    int images;
  } cases[] = {{"N", "N", 0}, {"S", "S", 1}, {"no variable", nullptr, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    createCompany(GetParam());
    rpt.state.resetAllQueues();
    chart();
    parameters();
    balanceOf("110505", "01", 0, 3000, 0);
    balanceOf("310505", "01", 0, 0, 3000);
    criterion(1, "Periodo", "ANO || MES", "202501", "202512");
    if (c.value != nullptr) {
      given(
          "INSERT INTO VSV (IDVARIABLE,DESCRIPCION,TIPO,VALOR) VALUES ('Brnx6:RptsaCmLogo',"
          "'Imprima Mayor y Balance','Alfanumerica'," +
          q(c.value) + ")");
    }
    rpt.state.ZUL.LOGO = std::string(BRNX6_SOURCE_DIR) + "/docs/trial-balance.png";
    openReader();
    const std::string pdf = dir / "mayor.pdf";
    rpt.choose(kDestScreen, "", pdf);
    const ReportRun r = runFromDispatch(rpt, "Mayor y Balances");
    ASSERT_EQ(r.outcome.pdf, pdf);
    const std::string images = commandOutput("pdfimages -list '" + pdf + "' | tail -n +3 | wc -l");
    EXPECT_EQ(std::stoi(images), c.images);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, LegalBooks, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6::testing
