/*
 * Drives the rights functions of Utility against a test database, with a HeadlessUi in place of
 * the user. The fixture loads the product schema and some rights, then joins a Utility to ZUL and
 * ui_. Calls are judged by their return value, the rights they leave in ZUL and the messages in
 * ui_. Edits for ZUL045 are queued in ui_.rightsEdits before the call, and what was saved is read
 * back through admin(). The last tests use RightsWriter and the calendar without the fixture.
 */
#include "shell/utility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "shell/rights_writer.h"
#include "shell_support.h"

namespace brnx6 {
namespace {

namespace fs = std::filesystem;
using testing::bothEngines;
using testing::engineName;

class Rights : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    given(testing::schemaScript(GetParam()));
    given(testing::kRightsFixture);
    db_ = openDatabase(database().uri());
    utility_ = std::make_unique<Utility>(ZUL, ui_);
    utility_->setAccounting(db_.get());
    utility_->setRightsDatabase(database().uri());
    ZUL.APLICACION = "CONTAB";
  }

  // Joins columns with commas and rows with semicolons, so one string compares a whole result. An
  // empty last column leaves a bare comma, as in "ADM,?Button2,1,".
  std::string rows(const std::string& statement) {
    EXPECT_TRUE(admin().execute(statement)) << admin().lastError();
    std::string all;
    while (admin().next()) {
      if (!all.empty()) all += ";";
      for (int i = 1; i <= admin().columnCount(); ++i) {
        if (i > 1) all += ",";
        all += std::string(admin().column(i));
      }
    }
    return all;
  }

  // A row with A_ADI, A_MOD and A_BOR at 1 and A_VERONLY at 0 gives "1110".
  std::string rights() {
    return std::to_string(ZUL.A_ADI) + std::to_string(ZUL.A_MOD) + std::to_string(ZUL.A_BOR) +
           std::to_string(ZUL.A_VERONLY);
  }

  // Members are destroyed in reverse order, so utility_ must stay last: it goes before the
  // connection, the user interface and the ZUL it was given.
  Zul ZUL;
  HeadlessUi ui_;
  std::unique_ptr<SqlConnection> db_;
  std::unique_ptr<Utility> utility_;
};

TEST_P(Rights, TheRightsCheckAllowsOnlyAUserWithARow) {
  struct Case {
    const char* name;
    const char* user;
    const char* application;
    const char* procedure;
    // Depends on a row in SPU, not on the rights in it: CONSULTA may run Brnx6:WinClaMCH with
    // "0000", but is refused Brnx6:RptSACp, where it has no row.
    bool allowed;
    const char* rights;
  } cases[] = {
      {"all_but_view", "ADMIN", "CONTAB", "Brnx6:WinClaMCH", true, "1110"},
      {"view_only", "ADMIN", "CONTAB", "Brnx6:RptSACp", true, "0001"},
      {"row_without_rights_still_runs", "CONSULTA", "CONTAB", "Brnx6:WinClaMCH", true, "0000"},
      {"no_row", "CONSULTA", "CONTAB", "Brnx6:RptSACp", false, "0000"},
      {"other_application", "ADMIN", "VENTAS", "Brnx6:WinClaMCH", false, "0000"},
      {"unknown_user", "NADIE", "CONTAB", "Brnx6:WinClaMCH", false, "0000"},
      {"no_user", "", "CONTAB", "Brnx6:WinClaMCH", false, "0000"},
      {"trailing_blanks_are_not_part_of_names", "ADMIN   ", "CONTAB  ", "Brnx6:RptSACp  ", true,
       "0001"},
      {"user_that_would_match_everything", "x' OR '1'='1", "CONTAB", "Brnx6:WinClaMCH", false,
       "0000"},
  };
  for (const auto& c : cases) {
    // Starting from "1111" shows that a refusal clears all four fields instead of leaving the
    // rights of the procedure checked before.
    ZUL.A_ADI = ZUL.A_MOD = ZUL.A_BOR = ZUL.A_VERONLY = 1;  // left by an earlier check
    ui_.messages.clear();
    EXPECT_EQ(utility_->O_VERIFI(c.user, c.application, c.procedure), c.allowed) << c.name;
    EXPECT_EQ(rights(), c.rights) << c.name;
    EXPECT_EQ(ui_.messages.size(), c.allowed ? 0u : 1u) << c.name;
  }
}

