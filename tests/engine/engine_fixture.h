// A small company for the engine's tests, on SQLite and on PostgreSQL: the accounting schema of
// the engine, rows written by the test, a library state wired to a read-only connection and a
// recording user interface, and helpers to set criteria, run a build and read the sets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/dispatcher.h"
#include "engine/library_state.h"
#include "engine/variants.h"
#include "runtime/ui.h"
#include "support/test_databases.h"

namespace brnx6::testing {

// Prepares a database and a library state for a report build and hands back what the build
// produced. SetUp creates the schema of the engine under test; the helpers then write table rows
// with SQL or add rows straight to the state's queues. build() opens the state's connection on
// first use, sets the report and type and calls the entry point, after which the row helpers copy
// the sets out of the queues. Criteria stay in QCL between builds, so those added for a second
// build join the first ones.
inline std::string schemaOf(SqlEngine engine) {
  const std::filesystem::path file =
      std::filesystem::path(BRNX6_SOURCE_DIR) / "schema" /
      (engine == SqlEngine::SQLite ? "sqlite.sql" : "postgresql.sql");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A balance row of SAC; the dimensions not named are empty.
struct Sac {
  // The defaults let a test name just the fields it needs. Designated initializers must follow the
  // order declared here, so moving a field breaks the calls that use it.
  std::string cuenta{}, ano{}, mes{};
  double saldo = 0, debitos = 0, creditos = 0;
  std::string ccosto{}, tercero{}, area{}, proyecto{}, ubicacion{};
  std::string compania = "01";
};

// A movement line of MCH; "fecha" is yyyymmdd.
struct Mch {
  std::string cuenta{}, ano{}, mes{}, comprobante{}, documento{}, fecha{};
  double valor = 0;
  // A debit unless the test says otherwise: a line of value 7 is totalled as 7 of debits.
  std::string tipo = "DB";
  std::string tercero{}, ccosto{}, area{}, detalle{};
  std::string cptoreten{};
  double porcentaje = 0, base = 0;
  std::string mnjConvenio{}, lote{}, convenio{};
  std::string compania = "01";
  // The voucher consecutive and entry that tell the line apart; numbered in order when empty.
  std::string mcpcns{}, asiento{};
};

// A budget line of PGMD.
struct Pgmd {
  std::string cuenta{}, ano{}, mes{};
  double valor = 0;
  std::string ccosto{}, area{};
  std::string presupuesto = "P1";
  std::string compania = "01";
};

// Each get() loads one row into the queue's buffer, which is then copied, so the buffer no longer
// holds what it did before the call. Positions start at 1; an empty queue gives an empty vector.
template <class Row>
std::vector<Row> rowsOf(Queue<Row>& q) {
  std::vector<Row> rows;
  for (std::size_t pos = 1; pos <= q.records(); ++pos) {
    q.get(pos);
    rows.push_back(q.buffer());
  }
  return rows;
}

class EngineBuild : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Without this a skipped or failed base set-up would go on to create the schema.
    if (IsSkipped() || HasFatalFailure()) return;
    given(schemaOf(GetParam()));
    state.ui = &ui;
    // This must match the default compania of the row structs. The start of a build keeps it, so
    // setting it once is enough.
    state.GLO.CIAUSR = "01";
  }

  std::string q(std::string_view v) { return admin().literal(v); }
  static std::string n(double v) { return plainNumber(v); }

