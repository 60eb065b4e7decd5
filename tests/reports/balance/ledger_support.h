// What the auxiliary ledger and movement listing tests share: a small company written into a
// SQLite file (chart, roll-up map, third parties, monthly balances per third party, movement
// lines with their texts and references), a library instance with the frame's services, and the
// run of a report from the dispatch table as the parameter window calls it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/balance/balance_support.h"
#include "windows/dispatch.h"

namespace brnx6::testing {

// A movement line of 2025; `dia` is the day of the month.
struct Line {
  std::string cuenta, mes, comprobante, documento;
  int dia = 15;
  double valor = 0;
  std::string tipo = "DB";
  std::string tercero{}, detalle{}, ref1{}, ref2{}, ccosto{};
  // A withholding line: its concept, base and rate.
  std::string cptoreten{};
  double base = 0, porcentaje = 0;
};

// Runs the named report through the dispatch table of the library, as the parameter window and
// the command line call it.
inline ReportRun runFromDispatch(FrameInstance& rpt, const std::string& name) {
  rpt.state.GLO.TP_GENERA = name;
  ReportRun result;
  result.keepBands = true;
  const DispatchTable table = standardDispatch(rpt.services, &result);
  const DispatchEntry* entry = table.find(name);
  EXPECT_TRUE(entry != nullptr && entry->run) << name;
  if (entry != nullptr && entry->run) entry->run(rpt.state);
  return result;
}

class LedgerReports : public CompanyFixture {
 protected:
  void SetUp() override {
    createCompany();
    rpt.state.GLO.CIAUSR = "01";
    rpt.state.GLO.TIP_INF = "2";
  }

  void thirdParty(const std::string& id, const std::string& name) {
    given("INSERT INTO PRO (IDTERCERO,RAZONSOCIAL) VALUES (" + q(id) + "," + q(name) + ")");
  }
  // The account's classification index of priority 1 ("Ccosto", "Tercero" ...), in the chart and
  // as the parameter window caches it.
  void classify(const std::string& cuenta, const std::string& indice) {
    given("INSERT INTO CUI (COMPANIA,CUENTA,INDICE,PRIORIDAD) VALUES ('01'," + q(cuenta) + "," +
          q(indice) + ",1)");
    Queue<QCUIRow>& QCUI = rpt.state.QCUI;
    QCUI.clear();
    QCUI->COMPANIA = "01";
    QCUI->CUENTA = cuenta;
    QCUI->INDICE = indice;
    QCUI->PRIORIDAD = 1;
    QCUI.add();
  }
  void voucherType(const std::string& code, const std::string& description) {
    given("INSERT INTO CBT (COMPANIA,COMPROBANTE,DESCRIPCION) VALUES ('01'," + q(code) + "," +
          q(description) + ")");
  }
  // The third parties and voucher types the small ledgers post with.
  void partiesAndVouchers() {
    thirdParty("800100", "Proveedor Uno SA");
    thirdParty("900200", "Cliente Dos Ltda");
    voucherType("CE", "Comprobante de egreso");
    voucherType("FV", "Factura de venta");
    voucherType("NC", "Nota contable");
  }
  // A monthly balance of 2025, of a third party when one is named.
  void balanceOf(const std::string& cuenta, const std::string& mes, double opening, double debits,
                 double credits, const std::string& tercero = "", const std::string& ccosto = "") {
    static int cns = 0;
    given(
        "INSERT INTO SAC (COMPANIA,SACCNS,CUENTA,ANO,MES,SALDOINICIAL,DEBITOS,CREDITOS,"
        "IDTERCERO,CCOSTO) VALUES ('01'," +
        q("T" + std::to_string(++cns)) + "," + q(cuenta) + ",'2025'," + q(mes) + "," + n(opening) +
        "," + n(debits) + "," + n(credits) + "," + q(tercero) + "," + q(ccosto) + ")");
  }
  void line(const Line& l) {
    static int cns = 0;
    ++cns;
    const std::string day = (l.dia < 10 ? "0" : "") + std::to_string(l.dia);
    given(
        "INSERT INTO MCH (COMPANIA,MCPCNS,NROASIENTO,CUENTA,ANO,MES,COMPROBANTE,DOCUMENTO,"
        "FECHACTABLE,VALOR,TIPO,IDTERCERO,DETALLE,REFERENCIA1,REFERENCIA2,CCOSTO,CPTORETEN,"
        "VALORBASE,PORCENTAJE) VALUES ('01'," +
        q("L" + std::to_string(cns)) + "," + q(std::to_string(cns)) + "," + q(l.cuenta) +
        ",'2025'," + q(l.mes) + "," + q(l.comprobante) + "," + q(l.documento) + ",'2025" + l.mes +
        day + "'," + n(l.valor) + "," + q(l.tipo) + "," + q(l.tercero) + "," + q(l.detalle) + "," +
        q(l.ref1) + "," + q(l.ref2) + "," + q(l.ccosto) + "," + q(l.cptoreten) + "," + n(l.base) +
        "," + n(l.porcentaje) + ")");
  }
  void withholdingConcept(const std::string& code, const std::string& name) {
    given("INSERT INTO RET (CPTORETEN,NOMCONCEPTO) VALUES (" + q(code) + "," + q(name) + ")");
  }

  // The cost centre as the break key, with the descriptions the parameter window caches.
  void byCostCentre() {
    criterion(2, "Ccosto", "CCOSTO", "", "ZZ", true);
    describe("01", "Administracion");
    describe("02", "Ventas");
  }

  // Runs the named report to the "Archivo" destination through the dispatch table, as the window
  // and the command line do.
  ReportRun report(const std::string& name) {
    openReader();
    rpt.choose(kDestFile, textBase());
    return runFromDispatch(rpt, name);
  }

  // The bands the named report prints without " Imprimir Saldos en Cero" and with it.
  void expectBandsWithoutAndWithZeros(const std::string& name, const std::string& without,
                                      const std::string& with) {
    for (const std::uint8_t zeros : {0, 1}) {
      SCOPED_TRACE(zeros == 1 ? "with zeros" : "without zeros");
      rpt.state.GLO.IMP_CEROS = zeros;
      EXPECT_EQ(report(name).bands.text(), zeros == 1 ? with : without);
    }
  }

  std::string textBase() const { return dir / "informe"; }
  std::vector<std::string> textLines() { return readTextFile(textBase() + ".syt").lines; }
};

}  // namespace brnx6::testing
