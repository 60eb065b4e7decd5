/*
 * Opens, operates and closes procedures through ProcedureShell, with a recording procedure
 * standing in for the window and a real SQLite database holding the rights. Calls to the procedure
 * and to the utility library go into one event list, so their order can be compared as a whole.
 * Opening starts the manager, checks the user's right to run, opens the window, applies the rights
 * of each control and restores the stored position; a refusal at an early step ends it there. The
 * Alt+F11 and Alt+F12 tests need an opened shell, then feed it keys and scripted answers.
 */
#include "shell/procedure_shell.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell_support.h"

namespace brnx6 {
namespace {

namespace fs = std::filesystem;
using testing::callsOf;
using testing::Events;
using testing::RecordingProcedure;
using testing::ShellInstance;

// The rights fixture has rows for some of these under the groups ADM and CONS, so the same window
// comes out differently for the two users.
const std::vector<std::string> kWinClaMCHControls = {"?Button2", "?Button3", "?Cancel"};

// Each test gets a fresh database with the rights fixture. Several library instances may share it,
// and with it the INI file.
class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    database_ = brnx6::testing::TestDatabase::create(SqlEngine::SQLite, why);
    // Schema first, then the rows that need its tables. A failed ASSERT in SetUp also keeps the
    // test body from running.
    ASSERT_TRUE(database_->admin().run(brnx6::testing::schemaScript(SqlEngine::SQLite)))
        << database_->admin().lastError();
    ASSERT_TRUE(database_->admin().run(brnx6::testing::kRightsFixture))
        << database_->admin().lastError();
    // The shell works over its own connection; admin() is used by the tests to prepare and inspect
    // the tables.
    db_ = openDatabase(database_->uri());
  }

  // Lies in the database's folder, so every instance within a test uses the same file while
  // different tests stay apart.
  fs::path iniFile() const { return database_->folder() / "brnx6.INI"; }

  // The instance borrows db_ as a raw pointer and must not outlive the fixture; as a local of the
  // test body it is destroyed first.
  std::unique_ptr<ShellInstance> instance(const std::string& user, const std::string& group) {
    auto s = std::make_unique<ShellInstance>(iniFile(), db_.get(), user, group);
    s->utility.setRightsDatabase(database_->uri());
    return s;
  }

  // The ASSERT leaves only this helper: a failed script marks the test as failed, but the caller
  // carries on.
  void given(const std::string& script) {
    ASSERT_TRUE(database_->admin().run(script)) << database_->admin().lastError();
  }

  // Flattens a result into one text, with commas between columns and semicolons between rows, so a
  // whole table can be compared at once. Columns count from 1.
  std::string column(const std::string& statement) {
    auto& admin = database_->admin();
    EXPECT_TRUE(admin.execute(statement)) << admin.lastError();
    std::string all;
    while (admin.next()) {
      if (!all.empty()) all += ";";
      for (int i = 1; i <= admin.columnCount(); ++i) {
        if (i > 1) all += ",";
        all += std::string(admin.column(i));
      }
    }
    return all;
  }

  // Declared before db_ so that it is destroyed after it: the connection closes before its
  // database goes away.
  std::unique_ptr<brnx6::testing::TestDatabase> database_;
  std::unique_ptr<SqlConnection> db_;
};