  void account(const std::string& code, const std::string& name, const std::string& tipo,
               const std::string& compania = "01") {
    given("INSERT INTO CUE (COMPANIA,CUENTA,NOMCUENTA,TIPO) VALUES (" + q(compania) + "," +
          q(code) + "," + q(name) + "," + q(tipo) + ")");
  }
  // The balances of `cuenta` also count in `afecta`.
  void rollsInto(const std::string& cuenta, const std::string& afecta,
                 const std::string& compania = "01") {
    // One row for each pair, so an account that counts at three summary levels needs a call for
    // each.
    given("INSERT INTO CUZ (COMPANIA,CUENTA,CUENTAAFECTA) VALUES (" + q(compania) + "," +
          q(cuenta) + "," + q(afecta) + ")");
  }
  void thirdParty(const std::string& id, const std::string& name) {
    given("INSERT INTO PRO (IDTERCERO,RAZONSOCIAL) VALUES (" + q(id) + "," + q(name) + ")");
  }
  void voucherType(const std::string& code, const std::string& description) {
    given("INSERT INTO CBT (COMPANIA,COMPROBANTE,DESCRIPCION) VALUES ('01'," + q(code) + "," +
          q(description) + ")");
  }
  void withholdingConcept(const std::string& code, const std::string& name) {
    given("INSERT INTO RET (CPTORETEN,NOMCONCEPTO) VALUES (" + q(code) + "," + q(name) + ")");
  }
  void budgetGroup(const std::string& code, const std::string& name) {
    given("INSERT INTO PGGR (COMPANIA,PRESUPUESTO,NOMBRE) VALUES ('01'," + q(code) + "," + q(name) +
          ")");
  }
  void systemVariable(const std::string& id, const std::string& value) {
    given("INSERT INTO VSV (IDVARIABLE,VALOR) VALUES (" + q(id) + "," + q(value) + ")");
  }
  void balance(const Sac& r) {
    // The counter runs on through all tests of the process, so keys do not repeat but their
    // numbers depend on what ran before. They compare as text, S10 before S9, so rows tied on the
    // other sort fields need not follow insertion order.
    static int cns = 0;
    given(
        "INSERT INTO SAC (COMPANIA,SACCNS,CUENTA,ANO,MES,SALDOINICIAL,DEBITOS,CREDITOS,CCOSTO,"
        "IDTERCERO,AREA,PROYECTO,UBICACION) VALUES (" +
        q(r.compania) + "," + q("S" + std::to_string(++cns)) + "," + q(r.cuenta) + "," + q(r.ano) +
        "," + q(r.mes) + "," + n(r.saldo) + "," + n(r.debitos) + "," + n(r.creditos) + "," +
        q(r.ccosto) + "," + q(r.tercero) + "," + q(r.area) + "," + q(r.proyecto) + "," +
        q(r.ubicacion) + ")");
  }
  void movement(const Mch& r) {
    static int line = 0;
    ++line;
    given(
        "INSERT INTO MCH (COMPANIA,MCPCNS,NROASIENTO,CUENTA,ANO,MES,COMPROBANTE,DOCUMENTO,"
        "FECHACTABLE,VALOR,TIPO,IDTERCERO,CCOSTO,AREA,DETALLE,CPTORETEN,PORCENTAJE,VALORBASE,"
        "MNJ_CONVENIO,LOTE_SUMINISTRO,CONVENIO) VALUES (" +
        q(r.compania) + "," + q(r.mcpcns.empty() ? "V" + std::to_string(line) : r.mcpcns) + "," +
        q(r.asiento.empty() ? std::to_string(line) : r.asiento) + "," + q(r.cuenta) + "," +
        q(r.ano) + "," + q(r.mes) + "," + q(r.comprobante) + "," + q(r.documento) + "," +
        q(r.fecha) + "," + n(r.valor) + "," + q(r.tipo) + "," + q(r.tercero) + "," + q(r.ccosto) +
        "," + q(r.area) + "," + q(r.detalle) + "," + q(r.cptoreten) + "," + n(r.porcentaje) + "," +
        n(r.base) + "," + q(r.mnjConvenio) + "," + q(r.lote) + "," + q(r.convenio) + ")");
  }
  void budget(const Pgmd& r) {
    static int cns = 0;
    given(
        "INSERT INTO PGMD (COMPANIA,PRESUPUESTO,CNSPGMD,CUENTA,ANO,MES,VALOR,CCOSTO,AREA) "
        "VALUES (" +
        q(r.compania) + "," + q(r.presupuesto) + "," + q("P" + std::to_string(++cns)) + "," +
        q(r.cuenta) + "," + q(r.ano) + "," + q(r.mes) + "," + n(r.valor) + "," + q(r.ccosto) + "," +
        q(r.area) + ")");
  }

  // A criterion row of QCL; `dimension` marks the ten reference dimensions (PROMPT "1").
  void criterion(int cns, const std::string& clasifica, const std::string& desde,
                 const std::string& hasta, const std::string& campo, bool dimension = false,
                 std::uint8_t indCia = 0) {
    // Empties the row buffer, not the queue: fields not set below start blank and earlier criteria
    // stay, so repeated calls add up.
    state.QCL.clear();
    state.QCL->CNS = cns;
    state.QCL->CLASIFICA = clasifica;
    state.QCL->DESDE = desde;
    state.QCL->HASTA = hasta;
    state.QCL->CAMPO = campo;
    state.QCL->IND_CIA = indCia;
    if (dimension) state.QCL->PROMPT = "1";
    state.QCL.add();
  }
  void period(int cns, const std::string& desde, const std::string& hasta) {
    // The field is an SQL expression that joins year and month, 2024 and 01 into 202401, so both
    // bounds are written as yyyymm.
    criterion(cns, "Periodo", desde, hasta, "ANO || MES");
  }
  void costCentreKey(int cns, const std::string& desde = "", const std::string& hasta = "ZZ") {
    criterion(cns, "Ccosto", desde, hasta, "CCOSTO", true);
  }
  void describe(const std::string& indice, const std::string& code, const std::string& text) {
    // INDICE has to equal the CLASIFICA of the criterion: Ccosto with code 01 is what yields
    // "Ccosto: 01 Administracion" in a reference row.
    state.QGDTS.clear();
    state.QGDTS->INDICE = indice;
    state.QGDTS->CODIGO = code;
    state.QGDTS->DESCRIPCION = text;
    state.QGDTS.add();
  }

