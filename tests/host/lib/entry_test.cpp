#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/demo/generator.h"
#include "host/lib/process.h"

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
       {"WinClaMCH", "RptSACp", "RptAux", "RptMCH", "RptPyG", "RptMCHMLC", "RptCbtMCH",
        "RptCbtDMCH", "RptRetCUE", "RptRetPRO", "RptSACm", "RptBalance", "CrearQSAC",
        "CrearQSAC_NEW", "CrearQSAC_COPY", "RptSacPRO", "RptAuxAcum", "VerRefSAC"}) {
    EXPECT_NE(dlsym(library, procedure), nullptr) << procedure;
  }
  EXPECT_EQ(dlsym(library, "_ZN5brnx67Library4INITEPNS_13ErrorReporterEPNS_11PreferencesE"),
            nullptr);
  EXPECT_EQ(dlclose(library), 0);
}

// A host that loaded the library builds a report's working sets through the exported build entry,
// on the criteria it left in the library's state, and the break key builder fills REF.
TEST(SharedLibrary, TheBuildEntriesActOnTheProcessState) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("brnx6-entry-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  demo::GenOptions options;
  options.uri = "sqlite:" + (folder / "demo.db").string();
  options.lines = 300;
  demo::generateDemo(options);

  void* library = dlopen(BRNX6_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto instance = entry<Process* (*)()>(library, "brnx6_process");
  const auto build = entry<void (*)()>(library, "CrearQSAC");
  const auto breakKey = entry<void (*)()>(library, "VerRefSAC");
  ASSERT_TRUE(instance && build && breakKey);
  Process* p = instance();
  // The host's own connection, as a host hands its database to the library.
  const auto db = openDatabase(options.uri);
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
  fs::remove_all(folder);
}

}  // namespace
}  // namespace brnx6