TEST_F(Shell, OpeningAndClosingRunTheirStepsInOrder) {
  auto s = instance("ADMIN", "ADM");
  // Both flags arrive as a caller would leave them. Opening takes the request into the shell and
  // resets the shared flags, so a procedure started later doesn't inherit them.
  s->flags.request = SharedFlags::kChange;
  s->flags.response = SharedFlags::kCompleted;
  RecordingProcedure proc(s->events, kWinClaMCHControls);
  ProcedureShell shell(s->context(), "Brnx6:WinClaMCH");

  ASSERT_EQ(shell.open(proc), Level::Benign);
  EXPECT_EQ(s->library.errors().procedureName(), "Brnx6:WinClaMCH");
  EXPECT_EQ(s->ZUL.PROCESO, "Brnx6:WinClaMCH");
  EXPECT_EQ(shell.request(), SharedFlags::kChange);
  EXPECT_EQ(s->flags.request, SharedFlags::kNone);
  EXPECT_EQ(s->flags.response, SharedFlags::kNone);
  EXPECT_EQ(shell.rightsSum(), 3);
  // Stored while the window is open, to show that closing overwrites it with the window's actual
  // place.
  ASSERT_TRUE(storeWindowGeometry(s->library.preferences(), "Brnx6:WinClaMCH", {5, 6, 700, 450}));
  ASSERT_EQ(shell.close(proc), Level::Benign);
  EXPECT_EQ(s->library.errors().procedureName(), "");

  // Every control is asked about in turn, and an answer is applied before the next question. No
  // position is restored, since none was stored when the window opened.
  EXPECT_EQ(s->events, (Events{
                           "manager start",
                           "O_VERIFI ADMIN CONTAB Brnx6:WinClaMCH",
                           "open tables and window",
                           "alert Alt+F12",
                           "LEERSPR CONTAB Brnx6:WinClaMCH",
                           "LEERSCC CONTAB Brnx6:WinClaMCH ?Button2 ADM",
                           "LEERSCC CONTAB Brnx6:WinClaMCH ?Button3 ADM",
                           "disable ?Button3",
                           "LEERSCC CONTAB Brnx6:WinClaMCH ?Cancel ADM",
                           "alert Alt+F11",
                           "manager close",
                           "close tables",
                       }));
  EXPECT_TRUE(s->ui.messages.empty());
  // The window is stored as it was when it closed.
  EXPECT_EQ(fetchWindowGeometry(s->library.preferences(), "Brnx6:WinClaMCH"),
            (WindowGeometry{0, 0, 670, 442}));
  std::vector<std::string> listed;
  // The records of this queue count from 1, so the loop runs up to and including records().
  for (std::size_t i = 1; i <= shell.controlRights().records(); ++i) {
    shell.controlRights().get(i);
    listed.push_back(shell.controlRights()->NOMBRECONTROL.str());
  }
  EXPECT_EQ(listed, kWinClaMCHControls);
}

TEST_F(Shell, ARefusedUserGetsNoWindowAndOnlyTheRightsChecksMessage) {
  auto s = instance("CONSULTA", "CONS");
  // If the refusal left this standing, the user would seem to hold a right to add.
  s->ZUL.A_ADI = 1;  // left by an earlier procedure
  RecordingProcedure proc(s->events, {"?Progress:Cancel"});
  ProcedureShell shell(s->context(), "Brnx6:RptSACp");

  EXPECT_EQ(shell.open(proc), Level::Fatal);
  // The list stops at the rights check: no table or window is opened for a refused user.
  EXPECT_EQ(s->events, (Events{"manager start", "O_VERIFI CONSULTA CONTAB Brnx6:RptSACp"}));
  EXPECT_EQ(s->ZUL.A_ADI + s->ZUL.A_MOD + s->ZUL.A_BOR + s->ZUL.A_VERONLY, 0);
  ASSERT_EQ(s->ui.messages.size(), 1u);
  EXPECT_EQ(s->ui.messages[0].text,
            "El usuario CONSULTA no tiene permiso para ejecutar el procedimiento Brnx6:RptSACp.");
  // The name set at the start is taken back although the opening failed, so later errors aren't
  // reported under this procedure.
  EXPECT_EQ(s->library.errors().procedureName(), "");
  // Without a window there is no position to store, and the INI file isn't even created.
  EXPECT_FALSE(fs::exists(iniFile()));
}

TEST_F(Shell, AFailedManagerStartEndsTheProcedureWithItsLevel) {
  auto s = instance("ADMIN", "ADM");
  RecordingProcedure proc(s->events, {});
  // A level other than Fatal shows that the shell passes on the manager's own level, and does so
  // before any rights check.
  proc.startLevel = Level::Notify;
  ProcedureShell shell(s->context(), "Brnx6:WinClaMCH");
  EXPECT_EQ(shell.open(proc), Level::Notify);
  EXPECT_EQ(s->events, (Events{"manager start"}));
}