  // The company of most tests: a chart of detail accounts under two or three summary levels and
  // its roll-up map, two third parties, voucher types, a withholding concept, a budget, the
  // descriptions of two cost centres and two areas, and the summary accounts that the parameter
  // window loads into QCUE.
  void smallCompany() {
    struct Account {
      const char* code;
      const char* name;
      const char* tipo;
      std::vector<const char*> summaries;
    };
    const Account chart[] = {
        {"1", "Activo", "Suma", {}},
        {"11", "Disponible", "Suma", {}},
        {"1105", "Caja", "Suma", {}},
        {"110505", "Caja general", "Detalle", {"1105", "11", "1"}},
        {"110510", "Caja menor", "Detalle", {"1105", "11", "1"}},
        {"13", "Deudores", "Suma", {}},
        {"1305", "Clientes", "Detalle", {"13", "1"}},
        {"2", "Pasivo", "Suma", {}},
        {"2365", "Retencion en la fuente", "Detalle", {"2"}},
        {"4", "Ingresos", "Suma", {}},
        {"4135", "Comercio al por mayor", "Detalle", {"4"}},
    };
    for (const auto& a : chart) {
      account(a.code, a.name, a.tipo);
      // Summary accounts go to the chart and to QCUE and get no roll-up rows of their own; they
      // are reached through the detail accounts below them.
      if (std::string_view(a.tipo) == "Suma") {
        state.QCUE.clear();
        state.QCUE->COMPANIA = "01";
        state.QCUE->CUENTA = a.code;
        state.QCUE->NOMCUENTA = a.name;
        state.QCUE->TIPO = a.tipo;
        state.QCUE.add();
        continue;
      }
      // A detail account also maps to itself, so 110505 gets four rows: 110505, 1105, 11 and 1.
      rollsInto(a.code, a.code);
      for (const char* summary : a.summaries) rollsInto(a.code, summary);
    }
    // The same code in company 02, with another name: a statement that lost its company condition
    // would pick it up.
    account("110505", "Caja de la otra compania", "Detalle", "02");
    thirdParty("800100", "Proveedor Uno SA");
    thirdParty("900200", "Cliente Dos Ltda");
    voucherType("CE", "Comprobante de egreso");
    voucherType("FV", "Factura de venta");
    voucherType("NC", "Nota contable");
    withholdingConcept("RF01", "Retencion por servicios");
    budgetGroup("P1", "Presupuesto de operacion");
    describe("Ccosto", "01", "Administracion");
    describe("Ccosto", "02", "Ventas");
    describe("Area", "ADM", "Administrativa");
    describe("Area", "VEN", "Comercial");
  }

  // Opened at the first build and then kept, so later calls do nothing. The state gets a plain
  // pointer, while db_ keeps the ownership.
  void connect() {
    if (db_ == nullptr) {
      db_ = openDatabase(database().uri());
      state.accounting = db_.get();
    }
  }
  // Another entry point with the same signature can be passed in place of CrearQSAC. The
  // connection comes first because CrearQSAC throws without one.
  void build(const std::string& report, const std::string& type = "2",
             void (*entry)(LibraryState&) = CrearQSAC) {
    connect();
    state.GLO.TP_GENERA = report;
    state.GLO.TIP_INF = type;
    entry(state);
  }

  // The row of a set with the given account and break key; fails the test when there is none.
  QSACRow balanceRow(const std::string& cuenta, const std::string& rmpto = "") {
    // The first match in queue order wins, so where several periods or third parties share account
    // and key, the set's sort decides which row comes back.
    for (const auto& r : rowsOf(state.QSAC))
      if (r.CUENTA == cuenta && r.RMPTO == rmpto) return r;
    // The failure is not fatal: the test goes on with an empty row, and its later checks may fail
    // too.
    ADD_FAILURE() << "no QSAC row for " << cuenta << " / " << rmpto;
    return {};
  }
  QREFRow referenceRow(const std::string& rmpto) {
    for (const auto& r : rowsOf(state.QREF))
      if (r.RMPTO == rmpto) return r;
    ADD_FAILURE() << "no QREF row for " << rmpto;
    return {};
  }
  std::vector<QMCHRow> movementRows() {
    std::vector<QMCHRow> rows;
    // Rows with voucher type NO are the placeholders a build adds; they are left out here and
    // returned by placeholderRows(), so the two together cover the set.
    for (const auto& r : rowsOf(state.QMCH))
      if (!(r.COMPROBANTE == "NO")) rows.push_back(r);
    return rows;
  }
  std::vector<QMCHRow> placeholderRows() {
    std::vector<QMCHRow> rows;
    for (const auto& r : rowsOf(state.QMCH))
      if (r.COMPROBANTE == "NO") rows.push_back(r);
    return rows;
  }

  LibraryState state;
  HeadlessUi ui;

 private:
  // Owns the connection that state.accounting points to, so it must last as long as builds run.
  std::unique_ptr<SqlConnection> db_;
};

}  // namespace brnx6::testing
