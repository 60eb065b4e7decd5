// quendral: the desktop host of the ledger-reporting library. It signs a user on to a company of
// an accounting database, hands the library the host's values, starts it (INIT), offers its
// procedures from a menu and shuts it down (KILL) when it closes.
#include <stdlib.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/lib/brnx6.h"
#include "host/lib/process.h"
#include "host/quendral/host_window.h"
#include "host/quendral/signon.h"
#include "host/quendral/signon_dialog.h"
#include "runtime/qtui/qt_ui.h"
#include "runtime/report/fonts.h"
#include "shell/errors.h"
#include "shell/preferences.h"

namespace {

namespace fs = std::filesystem;
using brnx6::quendral::SignOnValues;

// The section of the host's INI file that names the sign-on and the host's settings.
constexpr std::string_view kSection = "Quendral";

struct Options {
  SignOnValues signOn;
  fs::path ini = "quendral.INI";
  std::string snapshotProcedure;
  fs::path snapshotFile;
  bool help = false;
  bool version = false;
};

void usage(std::FILE* to) {
  std::fprintf(
      to,
      "usage: quendral [--db URI] [--company CODE] [--user USER] [--ini FILE]\n"
      "                [--snapshot PROCEDURE FILE.png] [--version]\n"
      "\n"
      "The desktop host of \"Saldos y Movimientos Contables\": signs USER on to the company\n"
      "CODE of the accounting database URI (sqlite:demo.db, postgresql://user@host:port/db)\n"
      "and opens the window \"Saldos y Movimientos Contables\"; its menu offers the library's\n"
      "procedures.\n"
      "\n"
      "  --db URI        the accounting database\n"
      "  --company CODE  the company to sign on to\n"
      "  --user USER     the user who signs on; on PostgreSQL one the session's role is a\n"
      "                  member of (a role of that name)\n"
      "  --ini FILE      the host's INI file (default quendral.INI in the working folder); its\n"
      "                  section [Quendral] may name BaseDatos, Compania and Usuario, the\n"
      "                  application code of the rights (Aplicacion, default BRNX6) and the trace\n"
      "                  file (Traza, default RRU.TXT beside the INI file). The library keeps its\n"
      "                  window positions in the same file.\n"
      "  --snapshot PROCEDURE FILE.png\n"
      "                  draw the window of PROCEDURE into FILE.png and exit, without a display:\n"
      "                  WinClaMCH, FrmClaMCH, SlcMCP, SlcCPCano, SlcIDF, SlcCBTN or FrameMCH; a\n"
      "                  user that is not given is the session's own (the PostgreSQL role, or\n"
      "                  the login name on SQLite), a company the first the sign-on dialog\n"
      "                  would offer\n"
      "  --version       the version of quendral\n"
      "  --help          this text\n"
      "\n"
      "The database, company and user that the command line leaves out come from the\n"
      "environment (BRNX6_DB, BRNX6_COMPANY, BRNX6_USER), as for brnx6, else from the INI\n"
      "file; what is still missing is asked in a sign-on dialog.\n");
}

// The options, or the reason they are not understood.
std::optional<std::string> parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&](std::string& into) -> bool {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string text;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--db") {
      if (!value(o.signOn.uri)) return "--db needs a URI";
    } else if (a == "--company") {
      if (!value(o.signOn.company)) return "--company needs a company code";
    } else if (a == "--user") {
      if (!value(o.signOn.user)) return "--user needs a user";
    } else if (a == "--ini") {
      if (!value(text)) return "--ini needs a file";
      o.ini = text;
    } else if (a == "--snapshot") {
      if (!value(o.snapshotProcedure) || !value(text)) {
        return "--snapshot needs a procedure and a PNG file";
      }
      o.snapshotFile = text;
    } else {
      return "unknown option \"" + std::string(a) + "\"";
    }
  }
  return std::nullopt;
}

// The value of an environment variable, or the fallback when it is unset or empty.
std::string fromEnvironment(const char* name, std::string fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::string(v) : fallback;
}

// Qt keeps its runtime files in XDG_RUNTIME_DIR, which a session without a login manager (a
// terminal on a server, a container) does not set: the program then makes a private folder of
// its own for the run, removed at its end, instead of leaving Qt to warn on every start.
class RuntimeFolder {
 public:
  RuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    std::string pattern = (fs::temp_directory_path() / "quendral-runtime-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    made_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", made_.c_str(), 1);
  }
  ~RuntimeFolder() {
    std::error_code ec;
    if (!made_.empty()) fs::remove_all(made_, ec);
  }
  RuntimeFolder(const RuntimeFolder&) = delete;
  RuntimeFolder& operator=(const RuntimeFolder&) = delete;

 private:
  fs::path made_;
};

