// The rights of the demo company as the shell applies them: the limited user is refused the
// report it may not run and finds the criterion form's lookups disabled and hidden.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/demo/generator.h"
#include "shell/shell_support.h"

namespace brnx6 {
namespace {

namespace fs = std::filesystem;
using testing::callsOf;
using testing::RecordingProcedure;
using testing::ShellInstance;

class DemoRights : public ::testing::Test {
 protected:
  // Runs once for the suite: the tests share one generated database, and the process id in the
  // folder's name keeps parallel runs apart.
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("brnx6-demo-rights-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    demo::GenOptions options;
    options.uri = "sqlite:" + (folder_ / "demo.db").string();
    options.lines = 200;
    demo::generateDemo(options);
    // The static raw pointer takes over ownership from the unique_ptr; TearDownTestSuite deletes
    // it.
    db_ = openDatabase(options.uri).release();
  }
  static void TearDownTestSuite() {
    // The connection is closed before the folder holding its database file is removed.
    delete db_;
    fs::remove_all(folder_);
  }

  // Each call gives a separate shell instance with its own events and messages, but all of them
  // use the suite's connection, which must outlive them.
  std::unique_ptr<ShellInstance> signOn(const std::string& user, const std::string& group) {
    auto s = std::make_unique<ShellInstance>(folder_ / "brnx6.INI", db_, user, group);
    s->ZUL.APLICACION = "BRNX6";
    return s;
  }

  static inline fs::path folder_;
  static inline SqlConnection* db_ = nullptr;
};

TEST_F(DemoRights, TheLimitedUserIsRefusedTheLegalLedgerBookOnly) {
  auto limited = signOn("CONSULTA", "CONS");
  // The recorder logs into the instance's events, so a missing "open" there shows that the refusal
  // came before the procedure was opened.
  RecordingProcedure refused(limited->events, {"?Progress:Cancel"});
  ProcedureShell book(limited->context(), "Brnx6:RptSACm");
  EXPECT_EQ(book.open(refused), Level::Fatal);
  EXPECT_TRUE(callsOf(limited->events, "open").empty());
  ASSERT_EQ(limited->ui.messages.size(), 1u);
  EXPECT_EQ(limited->ui.messages[0].text,
            "El usuario CONSULTA no tiene permiso para ejecutar el procedimiento Brnx6:RptSACm.");

  // The same sign-on goes on to open another report, so one refusal does not block the session.
  RecordingProcedure allowed(limited->events, {"?Progress:Cancel"});
  ProcedureShell trial(limited->context(), "Brnx6:RptSACp");
  EXPECT_EQ(trial.open(allowed), Level::Benign);
  // The limited user's sum is 1 where the administrator's below is 3, so a procedure can open with
  // only part of the rights.
  EXPECT_EQ(trial.rightsSum(), 1);
  EXPECT_EQ(limited->ZUL.A_VERONLY, 1);

  auto admin = signOn("ADMIN", "ADMN");
  RecordingProcedure adminBook(admin->events, {"?Progress:Cancel"});
  ProcedureShell bookForAdmin(admin->context(), "Brnx6:RptSACm");
  EXPECT_EQ(bookForAdmin.open(adminBook), Level::Benign);
  EXPECT_EQ(bookForAdmin.rightsSum(), 3);
}

TEST_F(DemoRights, TheLimitedUsersFormLookupsAreDisabledAndHidden) {
  // "?OK" appears in neither list expected below, so it must stay enabled and visible for the
  // limited user too.
  const std::vector<std::string> controls = {"?Button3", "?Button4", "?OK"};
  auto limited = signOn("CONSULTA", "CONS");
  RecordingProcedure form(limited->events, controls);
  ProcedureShell shell(limited->context(), "Brnx6:FrmClaMCH");
  // Asserted, because the control lists say nothing about rights if the form did not open.
  ASSERT_EQ(shell.open(form), Level::Benign);
  // Whole lists are compared: "?Button3" is disabled but not hidden, and "?Button4" is hidden but
  // not listed as disabled.
  EXPECT_EQ(form.window.disabled, (std::vector<std::string>{"?Button3"}));
  EXPECT_EQ(form.window.hidden, (std::vector<std::string>{"?Button4"}));

  auto admin = signOn("ADMIN", "ADMN");
  RecordingProcedure adminForm(admin->events, controls);
  ProcedureShell adminShell(admin->context(), "Brnx6:FrmClaMCH");
  ASSERT_EQ(adminShell.open(adminForm), Level::Benign);
  // The same form and controls with nothing restricted show that the limits above come from the
  // user and group signed on.
  EXPECT_TRUE(adminForm.window.disabled.empty());
  EXPECT_TRUE(adminForm.window.hidden.empty());

  // Only the user with every right may define them.
  EXPECT_TRUE(admin->utility.O_VERIFI("ADMIN", "BRNX6", "ZUL045"));
  EXPECT_FALSE(limited->utility.O_VERIFI("CONSULTA", "BRNX6", "ZUL045"));
}

}  // namespace
}  // namespace brnx6
