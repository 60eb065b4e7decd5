// "Mov. de Suministros": the lookups of a lot's invoice and period, on both engines, and the
// report on a small ledger, its lines in two rows with the lot's state, invoice and period.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "reports/balance/ledger_support.h"
#include "reports/movement/supply_lookup.h"

namespace brnx6::testing {
namespace {

class SupplyLookups : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    given(schemaOf(GetParam()));
    // "LX1" is what the lot code "L_1" would match as a LIKE pattern; F-0002 is written before
    // F-0001; the invoice of "L9" belongs to the other company.
    given(
        "INSERT INTO FCT (COMPANIA,N_FACTURA,FECHA,CONCEPTO) VALUES "
        "('01','F-0009','20250110','LX1'),('01','F-0002','20250110','L_1'),"
        "('01','F-0001','20250111','L_1'),('02','F-0100','20250110','L9'),"
        "('01','F-0005','20250110','')");
    given(
        "INSERT INTO MLC (COMPANIA,CONVENIO,LOTE_SUMINISTRO,ANO,MES,CORTE) VALUES "
        "('01','CV1','L_1','2025','03','02'),('01','CV1','LX1','2025','04','01')");
  }
  HeadlessUi ui;
};

TEST_P(SupplyLookups, TheLotIsComparedExactlyForTheCompanyAndEachLotIsReadOnce) {
  SupplyLookup lookup(admin(), ui, "01");
  struct Case {
    const char* lot;
    const char* agreement;
    const char* estado;
    const char* factura;
    const char* periodo;
  };
  const Case cases[] = {
      {"L_1", "CV1", "F", "F-0001", "2025 03 02"},  // the first invoice by number
      {"LX1", "CV1", "F", "F-0009", "2025 04 01"},
      {"L_1", "CV2", "F", "F-0001", ""},  // an agreement without the lot
      {"L9", "CV1", "N", "", ""},         // invoiced in the other company only
      {"", "", "N", "", ""},              // a blank lot is never invoiced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lot) + "/" + c.agreement);
    const SupplyState& s = lookup.of(c.lot, c.agreement);
    EXPECT_EQ(s.ESTADO, c.estado);
    EXPECT_EQ(s.N_FACTURA, c.factura);
    EXPECT_EQ(s.PERIODO, c.periodo);
  }

  // What was read is not read again; a lot not yet read meets the tables gone: each table is
  // reported once, however many lots follow, and its lots print "N" and blanks.
  given("DROP TABLE FCT; DROP TABLE MLC");
  EXPECT_EQ(lookup.of("L_1", "CV1").N_FACTURA, "F-0001");
  EXPECT_TRUE(ui.messages.empty());
  for (const char* lot : {"L7", "L8", "L_1"}) {
    const SupplyState& s = lookup.of(lot, "CV9");
    EXPECT_EQ(s.ESTADO, "N");
    EXPECT_EQ(s.N_FACTURA, "");
    EXPECT_EQ(s.PERIODO, "");
  }
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_NE(ui.messages[0].text.find(" SELECT FCT.N_FACTURA, FCT.CONCEPTO FROM FCT  WHERE"),
            std::string::npos)
      << ui.messages[0].text;
  EXPECT_NE(ui.messages[1].text.find(" SELECT MLC.ANO, MLC.MES, MLC.CORTE FROM MLC  WHERE"),
            std::string::npos)
      << ui.messages[1].text;
  EXPECT_EQ(ui.messages[1].caption, "");
  EXPECT_EQ(ui.clipboard.substr(0, 38), " SELECT MLC.ANO, MLC.MES, MLC.CORTE FR");
}

INSTANTIATE_TEST_SUITE_P(Engines, SupplyLookups, bothEngines(), engineName);

