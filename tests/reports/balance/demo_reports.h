// The reports of the demo company (4,000 movement lines, seed 7), written once for a suite into a
// SQLite file of its own, run from the dispatch table on company "01" for 2025 with the summary
// accounts the parameter window caches.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/demo/generator.h"
#include "reports/balance/ledger_support.h"

namespace brnx6::testing {

// The demo company's file, written once for a suite.
class DemoCompanyFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder();
    demo::GenOptions options;
    options.uri = "sqlite:" + (*folder_ / "demo.db");
    options.lines = 4000;
    options.seed = 7;
    demo::generateDemo(options);
    uri_ = options.uri;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  static inline TempFolder* folder_ = nullptr;
  static inline std::string uri_;
};

// The demo company's reports as the parameter window runs them: company "01" with the rights of
// its criteria form, to the screen.
class DemoWindowReports : public DemoCompanyFile {
 protected:
  void SetUp() override {
    rpt.rights.allowed.insert("Brnx6:WinClaMCH");
    db_ = openDatabase(uri_);
    rpt.state.accounting = db_.get();
    rpt.state.GLO.CIAUSR = "01";
    rpt.choose("Pantalla");
  }

  TempFolder dir;
  FrameInstance rpt{dir};
  std::unique_ptr<SqlConnection> db_;
};

class DemoReports : public DemoCompanyFile {
 protected:
  void SetUp() override {
    db_ = openDatabase(uri_);
    rpt.state.accounting = db_.get();
    rpt.state.GLO.CIAUSR = "01";
    rpt.state.GLO.TIP_INF = "2";
    rpt.state.GLO.IMP_CEROS = 1;
    loadSummaryAccounts();
    Queue<QCLRow>& QCL = rpt.state.QCL;
    QCL.clear();
    QCL->CNS = 1;
    QCL->CLASIFICA = "Periodo";
    QCL->CAMPO = "ANO || MES";
    QCL->DESDE = "202501";
    QCL->HASTA = "202512";
    QCL.add();
  }

  // The summary accounts' names, as the parameter window caches them when it opens.
  void loadSummaryAccounts() {
    ASSERT_TRUE(
        db_->execute("SELECT CUENTA, NOMCUENTA FROM CUE WHERE COMPANIA = '01' AND TIPO = 'Suma'"));
    while (db_->next()) {
      Queue<QCUERow>& QCUE = rpt.state.QCUE;
      QCUE.clear();
      QCUE->COMPANIA = "01";
      QCUE->CUENTA = db_->column(1);
      QCUE->NOMCUENTA = db_->column(2);
      QCUE->TIPO = "Suma";
      QCUE.add();
    }
    db_->finish();
  }

  ReportRun report(const std::string& name) {
    rpt.choose("Pantalla");
    return runFromDispatch(rpt, name);
  }

  TempFolder dir;
  FrameInstance rpt{dir};
  std::unique_ptr<SqlConnection> db_;
};

}  // namespace brnx6::testing