TEST_P(Rights, AFailedRightsReadRefusesAndSaysWhy) {
  given("DROP TABLE SPU");
  ZUL.A_ADI = 1;
  EXPECT_FALSE(utility_->O_VERIFI("ADMIN", "CONTAB", "Brnx6:WinClaMCH"));
  EXPECT_EQ(rights(), "0000");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_TRUE(ui_.messages[0].text.starts_with(
      "No se pudo verificar el permiso para ejecutar Brnx6:WinClaMCH: "))
      << ui_.messages[0].text;

  // Without setAccounting() there is no connection to ask, and the answer is still a refusal. This
  // utility shares ui_, so it comes after the message count.
  Utility withoutDatabase(ZUL, ui_);
  EXPECT_FALSE(withoutDatabase.O_VERIFI("ADMIN", "CONTAB", "Brnx6:WinClaMCH"));
}

TEST_P(Rights, ThePerProcedureAndPerControlReadsAnswerTheirCharacters) {
  EXPECT_EQ(utility_->LEERSPR("CONTAB", "Brnx6:WinClaMCH"), "1");
  EXPECT_EQ(utility_->LEERSPR("CONTAB", "Brnx6:FrmClaMCH"), "0");
  EXPECT_EQ(utility_->LEERSPR("CONTAB", "Brnx6:SinFila"), " ");
  // NOEJEC comes first and VER second: '1' and 'X' give "1X". With no row for that control and
  // group the answer is two blanks, which is no failure and brings no message.
  EXPECT_EQ(utility_->LEERSCC("CONTAB", "Brnx6:WinClaMCH", "?Button3", "CONS"), "1X");
  EXPECT_EQ(utility_->LEERSCC("CONTAB", "Brnx6:WinClaMCH", "?Button3", "ADM"), "1D");
  EXPECT_EQ(utility_->LEERSCC("CONTAB", "Brnx6:WinClaMCH", "?Button2", "CONS"), "  ");
  EXPECT_EQ(utility_->LEERSCC("CONTAB", "Brnx6:WinClaMCH", "?Button3", "OTRO"), "  ");
  EXPECT_TRUE(ui_.messages.empty());
}

// Rights that cannot be read grant nothing, and the user is told.
TEST_P(Rights, PerControlRightsThatCannotBeReadDisableTheControl) {
  given("DROP TABLE SCC");
  // Two blanks would look like a missing row, so a failed read answers "1D". For the same reason
  // LEERSPR below answers "1", which keeps per-control rights on, and not a blank.
  EXPECT_EQ(utility_->LEERSCC("CONTAB", "Brnx6:WinClaMCH", "?Button3", "CONS"), "1D");
  given("DROP TABLE SPR");
  EXPECT_EQ(utility_->LEERSPR("CONTAB", "Brnx6:WinClaMCH"), "1");
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_TRUE(ui_.messages[0].text.starts_with(
      "No se pudieron leer los derechos del control ?Button3 de Brnx6:WinClaMCH: "))
      << ui_.messages[0].text;
  EXPECT_TRUE(ui_.messages[0].text.ends_with("; el control queda deshabilitado"));
  EXPECT_TRUE(ui_.messages[1].text.ends_with("; sus controles quedan deshabilitados"));
}

