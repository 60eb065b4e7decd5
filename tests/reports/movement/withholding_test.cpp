// "Retenciones por Cuenta" and "Retenciones por Tercero" on small ledgers, run from the dispatch
// table: the account, third party and line headers in their order, base and rate as stored, the
// lines without a third party, the summary forms under two break keys, the export, and the chart's
// names kept for the next report of the window.
#include <gtest/gtest.h>

#include "reports/balance/ledger_support.h"

namespace brnx6::testing {
namespace {

class Withholdings : public LedgerReports {
 protected:
  void SetUp() override {
    LedgerReports::SetUp();
    account("2", "Pasivos");
    account("2365", "Retencion en la fuente");
    account("23651501", "Honorarios", {"2365", "2"});
    account("23652501", "Servicios", {"2365", "2"});
    account("5105", "Gastos de personal", {});
    thirdParty("800100", "Proveedor Uno SA");
    thirdParty("900200", "Asesores Dos Ltda");
    voucherType("CE", "Comprobante de egreso");
    voucherType("NM", "Nomina");
    withholdingConcept("RH10", "Honorarios 10 %");
    withholdingConcept("RS04", "Servicios 4 %");
  }
  // Withholdings of two months: two third parties on one account, a payroll withholding without
  // a third party, a base and rate that disagree with the amount (they print as stored), and a
  // later line of a party posted before an earlier one.
  void twoMonthsOfWithholdings() {
    auto w = [](std::string cuenta, std::string mes, std::string doc, int dia, double valor,
                std::string tercero, std::string concepto, double base, double pct,
                std::string ccosto = "01") {
      Line l{cuenta, mes, "CE", doc, dia, valor, "CR", tercero, "", "R" + doc, "", ccosto};
      l.cptoreten = concepto;
      l.base = base;
      l.porcentaje = pct;
      return l;
    };
    line(w("23651501", "02", "7", 3, 100, "800100", "RH10", 1000, 10));
    line(w("23651501", "01", "9", 20, 50, "800100", "RH10", 400, 11));
    line(w("23651501", "01", "4", 8, 30, "900200", "RH10", 300, 10));
    line(w("23651501", "01", "5", 9, 25, "", "RH10", 250, 10));
    line(w("23652501", "01", "6", 9, 8, "900200", "RS04", 200, 0.966, "02"));
    Line debit = w("23652501", "02", "8", 1, 2, "900200", "RS04", 50, 4, "02");
    debit.tipo = "DB";
    line(debit);
    period("202501", "202502");
  }
};

// With "Archivo" the captions separate code and name with "|", and the text file gets a line for
// every band printed, each value under its heading: code and name in columns of their own.
TEST_F(Withholdings, ByAccountPrintsAccountThenThirdPartyThenItsLinesWithBaseAndRateAsStored) {
  twoMonthsOfWithholdings();
  const ReportRun r = report("Retenciones por Cuenta");
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "Cuenta: 23651501|Honorarios | 0.00 | 205.00 | 1,950.00\n"
            "Tercero: Sin tercero | 0.00 | 25.00 | 250.00\n"
            "Movimiento: CE | 5 | 09.01.2025 | R5 |  | 0.00 | 25.00 | 250.00 | 10.00 | "
            "RH10 - Honorarios 10 %\n"
            "Tercero: 800100|Proveedor Uno SA | 0.00 | 150.00 | 1,400.00\n"
            "Movimiento: CE | 9 | 20.01.2025 | R9 |  | 0.00 | 50.00 | 400.00 | 11.00 | "
            "RH10 - Honorarios 10 %\n"
            "Movimiento: CE | 7 | 03.02.2025 | R7 |  | 0.00 | 100.00 | 1,000.00 | 10.00 | "
            "RH10 - Honorarios 10 %\n"
            "Tercero: 900200|Asesores Dos Ltda | 0.00 | 30.00 | 300.00\n"
            "Movimiento: CE | 4 | 08.01.2025 | R4 |  | 0.00 | 30.00 | 300.00 | 10.00 | "
            "RH10 - Honorarios 10 %\n"
            "Cuenta: 23652501|Servicios | 2.00 | 8.00 | 250.00\n"
            "Tercero: 900200|Asesores Dos Ltda | 2.00 | 8.00 | 250.00\n"
            "Movimiento: CE | 6 | 09.01.2025 | R6 |  | 0.00 | 8.00 | 200.00 | 0.966 | "
            "RS04 - Servicios 4 %\n"
            "Movimiento: CE | 8 | 01.02.2025 | R8 |  | 2.00 | 0.00 | 50.00 | 4.00 | "
            "RS04 - Servicios 4 %\n"
            "Total General: 2.00 | 213.00 | 2,200.00\n");
  EXPECT_EQ(textLines(),
            (std::vector<std::string>{
                "Clasificador|Cuenta|Nombre Cuenta|Tercero|Nombre Tercero|Cbte|Docto|Fecha|Ref1|"
                "Ref2|Débitos|Créditos|Base|%|Concepto|Nombre Concepto|",
                "|23651501|Honorarios||||||||              0.00|            205.00|"
                "          1,950.00||||",
                "|23651501|||Sin tercero||||||              0.00|             25.00|"
                "            250.00||||",
                "|||||CE|5|09.01.2025|R5||              0.00|             25.00|"
                "            250.00|  10.00|RH10|Honorarios 10 %|",
                "|23651501||800100|Proveedor Uno SA||||||              0.00|            150.00|"
                "          1,400.00||||",
                "|||||CE|9|20.01.2025|R9||              0.00|             50.00|"
                "            400.00|  11.00|RH10|Honorarios 10 %|",
                "|||||CE|7|03.02.2025|R7||              0.00|            100.00|"
                "          1,000.00|  10.00|RH10|Honorarios 10 %|",
                "|23651501||900200|Asesores Dos Ltda||||||              0.00|             30.00|"
                "            300.00||||",
                "|||||CE|4|08.01.2025|R4||              0.00|             30.00|"
                "            300.00|  10.00|RH10|Honorarios 10 %|",
                "|23652501|Servicios||||||||              2.00|              8.00|"
                "            250.00||||",
                "|23652501||900200|Asesores Dos Ltda||||||              2.00|              8.00|"
                "            250.00||||",
                "|||||CE|6|09.01.2025|R6||              0.00|              8.00|"
                "            200.00|  0.966|RS04|Servicios 4 %|",
                "|||||CE|8|01.02.2025|R8||              2.00|              0.00|"
                "             50.00|   4.00|RS04|Servicios 4 %|",
                "Total General ...||||||||||              2.00|            213.00|"
                "          2,200.00||||",
            }));
  EXPECT_EQ(rpt.state.QCUERET.records(), 0u) << "no working set outlives the report";
}

// Every withholding line, those without a third party under "Sin tercero", so that the book
// totals as "Retenciones por Cuenta" does; each party once with its accounts below it, an
// account's lines in date order, every header and the grand total with the base of its lines. On
// the screen the captions read "code - name", and the export carries the printed lines with the
// headers above them: the reference and party on the row where their header printed, the amounts of
// the last headers on every row, the date as a date.
TEST_F(Withholdings, ByThirdPartyPrintsPartyThenItsAccountsThenTheLinesInDateOrder) {
  twoMonthsOfWithholdings();
  openReader();
  rpt.choose("Pantalla");
  rpt.front.chooseExport = true;
  const ReportRun r = runFromDispatch(rpt, "Retenciones por Tercero");
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "Tercero: Sin tercero | 0.00 | 25.00 | 250.00\n"
            "Cuenta: 23651501 - Honorarios | 0.00 | 25.00 | 250.00\n"
            "Movimiento: CE | 5 | 09.01.2025 | R5 |  | 0.00 | 25.00 | 250.00 | 10.00 | "
            "RH10 - Honorarios 10 %\n"
            "Tercero: 800100 - Proveedor Uno SA | 0.00 | 150.00 | 1,400.00\n"
            "Cuenta: 23651501 - Honorarios | 0.00 | 150.00 | 1,400.00\n"
            "Movimiento: CE | 9 | 20.01.2025 | R9 |  | 0.00 | 50.00 | 400.00 | 11.00 | "
            "RH10 - Honorarios 10 %\n"
            "Movimiento: CE | 7 | 03.02.2025 | R7 |  | 0.00 | 100.00 | 1,000.00 | 10.00 | "
            "RH10 - Honorarios 10 %\n"
            "Tercero: 900200 - Asesores Dos Ltda | 2.00 | 38.00 | 550.00\n"
            "Cuenta: 23651501 - Honorarios | 0.00 | 30.00 | 300.00\n"
            "Movimiento: CE | 4 | 08.01.2025 | R4 |  | 0.00 | 30.00 | 300.00 | 10.00 | "
            "RH10 - Honorarios 10 %\n"
            "Cuenta: 23652501 - Servicios | 2.00 | 8.00 | 250.00\n"
            "Movimiento: CE | 6 | 09.01.2025 | R6 |  | 0.00 | 8.00 | 200.00 | 0.966 | "
            "RS04 - Servicios 4 %\n"
            "Movimiento: CE | 8 | 01.02.2025 | R8 |  | 2.00 | 0.00 | 50.00 | 4.00 | "
            "RS04 - Servicios 4 %\n"
            "Total General: 2.00 | 213.00 | 2,200.00\n");
  EXPECT_EQ(
      utf8FromLatin1(readBytes(dir / "exportado.csv")),
      "Clasificador;Debitos;Creditos;Tercero;Debitos;Creditos;Cuenta;Debitos;Creditos;"
      "COMPROBANTE;DOCUMENTO;FECHA;REFERENCIA1;REFERENCIA2;DEBITOS;CREDITOS;VALORBASE;"
      "PORCENTAJE;BASE TERCERO;BASE CUENTA;CONCEPTO;NOMBRE CONCEPTO\r\n"
      ";0.00;0.00;Sin tercero;0.00;25.00;23651501 - Honorarios;0.00;25.00;"
      "CE;5;2025-01-09;R5;;0.00;25.00;250.00;10.000;250.00;250.00;RH10;Honorarios 10 %\r\n"
      ";0.00;0.00;800100 - Proveedor Uno SA;0.00;150.00;23651501 - Honorarios;0.00;150.00;"
      "CE;9;2025-01-20;R9;;0.00;50.00;400.00;11.000;1400.00;1400.00;RH10;Honorarios 10 %\r\n"
      ";0.00;0.00;;0.00;150.00;23651501 - Honorarios;0.00;150.00;"
      "CE;7;2025-02-03;R7;;0.00;100.00;1000.00;10.000;1400.00;1400.00;RH10;Honorarios 10 %\r\n"
      ";0.00;0.00;900200 - Asesores Dos Ltda;2.00;38.00;23651501 - Honorarios;0.00;30.00;"
      "CE;4;2025-01-08;R4;;0.00;30.00;300.00;10.000;550.00;300.00;RH10;Honorarios 10 %\r\n"
      ";0.00;0.00;;2.00;38.00;23652501 - Servicios;2.00;8.00;"
      "CE;6;2025-01-09;R6;;0.00;8.00;200.00;0.966;550.00;250.00;RS04;Servicios 4 %\r\n"
      ";0.00;0.00;;2.00;38.00;23652501 - Servicios;2.00;8.00;"
      "CE;8;2025-02-01;R8;;2.00;0.00;50.00;4.000;550.00;250.00;RS04;Servicios 4 %\r\n");
}

