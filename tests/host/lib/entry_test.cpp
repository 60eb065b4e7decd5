#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  for (const char* procedure : {"WinClaMCH", "RptSACp"}) {
    EXPECT_NE(dlsym(library, procedure), nullptr) << procedure;
  }
  EXPECT_EQ(dlsym(library, "_ZN5brnx67Library4INITEPNS_13ErrorReporterEPNS_11PreferencesE"),
            nullptr);
  EXPECT_EQ(dlclose(library), 0);
}

}  // namespace
}  // namespace brnx6