class MovSuministros : public LedgerReports {
 protected:
  void SetUp() override {
    LedgerReports::SetUp();
    account("1", "Activo");
    account("1455", "Materiales", {"1"});
    account("2", "Pasivo");
    account("2205", "Proveedores", {"2"});
    voucherType("SU", "Suministros");
    given(
        "INSERT INTO FCT (COMPANIA,N_FACTURA,FECHA,CONCEPTO) VALUES "
        "('01','F-0009','20250110','LX1'),('02','F-0100','20250110','L9')");
    given(
        "INSERT INTO MLC (COMPANIA,CONVENIO,LOTE_SUMINISTRO,ANO,MES,CORTE) VALUES "
        "('01','CV1','L_1','2025','03','02')");
  }
  // A supply movement line of March 2025.
  void supplyLine(const std::string& cuenta, double valor, const std::string& tipo,
                  const std::string& tercero, const std::string& lote, const std::string& convenio,
                  const std::string& mnj = "F") {
    static int cns = 0;
    ++cns;
    given(
        "INSERT INTO MCH (COMPANIA,MCPCNS,NROASIENTO,CUENTA,ANO,MES,COMPROBANTE,DOCUMENTO,"
        "FECHACTABLE,VALOR,TIPO,IDTERCERO,DETALLE,REFERENCIA1,MNJ_CONVENIO,CONVENIO,"
        "LOTE_SUMINISTRO) VALUES ('01'," +
        q("S" + std::to_string(cns)) + "," + q(std::to_string(cns)) + "," + q(cuenta) +
        ",'2025','03','SU','7','20250312'," + n(valor) + "," + q(tipo) + "," + q(tercero) +
        ",'Lote " + lote + "','SU-7'," + q(mnj) + "," + q(convenio) + "," + q(lote) + ")");
  }
};

// Only the lines of the agreements are listed, each with its lot, its third party's name and the
// lot's period as year, month and cut apart. "L_1" matches no invoice (the invoice of "LX1" is not
// its), though its agreement gives it a period; "L9" has neither a period nor an invoice of the
// company. The text file has a heading and a line per band, and the page header names the
// procedure.
TEST_F(MovSuministros, EachLineShowsItsLotsInvoiceAndPeriod) {
  thirdParty("900100", "Distribuidora, \"Norte\"");
  supplyLine("1455", 1000, "DB", "900100", "L_1", "CV1");
  supplyLine("1455", 250, "DB", "900100", "LX1", "CV1");
  supplyLine("2205", 1250, "CR", "", "L9", "CV1");
  supplyLine("2205", 99, "CR", "900100", "L_1", "CV1", "");
  period("202503", "202503");
  openReader();
  const std::string pdf = dir / "suministros.pdf";
  rpt.choose(kDestFile, textBase(), pdf);
  const ReportRun r = runFromDispatch(rpt, "Mov. de Suministros");
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "Movimiento: 1455 | SU | 7 | 12.03.2025 | N |  | 2025 03 02 | CV1 | 1,000.00 | 0.00 | "
            "900100 | SU-7 |  | Lote L_1 | L_1 | Distribuidora, \"Norte\"\n"
            "Movimiento: 1455 | SU | 7 | 12.03.2025 | F | F-0009 |  | CV1 | 250.00 | 0.00 | "
            "900100 | SU-7 |  | Lote LX1 | LX1 | Distribuidora, \"Norte\"\n"
            "Movimiento: 2205 | SU | 7 | 12.03.2025 | N |  |  | CV1 | 0.00 | 1,250.00 | "
            " | SU-7 |  | Lote L9 | L9 | \n"
            "Total General: 1,250.00 | 1,250.00\n");
  EXPECT_TRUE(rpt.ui.messages.empty());
  EXPECT_EQ(textLines(),
            (std::vector<std::string>{
                "Clasificador|Cuenta|Cbte|Docto|Fecha|Estado|Factura|Periodo|Convenio|Débitos|"
                "Créditos|Tercero|Ref1|Ref2|Detalle|Lote|Nombre Tercero|",
                "|1455|SU|7|12.03.2025|N||2025 03 02|CV1|          1,000.00|              0.00|"
                "900100|SU-7||Lote L_1|L_1|\"Distribuidora, \"\"Norte\"\"\"|",
                "|1455|SU|7|12.03.2025|F|F-0009||CV1|            250.00|              0.00|"
                "900100|SU-7||Lote LX1|LX1|\"Distribuidora, \"\"Norte\"\"\"|",
                "|2205|SU|7|12.03.2025|N|||CV1|              0.00|          1,250.00|"
                "|SU-7||Lote L9|L9||",
                "Total General ...|||||||||          1,250.00|          1,250.00|||||||",
            }));
  const std::string page = commandOutput("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(page.find("Ref - Brnx6:RptMCHMLC"), std::string::npos) << page;
  EXPECT_NE(page.find("Movimiento de Suministros"), std::string::npos) << page;
}

}  // namespace
}  // namespace brnx6::testing