// A key that is present but empty counts as missing and gives the fallback.
std::string setting(const brnx6::IniFile& ini, std::string_view key, std::string fallback) {
  const std::optional<std::string> v = ini.fetch(kSection, key);
  return v && !v->empty() ? *v : fallback;
}

// The database for the sign-on dialog, opened as the library's own.
class ProcessDirectory : public brnx6::quendral::Directory {
 public:
  // Process keeps the connection, and this class remembers only which URI it belongs to. A failed
  // open clears that URI, so the next attempt with a non-empty one opens it again.
  bool open(const std::string& uri, std::string& why) override {
    try {
      brnx6::process().useDatabase(uri);
      opened_ = uri;
      return true;
    } catch (const std::exception& e) {
      why = e.what();
      opened_.clear();
      return false;
    }
  }
  std::vector<std::string> users() override {
    return brnx6::quendral::activeUsers(*brnx6::process().accounting);
  }
  std::vector<std::pair<std::string, std::string>> companies(const std::string& user) override {
    return brnx6::quendral::companiesOf(*brnx6::process().accounting, user);
  }
  const std::string& opened() const { return opened_; }

 private:
  std::string opened_;
};

// The INI file as it is, for a snapshot: the window's stored position is read, and the position
// of the window drawn off the screen is not stored over it.
class UntouchedPreferences : public brnx6::Preferences {
 public:
  // Holds a reference, so the preferences passed in must outlive this object.
  explicit UntouchedPreferences(const brnx6::Preferences& file) : file_(file) {}
  std::optional<std::string> fetch(std::string_view section, std::string_view key) const override {
    return file_.fetch(section, key);
  }
  // Writes nothing and returns a default status, so the caller goes on as after an ordinary
  // update.
  brnx6::FileStatus update(std::string_view, std::string_view, std::string_view) override {
    return {};
  }

 private:
  const brnx6::Preferences& file_;
};

void tell(brnx6::UserInterface& ui, const std::string& text) {
  brnx6::Message m;
  m.caption = "Quendral";
  m.text = text;
  m.icon = brnx6::Icon::Exclamation;
  ui.message(m);
}

// Signs on with the dialog for whatever is missing or refused. False when the user cancels it.
bool signOnInteractively(SignOnValues values, brnx6::UserInterface& ui) {
  brnx6::Process& p = brnx6::process();
  ProcessDirectory directory;
  bool ask = values.uri.empty() || values.user.empty() || values.company.empty();
  while (true) {
    if (ask) {
      brnx6::quendral::SignOnDialog dialog(values, directory);
      if (dialog.exec() != QDialog::Accepted) return false;
      values = dialog.values();
    }
    // Set before the attempt, so that both the failed open and the refused sign-on below lead to
    // the dialog.
    ask = true;
    std::string why;
    // The dialog opens the database while the user fills it in, and a URI it has already opened is
    // not opened twice. On a first pass without the dialog nothing is open yet, so the given URI
    // is opened here.
    if (directory.opened() != values.uri && !directory.open(values.uri, why)) {
      tell(ui, why);
      continue;
    }
    const auto refused = brnx6::quendral::signOn(*p.accounting, values.user, values.company,
                                                 p.state.GLO, p.state.ZUL);
    if (!refused) return true;
    tell(ui, *refused);
  }
}

