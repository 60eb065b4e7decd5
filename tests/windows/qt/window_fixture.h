// What the Qt window tests share: the demo company in a SQLite file, with per-control rights on
// the parameter window for the limited user's group, and a library state signed on to company
// "01" as ADMIN, talking through the headless user interface so that message boxes are recorded
// instead of shown.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/library_state.h"
#include "host/demo/generator.h"
#include "runtime/report/fonts.h"
#include "shell/library.h"
#include "shell/procedure_shell.h"
#include "shell/utility.h"
#include "windows/parameter_window.h"
#include "windows/qt/parameter_window_view.h"

namespace brnx6::testing {

class DemoWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ =
        std::filesystem::temp_directory_path() / ("brnx6-windows-qt-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    demo::GenOptions options;
    options.uri = uri();
    options.lines = 300;
    demo::generateDemo(options);
    // The limited user's group finds "Informe" disabled and "Indicar Clasificacion" hidden.
    auto db = openForWriting(uri());
    ASSERT_TRUE(
        db->run("UPDATE SPR SET IND_CONTROL = '1' WHERE PROCEDIMIENTO = 'Brnx6:WinClaMCH';"
                "INSERT INTO SCC (APLICACION, PROCEDIMIENTO, CONTROL, GRUPO, NOEJEC, VER) VALUES"
                " ('BRNX6', 'Brnx6:WinClaMCH', '?Button3', 'CONS', '1', 'D'),"
                " ('BRNX6', 'Brnx6:WinClaMCH', '?Button2', 'CONS', '1', 'X');"))
        << db->lastError();
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

  static std::string uri() { return "sqlite:" + (folder_ / "demo.db").string(); }
  static const std::filesystem::path& folder() { return folder_; }

  void SetUp() override {
    ensureGuiApplication();
    db_ = openDatabase(uri());
    ini_ = folder_ /
           (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".INI");
    std::filesystem::remove(ini_);
    library_ = std::make_unique<Library>(ui, ini_);
    utility_ = std::make_unique<Utility>(state.ZUL, ui);
    utility_->setAccounting(db_.get());
    utility_->setHelpFolder(std::filesystem::path(BRNX6_SOURCE_DIR) / "help");
    state.accounting = db_.get();
    state.ui = &ui;
    state.traceFile = (folder_ / "RRU.TXT").string();
    state.GLO.CIAUSR = "01";
    state.GLO.DRIVERPEGAR = "||";
    signOnAs("ADMIN", "ADMN");
    state.ZUL.APLICACION = "BRNX6";
  }

  void signOnAs(const char* user, const char* group) {
    state.ZUL.USUARIO = user;
    state.ZUL.GRUPO = group;
    state.GLO.USUARIO = user;
  }

  ShellContext context() { return {*library_, *utility_, state.ZUL, state.flags}; }
  const std::filesystem::path& iniFile() const { return ini_; }

  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const Message& m : ui.messages) texts.push_back(m.text);
    return texts;
  }

  HeadlessUi ui;
  LibraryState state;

 private:
  static inline std::filesystem::path folder_;
  std::unique_ptr<SqlConnection> db_;
  std::filesystem::path ini_;
  std::unique_ptr<Library> library_;
  std::unique_ptr<Utility> utility_;
};

// The texts of a list row, column by column.
inline std::vector<std::string> rowTexts(const QTreeWidget& list, int row) {
  std::vector<std::string> texts;
  const QTreeWidgetItem* item = list.topLevelItem(row);
  for (int c = 0; item != nullptr && c < item->columnCount(); ++c) {
    texts.push_back(item->text(c).toStdString());
  }
  return texts;
}

// The report chosen in "Informe de :" as the user picks it from the list.
inline void pick(QComboBox& box, const std::string& text) {
  const int at = box.findText(QString::fromStdString(text));
  ASSERT_GE(at, 0) << text;
  box.setCurrentIndex(at);
}

// Runs `act` on the modal dialog once it is shown.
inline void whenModal(std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    act(modal);
  });
}

}  // namespace brnx6::testing
