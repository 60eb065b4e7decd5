// What the report tests on small companies share (CompanyFixture: a company in a SQLite file of
// its own, its chart and roll-up map, the criteria, the library instance with the frame's
// services), and what the trial balance tests add: account levels, monthly balances, movement
// lines and the run of the report.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "reports/balance/RptSACp.h"
#include "reports/frame/frame_support.h"
#include "runtime/textfile.h"
#include "support/test_databases.h"

namespace brnx6::testing {

inline std::string schemaText(SqlEngine engine) {
  std::ifstream in(std::filesystem::path(BRNX6_SOURCE_DIR) / "schema" /
                   (engine == SqlEngine::SQLite ? "sqlite.sql" : "postgresql.sql"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A criterion as the form leaves it; `dimension` marks the reference dimensions.
inline void addCriterion(Queue<QCLRow>& QCL, int cns, const std::string& clasifica,
                         const std::string& campo, const std::string& desde,
                         const std::string& hasta, bool dimension = false) {
  QCL.clear();
  QCL->CNS = cns;
  QCL->CLASIFICA = clasifica;
  QCL->CAMPO = campo;
  QCL->DESDE = desde;
  QCL->HASTA = hasta;
  if (dimension) QCL->PROMPT = "1";
  QCL.add();
}

// A company of its own in a new SQLite file, the library instance with the frame's services on
// it, and what every report test writes into the company or sets as the parameter window would.
class CompanyFixture : public ::testing::Test {
 protected:
  // An empty company in a new database (SQLite unless told); the connection the reports read
  // through is opened anew on the next reader(). Without a PostgreSQL server the test is skipped,
  // except under CI.
  void createCompany(SqlEngine engine = SqlEngine::SQLite) {
    reader_.reset();
    rpt.state.accounting = nullptr;
    std::string why;
    db_ = TestDatabase::create(engine, why);
    if (db_ == nullptr) {
      if (underCi()) FAIL() << "no PostgreSQL server under CI: " << why;
      GTEST_SKIP() << "PostgreSQL half skipped: " << why;
    }
    // A test's file need not survive a crash: without waiting for the disk, a ledger is written
    // in milliseconds.
    if (engine == SqlEngine::SQLite)
      given("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY");
    given(schemaText(engine));
  }

  void given(const std::string& script) {
    ASSERT_TRUE(db_->admin().run(script)) << db_->admin().lastError() << "\n" << script;
  }
  std::string q(std::string_view v) { return db_->admin().literal(v); }
  static std::string n(double v) { return plainNumber(v); }

  // An account of the chart; a detail account rolls into itself and into the summary accounts
  // named. Summary accounts are what the parameter window caches for their names.
  void account(const std::string& code, const std::string& name,
               std::vector<std::string> summaries = {}) {
    const bool detail = !summaries.empty();
    given("INSERT INTO CUE (COMPANIA,CUENTA,NOMCUENTA,TIPO) VALUES ('01'," + q(code) + "," +
          q(name) + "," + q(detail ? "Detalle" : "Suma") + ")");
    if (!detail) {
      QCUERow& r = rpt.state.QCUE.buffer();
      rpt.state.QCUE.clear();
      r.COMPANIA = "01";
      r.CUENTA = code;
      r.NOMCUENTA = name;
      r.TIPO = "Suma";
      rpt.state.QCUE.add();
      return;
    }
    summaries.insert(summaries.begin(), code);
    for (const std::string& into : summaries) {
      given("INSERT INTO CUZ (COMPANIA,CUENTA,CUENTAAFECTA) VALUES ('01'," + q(code) + "," +
            q(into) + ")");
    }
  }
  void criterion(int cns, const std::string& clasifica, const std::string& campo,
                 const std::string& desde, const std::string& hasta, bool dimension = false) {
    addCriterion(rpt.state.QCL, cns, clasifica, campo, desde, hasta, dimension);
  }
  void period(const std::string& from, const std::string& to) {
    criterion(1, "Periodo", "ANO || MES", from, to);
  }
  // The description of a cost centre, as the parameter window caches it for the reference
  // headers.
  void describe(const std::string& code, const std::string& text) {
    Queue<QGDTSRow>& QGDTS = rpt.state.QGDTS;
    QGDTS.clear();
    QGDTS->INDICE = "Ccosto";
    QGDTS->CODIGO = code;
    QGDTS->DESCRIPCION = text;
    QGDTS.add();
  }

  // What the user was told in a "Revise" box since the last clear: nothing when `text` is empty.
  void expectRevise(const std::string& text) {
    if (text.empty()) {
      EXPECT_TRUE(rpt.ui.messages.empty());
      return;
    }
    ASSERT_EQ(rpt.ui.messages.size(), 1u);
    EXPECT_EQ(rpt.ui.messages[0].caption, "Revise");
    EXPECT_EQ(rpt.ui.messages[0].text, text);
  }

  // The read-only connection the reports use, opened on first use.
  void openReader() {
    if (reader_ != nullptr) return;
    reader_ = openDatabase(db_->uri());
    rpt.state.accounting = reader_.get();
  }

  TempFolder dir;
  FrameInstance rpt{dir};

 private:
  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<SqlConnection> reader_;
};

class SmallLedger : public CompanyFixture {
 protected:
  void SetUp() override {
    freshLedger();
    rpt.state.GLO.CIAUSR = "01";
    rpt.state.GLO.TP_GENERA = "Balance de Prueba";
    rpt.state.GLO.TIP_INF = "2";
  }

  // An empty company in a new database, for each case of a table; the caches built from the
  // last one are forgotten.
  void freshLedger() {
    createCompany();
    given("INSERT INTO CBT (COMPANIA,COMPROBANTE,DESCRIPCION) VALUES ('01','NC','Nota contable')");
    rpt.state.resetAllQueues();
  }

  void level(int number, int length) {
    given("INSERT INTO NVL (NIVEL,LONGITUD,DESCRIPCION) VALUES (" + std::to_string(number) + "," +
          std::to_string(length) + ",'Nivel')");
  }
  void balance(const std::string& cuenta, const std::string& mes, double opening, double debits,
               double credits, const std::string& ccosto = "") {
    static int cns = 0;
    given(
        "INSERT INTO SAC (COMPANIA,SACCNS,CUENTA,ANO,MES,SALDOINICIAL,DEBITOS,CREDITOS,CCOSTO) "
        "VALUES ('01'," +
        q("S" + std::to_string(++cns)) + "," + q(cuenta) + ",'2025'," + q(mes) + "," + n(opening) +
        "," + n(debits) + "," + n(credits) + "," + q(ccosto) + ")");
  }
  // A movement line of a "NC" voucher of its own, on the 15th of the month.
  void movement(const std::string& cuenta, const std::string& mes, double valor,
                const std::string& tipo) {
    static int line = 0;
    ++line;
    given(
        "INSERT INTO MCH (COMPANIA,MCPCNS,NROASIENTO,CUENTA,ANO,MES,COMPROBANTE,DOCUMENTO,"
        "FECHACTABLE,VALOR,TIPO) VALUES ('01'," +
        q("V" + std::to_string(line)) + "," + q(std::to_string(line)) + "," + q(cuenta) +
        ",'2025'," + q(mes) + ",'NC'," + q(std::to_string(line)) + ",'2025" + mes + "15'," +
        n(valor) + "," + q(tipo) + ")");
  }

  // Runs the report to the "Archivo" destination.
  ReportRun run() {
    openReader();
    rpt.choose(kDestFile, textBase());
    ReportRun result;
    result.keepBands = true;
    RptSACp(rpt.state, rpt.services, &result);
    return result;
  }
  std::string textBase() const { return dir / "balance"; }
  std::vector<std::string> textLines() { return readTextFile(textBase() + ".syt").lines; }
};

}  // namespace brnx6::testing