TEST_P(Rights, TheDefinitionIsSavedOnlyWhenValidAndOnlyForTheListedControls) {
  // ADMIN has a row for ZUL045 in SPU, which saving needs; the next test shows a user without one.
  ZUL.USUARIO = "ADMIN";
  ZUL.GRUPO = "ADM";
  ZUL.PROCESO = "Brnx6:WinClaMCH";
  Queue<ZULQUEUECTLRow> controls;
  Queue<ZULQUEUECMPRow> fields;
  for (const char* c : {"?Button2", "?Button3", "?Cancel"}) {
    controls->NOMBRECONTROL = c;
    controls.add();
  }
  const std::string before = rows(
      "SELECT GRUPO, CONTROL, NOEJEC, VER FROM SCC ORDER BY "
      "PROCEDIMIENTO, GRUPO, CONTROL");

  // Each row breaks one rule. GRUPO has five letters, one more than CONS in the fixture. The
  // repeated row has the group and control of a row already in SCC, and its different VER does not
  // make it a new one.
  struct Invalid {
    const char* name;
    ControlRight row;
  } invalid[] = {
      {"no_group", {"", "?Button2", "1", "D"}},
      {"group_too_long", {"GRUPO", "?Button2", "1", "D"}},
      {"unlisted_control", {"ADM", "?Otro", "1", "D"}},
      {"unknown_noejec", {"ADM", "?Button2", "3", "D"}},
      {"long_ver", {"ADM", "?Button2", "1", "DX"}},
      {"repeated_row", {"ADM", "?Button3", "1", "X"}},
  };
  for (const auto& c : invalid) {
    ui_.messages.clear();
    // Plays the user at the screen: it changes the definition and returns true to save it.
    ui_.rightsEdits.push_back([&](RightsDefinition& d) {
      d.rights.push_back(c.row);
      return true;
    });
    utility_->ZUL045(controls, fields);
    ASSERT_EQ(ui_.messages.size(), 1u) << c.name;
    EXPECT_EQ(ui_.messages[0].caption, "Revise") << c.name;
    EXPECT_EQ(rows("SELECT GRUPO, CONTROL, NOEJEC, VER FROM SCC ORDER BY PROCEDIMIENTO, GRUPO, "
                   "CONTROL"),
              before)
        << c.name;
  }

  // Closed without saving: nothing is written.
  ui_.rightsEdits.push_back([](RightsDefinition& d) {
    // Saving this empty list would remove the ?Button3 rows; the false below discards it.
    d.rights.clear();
    d.perControl = false;
    return false;
  });
  utility_->ZUL045(controls, fields);
  EXPECT_EQ(rows("SELECT GRUPO, CONTROL, NOEJEC, VER FROM SCC ORDER BY PROCEDIMIENTO, GRUPO, "
                 "CONTROL"),
            before);

  ui_.messages.clear();
  ui_.rightsEdits.push_back([](RightsDefinition& d) {
    d.perControl = false;
    // This list replaces the rows of the controls in the queue: both ?Button3 rows go, while
    // ?Otro, which is not in the queue, keeps its row. A NOEJEC of "2" and an empty VER are valid.
    d.rights = {{"VTA", "?Cancel", "2", "D"}, {"ADM", "?Button2", "1", ""}};
    return true;
  });
  utility_->ZUL045(controls, fields);
  // The message is read only if the check fails, so messages[0] is not touched when the list is
  // empty.
  EXPECT_TRUE(ui_.messages.empty()) << ui_.messages[0].text;
  EXPECT_EQ(rows("SELECT PROCEDIMIENTO, GRUPO, CONTROL, NOEJEC, VER FROM SCC ORDER BY "
                 "PROCEDIMIENTO, GRUPO, CONTROL"),
            "Brnx6:FrmClaMCH,CONS,?OK,1,X;"
            "Brnx6:WinClaMCH,ADM,?Button2,1,;"
            "Brnx6:WinClaMCH,CONS,?Otro,1,X;"
            "Brnx6:WinClaMCH,VTA,?Cancel,2,D");
  // The flag goes from 1 to 0 without losing the description.
  EXPECT_EQ(rows("SELECT PROCEDIMIENTO, DESCRIPCION, IND_CONTROL FROM SPR ORDER BY PROCEDIMIENTO"),
            "Brnx6:FrmClaMCH,Clasificacion,0;Brnx6:WinClaMCH,Saldos y Movimientos Contables,0");

  // A procedure without a flag row gets one.
  ZUL.PROCESO = "Brnx6:SlcCBTN";
  ui_.rightsEdits.push_back([](RightsDefinition& d) {
    d.perControl = true;
    return true;
  });
  utility_->ZUL045(controls, fields);
  EXPECT_EQ(rows("SELECT IND_CONTROL FROM SPR WHERE PROCEDIMIENTO = 'Brnx6:SlcCBTN'"), "1");
}

