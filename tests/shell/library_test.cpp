/*
 * Checks how Library starts and stops, and which error reporter and preferences it works with in
 * between. It begins with its own objects, the first INIT takes over those of the host that are
 * not null and hands the result to the sibling libraries, and KILL returns to its own. The
 * siblings keep a log of their starts and stops, which the tests compare with the two lists below.
 */
#include "shell/library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ui.h"

namespace brnx6 {
namespace {

// The order is part of the check, since the log is compared entry by entry.
const std::vector<std::string> kSiblingsStarted = {
    "HVTX1.INIT", "HVTXC.INIT", "HVTX0.INIT", "KWRZ.INIT", "ZR55.INIT", "ZUL55.INIT", "GLPX0.INIT"};
// Stopping follows the same order as starting, not the reverse.
const std::vector<std::string> kSiblingsStopped = {
    "HVTX1.KILL", "HVTXC.KILL", "HVTX0.KILL", "KWRZ.KILL", "ZR55.KILL", "ZUL55.KILL", "GLPX0.KILL"};

// Finds no value and discards updates; the tests use nothing but its address.
class HostPreferences : public Preferences {
 public:
  std::optional<std::string> fetch(std::string_view, std::string_view) const override {
    return std::nullopt;
  }
  FileStatus update(std::string_view, std::string_view, std::string_view) override { return {}; }
};

TEST(Library, BeforeInitItWorksWithItsOwnObjectsOnBrnx6Ini) {
  HeadlessUi ui;
  Library lib(ui);
  // Addresses are compared because the library must work with the very object, not with an equal
  // one.
  EXPECT_EQ(&lib.errors(), &lib.ownErrors());
  EXPECT_EQ(&lib.preferences(), &lib.ownPreferences());
  EXPECT_EQ(lib.ownPreferences().path(), "brnx6.INI");
  EXPECT_TRUE(lib.siblings().log().empty());
  EXPECT_EQ(lib.siblings().tableErrors(), nullptr);
}

TEST(Library, InitAdoptsTheHostsObjectsAndStartsTheSiblingsInOrder) {
  HeadlessUi ui;
  Library lib(ui);
  ErrorReporter hostErrors(ui);
  HostPreferences hostPreferences;
  lib.INIT(&hostErrors, &hostPreferences);
  EXPECT_EQ(&lib.errors(), &hostErrors);
  EXPECT_EQ(&lib.preferences(), &hostPreferences);
  EXPECT_EQ(lib.siblings().log(), kSiblingsStarted);
  EXPECT_EQ(lib.siblings().tableErrors(), &hostErrors);
  for (const char* name : {"HVTX1", "HVTXC", "HVTX0", "KWRZ", "ZR55", "ZUL55", "GLPX0"}) {
    EXPECT_EQ(lib.siblings().library(name).errors(), &hostErrors) << name;
    EXPECT_EQ(lib.siblings().library(name).preferences(), &hostPreferences) << name;
  }
}

TEST(Library, ASecondInitWithOtherObjectsChangesNothing) {
  HeadlessUi ui;
  Library lib(ui);
  ErrorReporter first(ui);
  ErrorReporter second(ui);
  HostPreferences firstPreferences;
  HostPreferences secondPreferences;
  lib.INIT(&first, nullptr);
  // The first call has settled both objects: its null preferences chose the library's own, so
  // neither later call can supply others or start the siblings again.
  lib.INIT(&second, &secondPreferences);
  lib.INIT(nullptr, &firstPreferences);
  EXPECT_EQ(&lib.errors(), &first);
  EXPECT_EQ(&lib.preferences(), &lib.ownPreferences());
  EXPECT_EQ(lib.siblings().log(), kSiblingsStarted);
  EXPECT_EQ(lib.siblings().tableErrors(), &first);
}

TEST(Library, InitWithNullObjectsKeepsTheOwnOnes) {
  HeadlessUi ui;
  Library lib(ui);
  lib.INIT(nullptr, nullptr);
  // An INIT with nulls counts as a full start, not as a call to ignore.
  EXPECT_TRUE(lib.initialised());
  EXPECT_EQ(&lib.errors(), &lib.ownErrors());
  EXPECT_EQ(&lib.preferences(), &lib.ownPreferences());
  EXPECT_EQ(lib.ownPreferences().path(), "brnx6.INI");
  // The siblings and the tables are handed the library's own objects.
  EXPECT_EQ(lib.siblings().tableErrors(), &lib.ownErrors());
  EXPECT_EQ(lib.siblings().library("ZUL55").preferences(), &lib.ownPreferences());
}

TEST(Library, KillStopsTheSiblingsOnceAndLetsGoOfTheHostsObjects) {
  HeadlessUi ui;
  Library lib(ui);
  ErrorReporter hostErrors(ui);
  HostPreferences hostPreferences;
  lib.INIT(&hostErrors, &hostPreferences);
  lib.KILL();
  // The second call must add nothing to the log, which is why it is compared whole below.
  lib.KILL();
  std::vector<std::string> expected = kSiblingsStarted;
  expected.insert(expected.end(), kSiblingsStopped.begin(), kSiblingsStopped.end());
  EXPECT_EQ(lib.siblings().log(), expected);
  EXPECT_TRUE(lib.killed());
  EXPECT_FALSE(lib.siblings().library("ZR55").started());
  EXPECT_EQ(lib.siblings().tableErrors(), nullptr);
  // After KILL the host may destroy its objects, so the library must no longer refer to them.
  EXPECT_EQ(&lib.errors(), &lib.ownErrors());
  EXPECT_EQ(&lib.preferences(), &lib.ownPreferences());
}

TEST(Library, TheErrorReporterShowsErrorsInTheRunningProceduresName) {
  HeadlessUi ui;
  Library lib(ui);
  lib.errors().setProcedureName("Brnx6:WinClaMCH");
  lib.errors().fileError("SAC", "no such table: SAC");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "Brnx6:WinClaMCH");
  EXPECT_EQ(ui.messages[0].text, "Error en el archivo SAC: no such table: SAC");
  // The last error is the full text as shown, prefix and file name included.
  EXPECT_EQ(lib.errors().lastError(), ui.messages[0].text);
}

}  // namespace
}  // namespace brnx6
