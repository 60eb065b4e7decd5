// "Mov. por Comprobante" and "Mov. por Comprobante/Docto" on a small ledger, run from the dispatch
// table to the "Archivo" destination: the voucher-type and voucher headers under their reference
// headers, the summary forms, the grand totals as the sums of the headers, the text files and the
// export, compared in full.
#include <gtest/gtest.h>

#include "movement_ledger.h"

namespace brnx6::testing {
namespace {

// The first line of the text file of "/Docto".
constexpr const char* kHeading =
    "DESCRIPCION DEL ROMPIMIENTO,DEBITOSRPT,CREDITOSRPT,COMPROBANTE,DEBITOS,CREDITOS,DOCUMENTOS,"
    "DEBITOS1,CREDITOS1,CUENTA,TERCERO,FECHA,REFERENCIA1,REFERENCIA2,DETALLE,DEBITOSMCH,"
    "CREDITOSMCH";

class VoucherReports : public MovementLedger {
 protected:
  // Two months; "NC" under both cost centres, "CE" without one.
  void ledger() {
    line({"110505", "01", "NC", "1", 3, 300, "DB", "", "Consignacion", "R1", "R2", "01"});
    line({"4135", "01", "NC", "1", 3, 300, "CR", "", "Venta contado", "", "", "01"});
    line({"110505", "02", "FV", "10", 5, 1500, "DB", "800100", "Factura", "", "", "01"});
    line({"4135", "02", "FV", "10", 5, 1500, "CR", "800100", "Factura", "", "", "01"});
    line({"110505", "02", "NC", "1", 6, 70, "DB", "", "Ajuste", "", "", "02"});
    line({"4135", "02", "NC", "1", 6, 70, "XX", "", "Ajuste", "", "", "02"});
    line({"4135", "01", "CE", "3", 9, 40, "DB", "", "Devolucion"});
    line({"110505", "01", "CE", "3", 9, 40, "CR", "", "Devolucion"});
    period("202501", "202502");
    byCostCentre();
  }
};

// Each voucher type's header prints once per break key, before its first line, with the type's
// totals; the lines carry their amount on their side ("XX" is a credit). A blank key prints no
// reference header. The grand total is the sum of the type headers, and the text file gets the
// one control line of the detail bands as the body left them.
TEST_F(VoucherReports, DetailedFormHeadsEachVoucherTypeUnderItsReference) {
  ledger();
  const ReportRun r = report("Mov. por Comprobante");
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "Comprobante: CE - Comprobante de egreso | 40.00 | 40.00\n"
            "Movimiento: 09.01.2025 | 3 |  | Devolucion |  | 0.00 | 40.00 | 110505\n"
            "Movimiento: 09.01.2025 | 3 |  | Devolucion |  | 40.00 | 0.00 | 4135\n"
            "Referencia: Ccosto: 01 Administracion | 1,800.00 | 1,800.00\n"
            "Comprobante: FV - Factura de venta | 1,500.00 | 1,500.00\n"
            "Movimiento: 05.02.2025 | 10 |  | Factura |  | 1,500.00 | 0.00 | 110505\n"
            "Movimiento: 05.02.2025 | 10 |  | Factura |  | 0.00 | 1,500.00 | 4135\n"
            "Comprobante: NC - Nota contable | 300.00 | 300.00\n"
            "Movimiento: 03.01.2025 | 1 | R1 | Consignacion | R2 | 300.00 | 0.00 | 110505\n"
            "Movimiento: 03.01.2025 | 1 |  | Venta contado |  | 0.00 | 300.00 | 4135\n"
            "Referencia: Ccosto: 02 Ventas | 70.00 | 70.00\n"
            "Comprobante: NC - Nota contable | 70.00 | 70.00\n"
            "Movimiento: 06.02.2025 | 1 |  | Ajuste |  | 70.00 | 0.00 | 110505\n"
            "Movimiento: 06.02.2025 | 1 |  | Ajuste |  | 0.00 | 70.00 | 4135\n"
            "Total General: 1,910.00 | 1,910.00\n");
  EXPECT_EQ(textLines(),
            (std::vector<std::string>{
                "28,,000000000000.00,000000000000.00,,000000000070.00,000000000070.00,,"
                "000000000070.00,000000000070.00,81855,1,,Ajuste,,000000000000.00,"
                "000000000070.00,4135,000000001910.00,000000001910.00,52,"}));
  EXPECT_EQ(rpt.state.QCBT.records(), 0u);
  EXPECT_EQ(rpt.state.QMCH.records(), 0u);
}

// The summary forms list by break key first, so "NC" of cost centre 01 and "NC" of cost centre
// 02 stand under the headers that tell them apart.
TEST_F(VoucherReports, SummaryFormsListByBreakKeyUnderTheReferenceHeaders) {
  ledger();
  rpt.state.GLO.TIP_INF = "1";
  struct Case {
    const char* report;
    const char* bands;
  };
  const Case cases[] = {
      {"Mov. por Comprobante",
       "page 1\n"
       "Resumen de comprobante: CE - Comprobante de egreso | 40.00 | 40.00\n"
       "Referencia: Ccosto: 01 Administracion | 1,800.00 | 1,800.00\n"
       "Resumen de comprobante: FV - Factura de venta | 1,500.00 | 1,500.00\n"
       "Resumen de comprobante: NC - Nota contable | 300.00 | 300.00\n"
       "Referencia: Ccosto: 02 Ventas | 70.00 | 70.00\n"
       "Resumen de comprobante: NC - Nota contable | 70.00 | 70.00\n"
       "Total General: 1,910.00 | 1,910.00\n"},
      {"Mov. por Comprobante/Docto",
       "page 1\n"
       "Comprobante: CE - Comprobante de egreso | 40.00 | 40.00\n"
       "Documento: CE - 3 | 40.00 | 40.00\n"
       "Referencia: Ccosto: 01 Administracion | 1,800.00 | 1,800.00\n"
       "Comprobante: FV - Factura de venta | 1,500.00 | 1,500.00\n"
       "Documento: FV - 10 | 1,500.00 | 1,500.00\n"
       "Comprobante: NC - Nota contable | 300.00 | 300.00\n"
       "Documento: NC - 1 | 300.00 | 300.00\n"
       "Referencia: Ccosto: 02 Ventas | 70.00 | 70.00\n"
       "Comprobante: NC - Nota contable | 70.00 | 70.00\n"
       "Documento: NC - 1 | 70.00 | 70.00\n"
       "Total General: 1,910.00 | 1,910.00\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    EXPECT_EQ(report(c.report).bands.text(), c.bands);
  }
  EXPECT_EQ(textLines(),
            (std::vector<std::string>{
                kHeading,
                ",,,CE - Comprobante de egreso,000000000040.00,000000000040.00,,,,,,,,,,,",
                ",,,,,,CE - 3,000000000040.00,000000000040.00,,,,,,,,",
                "Ccosto: 01 Administracion,000000001800.00,000000001800.00,,,,,,,,,,,,,,",
                ",,,FV - Factura de venta,000000001500.00,000000001500.00,,,,,,,,,,,",
                ",,,,,,FV - 10,000000001500.00,000000001500.00,,,,,,,,",
                ",,,NC - Nota contable,000000000300.00,000000000300.00,,,,,,,,,,,",
                ",,,,,,NC - 1,000000000300.00,000000000300.00,,,,,,,,",
                "Ccosto: 02 Ventas,000000000070.00,000000000070.00,,,,,,,,,,,,,,",
                ",,,NC - Nota contable,000000000070.00,000000000070.00,,,,,,,,,,,",
                ",,,,,,NC - 1,000000000070.00,000000000070.00,,,,,,,,",
                "TOTAL GENERAL-,000000001910.00,000000001910.00,,,,,,,,,,,,,,",
            }));
}

// The detailed "/Docto" to its text file: the heading line, then every header's line, after each
// voucher header the seventeen columns with its first movement and that movement's own amount,
// and the movement lines; every line has the heading's seventeen columns, each value under its
// heading, and the full line keeps its first column when the reference is blank.
TEST_F(VoucherReports, DoctoTextFileCarriesTheFirstMovementsAmountsAfterEachVoucherHeader) {
  ledger();
  const ReportRun r = report("Mov. por Comprobante/Docto");
  EXPECT_EQ(r.bands.text(),
            "page 1\n"
            "Comprobante: CE - Comprobante de egreso | 40.00 | 40.00\n"
            "Documento: CE - 3 | 40.00 | 40.00\n"
            "Movimiento: 110505 |  | 09.01.2025 |  |  | Devolucion | 0.00 | 40.00\n"
            "Movimiento: 4135 |  | 09.01.2025 |  |  | Devolucion | 40.00 | 0.00\n"
            "Referencia: Ccosto: 01 Administracion | 1,800.00 | 1,800.00\n"
            "Comprobante: FV - Factura de venta | 1,500.00 | 1,500.00\n"
            "Documento: FV - 10 | 1,500.00 | 1,500.00\n"
            "Movimiento: 110505 | 800100 | 05.02.2025 |  |  | Factura | 1,500.00 | 0.00\n"
            "Movimiento: 4135 | 800100 | 05.02.2025 |  |  | Factura | 0.00 | 1,500.00\n"
            "Comprobante: NC - Nota contable | 300.00 | 300.00\n"
            "Documento: NC - 1 | 300.00 | 300.00\n"
            "Movimiento: 110505 |  | 03.01.2025 | R1 | R2 | Consignacion | 300.00 | 0.00\n"
            "Movimiento: 4135 |  | 03.01.2025 |  |  | Venta contado | 0.00 | 300.00\n"
            "Referencia: Ccosto: 02 Ventas | 70.00 | 70.00\n"
            "Comprobante: NC - Nota contable | 70.00 | 70.00\n"
            "Documento: NC - 1 | 70.00 | 70.00\n"
            "Movimiento: 110505 |  | 06.02.2025 |  |  | Ajuste | 70.00 | 0.00\n"
            "Movimiento: 4135 |  | 06.02.2025 |  |  | Ajuste | 0.00 | 70.00\n"
            "Total General: 1,910.00 | 1,910.00\n");
  EXPECT_EQ(textLines(),
            (std::vector<std::string>{
                kHeading,
                ",,,CE - Comprobante de egreso,000000000040.00,000000000040.00,,,,,,,,,,,",
                ",,,,,,CE - 3,000000000040.00,000000000040.00,,,,,,,,",
                ",000000000000.00,000000000000.00,CE - Comprobante de egreso,000000000040.00,"
                "000000000040.00,CE - 3,000000000040.00,000000000040.00,110505,,09.01.2025,,,"
                "Devolucion,000000000000.00,000000000040.00",
                ",,,,,,,,,110505,,09.01.2025,,,Devolucion,000000000000.00,000000000040.00",
                ",,,,,,,,,4135,,09.01.2025,,,Devolucion,000000000040.00,000000000000.00",
                "Ccosto: 01 Administracion,000000001800.00,000000001800.00,,,,,,,,,,,,,,",
                ",,,FV - Factura de venta,000000001500.00,000000001500.00,,,,,,,,,,,",
                ",,,,,,FV - 10,000000001500.00,000000001500.00,,,,,,,,",
                "Ccosto: 01 Administracion,000000001800.00,000000001800.00,FV - Factura de venta,"
                "000000001500.00,000000001500.00,FV - 10,000000001500.00,000000001500.00,110505,"
                "800100,05.02.2025,,,Factura,000000001500.00,000000000000.00",
                ",,,,,,,,,110505,800100,05.02.2025,,,Factura,000000001500.00,000000000000.00",
                ",,,,,,,,,4135,800100,05.02.2025,,,Factura,000000000000.00,000000001500.00",
                ",,,NC - Nota contable,000000000300.00,000000000300.00,,,,,,,,,,,",
                ",,,,,,NC - 1,000000000300.00,000000000300.00,,,,,,,,",
                ",000000000000.00,000000000000.00,NC - Nota contable,000000000300.00,"
                "000000000300.00,NC - 1,000000000300.00,000000000300.00,110505,,03.01.2025,R1,R2,"
                "Consignacion,000000000300.00,000000000000.00",
                ",,,,,,,,,110505,,03.01.2025,R1,R2,Consignacion,000000000300.00,000000000000.00",
                ",,,,,,,,,4135,,03.01.2025,,,Venta contado,000000000000.00,000000000300.00",
                "Ccosto: 02 Ventas,000000000070.00,000000000070.00,,,,,,,,,,,,,,",
                ",,,NC - Nota contable,000000000070.00,000000000070.00,,,,,,,,,,,",
                ",,,,,,NC - 1,000000000070.00,000000000070.00,,,,,,,,",
                "Ccosto: 02 Ventas,000000000070.00,000000000070.00,NC - Nota contable,"
                "000000000070.00,000000000070.00,NC - 1,000000000070.00,000000000070.00,110505,,"
                "06.02.2025,,,Ajuste,000000000070.00,000000000000.00",
                ",,,,,,,,,110505,,06.02.2025,,,Ajuste,000000000070.00,000000000000.00",
                ",,,,,,,,,4135,,06.02.2025,,,Ajuste,000000000000.00,000000000070.00",
                "TOTAL GENERAL-,000000001910.00,000000001910.00,,,,,,,,,,,,,,",
            }));

  // A period without movements: the heading line alone, and no band.
  rpt.state.QCL.free();
  period("202506", "202506");
  EXPECT_EQ(report("Mov. por Comprobante/Docto").bands.text(), "");
  EXPECT_EQ(textLines(), std::vector<std::string>{kHeading});
}

// The preview's export of "/Docto" under the report's title: the seventeen columns by name, one
// row per movement line, each header's caption and totals on the row where it printed.
TEST_F(VoucherReports, DoctoExportCarriesTheSeventeenColumnsAndTheMovementRows) {
  ledger();
  rpt.front.chooseExport = true;
  report("Mov. por Comprobante/Docto");
  ASSERT_EQ(rpt.exportChooser.requests.size(), 1u);
  EXPECT_EQ(rpt.exportChooser.requests[0].title, "Movimiento Contable por Comprobante/Documento");
  EXPECT_EQ(utf8FromLatin1(readBytes(dir / "exportado.csv")),
            "DESCRIPCION DEL ROMPIMIENTO;DEBITOSRPT;CREDITOSRPT;COMPROBANTE;DEBITOS;CREDITOS;"
            "DOCUMENTOS;DEBITOS1;CREDITOS1;CUENTA;TERCERO;FECHA;REFERENCIA1;REFERENCIA2;DETALLE;"
            "DEBITOSMCH;CREDITOSMCH\r\n"
            ";;;CE - Comprobante de egreso;40.00;40.00;CE - 3;40.00;40.00;110505;;2025-01-09;;;"
            "Devolucion;0.00;40.00\r\n"
            ";;;;;;;;;4135;;2025-01-09;;;Devolucion;40.00;0.00\r\n"
            "Ccosto: 01 Administracion;1800.00;1800.00;FV - Factura de venta;1500.00;1500.00;"
            "FV - 10;1500.00;1500.00;110505;800100;2025-02-05;;;Factura;1500.00;0.00\r\n"
            ";;;;;;;;;4135;800100;2025-02-05;;;Factura;0.00;1500.00\r\n"
            ";;;NC - Nota contable;300.00;300.00;NC - 1;300.00;300.00;110505;;2025-01-03;R1;R2;"
            "Consignacion;300.00;0.00\r\n"
            ";;;;;;;;;4135;;2025-01-03;;;Venta contado;0.00;300.00\r\n"
            "Ccosto: 02 Ventas;70.00;70.00;NC - Nota contable;70.00;70.00;NC - 1;70.00;70.00;"
            "110505;;2025-02-06;;;Ajuste;70.00;0.00\r\n"
            ";;;;;;;;;4135;;2025-02-06;;;Ajuste;0.00;70.00\r\n");
}

}  // namespace
}  // namespace brnx6::testing