// One procedure per case, each with its own per-procedure flag and one control's answer.
TEST_F(Shell, PerControlRightsDisableHideOrLeaveTheControl) {
  // With the flag at "1", noEjec "1" disables for ver D in either case and hides for X or a blank.
  // NoEjec "2" counts only on a change request and only with a ver that isn't blank, and then it
  // disables, even for X. Other answers and a missing row leave the control alone.
  struct Case {
    const char* name;
    const char* perProcedure;  // IND_CONTROL of SPR; nullptr: no row
    const char* noEjec;        // nullptr: no SCC row
    const char* ver;
    std::uint8_t request;
    const char* expected;  // "", "disabled" or "hidden"
  } cases[] = {
      {"flag_0_ignores_hiding_row", "0", "1", "X", 0, ""},
      {"flag_0_ignores_disabling_row", "0", "1", "D", 0, ""},
      {"no_flag_row", nullptr, "1", "X", 0, ""},
      {"ver_d_lower_case_disables", "1", "1", "d", 0, "disabled"},
      {"ver_D_disables", "1", "1", "D", 0, "disabled"},
      {"ver_X_hides", "1", "1", "X", 0, "hidden"},
      {"ver_blank_hides", "1", "1", "", 0, "hidden"},
      {"noejec_2_on_change_disables", "1", "2", "D", SharedFlags::kChange, "disabled"},
      {"noejec_2_on_change_any_ver", "1", "2", "X", SharedFlags::kChange, "disabled"},
      {"noejec_2_blank_ver_stays", "1", "2", "", SharedFlags::kChange, ""},
      {"noejec_2_on_insert_stays", "1", "2", "D", SharedFlags::kInsert, ""},
      {"noejec_2_on_view_stays", "1", "2", "D", SharedFlags::kViewOnly, ""},
      {"other_answer_stays", "1", "3", "D", 0, ""},
      {"blank_answer_stays", "1", "", "D", 0, ""},
      {"no_control_row", "1", nullptr, nullptr, 0, ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A new name per case, so rows inserted for earlier cases can't affect this one.
    const std::string proc = "Brnx6:Caso" + std::to_string(++n);
    // The SPU row lets ADMIN run the procedure, so the opening gets as far as the controls.
    std::string script =
        "INSERT INTO SPU (APLICACION, USUARIO, PROCEDIMIENTO, A_ADI) VALUES "
        "('CONTAB', 'ADMIN', '" +
        proc + "', 1);";
    // No row and a row holding "0" are separate cases; both leave the controls alone.
    if (c.perProcedure != nullptr) {
      script += "INSERT INTO SPR (APLICACION, PROCEDIMIENTO, IND_CONTROL) VALUES ('CONTAB', '" +
                proc + "', '" + c.perProcedure + "');";
    }
    if (c.noEjec != nullptr) {
      script +=
          "INSERT INTO SCC (APLICACION, PROCEDIMIENTO, CONTROL, GRUPO, NOEJEC, VER) VALUES "
          "('CONTAB', '" +
          proc + "', '?Button2', 'ADM', '" + c.noEjec + "', '" + c.ver + "');";
    }
    given(script);

    auto s = instance("ADMIN", "ADM");
    s->flags.request = c.request;
    RecordingProcedure p(s->events, {"?Button2"});
    ProcedureShell shell(s->context(), proc);
    ASSERT_EQ(shell.open(p), Level::Benign) << c.name;
    // Looks at disabled first, which would conceal a control that was hidden as well; the count
    // below rules that out.
    const std::string got = !p.window.disabled.empty() ? "disabled"
                            : !p.window.hidden.empty() ? "hidden"
                                                       : "";
    EXPECT_EQ(got, c.expected) << c.name;
    EXPECT_LE(p.window.disabled.size() + p.window.hidden.size(), 1u) << c.name;
    const bool perControl = c.perProcedure != nullptr && std::string(c.perProcedure) == "1";
    // The control's row is read only if the procedure's flag is "1". That is why the flag_0 cases
    // ignore a row that would hide or disable.
    EXPECT_EQ(callsOf(s->events, "LEERSCC").size(), perControl ? 1u : 0u) << c.name;
    // The control is listed even when its rights weren't asked for.
    EXPECT_EQ(shell.controlRights().records(), 1u) << c.name;
  }
}

// Per-control rights that cannot be read (their tables are gone) grant nothing.
TEST_F(Shell, ControlRightsThatCannotBeReadLeaveTheControlsDisabled) {
  // Unlike a missing row, which leaves a control usable, a failed read disables it. The SPU table
  // stays, so the run check itself still passes.
  given(
      "INSERT INTO SPU (APLICACION, USUARIO, PROCEDIMIENTO, A_ADI) VALUES "
      "('CONTAB', 'ADMIN', 'Brnx6:Caso', 1); DROP TABLE SPR; DROP TABLE SCC");
  auto s = instance("ADMIN", "ADM");
  RecordingProcedure p(s->events, {"?Button2", "?Button3"});
  ProcedureShell shell(s->context(), "Brnx6:Caso");
  ASSERT_EQ(shell.open(p), Level::Benign);
  EXPECT_EQ(p.window.disabled, (std::vector<std::string>{"?Button2", "?Button3"}));
  // Disabled, not hidden: the user still sees that the controls exist.
  EXPECT_TRUE(p.window.hidden.empty());
}

TEST_F(Shell, AWindowReopensWhereItWasClosedInAnotherLibraryInstance) {
  {
    // Lives in an inner scope and is gone before the second instance is made, so the position can
    // only travel through the INI file.
    auto first = instance("ADMIN", "ADM");
    RecordingProcedure proc(first->events, kWinClaMCHControls);
    ProcedureShell shell(first->context(), "Brnx6:WinClaMCH");
    ASSERT_EQ(shell.open(proc), Level::Benign);
    EXPECT_FALSE(proc.window.restored) << "nothing stored yet";
    // Stands for the user moving and resizing the window before closing it.
    proc.window.current = {120, 80, 700, 460};
    ASSERT_EQ(shell.close(proc), Level::Benign);
  }
  auto second = instance("ADMIN", "ADM");
  RecordingProcedure proc(second->events, kWinClaMCHControls);
  ProcedureShell shell(second->context(), "Brnx6:WinClaMCH");
  ASSERT_EQ(shell.open(proc), Level::Benign);
  EXPECT_EQ(proc.window.restored, (WindowGeometry{120, 80, 700, 460}));
  // The position comes last, after the controls have their rights.
  EXPECT_EQ(second->events.back(), "restore position");

  // Another procedure has a place of its own.
  RecordingProcedure form(second->events, {});
  // Opened by the same instance while the first window is still open; the stored place is found by
  // procedure name, so this one has none.
  ProcedureShell formShell(second->context(), "Brnx6:FrmClaMCH");
  ASSERT_EQ(formShell.open(form), Level::Benign);
  EXPECT_FALSE(form.window.restored);
}

TEST_F(Shell, TheRunGateOpensFurtherProceduresViewOnlyWithoutRights) {
  auto admin = instance("ADMIN", "ADM");
  auto reader = instance("CONSULTA", "CONS");
  RecordingProcedure p1(admin->events, {});
  RecordingProcedure p2(reader->events, {});
  ProcedureShell withRights(admin->context(), "Brnx6:WinClaMCH");
  ProcedureShell withoutRights(reader->context(), "Brnx6:WinClaMCH");
  ASSERT_EQ(withRights.open(p1), Level::Benign);
  ASSERT_EQ(withoutRights.open(p2), Level::Benign);
  // The reader may open the window, but holds none of the rights that are summed up here.
  EXPECT_EQ(withoutRights.rightsSum(), 0);
  for (std::uint8_t request : {SharedFlags::kInsert, SharedFlags::kChange, SharedFlags::kSelect}) {
    // Runs both shells through the same requests. With a sum of 0 each becomes view-only, even a
    // plain selection, while a user with rights gets the request back unchanged.
    EXPECT_EQ(withRights.runRequest(request), request);
    EXPECT_EQ(withoutRights.runRequest(request), SharedFlags::kViewOnly);
  }
}

TEST_F(Shell, AltF11ShowsTheProceduresHelpText) {
  auto s = instance("ADMIN", "ADM");
  RecordingProcedure proc(s->events, {});
  ProcedureShell shell(s->context(), "Brnx6:WinClaMCH");
  ASSERT_EQ(shell.open(proc), Level::Benign);
  // The colon of the procedure name becomes an underscore, which gives the name of the text file
  // in the help folder.
  EXPECT_EQ(shell.helpKey(), "Brnx6_WinClaMCH");
  shell.takeKey(ShellKey::AltF11);
  EXPECT_EQ(callsOf(s->events, "O_TRAERTF"),
            (Events{"O_TRAERTF Brnx6_WinClaMCH CONTAB brnx6 Brnx6:WinClaMCH"}));
  ASSERT_EQ(s->ui.helpShown.size(), 1u);
  EXPECT_EQ(s->ui.helpShown[0].caption, "Ayuda - Brnx6:WinClaMCH");
  // The text must arrive whole and unchanged, so it is compared with the shipped file.
  EXPECT_EQ(s->ui.helpShown[0].text, brnx6::testing::readWholeFile(fs::path(BRNX6_SOURCE_DIR) /
                                                                   "help" / "Brnx6_WinClaMCH.txt"));
  EXPECT_TRUE(s->ui.messages.empty());
}

TEST_F(Shell, AMissingHelpTextIsSaidSo) {
  // The row grants no right to add, yet is enough to run the procedure; only the help text is
  // lacking.
  given(
      "INSERT INTO SPU (APLICACION, USUARIO, PROCEDIMIENTO) VALUES ('CONTAB', 'ADMIN', "
      "'Brnx6:SinAyuda')");
  auto s = instance("ADMIN", "ADM");
  RecordingProcedure proc(s->events, {});
  ProcedureShell shell(s->context(), "Brnx6:SinAyuda");
  ASSERT_EQ(shell.open(proc), Level::Benign);
  shell.takeKey(ShellKey::AltF11);
  EXPECT_TRUE(s->ui.helpShown.empty());
  ASSERT_EQ(s->ui.messages.size(), 1u);
  EXPECT_EQ(s->ui.messages[0].text, "No hay texto de ayuda para el procedimiento Brnx6:SinAyuda.");

  // A key is a file name in the help folder, never a path out of it.
  const fs::path outside = fs::path(BRNX6_SOURCE_DIR) / "README.md";
  ASSERT_TRUE(fs::exists(outside));
  for (const char* key : {"../README", "..", "/etc/hostname", "help/../../README"}) {
    s->utility.O_TRAERTF(key, "CONTAB", "brnx6", "Brnx6:SinAyuda");
  }
  EXPECT_TRUE(s->ui.helpShown.empty());
  // One message from Alt+F11 and one for each of the four keys in the loop.
  EXPECT_EQ(s->ui.messages.size(), 5u);
}

// Every window of the library ships its help text, which opens with the window's caption.
TEST_F(Shell, EveryWindowHasItsHelpText) {
  const std::pair<const char*, const char*> windows[] = {
      {"Brnx6:WinClaMCH", "Saldos y Movimientos Contables"},
      {"Brnx6:FrmClaMCH", "Clasificación"},
      {"Brnx6:SlcMCP", "Movimientos Diarios"},
      {"Brnx6:SlcIDF", "Consulta de Reporte"},
      {"Brnx6:SlcCBTN", "Consecutivos del Comprobante"},
      {"Brnx6:SlcCPCano", "Selecionar Año"},
      {"FrameMch", "Marco"},
  };
  auto s = instance("ADMIN", "ADM");
  for (const auto& [procedure, caption] : windows) {
    std::string key = procedure;
    // Builds the key as the shell does. FrameMch has no colon and stays as it is.
    std::replace(key.begin(), key.end(), ':', '_');
    s->utility.O_TRAERTF(key, "CONTAB", "brnx6", procedure);
    ASSERT_FALSE(s->ui.helpShown.empty()) << procedure;
    // Shown texts pile up over the loop. If this window had none, back() would still hold the
    // previous one and the caption would differ.
    EXPECT_EQ(s->ui.helpShown.back().caption, std::string("Ayuda - ") + procedure);
    // Compares only the first line. A text without a line break is taken whole, because substr
    // accepts npos as its length.
    EXPECT_EQ(s->ui.helpShown.back().text.substr(0, s->ui.helpShown.back().text.find('\n')),
              caption)
        << procedure;
  }
  EXPECT_TRUE(s->ui.messages.empty());
}

TEST_F(Shell, AltF12AnsweredCancelCallsNothing) {
  auto s = instance("ADMIN", "ADM");
  RecordingProcedure proc(s->events, kWinClaMCHControls);
  ProcedureShell shell(s->context(), "Brnx6:WinClaMCH");
  ASSERT_EQ(shell.open(proc), Level::Benign);
  // Differs from the shell's own name, to show that the question names the procedure of the open
  // window, whatever the shared field holds.
  s->ZUL.PROCESO = "Brnx6:OtroProceso";
  const std::size_t before = s->events.size();

  // Covers one of the two key presses; the second finds the script empty.
  s->ui.script.push_back(Answer::Cancel);
  shell.takeKey(ShellKey::AltF12);
  shell.takeKey(ShellKey::AltF12);  // no answer scripted: the default answer, Cancel

  ASSERT_EQ(s->ui.messages.size(), 2u);
  for (const Message& m : s->ui.messages) {
    EXPECT_EQ(m.text, "Define Seguridad en brnx6\n para el Procedimiento :\n ? Brnx6:WinClaMCH");
    EXPECT_EQ(m.caption, "BRNX6 VERSION 5.5.1");
    EXPECT_EQ(m.icon, Icon::Exclamation);
    EXPECT_EQ(m.buttons, Buttons::YesCancel);
    EXPECT_EQ(m.defaultAnswer, Answer::Cancel);
  }
  // The user's right to define security isn't even checked until the question is answered with
  // Yes.
  EXPECT_EQ(s->events.size(), before);
  EXPECT_EQ(s->ZUL.PROCESO, "Brnx6:OtroProceso");
  EXPECT_TRUE(s->ui.rightsShown.empty());
}

TEST_F(Shell, AltF12AnsweredYesOpensTheDefinitionForAUserWithTheRight) {
  auto s = instance("ADMIN", "ADM");
  RecordingProcedure proc(s->events, kWinClaMCHControls);
  ProcedureShell shell(s->context(), "Brnx6:WinClaMCH");
  ASSERT_EQ(shell.open(proc), Level::Benign);
  s->ZUL.PROCESO = "Brnx6:OtroProceso";
  s->ui.script.push_back(Answer::Yes);
  // Plays the user at the definition window: it changes the rows in place, and returning true
  // accepts them. It grants ADM a hiding row for ?Button2 and blanks the CONS row for ?Button3.
  s->ui.rightsEdits.push_back([](RightsDefinition& d) {
    for (ControlRight& r : d.rights) {
      if (r.group == "ADM" && r.control == "?Button2") r.noEjec = "1", r.ver = "X";
      if (r.group == "CONS" && r.control == "?Button3") r.noEjec = "", r.ver = "";
    }
    return true;
  });
  const std::size_t before = s->events.size();
  shell.takeKey(ShellKey::AltF12);

  // Only the events after the key press. The right to ZUL045 is checked before the definition
  // opens, and the procedure's flag is read only after that.
  EXPECT_EQ(Events(s->events.begin() + static_cast<std::ptrdiff_t>(before), s->events.end()),
            (Events{"O_VERIFI ADMIN CONTAB ZUL045", "ZUL045 Brnx6:WinClaMCH",
                    "LEERSPR CONTAB Brnx6:WinClaMCH"}));
  ASSERT_EQ(s->ui.rightsShown.size(), 1u);
  const RightsDefinition& shown = s->ui.rightsShown[0];
  EXPECT_EQ(shown.procedure, "Brnx6:WinClaMCH");
  EXPECT_EQ(shown.caption, "Definición de Seguridad - Brnx6:WinClaMCH");
  EXPECT_EQ(shown.controls, kWinClaMCHControls);
  EXPECT_TRUE(shown.perControl);
  EXPECT_TRUE(shown.editable);
  // The rows of the listed controls, and the user's own group for every control.
  EXPECT_EQ(shown.rights, (std::vector<ControlRight>{{"ADM", "?Button2", "", ""},
                                                     {"ADM", "?Button3", "1", "D"},
                                                     {"ADM", "?Cancel", "", ""},
                                                     {"CONS", "?Button3", "1", "X"}}));
  // Rows left blank aren't stored: ADM ?Cancel never appears and the blanked CONS ?Button3 is
  // gone. The CONS row for ?Otro survives, although that control isn't in the window and wasn't
  // shown.
  EXPECT_EQ(column("SELECT GRUPO, CONTROL, NOEJEC, VER FROM SCC WHERE PROCEDIMIENTO = "
                   "'Brnx6:WinClaMCH' ORDER BY GRUPO, CONTROL"),
            "ADM,?Button2,1,X;ADM,?Button3,1,D;CONS,?Otro,1,X");
  // The one message is the question itself; saving adds none.
  EXPECT_EQ(s->ui.messages.size(), 1u) << s->ui.messages.back().text;

  // The next opening applies the new rights.
  RecordingProcedure again(s->events, kWinClaMCHControls);
  ProcedureShell reopened(s->context(), "Brnx6:WinClaMCH");
  ASSERT_EQ(reopened.open(again), Level::Benign);
  EXPECT_EQ(again.window.hidden, (std::vector<std::string>{"?Button2"}));
  EXPECT_EQ(again.window.disabled, (std::vector<std::string>{"?Button3"}));
}

TEST_F(Shell, AltF12AnsweredYesByAUserWithoutTheRightShowsNoDefinition) {
  auto s = instance("CONSULTA", "CONS");
  RecordingProcedure proc(s->events, kWinClaMCHControls);
  ProcedureShell shell(s->context(), "Brnx6:WinClaMCH");
  ASSERT_EQ(shell.open(proc), Level::Benign);
  // The same control that is disabled for ADM is hidden for CONS, so the group decides.
  EXPECT_EQ(proc.window.hidden, (std::vector<std::string>{"?Button3"}));
  s->ui.script.push_back(Answer::Yes);
  shell.takeKey(ShellKey::AltF12);
  EXPECT_EQ(callsOf(s->events, "O_VERIFI").back(), "O_VERIFI CONSULTA CONTAB ZUL045");
  // Counts calls to ZUL045 itself, not the rights check that merely names it.
  EXPECT_TRUE(callsOf(s->events, "ZUL045").empty());
  EXPECT_TRUE(s->ui.rightsShown.empty());
  // The question comes first, then the refusal from the rights check.
  ASSERT_EQ(s->ui.messages.size(), 2u);
  EXPECT_EQ(s->ui.messages[1].text,
            "El usuario CONSULTA no tiene permiso para ejecutar el procedimiento ZUL045.");
  // The refused attempt leaves the open window's procedure as the current one.
  EXPECT_EQ(s->ZUL.PROCESO, "Brnx6:WinClaMCH");
}

}  // namespace
}  // namespace brnx6
