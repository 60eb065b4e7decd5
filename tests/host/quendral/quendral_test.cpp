// The desktop host: who may sign on to which company and what the library is then told, the
// sign-on dialog, and the program itself run as a user runs it (snapshot mode, offscreen).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusTipEvent>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "host/demo/generator.h"
#include "host/lib/process.h"
#include "host/quendral/host_window.h"
#include "host/quendral/signon.h"
#include "host/quendral/signon_dialog.h"
#include "runtime/qtui/dialog_units.h"
#include "runtime/report/fonts.h"
#include "runtime/sql/connection.h"
#include "runtime/text.h"
#include "support/mnemonics.h"
#include "support/sign_on_users.h"

namespace brnx6::quendral {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty string, the same as an empty file.
// Binary mode keeps every byte, so two readings can be compared exactly.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The demo company, with the three users of the sign-on checks.
class Host : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite, so the tests share one folder and one database,
  // and a file left by one run is still there for the next. That is why the tests remove an output
  // before they check that it was made. The process id keeps simultaneous runs apart.
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("brnx6-quendral-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    demo::GenOptions options;
    // `uri()` is built from `folder_`, so the folder has to be set by now.
    options.uri = uri();
    options.lines = 200;
    demo::generateDemo(options);
    testing::addSignOnUsers(*openForWriting(uri()));
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  static std::string uri() { return "sqlite:" + (folder_ / "demo.db").string(); }

  // Runs quendral in the test's folder, under `env` with the arguments `environment` when given;
  // its exit status, standard output and error.
  struct Run {
    // Stays -1 when there is no exit status to report.
    int status = -1;
    std::string out;
    std::string err;
  };
  // Blocks until the program ends. `arguments` and `environment` go into the shell line unquoted
  // so that the shell splits them into words: "-u DISPLAY A=b" becomes `env -u DISPLAY A=b
  // '<program>' ...`. A value with a space or a shell character would need its own quotes. Each
  // call overwrites the two output files, so their text is read into the result before returning.
  static Run quendral(const std::string& arguments, const std::string& environment = {}) {
    const fs::path out = folder_ / "stdout.txt";
    const fs::path err = folder_ / "stderr.txt";
    // The `cd` makes relative names in the arguments, such as "x.png" or "host.INI", fall in the
    // test's folder. If it fails, `&&` keeps the program from starting and the status is that of
    // the `cd`.
    const std::string command = "cd '" + folder_.string() + "' && " +
                                (environment.empty() ? "" : "env " + environment + " ") +
                                "'" BRNX6_QUENDRAL "' " + arguments + " >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    Run r;
    // `std::system` returns a wait status, not an exit code: on Linux, exit code 2 comes back as
    // 512, and WEXITSTATUS turns it into 2 again.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readAll(out);
    r.err = readAll(err);
    return r;
  }

  // Static because the suite's set-up and the helpers are static; inline so that it needs no
  // definition outside the class.
  static inline fs::path folder_;
};

TEST_F(Host, SignOnTellsTheLibraryTheCompanyTheUserAndThePeriod) {
  auto db = openDatabase(uri());
  Globals GLO;
  Zul ZUL;
  // An empty optional means the sign-on was accepted; a refusal carries its message.
  ASSERT_EQ(signOn(*db, "ADMIN", "02", GLO, ZUL), std::nullopt);
  EXPECT_EQ(GLO.CIAUSR, "02");
  // The expected name is read from the database, not written here, so the check holds whatever
  // name the demo data has. The blanks at the column's end do not count.
  db->execute("SELECT RAZONSOCIAL FROM EPR WHERE COMPANIA = '02'");
  ASSERT_TRUE(db->next());
  EXPECT_EQ(GLO.EMPRESA, std::string(rtrim(db->column(1))));
  // Without this, an empty name on both sides would pass the comparison above.
  EXPECT_FALSE(GLO.EMPRESA.empty());
  EXPECT_EQ(GLO.USUARIO, "ADMIN");
  EXPECT_EQ(GLO.DRIVERPEGAR, "||");
  EXPECT_EQ(GLO.ANO, "2026");
  EXPECT_EQ(GLO.MES, "12");
  EXPECT_EQ(GLO.ANOCNT, "2026");
  // The last day of the year before the 2026 expected in ANO.
  EXPECT_EQ(GLO.FCIERRE, dateFromYMD(2025, 12, 31));
  EXPECT_EQ(ZUL.USUARIO, "ADMIN");
  EXPECT_EQ(ZUL.GRUPO, "ADMN");
  EXPECT_EQ(ZUL.COMPANIA, "02");
}

TEST_F(Host, SignOnRefusesWhoMayNotSignOnAndChangesNothing) {
  struct Case {
    const char* name;
    const char* user;
    const char* company;
    const char* message;
  };
  // Unknown and inactive users get the same wording, and so do a company that is not granted and
  // one that does not exist: the message does not tell which of the two it was.
  const Case cases[] = {
      {"no_user", "", "01", "Indique el usuario"},
      {"no_company", "ADMIN", "", "Indique la compañía"},
      {"unknown_user", "NADIE", "01", "El usuario NADIE no existe o no está activo"},
      {"inactive_user", "RETIRADO", "01", "El usuario RETIRADO no existe o no está activo"},
      {"company_not_granted", "SUCURSAL", "02",
       "El usuario SUCURSAL no puede ingresar a la compañía 02"},
      {"unknown_company", "ADMIN", "99", "El usuario ADMIN no puede ingresar a la compañía 99"},
      // A quote in the name stays inside its literal.
      {"quoted_user", "ADMIN' OR '1'='1", "01",
       "El usuario ADMIN' OR '1'='1 no existe o no está activo"},
  };
  auto db = openDatabase(uri());
  for (const Case& c : cases) {
    // New for each case, so that values left by one case cannot show up in the check of the next.
    Globals GLO;
    Zul ZUL;
    // An accepted sign-on returns no value, which equals no string, so it fails here too.
    EXPECT_EQ(signOn(*db, c.user, c.company, GLO, ZUL), std::string(c.message)) << c.name;
    EXPECT_TRUE(GLO.CIAUSR.empty() && ZUL.USUARIO.empty()) << c.name;
  }
}

TEST_F(Host, TheSignOnDialogOffersTheUsersAndTheirCompanies) {
  ensureGuiApplication();
  // Gives the dialog the real queries over a connection the test holds. `users()` and
  // `companies()` dereference that connection, so they may be called only after an `open()` that
  // returned true.
  class Database : public Directory {
   public:
    bool open(const std::string& uri, std::string& why) override {
      // The old connection goes first, so a failed open leaves none behind instead of the former
      // database.
      db_.reset();
      try {
        db_ = openDatabase(uri);
        return true;
      } catch (const SqlError& e) {
        // The exception stops here: the dialog learns of the failure from the false result and
        // shows the text.
        why = e.what();
        return false;
      }
    }
    std::vector<std::string> users() override { return activeUsers(*db_); }
    std::vector<std::pair<std::string, std::string>> companies(const std::string& u) override {
      return companiesOf(*db_, u);
    }

   private:
    std::unique_ptr<SqlConnection> db_;
  } directory;

  // The sign-on starts with a user and no company, so the company checked below is one the dialog
  // filled in. `directory` is declared earlier and therefore outlives the dialog.
  SignOnDialog dialog({uri(), "", "SUCURSAL"}, directory);
  auto* user = dialog.findChild<QComboBox*>("user");
  auto* company = dialog.findChild<QComboBox*>("company");
  ASSERT_TRUE(user != nullptr && company != nullptr);
  QStringList users;
  for (int i = 0; i < user->count(); ++i) users << user->itemText(i);
  // The comparison includes the order. RETIRADO, the inactive user, is absent.
  EXPECT_EQ(users, (QStringList{"ADMIN", "CONSULTA", "SINPERMISO", "SUCURSAL"}))
      << "active users only";
  EXPECT_EQ(user->currentText(), "SUCURSAL");
  ASSERT_EQ(company->count(), 1);
  EXPECT_TRUE(company->itemText(0).startsWith("01 - "));
  // The row shows "01 - " and more text, but the value handed on is the code alone.
  EXPECT_EQ(dialog.values().company, "01");
  EXPECT_EQ(dialog.values().uri, uri());

  // The change of user refills the companies at once, with no event loop in between: one for
  // SUCURSAL, two for ADMIN.
  user->setCurrentText("ADMIN");
  EXPECT_EQ(company->count(), 2);

  auto* database = dialog.findChild<QLineEdit*>("database");
  database->setText("sqlite:/nonexistent/brnx6.db");
  // `setText` does not emit this signal, which Qt sends when a user leaves the field or presses
  // Enter, so the test emits it.
  emit database->editingFinished();
  EXPECT_EQ(user->count(), 0);
  EXPECT_FALSE(dialog.findChild<QLabel*>("problem")->text().isEmpty());
}

TEST_F(Host, TheProgramDrawsTheWindowIntoAPngAndLeavesItsIniFileAlone) {
  const fs::path png = folder_ / "WinClaMCH.png";
  fs::remove(png);
  fs::remove(folder_ / "quendral.INI");
  const Run r = quendral("--db " + uri() + " --user ADMIN --snapshot WinClaMCH WinClaMCH.png");
  ASSERT_EQ(r.status, 0) << r.err;
  const QImage image(QString::fromStdString(png.string()));
  ASSERT_FALSE(image.isNull());
  // Fonts need the application object, so it has to exist before the expected size is worked out.
  ensureGuiApplication();
  // The size is 335 × 221 dialog units turned into pixels with the window's font, so the expected
  // value follows the font installed.
  EXPECT_EQ(image.size(), DialogUnits(windowFont()).size(335, 221));
  EXPECT_FALSE(fs::exists(folder_ / "quendral.INI")) << "a snapshot stores no window position";

  // The library's other windows are drawn the same way.
  const Run form = quendral("--db " + uri() + " --user ADMIN --snapshot FrmClaMCH form.png");
  EXPECT_EQ(form.status, 0) << form.err;
  EXPECT_FALSE(QImage(QString::fromStdString((folder_ / "form.png").string())).isNull());

  // The sign-on comes from the INI file when the command line leaves it out.
  {
    // The block closes the stream, which writes the text to disk before the program reads it.
    std::ofstream ini(folder_ / "host.INI");
    ini << "[Quendral]\nBaseDatos=" << uri() << "\nCompania=02\nUsuario=CONSULTA\n";
  }
  const std::string before = readAll(folder_ / "host.INI");
  // Removed so that the file found afterwards can only come from this run.
  fs::remove(png);
  const Run fromIni = quendral("--ini host.INI --snapshot WinClaMCH WinClaMCH.png");
  EXPECT_EQ(fromIni.status, 0) << fromIni.err;
  EXPECT_TRUE(fs::exists(png));
  EXPECT_EQ(readAll(folder_ / "host.INI"), before);

  // The environment names the sign-on before the INI file, as for brnx6: ADMIN of company 01
  // instead of the file's CONSULTA of 02. Without a runtime folder in the environment Qt says
  // nothing about it.
  fs::remove(png);
  const Run fromEnvironment =
      quendral("--ini host.INI --snapshot WinClaMCH WinClaMCH.png",
               "-u XDG_RUNTIME_DIR BRNX6_DB=" + uri() + " BRNX6_USER=ADMIN BRNX6_COMPANY=01");
  EXPECT_EQ(fromEnvironment.status, 0) << fromEnvironment.err;
  EXPECT_TRUE(fs::exists(png));
  EXPECT_EQ(fromEnvironment.err.find("QStandardPaths"), std::string::npos) << fromEnvironment.err;
  // User and company come from the environment alone here, and the refusal names the user given
  // there.
  const Run refused = quendral("--snapshot WinClaMCH x.png",
                               "BRNX6_DB=" + uri() + " BRNX6_USER=SUCURSAL BRNX6_COMPANY=02");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("SUCURSAL"), std::string::npos) << refused.err;

