// The criterion form, the selectors and the browser driven without a display: views that act as
// the user through each window's logic, and the demo company with a few vouchers of a voucher type
// of its own ("TS", company 01, July 2025) whose totals and references the tests name.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/library.h"
#include "shell/utility.h"
#include "support/demo_company.h"
#include "support/test_databases.h"
#include "windows/criterion_form.h"
#include "windows/movements_browser.h"
#include "windows/selection_window.h"
#include "windows/selectors.h"

namespace brnx6::testing {

// A window without a display: runs what the user does in it, and keeps what the shell did to it.
class HeadlessWindow : public ModalWindow {
 public:
  explicit HeadlessWindow(std::function<void()> act) : act_(std::move(act)) {}
  void run() override {
    if (act_) act_();
  }
  void alertKey(ShellKey) override {}
  void disableControl(std::string_view control) override { disabled.emplace_back(control); }
  void hideControl(std::string_view control) override { hidden.emplace_back(control); }
  WindowGeometry geometry() const override { return geometry_; }
  void setGeometry(const WindowGeometry& g) override { geometry_ = g; }

  std::vector<std::string> disabled;
  std::vector<std::string> hidden;

 private:
  std::function<void()> act_;
  WindowGeometry geometry_{10, 20, 300, 200};
};

// What the user does in the windows, one act per window in the order they open; a window
// without an act is closed without a choice. `opened` names every window shown, in order: a
// lookup by its procedure ("SLCCUE"), the others by their procedure name ("Brnx6:SlcIDF").
class ScriptedViews : public FormViews {
 public:
  template <class Logic>
  using Acts = std::deque<std::function<void(Logic&)>>;

  Acts<CriterionFormWindow> forms;
  Acts<SelectionWindow> lookups;
  Acts<YearSelector> years;
  Acts<DefinitionSelector> definitions;
  Acts<ConsecutiveSelector> consecutives;
  Acts<MovementsBrowser> browsers;
  Acts<FrameWindow> frames;
  std::vector<std::string> opened;

  std::unique_ptr<ModalWindow> criterionForm(CriterionFormWindow& l) override {
    return make(forms, l, [&l] { return l.procedure(); });
  }
  std::unique_ptr<ModalWindow> lookup(SelectionWindow& l) override {
    return make(lookups, l, [&l] { return std::string(l.table().procedure); });
  }
  std::unique_ptr<ModalWindow> yearSelector(YearSelector& l) override {
    return make(years, l, [&l] { return l.procedure(); });
  }
  std::unique_ptr<ModalWindow> definitionSelector(DefinitionSelector& l) override {
    return make(definitions, l, [&l] { return l.procedure(); });
  }
  std::unique_ptr<ModalWindow> consecutiveSelector(ConsecutiveSelector& l) override {
    return make(consecutives, l, [&l] { return l.procedure(); });
  }
  std::unique_ptr<ModalWindow> movementsBrowser(MovementsBrowser& l) override {
    return make(browsers, l, [&l] { return l.procedure(); });
  }
  std::unique_ptr<ModalWindow> frame(FrameWindow& l) override {
    return make(frames, l, [&l] { return l.procedure(); });
  }