// Under a break key the summary forms group their lines under the key's header, whatever order
// accounts or parties would have across keys; every row prints and feeds the grand totals.
TEST_F(Withholdings, SummaryFormsGroupTheirLinesUnderEachBreakKey) {
  twoMonthsOfWithholdings();
  // The services account also has a line of the first cost centre, so it prints under both.
  Line l{"23652501", "01", "CE", "10", 12, 4, "CR", "800100", "", "", "", "01"};
  l.cptoreten = "RS04";
  line(l);
  byCostCentre();
  rpt.state.GLO.TIP_INF = "1";
  struct Case {
    const char* report;
    const char* bands;
  };
  const Case cases[] = {
      {"Retenciones por Cuenta",
       "page 1\n"
       "Referencia: Ccosto: 01 Administracion | 0.00 | 209.00\n"
       "Resumen: 23651501 | Honorarios | 0.00 | 205.00 | 1,950.00\n"
       "Resumen: 23652501 | Servicios | 0.00 | 4.00 | 0.00\n"
       "Referencia: Ccosto: 02 Ventas | 2.00 | 8.00\n"
       "Resumen: 23652501 | Servicios | 2.00 | 8.00 | 250.00\n"
       "Total General: 2.00 | 217.00 | 2,200.00\n"},
      {"Retenciones por Tercero",
       "page 1\n"
       "Referencia: Ccosto: 01 Administracion | 0.00 | 209.00\n"
       "Resumen:  | Sin tercero | 0.00 | 25.00 | 250.00\n"
       "Resumen: 800100 | Proveedor Uno SA | 0.00 | 154.00 | 1,400.00\n"
       "Resumen: 900200 | Asesores Dos Ltda | 0.00 | 30.00 | 300.00\n"
       "Referencia: Ccosto: 02 Ventas | 2.00 | 8.00\n"
       "Resumen: 900200 | Asesores Dos Ltda | 2.00 | 8.00 | 250.00\n"
       "Total General: 2.00 | 217.00 | 2,200.00\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    EXPECT_EQ(report(c.report).bands.text(), c.bands);
  }
}

// The parameter window caches the chart's summary accounts once; a withholding report in the
// same visit leaves them to the trial balance that follows.
TEST_F(Withholdings, TheTrialBalanceAfterAWithholdingReportKeepsItsSummaryAccountNames) {
  twoMonthsOfWithholdings();
  balanceOf("23651501", "01", 0, 0, 205);
  balanceOf("5105", "01", 0, 205, 0);
  const std::size_t cached = rpt.state.QCUE.records();
  ASSERT_GT(cached, 0u);
  report("Retenciones por Cuenta");
  report("Retenciones por Tercero");
  EXPECT_EQ(rpt.state.QCUE.records(), cached);
  const std::string bands = report("Balance de Prueba").bands.text();
  EXPECT_NE(bands.find("2 Pasivos |"), std::string::npos) << bands;
  EXPECT_NE(bands.find("2365 Retencion en la fuente |"), std::string::npos) << bands;
}

}  // namespace
}  // namespace brnx6::testing