// Signs on without asking: what is missing is what the dialog would offer first.
std::optional<std::string> signOnQuietly(SignOnValues values) {
  brnx6::Process& p = brnx6::process();
  if (values.uri.empty()) return "no database: give --db or BaseDatos in the INI file";
  try {
    p.useDatabase(values.uri);
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  if (values.user.empty()) values.user = brnx6::defaultUser(*p.accounting);
  if (values.company.empty()) {
    const auto companies = brnx6::quendral::companiesOf(*p.accounting, values.user);
    if (!companies.empty()) values.company = companies.front().first;
  }
  return brnx6::quendral::signOn(*p.accounting, values.user, values.company, p.state.GLO,
                                 p.state.ZUL);
}

// What Qt says while the application connects to the display. A display that cannot be reached
// ends the program with one line that says so, instead of Qt's lines and abort.
std::string platformProblem;

// Messages outside the "qt.qpa" categories are printed as they come. Of the platform ones only the
// first is kept, as the detail for the line printed if a fatal message follows.
void platformMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    const bool platform =
        context.category != nullptr && std::string_view(context.category).starts_with("qt.qpa");
    if (!platform) {
      std::fprintf(stderr, "%s\n", qPrintable(text));
    } else if (platformProblem.empty()) {
      platformProblem = text.trimmed().toStdString();
    }
    return;
  }
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty()) {
    std::fprintf(stderr,
                 "quendral: no display: DISPLAY is not set (--snapshot draws a window without "
                 "one)\n");
  } else {
    std::fprintf(stderr, "quendral: cannot open the display \"%s\"%s%s\n", display.constData(),
                 platformProblem.empty() ? "" : ": ", platformProblem.c_str());
  }
  // Qt aborts once a handler returns from a fatal message, so the process ends here. _Exit runs no
  // destructors and no atexit handlers, which suits an application object that is only half built.
  std::_Exit(1);
}

// The headless interface shows nobody its messages, so a failed snapshot prints them to explain
// the reason that follows.
void printMessages(const brnx6::HeadlessUi& ui) {
  for (const brnx6::Message& m : ui.messages) {
    std::fprintf(stderr, "quendral: %s\n", m.text.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (const auto problem = parse(argc, argv, o)) {
    std::fprintf(stderr, "quendral: %s\n\n", problem->c_str());
    usage(stderr);
    return 2;
  }
  if (o.help) {
    usage(stdout);
    return 0;
  }
  if (o.version) {
    std::printf("quendral %s\n", BRNX6_VERSION);
    return 0;
  }
  const bool snapshot = !o.snapshotProcedure.empty();

  brnx6::IniFile ini(o.ini);
  SignOnValues& values = o.signOn;
  if (values.uri.empty()) values.uri = fromEnvironment("BRNX6_DB", setting(ini, "BaseDatos", ""));
  if (values.company.empty())
    values.company = fromEnvironment("BRNX6_COMPANY", setting(ini, "Compania", ""));
  if (values.user.empty()) values.user = fromEnvironment("BRNX6_USER", setting(ini, "Usuario", ""));

  // A snapshot needs no display.
  if (snapshot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const RuntimeFolder runtime;
  const QtMessageHandler qtMessages = qInstallMessageHandler(platformMessages);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtMessages);
  brnx6::useSpanishQtTexts(app);
  platformProblem.clear();
  brnx6::Process& p = brnx6::process();
  brnx6::HeadlessUi quiet;
  brnx6::QtUi desktop;
  p.setUserInterface(snapshot ? static_cast<brnx6::UserInterface*>(&quiet) : &desktop);

  if (snapshot) {
    if (const auto refused = signOnQuietly(values)) {
      std::fprintf(stderr, "quendral: %s\n", refused->c_str());
      return 1;
    }
  } else if (!signOnInteractively(values, p.ui)) {
    return 1;
  }

  p.state.ZUL.APLICACION = setting(ini, "Aplicacion", "BRNX6");
  p.state.ZUL.CNFOPCION = BRNX6_VERSION;
  const fs::path folder = o.ini.has_parent_path() ? o.ini.parent_path() : fs::path(".");
  p.state.traceFile = setting(ini, "Traza", (folder / "RRU.TXT").string());

  brnx6::ErrorReporter errors(p.ui);
  UntouchedPreferences untouched(ini);
  INIT(&errors, snapshot ? static_cast<brnx6::Preferences*>(&untouched) : &ini);

  int status = 0;
  if (snapshot) {
    std::string why;
    if (!p.snapshot(o.snapshotProcedure, o.snapshotFile, why)) {
      printMessages(quiet);
      std::fprintf(stderr, "quendral: %s\n", why.c_str());
      status = 1;
    }
  } else {
    brnx6::quendral::HostWindow window(p.state.GLO.CIAUSR.str(), p.state.GLO.EMPRESA.str(),
                                       p.state.GLO.USUARIO.str(),
                                       p.state.GLO.ANO.str() + p.state.GLO.MES.str());
    brnx6::QtUi hostUi(&window);
    p.setUserInterface(&hostUi);
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.run("WinClaMCH"); });
    status = app.exec();
    p.setUserInterface(nullptr);
  }
  KILL();
  p.setUserInterface(nullptr);
  return status;
}