  // A pipe where the INI file should be is not read: nothing waits on it.
  ASSERT_EQ(::mkfifo((folder_ / "pipe.INI").c_str(), 0600), 0);
  fs::remove(png);
  const Run fromPipe =
      quendral("--db " + uri() + " --user ADMIN --ini pipe.INI --snapshot WinClaMCH WinClaMCH.png");
  EXPECT_EQ(fromPipe.status, 0) << fromPipe.err;
  EXPECT_TRUE(fs::exists(png));
  // Still a pipe, so the program has not replaced it with a file of its own either.
  EXPECT_EQ(fs::status(folder_ / "pipe.INI").type(), fs::file_type::fifo);
  fs::remove(folder_ / "pipe.INI");
}

TEST_F(Host, TheProgramSaysWhyItCannotSignOnOrOpenTheWindow) {
  struct Case {
    const char* name;
    std::string arguments;
    int status;
    const char* says;
  };
  // The statuses follow a pattern: 0 for help and version, 2 for a command line that is wrong in
  // itself, 1 for a valid one that cannot be carried out.
  const Case cases[] = {
      {"help", "--help", 0, "usage: quendral"},
      {"version", "--version", 0, "quendral 0."},
      {"unknown_option", "--dba x", 2, "unknown option \"--dba\""},
      {"snapshot_without_file", "--db " + uri() + " --snapshot WinClaMCH", 2,
       "--snapshot needs a procedure and a PNG file"},
      {"no_database", "--snapshot WinClaMCH x.png", 1, "no database"},
      {"missing_database", "--db sqlite:missing.db --snapshot WinClaMCH x.png", 1, "missing.db"},
      {"refused_company",
       "--db " + uri() + " --user SUCURSAL --company 02 --snapshot WinClaMCH x.png", 1,
       "El usuario SUCURSAL no puede ingresar a la compañía 02"},
      {"no_right", "--db " + uri() + " --user SINPERMISO --company 01 --snapshot WinClaMCH x.png",
       1, "no tiene permiso para ejecutar el procedimiento Brnx6:WinClaMCH"},
      {"no_such_window", "--db " + uri() + " --user ADMIN --snapshot RptSACp x.png", 1, "RptSACp"},
      // Without --user the login name signs on, and no such user is in the demo company.
      {"login_name_is_no_user", "--db " + uri() + " --snapshot WinClaMCH x.png", 1,
       " no existe o no está activo"},
  };
  for (const Case& c : cases) {
    fs::remove(folder_ / "x.png");
    const Run r = quendral(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
    // Both streams are searched, so a case does not depend on which one carries the text.
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << c.name << ": " << r.out << r.err;
    EXPECT_FALSE(fs::exists(folder_ / "x.png")) << c.name;
  }
}

// The menu offers every window the library exports, and the library exports every window of the
// menu; a window it would not find stays in the menu, disabled.
TEST(HostMenu, OffersEveryWindowOfTheLoadedLibrary) {
  ensureGuiApplication();
  {
    // This part comes before the `dlopen` below, because the library stays loaded from there on.
    HostWindow without("01", "Compañía", "ADMIN");
    EXPECT_TRUE(without.offered().empty()) << "nothing is loaded yet";
    auto* missing = without.findChild<QAction*>("SlcCBTN");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->isEnabled());
    EXPECT_EQ(missing->statusTip(), "La biblioteca cargada no exporta SlcCBTN");
    // A menu item's status text comes and goes, as the pointer passes it on the way to
    // "Salir"; who is signed on stays in the status bar.
    without.show();
    // The first tip is the pointer reaching the item, the empty one the pointer leaving it.
    // `sendEvent` delivers each before it returns.
    for (const char* tip : {"La biblioteca cargada no exporta SlcCBTN", ""}) {
      QStatusTipEvent passing{QString::fromUtf8(tip)};
      QApplication::sendEvent(&without, &passing);
    }
    auto* signedOn = without.findChild<QLabel*>("signedOn");
    ASSERT_NE(signedOn, nullptr);
    // A widget counts as visible only when its window is shown too, hence the `show()` above.
    EXPECT_TRUE(signedOn->isVisible());
    EXPECT_EQ(signedOn->text().toStdString(), "Compañía 01    Usuario ADMIN");
  }
  // RTLD_NOW resolves the symbols at load, so a missing one fails here with its reason and not
  // later at a call. RTLD_GLOBAL makes the exports available to lookups across the process.
  void* library = dlopen(BRNX6_SHARED_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(library, nullptr) << dlerror();
  HostWindow window("01", "Compañía", "ADMIN");
  EXPECT_EQ(window.offered(),
            (std::vector<std::string>{"WinClaMCH", "FrmClaMCH", "SlcMCP", "SlcCPCano", "SlcIDF",
                                      "SlcCBTN", "FrameMCH", "Cuadre"}));
  // Each item of the menu answers a letter of its own.
  EXPECT_EQ(testing::sharedMnemonics(window), std::vector<std::string>{});
  const QList<QMenu*> menus = window.findChildren<QMenu*>();
  ASSERT_EQ(menus.size(), 1);
  EXPECT_EQ(menus[0]->actions().size(), 10) << "eight windows, a separator and \"Salir\"";
  for (QAction* item : menus[0]->actions()) {
    if (item->isSeparator()) continue;
    // An item with no letter at all would clash with none and pass the check for shared letters,
    // so it is looked for here.
    EXPECT_FALSE(testing::mnemonicOf(item->text()).isNull()) << item->text().toStdString();
  }
}

// "Cuadre de los libros" of the menu checks the signed-on company and shows its report in the
// preview, which the host waits for.
TEST_F(Host, TheMenusCuadreShowsItsReportInThePreview) {
  ensureGuiApplication();
  void* library = dlopen(BRNX6_SHARED_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(library, nullptr) << dlerror();
  // Looked up by its plain name, so the library must export it without C++ name mangling.
  auto* instance = reinterpret_cast<Process* (*)()>(dlsym(library, "brnx6_process"));
  ASSERT_NE(instance, nullptr);
  const auto db = openDatabase(uri());
  Process* p = instance();
  // No sign-on runs in this test, so the connection and the company are set by hand. The library
  // gets a bare pointer; `db` remains the owner.
  p->state.accounting = db.get();
  p->state.GLO.CIAUSR = "01";
  HostWindow window("01", "Compañía", "ADMIN");
  std::string title, page;
  // `window.run` does not return while the preview is open, so the preview is examined from a
  // timer inside its event loop. The function looks again every 20 ms until a modal window is up,
  // and is a `std::function` so that it can name itself.
  std::function<void()> poll = [&] {
    QWidget* preview = QApplication::activeModalWidget();
    if (preview == nullptr) {
      QTimer::singleShot(20, poll);
      return;
    }
    title = preview->windowTitle().toStdString();
    for (QLabel* label : preview->findChildren<QLabel*>()) {
      if (!label->pixmap().isNull()) page = "drawn";
    }
    // Closing the preview ends its modal loop and lets `window.run` return.
    preview->close();
  };
  // Queued before the call, which blocks; it fires once the preview's event loop runs.
  QTimer::singleShot(0, poll);
  ASSERT_TRUE(window.run("Cuadre"));
  EXPECT_NE(title.find("Cuadre"), std::string::npos) << title;
  EXPECT_EQ(page, "drawn");
  // The process object outlives this test while `db` closes at its end, so the pointer is taken
  // back first.
  p->state.accounting = nullptr;
}

TEST_F(Host, WithoutADisplayTheProgramSaysSoInOneLine) {
  struct Case {
    const char* name;
    const char* environment;
    const char* says;
  };
  // QT_QPA_PLATFORM and WAYLAND_DISPLAY are removed in both cases, since either could give Qt a
  // platform other than the X display under test.
  const Case cases[] = {
      {"no_display_set", "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM",
       "quendral: no display: DISPLAY is not set"},
      {"display_not_there", "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97.5",
       "quendral: cannot open the display \":97.5\""},
  };
  for (const Case& c : cases) {
    const Run r = quendral("--db " + uri() + " --user ADMIN --company 01", c.environment);
    EXPECT_EQ(r.status, 1) << c.name << ": " << r.err;
    // The text has to come first, so no message of Qt's may precede it; the count of line ends
    // below rules out one after it.
    EXPECT_TRUE(r.err.starts_with(c.says)) << c.name << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
  }
}

}  // namespace
}  // namespace brnx6::quendral
