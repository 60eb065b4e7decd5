// What the shell tests share: a window that records what the shell did to it, a utility layer
// that records its calls before answering from the database, the schema's tables in a test
// database, and a small rights fixture.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/ui.h"
#include "shell/globals.h"
#include "shell/library.h"
#include "shell/procedure_shell.h"
#include "shell/utility.h"
#include "support/test_databases.h"

namespace brnx6::testing {

inline std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The accounting schema of the engine, as the product ships it.
inline std::string schemaScript(SqlEngine engine) {
  return readWholeFile(std::filesystem::path(BRNX6_SOURCE_DIR) / "schema" /
                       (engine == SqlEngine::SQLite ? "sqlite.sql" : "postgresql.sql"));
}

// The rights of the fixture, for the application "CONTAB":
// - ADMIN (group "ADM") may run every procedure below and "ZUL045";
// - CONSULTA (group "CONS") may run Brnx6:WinClaMCH with no rights on it (rights sum 0) and has
//   no row for Brnx6:RptSACp nor for "ZUL045".
// Per-control rights apply to Brnx6:WinClaMCH and not to Brnx6:FrmClaMCH.
inline const char* kRightsFixture =
    "INSERT INTO SPU (APLICACION, USUARIO, PROCEDIMIENTO, A_ADI, A_MOD, A_BOR, A_VERONLY) VALUES"
    " ('CONTAB', 'ADMIN', 'Brnx6:WinClaMCH', 1, 1, 1, 0),"
    " ('CONTAB', 'ADMIN', 'Brnx6:FrmClaMCH', 1, 1, 0, 0),"
    " ('CONTAB', 'ADMIN', 'Brnx6:RptSACp', 0, 0, 0, 1),"
    " ('CONTAB', 'ADMIN', 'ZUL045', 1, 1, 1, 1),"
    " ('CONTAB', 'CONSULTA', 'Brnx6:WinClaMCH', 0, 0, 0, 0),"
    " ('CONTAB', 'CONSULTA', 'Brnx6:FrmClaMCH', 0, 0, 0, 1);"
    "INSERT INTO SPR (APLICACION, PROCEDIMIENTO, DESCRIPCION, IND_CONTROL) VALUES"
    " ('CONTAB', 'Brnx6:WinClaMCH', 'Saldos y Movimientos Contables', '1'),"
    " ('CONTAB', 'Brnx6:FrmClaMCH', 'Clasificacion', '0');"
    "INSERT INTO SCC (APLICACION, PROCEDIMIENTO, CONTROL, GRUPO, NOEJEC, VER) VALUES"
    " ('CONTAB', 'Brnx6:WinClaMCH', '?Button3', 'CONS', '1', 'X'),"
    " ('CONTAB', 'Brnx6:WinClaMCH', '?Button3', 'ADM', '1', 'D'),"
    " ('CONTAB', 'Brnx6:WinClaMCH', '?Otro', 'CONS', '1', 'X'),"
    " ('CONTAB', 'Brnx6:FrmClaMCH', '?OK', 'CONS', '1', 'X');";

// Everything that happened, in order, across the window, the procedure and the utility layer.
using Events = std::vector<std::string>;

class RecordingWindow : public ShellWindow {
 public:
  explicit RecordingWindow(Events& events) : events_(events) {}

  void alertKey(ShellKey key) override {
    events_.push_back(key == ShellKey::AltF11 ? "alert Alt+F11" : "alert Alt+F12");
  }
  void disableControl(std::string_view control) override {
    disabled.emplace_back(control);
    events_.push_back("disable " + std::string(control));
  }
  void hideControl(std::string_view control) override {
    hidden.emplace_back(control);
    events_.push_back("hide " + std::string(control));
  }
  WindowGeometry geometry() const override { return current; }
  void setGeometry(const WindowGeometry& g) override {
    restored = g;
    current = g;
    events_.push_back("restore position");
  }

  std::vector<std::string> disabled;
  std::vector<std::string> hidden;
  WindowGeometry current{0, 0, 670, 442};
  std::optional<WindowGeometry> restored;

 private:
  Events& events_;
};

class RecordingProcedure : public ShellProcedure {
 public:
  RecordingProcedure(Events& events, std::vector<std::string> controls)
      : window(events), events_(events), controls_(std::move(controls)) {}

  Level managerStart() override {
    events_.push_back("manager start");
    return startLevel;
  }
  ShellWindow* openOwn() override {
    events_.push_back("open tables and window");
    return &window;
  }
  std::vector<std::string> rightsControls() const override { return controls_; }
  Level managerClose() override {
    events_.push_back("manager close");
    return Level::Benign;
  }
  void closeOwn() override { events_.push_back("close tables"); }

  RecordingWindow window;
  Level startLevel = Level::Benign;

 private:
  Events& events_;
  std::vector<std::string> controls_;
};

class RecordingUtility : public Utility {
 public:
  RecordingUtility(Zul& zul, UserInterface& ui, Events& events)
      : Utility(zul, ui), events_(events) {}

  bool O_VERIFI(std::string_view user, std::string_view application,
                std::string_view procedure) override {
    events_.push_back("O_VERIFI " + std::string(user) + " " + std::string(application) + " " +
                      std::string(procedure));
    return Utility::O_VERIFI(user, application, procedure);
  }
  std::string LEERSPR(std::string_view application, std::string_view procedure) override {
    events_.push_back("LEERSPR " + std::string(application) + " " + std::string(procedure));
    return Utility::LEERSPR(application, procedure);
  }
  std::string LEERSCC(std::string_view application, std::string_view procedure,
                      std::string_view control, std::string_view group) override {
    events_.push_back("LEERSCC " + std::string(application) + " " + std::string(procedure) + " " +
                      std::string(control) + " " + std::string(group));
    return Utility::LEERSCC(application, procedure, control, group);
  }
  void O_TRAERTF(std::string_view key, std::string_view application, std::string_view library,
                 std::string_view procedure) override {
    events_.push_back("O_TRAERTF " + std::string(key) + " " + std::string(application) + " " +
                      std::string(library) + " " + std::string(procedure));
    Utility::O_TRAERTF(key, application, library, procedure);
  }
  void ZUL045(Queue<ZULQUEUECTLRow>& controls, Queue<ZULQUEUECMPRow>& fields) override {
    events_.push_back("ZUL045 " + ZUL.PROCESO.str());
    Utility::ZUL045(controls, fields);
  }

 private:
  Events& events_;
};

// The calls of the events, without the rest ("O_VERIFI ...", "LEERSCC ...").
inline std::vector<std::string> callsOf(const Events& events, std::string_view prefix) {
  std::vector<std::string> out;
  for (const auto& e : events) {
    if (e.starts_with(prefix)) out.push_back(e);
  }
  return out;
}

// One library instance with the host's values of a signed-on user, on a rights database.
struct ShellInstance {
  ShellInstance(const std::filesystem::path& iniFile, SqlConnection* db, std::string user,
                std::string group)
      : library(ui, iniFile), utility(ZUL, ui, events) {
    ZUL.APLICACION = "CONTAB";
    ZUL.USUARIO = user;
    ZUL.GRUPO = group;
    ZUL.CNFOPCION = "5.5.1   ";
    utility.setAccounting(db);
    utility.setHelpFolder(std::filesystem::path(BRNX6_SOURCE_DIR) / "help");
  }

  ShellContext context() { return {library, utility, ZUL, flags}; }

  HeadlessUi ui;
  Events events;
  Zul ZUL;
  SharedFlags flags;
  Library library;
  RecordingUtility utility;
};

}  // namespace brnx6::testing