TEST_P(Rights, AUserWithoutTheDefinitionRightOnlySeesIt) {
  ZUL.USUARIO = "CONSULTA";
  ZUL.GRUPO = "CONS";
  ZUL.PROCESO = "Brnx6:WinClaMCH";
  Queue<ZULQUEUECTLRow> controls;
  Queue<ZULQUEUECMPRow> fields;
  controls->NOMBRECONTROL = "?Button3";
  controls.add();
  ui_.rightsEdits.push_back([](RightsDefinition& d) {
    // The edit makes itself editable and asks to save, but neither counts, because CONSULTA has no
    // row for ZUL045.
    d.editable = true;
    d.rights.clear();
    return true;
  });
  utility_->ZUL045(controls, fields);
  ASSERT_EQ(ui_.rightsShown.size(), 1u);
  EXPECT_FALSE(ui_.rightsShown[0].editable);
  // The rows of CONS and ADM are both still there.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM SCC WHERE CONTROL = '?Button3'"), "2");
}

TEST_P(Rights, TheWriterRefusesADatabaseWithoutRightsTables) {
  given("DROP TABLE SCC");
  // The constructor itself throws, before a change could be written.
  EXPECT_THROW(RightsWriter{database().uri()}, SqlError);
}

INSTANTIATE_TEST_SUITE_P(Engines, Rights, bothEngines(), engineName);

TEST(RightsWriter, OnSQLiteItCanWriteNothingButTheRightsTables) {
  std::string why;
  auto database = testing::TestDatabase::create(SqlEngine::SQLite, why);
  // The schema goes in through admin(), since the restricted connection may not create tables.
  ASSERT_TRUE(database->admin().run(testing::schemaScript(SqlEngine::SQLite)));
  auto db = openForWriting(database->uri());
  RightsWriter::restrictToRightsTables(db->sqliteHandle());
  struct Case {
    const char* name;
    const char* statement;
    // SAC may be read but not written. SPU is refused although it holds rights, so this connection
    // cannot raise what a user may do. The trigger is refused because a permitted insert into SCC
    // would then delete from SAC.
    bool allowed;
  } cases[] = {
      {"insert_scc", "INSERT INTO SCC (CONTROL) VALUES ('?Button2')", true},
      {"update_spr", "UPDATE SPR SET IND_CONTROL = '1'", true},
      {"delete_scc", "DELETE FROM SCC WHERE CONTROL = '?Button2'", true},
      {"read_accounts", "SELECT COUNT(*) FROM SAC", true},
      {"transaction", "BEGIN; COMMIT", true},
      {"insert_balances", "INSERT INTO SAC (COMPANIA) VALUES ('01')", false},
      {"update_user_rights", "UPDATE SPU SET A_ADI = 1", false},
      {"delete_movements", "DELETE FROM MCH", false},
      {"drop_table", "DROP TABLE SAC", false},
      {"create_table", "CREATE TABLE X (A)", false},
      {"create_trigger", "CREATE TRIGGER T AFTER INSERT ON SCC BEGIN DELETE FROM SAC; END", false},
      {"alter_table", "ALTER TABLE SAC ADD COLUMN Y", false},
      {"attach", "ATTACH DATABASE ':memory:' AS otra", false},
      {"pragma", "PRAGMA writable_schema = 1", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(db->run(c.statement), c.allowed) << c.name << ": " << db->lastError();
  }
}

TEST(RightsWriter, AMissingDatabaseIsNeverCreated) {
  const fs::path missing = fs::temp_directory_path() / "brnx6-no-existe" / "rights.db";
  EXPECT_THROW(RightsWriter{"sqlite:" + missing.string()}, SqlError);
  // Opening a SQLite database can create its file, so the exception alone would not prove that
  // nothing was left on disk.
  EXPECT_FALSE(fs::exists(missing));
}

TEST(Calendar, TheHeadlessCalendarTakesTheDateGiven) {
  Zul zul;
  HeadlessUi ui;
  Utility utility(zul, ui);
  const Date day = dateFromYMD(2025, 3, 15);
  // With no date queued, the calendar answers the one it started from.
  EXPECT_EQ(utility.O_CALENDAR(day), day);
  ui.dates.push_back(dateFromYMD(2025, 4, 1));
  EXPECT_EQ(utility.O_CALENDAR(day), dateFromYMD(2025, 4, 1));
  // Both calls start from the date passed in, whatever was answered.
  EXPECT_EQ(ui.calendarStarts, (std::vector<Date>{day, day}));
}

}  // namespace
}  // namespace brnx6
