#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/demo/generator.h"
#include "host/lib/brnx6.h"
#include "host/lib/process.h"
#include "runtime/report/fonts.h"
#include "runtime/ui.h"

namespace brnx6 {
namespace {

class HostPreferences : public Preferences {
 public:
  std::optional<std::string> fetch(std::string_view, std::string_view) const override {
    return std::nullopt;
  }
  FileStatus update(std::string_view, std::string_view, std::string_view) override { return {}; }
};

template <typename F>
F entry(void* library, const char* name) {
  void* symbol = dlsym(library, name);
  EXPECT_NE(symbol, nullptr) << name << ": " << dlerror();
  return reinterpret_cast<F>(symbol);
}

// A demo company of a few hundred lines in a folder of its own, removed with the object.
struct DemoCompany {
  explicit DemoCompany(const std::string& name)
      : folder(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    demo::GenOptions options;
    options.uri = uri = "sqlite:" + (folder / "demo.db").string();
    options.lines = 300;
    demo::generateDemo(options);
  }
  ~DemoCompany() { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  std::string uri;
};

// Runs `answer` on the modal window in front once it shows, as the user answers it.
// Each timer holds its own copy of the poll, so nothing is left once the window was answered.
struct PollForWindow {
  std::function<void(QWidget*)> answer;
  void operator()() const {
    if (QWidget* window = QApplication::activeModalWidget()) {
      answer(window);
    } else {
      QTimer::singleShot(20, PollForWindow{answer});
    }
  }
};

void whenWindowShows(std::function<void(QWidget*)> answer) {
  QTimer::singleShot(0, PollForWindow{std::move(answer)});
}

TEST(SharedLibrary, InitAndKillActOnceOnTheProcessInstance) {
  void* library = dlopen(BRNX6_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto init = entry<void (*)(void*, void*)>(library, "INIT");
  const auto kill = entry<void (*)()>(library, "KILL");
  const auto instance = entry<Process* (*)()>(library, "brnx6_process");
  ASSERT_TRUE(init && kill && instance);

  // Loading made the instance, working with its own objects.
  Process* p = instance();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->library.initialised());
  EXPECT_EQ(&p->library.errors(), &p->library.ownErrors());
  EXPECT_EQ(p->library.ownPreferences().path(), "brnx6.INI");

  HeadlessUi ui;
  ErrorReporter hostErrors(ui);
  HostPreferences hostPreferences;
  ErrorReporter otherErrors(ui);
  init(&hostErrors, &hostPreferences);
  init(&otherErrors, nullptr);
  EXPECT_TRUE(p->library.initialised());
  EXPECT_EQ(&p->library.errors(), &hostErrors);
  EXPECT_EQ(&p->library.preferences(), &hostPreferences);

  kill();
  kill();
  const std::vector<std::string> expected = {"HVTX1.INIT", "HVTXC.INIT", "HVTX0.INIT", "KWRZ.INIT",
                                             "ZR55.INIT",  "ZUL55.INIT", "GLPX0.INIT", "HVTX1.KILL",
                                             "HVTXC.KILL", "HVTX0.KILL", "KWRZ.KILL",  "ZR55.KILL",
                                             "ZUL55.KILL", "GLPX0.KILL"};
  EXPECT_EQ(p->library.siblings().log(), expected);
  EXPECT_TRUE(p->library.killed());
  EXPECT_EQ(&p->library.errors(), &p->library.ownErrors());

  // The procedures are there by their names; the library's inner functions stay inside it.
  for (const char* procedure :
       {"WinClaMCH", "RptSACp",    "RptAux",        "RptMCH",         "RptPyG",    "RptMCHMLC",
        "RptCbtMCH", "RptCbtDMCH", "RptRetCUE",     "RptRetPRO",      "RptSACm",   "RptBalance",
        "RptSacPRO", "RptAuxAcum", "RptPGMDm",      "RptPGMDcm",      "RptPGMDca", "RptPGMDacm",
        "RptPGMDbp", "CrearQSAC",  "CrearQSAC_NEW", "CrearQSAC_COPY", "VerRefSAC", "FrmClaMCH",
        "SlcMCP",    "SlcCPCano",  "SlcIDF",        "SlcCBTN",        "FrameMCH"}) {
    EXPECT_NE(dlsym(library, procedure), nullptr) << procedure;
  }
  EXPECT_EQ(dlsym(library, "_ZN5brnx67Library4INITEPNS_13ErrorReporterEPNS_11PreferencesE"),
            nullptr);
  EXPECT_EQ(dlclose(library), 0);
}

// A host that loaded the library builds a report's working sets through the exported build entry,
// on the criteria it left in the library's state, and the break key builder fills REF.
TEST(SharedLibrary, TheBuildEntriesActOnTheProcessState) {
  const DemoCompany demo("brnx6-entry");

  void* library = dlopen(BRNX6_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto instance = entry<Process* (*)()>(library, "brnx6_process");
  const auto build = entry<void (*)()>(library, "CrearQSAC");
  const auto breakKey = entry<void (*)()>(library, "VerRefSAC");
  ASSERT_TRUE(instance && build && breakKey);
  Process* p = instance();
  // The host's own connection, as a host hands its database to the library.
  const auto db = openDatabase(demo.uri);
  LibraryState& s = p->state;
  s.accounting = db.get();
  s.GLO.CIAUSR = "01";
  s.GLO.TP_GENERA = "Balance de Prueba";
  s.GLO.TIP_INF = "2";
  s.QCL.clear();
  s.QCL->CNS = 1;
  s.QCL->CLASIFICA = "Ccosto";
  s.QCL->DESDE = "";
  s.QCL->HASTA = "ZZZZ";
  s.QCL->CAMPO = "CCOSTO";
  s.QCL->IND_CIA = 1;
  s.QCL->PROMPT = "1";
  s.QCL.add();
  build();
  EXPECT_GT(s.QSAC.records(), 0u);

  s.REF.CCOSTO = "0101";
  breakKey();
  EXPECT_EQ(rtrim(s.REF.RMPTO.str()), "0101");
  s.accounting = nullptr;
  EXPECT_EQ(dlclose(library), 0);
}

// A host calls "Cuadre" on the company it signed on to: 0 on the demo company, with its report in
// the PDF asked for; 1 once a voucher no longer balances; -1, said to the user, without a database.
TEST(SharedLibrary, CuadreChecksTheSignedOnCompany) {
  const DemoCompany demo("brnx6-cuadre");
  void* library = dlopen(BRNX6_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto instance = entry<Process* (*)()>(library, "brnx6_process");
  const auto cuadre = entry<int (*)(const char*)>(library, "Cuadre");
  ASSERT_TRUE(instance && cuadre);
  Process* p = instance();
  HeadlessUi seen;
  p->ui.use(&seen);
  EXPECT_EQ(cuadre((demo.folder / "none.pdf").c_str()), -1);
  ASSERT_FALSE(seen.messages.empty());
  EXPECT_EQ(seen.messages.back().text, "Error en Cuadre: no database is open");

  const auto db = openDatabase(demo.uri);
  p->state.accounting = db.get();
  p->state.GLO.CIAUSR = "";
  EXPECT_EQ(cuadre((demo.folder / "none.pdf").c_str()), -1);
  EXPECT_EQ(seen.messages.back().text, "Error en Cuadre: no company is signed on");
  p->state.GLO.CIAUSR = "01";
  const std::string pdf = (demo.folder / "cuadre.pdf").string();
  EXPECT_EQ(cuadre(pdf.c_str()), 0);
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);

  ASSERT_TRUE(openForWriting(demo.uri)->run(
      "UPDATE MCH SET VALOR = VALOR + 1 WHERE ROWID = (SELECT MIN(ROWID) FROM MCH WHERE "
      "COMPANIA = '01')"));
  EXPECT_EQ(cuadre(pdf.c_str()), 1);
  EXPECT_EQ(seen.messages.size(), 2u) << "a check that found something is no failure";
  p->state.accounting = nullptr;
  p->ui.use(nullptr);
  EXPECT_EQ(dlclose(library), 0);
}

// A host that loaded the library calls each window of the selection protocol by its entry point:
// the window opens over the host's, takes the user's answer and says it in the response flag; a
// choice lands where the window's interface says (the year in GLO:ANO), and the browser's group
// parameter reaches it and comes back.
TEST(SharedLibrary, TheSelectionWindowsAreCalledByTheirEntryPoints) {
  const DemoCompany demo("brnx6-windows");

  void* library = dlopen(BRNX6_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  Process* p = entry<Process* (*)()>(library, "brnx6_process")();
  ASSERT_NE(p, nullptr);
  const auto db = openDatabase(demo.uri);
  p->state.accounting = db.get();
  p->utility.setAccounting(db.get());
  p->utility.setRightsDatabase(demo.uri);
  p->state.GLO.CIAUSR = "01";
  p->state.ZUL.USUARIO = "ADMIN";
  p->state.ZUL.GRUPO = "ADMN";
  p->state.ZUL.COMPANIA = "01";
  p->state.ZUL.APLICACION = "BRNX6";
  p->state.QCL.clear();
  p->state.QCL->CNS = 1;
  p->state.QCL->CLASIFICA = "Cuenta";
  p->state.QCL->CAMPO = "CUENTA";
  p->state.QCL.add();
  ensureGuiApplication();

  // What the user does in the window in front, once it shows: its caption is kept, and it is
  // closed with "Salir" or chosen from with the named button.
  std::string shown;
  const auto answer = [&shown](const char* button) {
    whenWindowShows([&shown, button](QWidget* window) {
      shown = window->windowTitle().toStdString();
      if (auto* b = button != nullptr ? window->findChild<QPushButton*>(button) : nullptr) {
        b->click();
      } else {
        QMetaObject::invokeMethod(window, "reject");
      }
    });
  };

  struct Case {
    const char* symbol;
    const char* caption;
    const char* button;  // null: closed without a choice
    std::uint8_t response;
  };
  const Case cases[] = {
      {"FrmClaMCH", "Asignar Clasificacion", nullptr, SharedFlags::kCancelled},
      {"SlcCPCano", "Selecionar Año", "?Seleccionar", SharedFlags::kCompleted},
      {"SlcIDF", "Consulta de Reporte", nullptr, SharedFlags::kCancelled},
      {"SlcCBTN", "Consecutivos del Comprobante", nullptr, SharedFlags::kCancelled},
      {"FrameMCH", "Caption", nullptr, SharedFlags::kCancelled},
  };
  for (const Case& c : cases) {
    const auto window = entry<void (*)()>(library, c.symbol);
    ASSERT_TRUE(window) << c.symbol;
    p->state.flags.request = SharedFlags::kSelect;
    p->state.flags.response = 0;
    p->state.GLO.ANO.clear();
    shown.clear();
    answer(c.button);
    window();
    EXPECT_EQ(shown, c.caption) << c.symbol;
    EXPECT_EQ(p->state.flags.response, c.response) << c.symbol;
    if (c.button != nullptr) {
      EXPECT_EQ(p->state.GLO.ANO, "2025") << "the year chosen, the first the company has";
    }
  }

  const auto browser = entry<void (*)(Brnx6DTO*)>(library, "SlcMCP");
  ASSERT_TRUE(browser);
  Brnx6DTO DTO{};
  std::snprintf(DTO.COMPROBANTE, sizeof DTO.COMPROBANTE, "NC");
  std::snprintf(DTO.PERIODO, sizeof DTO.PERIODO, "202503");
  p->state.flags.request = SharedFlags::kSelect;
  std::string voucherType;
  whenWindowShows([&](QWidget* window) {
    shown = window->windowTitle().toStdString();
    if (auto* label = window->findChild<QLabel*>("?CBT:DESCRIPCION")) {
      voucherType = label->text().toStdString();
    }
    QMetaObject::invokeMethod(window, "reject");
  });
  browser(&DTO);
  EXPECT_EQ(shown, "Movimientos Diarios");
  EXPECT_EQ(voucherType, "Nota de contabilidad") << "the window opened on the DTO's voucher type";
  EXPECT_STREQ(DTO.COMPROBANTE, "NC");
  EXPECT_STREQ(DTO.PERIODO, "202503");
  EXPECT_EQ(p->state.flags.response, SharedFlags::kCancelled);

  p->state.accounting = nullptr;
  p->utility.setAccounting(nullptr);
  EXPECT_EQ(dlclose(library), 0);
}

}  // namespace
}  // namespace brnx6