 private:
  template <class Logic, class Name>
  std::unique_ptr<ModalWindow> make(Acts<Logic>& acts, Logic& logic, Name name) {
    return std::make_unique<HeadlessWindow>([this, &acts, &logic, name] {
      opened.push_back(name());
      if (acts.empty()) return;
      auto act = std::move(acts.front());
      acts.pop_front();
      act(logic);
    });
  }
};

// The rows the tests add to the demo company.
inline constexpr const char* kFormRows =
    "INSERT INTO CBT (COMPANIA, COMPROBANTE, DESCRIPCION) VALUES ('01', 'TS', 'Pruebas');"
    "INSERT INTO MCP (COMPANIA, MCPCNS, ANO, MES, COMPROBANTE, DOCUMENTO, FECHACTABLE,"
    " REFERENCIA1, REFERENCIA2, LOTE, TOTALDEBITO, TOTALCREDITO, NROASIENTOS) VALUES"
    " ('01', 'TS-1', '2025', '07', 'TS', 'D001', '20250715', 'A12', 'R-1', 'L2', 1000.004,"
    " 1000.001, 0),"
    " ('01', 'TS-2', '2025', '07', 'TS', 'D002', '20250703', 'B7', '12X', 'L1', 500, 450, 2),"
    " ('01', 'TS-3', '2025', '07', 'TS', 'D003', '20250710', '1234', 'R-3', 'L3', 10, 10, 0),"
    " ('02', 'TS-4', '2025', '07', 'TS', 'D004', '20250710', '12', '', 'L1', 1, 1, 0),"
    " ('01', 'TS-5', '2025', '08', 'TS', 'D005', '20250801', '312', '', 'L1', 1, 1, 0);"
    "INSERT INTO MCH (COMPANIA, ANO, MES, MCPCNS, COMPROBANTE, DOCUMENTO, NROASIENTO,"
    " FECHACTABLE, CUENTA, VALOR, TIPO, IDTERCERO, N_CHEQUE, REFERENCIA1, REFERENCIA2) VALUES"
    " ('01', '2025', '07', 'TS-2', 'TS', 'D002', '0001', '20250703', '11100501', 500, 'DB',"
    " '', 'CH-9', 'B7', '12X'),"
    " ('01', '2025', '07', 'TS-2', 'TS', 'D002', '0002', '20250703', '0000', 450, 'CR',"
    " '900123456', '', 'B7', '12X')";

// The demo company of an engine with kFormRows added, generated once for the test program; empty,
// with the reason in `why`, when the engine has no server.
inline std::string formsDemo(SqlEngine engine, std::string& why) {
  static std::map<SqlEngine, std::string> all;
  std::string& uri = all[engine];
  if (!uri.empty()) return uri;
  const std::string demo = demoCompany(engine, why, 3000, 11);
  if (demo.empty()) return {};
  auto writer = openForWriting(demo);
  if (!writer->run(kFormRows)) {
    why = writer->lastError();
    return {};
  }
  uri = demo;
  return uri;
}

// A signed-on user of the demo company: the state, the shell and the form context, with the
// headless user interface and the scripted views.
class FormsTest : public ::testing::TestWithParam<SqlEngine> {
 protected:
  void SetUp() override {
    std::string why;
    const std::string uri = formsDemo(GetParam(), why);
    if (uri.empty()) {
      if (underCi()) FAIL() << "no PostgreSQL server under CI: " << why;
      GTEST_SKIP() << "PostgreSQL half skipped: " << why;
    }
    folder_ = std::filesystem::temp_directory_path() /
              ("brnx6-forms-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()));
    std::filesystem::create_directories(folder_);
    db_ = openDatabase(uri);
    library_ = std::make_unique<Library>(ui, folder_ / "brnx6.INI");
    utility_ = std::make_unique<Utility>(state.ZUL, ui);
    utility_->setAccounting(db_.get());
    state.accounting = db_.get();
    state.ui = &ui;
    signOn("ADMIN", "ADMN", "01");
    ctx = std::make_unique<FormContext>(state, shell(), views);
  }
  void TearDown() override {
    ctx.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

  void signOn(const char* user, const char* group, const char* company) {
    state.GLO.CIAUSR = company;
    state.GLO.DRIVERPEGAR = "||";
    state.ZUL.APLICACION = "BRNX6";
    state.ZUL.USUARIO = user;
    state.ZUL.GRUPO = group;
  }

  // Puts a criterion row into QCL and reads it into the record buffer, as the parameter window
  // does before it calls the form.
  void edit(const char* clasifica, const char* desde = "", const char* hasta = "",
            std::uint8_t indCia = 0) {
    addRow(clasifica, desde, hasta, indCia);
    state.QCL.get(state.QCL.records());
  }
  void addRow(const char* clasifica, const char* desde, const char* hasta,
              std::uint8_t indCia = 0) {
    state.QCL.clear();
    state.QCL->CLASIFICA = clasifica;
    state.QCL->CLASIFICA1 = clasifica;
    state.QCL->DESDE = desde;
    state.QCL->HASTA = hasta;
    state.QCL->IND_CIA = indCia;
    state.QCL.add();
  }

  std::filesystem::path folder() const { return folder_; }
  ShellContext shell() { return {*library_, *utility_, state.ZUL, state.flags}; }

  HeadlessUi ui;
  LibraryState state;
  ScriptedViews views;
  std::unique_ptr<FormContext> ctx;

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path folder_;
  std::unique_ptr<SqlConnection> db_;
  std::unique_ptr<Library> library_;
  std::unique_ptr<Utility> utility_;
};

}  // namespace brnx6::testing
