// brnx6 report: runs a report of the catalogue headless, as the parameter window would.
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/library_state.h"
#include "engine/trace.h"
#include "host/cli/commands.h"
#include "host/cli/interrupt.h"
#include "host/cli/options.h"
#include "host/cli/report_options.h"
#include "host/cli/terminal_front.h"
#include "host/cli/terminal_ui.h"
#include "reports/balance/RptSACp.h"
#include "reports/frame/frame.h"
#include "reports/frame/procedures.h"
#include "runtime/export_chooser.h"
#include "runtime/report/fonts.h"
#include "runtime/sql/connection.h"
#include "shell/export.h"
#include "shell/library.h"
#include "shell/mail.h"
#include "shell/signon.h"
#include "shell/sqlutil.h"
#include "shell/utility.h"
#include "windows/dispatch.h"
#include "windows/parameter_window.h"

namespace brnx6::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHelp =
    "usage: brnx6 report NAME [--crit NAME=FROM..TO]... [--dest WORD] [options]\n"
    "\n"
    "Runs a report of \"Saldos y Movimientos Contables\" without a window, as the parameter\n"
    "window runs it: the criteria the report offers get the values given, the window's checks\n"
    "run (their messages go to standard error, and nothing runs when one fails), then the report\n"
    "prints to its destination. NAME is one of the catalogue (\"brnx6 list\" shows them); names\n"
    "are compared without regard to case. Every option takes its value as --opt VALUE or\n"
    "--opt=VALUE.\n"
    "\n"
    "When nothing else is asked for (no --dest that writes, no --pdf, no --export), the pages are\n"
    "printed on standard output as text, a form feed between pages, for a terminal or \"less\".\n"
    "Standard output carries only the report; the summary, the progress bar and every message go\n"
    "to standard error.\n"
    "\n"
    "Criteria, those of the report that brnx6 list NAME shows:\n"
    "  --crit NAME=FROM..TO  narrows the report to a range; NAME=VALUE gives both bounds. Each\n"
    "                      --crit is active, with the priority of its place on the command line\n"
    "                      (the first is 1): the reference dimensions among them (Ccosto,\n"
    "                      Proyecto, Area ...) group the report in that order.\n"
    "                        Periodo=202501..202512   year and month, YYYYMM; month 13 is the\n"
    "                                                 year-end closing, after month 12:\n"
    "                                                 202501..202513 includes it\n"
    "                        Cuenta=11..1199999999    account codes, compared as text: 11..1199\n"
    "                                                 leaves out 119905; Cuenta=1105 is the\n"
    "                                                 account 1105 alone, not those under it\n"
    "                        Nivel=3                  print accounts up to that level of the "
    "chart\n"
    "                        Fecha=2025-01-01..2025-01-31, Año=2025..2026, Presupuesto=PPTO\n"
    "                      Periods, dates and years must not be reversed. A report that prints\n"
    "                      no line says so on standard error, with the criteria given.\n"
    "  --tipo 1|2            1 summary (\"1 -Resumido\", the default), 2 detailed\n"
    "  --ceros               print the rows whose amounts are zero (\" Imprimir Saldos en Cero\")\n"
    "\n"
    "Where the report goes:\n"
    "  --dest WORD           pantalla (the default: the pages as text on standard output),\n"
    "                        impresora, disco (printed to the PDF file BASE), archivo (the lines\n"
    "                        also go to the text file BASE.syt), metafile (page images\n"
    "                        BASE001.png ... and their list BASE.wsy), email (as metafile, and\n"
    "                        the list is mailed with the settings of brnx6.INI, section\n"
    "                        Brnx6:Correo)\n"
    "  --tmpfile BASE        path of the output files without extension; needed by disco,\n"
    "                        archivo, metafile and email. Each file takes its own extension:\n"
    "                        disco prints to BASE.pdf (BASE as it is when it ends in .pdf)\n"
    "  --pdf FILE            also save the pages as a PDF file, whatever the destination; - for\n"
    "                        standard output\n"
    "  --export FILE         the preview's \"Exportacion\" of the printed lines, in the format of\n"
    "                        the file's extension: .xlsx (a workbook: numbers and dates as\n"
    "                        cells of their kind), .csv or .txt (text separated by \";\", \".\"\n"
    "                        decimals, ISO dates, a text holding \";\" or a quote quoted), .html\n"
    "                        .htm, .rtf (a word processor's table; .doc is refused: no .doc\n"
    "                        file is written), .xml; - for CSV on standard output (the reports\n"
    "                        that offer it: \"Balance de Prueba\", \"Saldos por Tercero\" ...)\n"
    "  --encoding latin1|utf-8\n"
    "                        the character set of a .csv or .txt export: latin1 (the default,\n"
    "                        as earlier files) or utf-8, written with a byte-order mark so that\n"
    "                        a spreadsheet reads the accents right\n"
    "  --format FORMAT       what standard output carries: text (the pages), pdf (as --pdf -) or\n"
    "                        csv (as --export -), beside any --dest\n"
    "  Missing folders of these files are made.\n"
    "\n"
    "Who and where:\n"
    "  --db URI              sqlite:FILE or postgresql://USER@HOST:PORT/DATABASE, opened "
    "read-only\n"
    "                        (default sqlite:demo.db, the demo company of \"make demo\")\n"
    "  --company CODE        the company (default 01)\n"
    "  --user NAME           the signed-on user, who must be active and may enter the company;\n"
    "                        the report runs only when the user's rights allow it. By default\n"
    "                        the PostgreSQL session's role, or the login name on SQLite; on\n"
    "                        PostgreSQL another user only when the role is a member of a role\n"
    "                        of that name\n"
    "  The defaults of these three come from the environment (BRNX6_DB, BRNX6_COMPANY,\n"
    "  BRNX6_USER), else from the keys db, company and user of the section [brnx6] of brnx6.INI\n"
    "  in the working folder; the option wins over both.\n"
    "  --trace FILE          for a maintainer: how the report's figures came about, every SQL\n"
    "                        statement its build sends and every update of its totals, one\n"
    "                        record a line (Latin-1, CR LF). Written only while the database's\n"
    "                        system variable Brnx6:DebugQSAC (table VSV) is a number other than\n"
    "                        0; otherwise brnx6 says so and leaves FILE as it is. It is switched\n"
    "                        on in the database by whoever keeps it:\n"
    "                          UPDATE VSV SET VALOR = '1' WHERE IDVARIABLE = 'Brnx6:DebugQSAC'\n"
    "                        FILE must be a regular file or none (no link, pipe or device)\n"
    "  -q, --quiet           no progress bar and no summary of the files written (messages still\n"
    "                        go to standard error)\n"
    "  -h, --help            this text\n"
    "\n"
    "While standard error is a terminal, a progress bar shows there the stage of the run: build\n"
    "(the data are read), pages (the lines are printed), files (the files are written).\n"
    "\n"
    "Examples:\n"
    "  brnx6 report \"Balance de Prueba\" --crit Periodo=202501..202512 | less\n"
    "      the trial balance of 2025 on the terminal\n"
    "  brnx6 report \"Balance de Prueba\" --crit Periodo=202501..202512 --dest archivo \\\n"
    "      --tmpfile out/tb --pdf out/tb.pdf\n"
    "      its text file out/tb.syt and the PDF out/tb.pdf\n"
    "  brnx6 report \"balance de prueba\" --crit Periodo=202501..202506 --crit Ccosto=01..99 \\\n"
    "      --crit Nivel=3 --export out/tb.xlsx\n"
    "      the first half year by cost centre, accounts to the third level, as a workbook\n"
    "  brnx6 report Auxiliares --tipo 2 --crit Periodo=202503 --crit Cuenta=1105..11059999 \\\n"
    "      --dest disco --tmpfile out/caja.pdf\n"
    "      the movements of March of the cash accounts under 1105, printed to out/caja.pdf\n"
    "  brnx6 report \"Balance de Prueba\" --crit Periodo=202501 --pdf - | pdfinfo -\n"
    "      the PDF on standard output\n";

// Qt's notes go to standard error as the program's own messages do, but for the one that only
// says the session has no runtime folder of its own (a shell without a desktop session), which
// changes nothing for a report.
void qtNote(QtMsgType, const QMessageLogContext&, const QString& text) {
  // Matched by the beginning of the text, so other notes of Qt still get through.
  if (text.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) return;
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// For mistakes in what was typed: status 2 and a pointer to the help. failed() below is for runs
// that could not be done: status 1 and no pointer, since the help would not cure them.
int bad(const std::string& message) {
  std::fprintf(stderr, "brnx6 report: %s\n(see \"brnx6 report --help\")\n", message.c_str());
  return 2;
}

int failed(const std::string& message) {
  std::fprintf(stderr, "brnx6 report: %s\n", message.c_str());
  return 1;
}

// The first column of the first row of a statement, or nothing.
std::optional<std::string> firstValue(SqlConnection& db, const std::string& statement) {
  // Nothing is returned both when the statement fails and when it gives no row. A caller that must
  // tell the two apart looks at db.lastError(), as signOn does.
  ResultBuffer w;
  if (!db.execute(statement) || !w.fetch(db)) return std::nullopt;
  // The value is taken as a string of its own before finish() is called on the connection.
  std::string v = w.C(1).str();
  db.finish();
  return v;
}

std::string companies(SqlConnection& db) {
  // Joins the codes with commas for the message in signOn. A statement that fails gives an empty
  // list, the same as a table without rows.
  std::string list;
  ResultBuffer w;
  if (!db.execute("SELECT COMPANIA FROM EPR ORDER BY COMPANIA")) return list;
  while (w.fetch(db)) list += (list.empty() ? "" : ", ") + w.C(1).str();
  return list;
}

// For a user the database does not have among its active users, the ones it has and how to name
// one: a newcomer's login name is seldom a user of the company.
std::string usersHint(SqlConnection& db, const std::string& user) {
  const std::vector<std::string> users = activeUsers(db);
  if (users.empty() || std::find(users.begin(), users.end(), user) != users.end()) return {};
  std::string list;
  for (const std::string& u : users) list += (list.empty() ? "" : ", ") + u;
  return "\nbrnx6 report: the active users of " + db.name() + " are " + list +
         "; name one with --user NAME, the variable BRNX6_USER or the key user of the section "
         "[brnx6] of brnx6.INI";
}

// The end of a run that a signal broke into: the statement running was cancelled and, unless the
// report had completed, it stopped where it stood and left no report file.
int interrupted(int signal, const std::string& what, bool completed) {
  std::fprintf(stderr, "brnx6 report: %s; %s\n", what.c_str(),
               completed ? "the report had already been written" : "no report file was written");
  // The shell's convention for a program ended by a signal: SIGINT is 2 and gives 130, SIGTERM is
  // 15 and gives 143.
  return 128 + signal;
}

// Cancels the statement running on `db` once `seconds` have passed, unless it has gone first: the
// sign-on reads a few rows, and a table of users that never ends (a recursive view) must not
// hold the run for ever.
class StatementDeadline {
 public:
  StatementDeadline(SqlConnection& db, std::chrono::seconds seconds)
      : watcher_([this, &db, seconds] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (done_.wait_for(lock, seconds, [this] { return finished_; })) return;
          expired_ = true;
          // Every statement the sign-on still starts is cancelled too, until it gives up.
          do {
            db.cancelStatement();
          } while (
              !done_.wait_for(lock, std::chrono::milliseconds(50), [this] { return finished_; }));
        }) {}
  ~StatementDeadline() { end(); }
  StatementDeadline(const StatementDeadline&) = delete;
  StatementDeadline& operator=(const StatementDeadline&) = delete;

  // Stops the watch; whether the time had run out.
  bool end() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    if (watcher_.joinable()) watcher_.join();
    return expired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  bool expired_ = false;
  std::thread watcher_;
};

constexpr std::chrono::seconds kSignOnSeconds{10};

// Signs the user on to the company, as the desktop host does: the company must exist, the user
// (by default the session's role, or the login name on SQLite) must be one the session may act as,
// active, and allowed into the company. The exit status when not.
std::optional<int> signOn(SqlConnection& db, const ReportOptions& o, LibraryState& state) {
  const std::optional<std::string> company =
      firstValue(db, "SELECT RAZONSOCIAL FROM EPR WHERE COMPANIA = " + FNSQLFMT(db, o.company));
  if (!company) {
    if (!db.lastError().empty()) {
      return failed(db.name() + " is not an accounting database: " + db.lastError());
    }
    const std::string known = companies(db);
    return bad(
        "no company \"" + o.company + "\" in " + db.name() +
        (known.empty() ? std::string(": it has no companies") : ": expected one of " + known));
  }
  const std::string user = o.user.empty() ? defaultUser(db) : o.user;
  StatementDeadline deadline(db, kSignOnSeconds);
  std::optional<std::string> refused = brnx6::signOn(db, user, o.company, state.GLO, state.ZUL);
  if (refused) *refused += usersHint(db, user);
  if (deadline.end()) {
    return failed("the sign-on to " + db.name() + " did not end within " +
                  std::to_string(kSignOnSeconds.count()) +
                  " seconds and was cancelled: its tables of users and companies (USR, USC, "
                  "EPR) do not answer");
  }
  if (refused) return failed(*refused);
  return std::nullopt;
}

// The criteria that name one code of a table of their own, a statement layout or a budget, whose
// codes the company's database lists.
struct CodeCriterion {
  const char* clasifica;
  const char* what;       // "statement layout"
  const char* statement;  // the codes, in order; "?" stands for the company, where they are its
};
constexpr CodeCriterion kCodeCriteria[] = {
    {"Tipo de Informe", "statement layout", "SELECT INFORME FROM IFC ORDER BY INFORME"},
    {"Presupuesto", "budget",
     "SELECT PRESUPUESTO FROM PGGR WHERE COMPANIA = ? ORDER BY PRESUPUESTO"},
};

// Who has the codes: the company, or the database for codes all its companies share.
std::string holder(const CodeCriterion& c, const ReportOptions& o) {
  return std::string_view(c.statement).find('?') != std::string_view::npos
             ? "company " + o.company
             : std::string("the database");
}

std::vector<std::string> codesOf(SqlConnection& db, const CodeCriterion& c,
                                 const std::string& company) {
  std::string statement = c.statement;
  if (const auto at = statement.find('?'); at != std::string::npos) {
    statement.replace(at, 1, FNSQLFMT(db, company));
  }
  std::vector<std::string> codes;
  if (!db.execute(statement)) return codes;
  while (db.next()) codes.emplace_back(rtrim(db.column(1)));
  return codes;
}

// The codes nearest to `given`: those that share its longest beginning with it, at most twelve;
// all of them when none does.
std::string nearest(const std::vector<std::string>& codes, const std::string& given) {
  std::size_t longest = 0;
  const auto shared = [&](const std::string& code) {
    std::size_t n = 0;
    while (n < code.size() && n < given.size() &&
           std::toupper(static_cast<unsigned char>(code[n])) ==
               std::toupper(static_cast<unsigned char>(given[n]))) {
      ++n;
    }
    return n;
  };
  for (const std::string& code : codes) longest = std::max(longest, shared(code));
  std::string list;
  int shown = 0;
  for (const std::string& code : codes) {
    if (shared(code) < longest) continue;
    if (++shown > 12) {
      list += ", ...";
      break;
    }
    list += (list.empty() ? "" : ", ") + code;
  }
  return list;
}

// A layout or budget that the company does not have is the user's to correct before anything
// runs; otherwise the report would print an empty page.
std::optional<int> unknownCodes(SqlConnection& db, const ReportOptions& o) {
  for (const CriterionArg& arg : o.criteria) {
    for (const CodeCriterion& c : kCodeCriteria) {
      if (!sameName(arg.clasifica, c.clasifica)) continue;
      const std::vector<std::string> codes = codesOf(db, c, o.company);
      if (!db.lastError().empty()) return std::nullopt;  // left to the report, which says why
      for (const std::string& v : {arg.desde, arg.hasta}) {
        if (std::find(codes.begin(), codes.end(), v) != codes.end()) continue;
        return bad("--crit " + arg.given + ": " + holder(c, o) + " has no " + c.what + " \"" + v +
                   "\"" +
                   (codes.empty() ? std::string(" (it has none)")
                                  : "; expected one of " + nearest(codes, v)));
      }
    }
  }
  return std::nullopt;
}

// For a check of the window that asks for a layout or a budget, how to give one, with the codes
// the company has.
void tellCodes(SqlConnection& db, const ReportOptions& o, const HeadlessUi& ui) {
  for (const CodeCriterion& c : kCodeCriteria) {
    const bool asked = std::any_of(ui.messages.begin(), ui.messages.end(), [&](const Message& m) {
      return m.caption == "Revise" && m.text.find(c.clasifica) != std::string::npos;
    });
    if (!asked) continue;
    const std::vector<std::string> codes = codesOf(db, c, o.company);
    std::string list;
    for (const std::string& code : codes) list += (list.empty() ? "" : ", ") + code;
    std::fprintf(stderr, "brnx6 report: give it as --crit \"%s=CODE\"; %s has %s\n", c.clasifica,
                 holder(c, o).c_str(),
                 codes.empty() ? ("no " + std::string(c.what)).c_str()
                               : (std::string(c.what) + "s " + list).c_str());
  }
}

// Makes the folder a file goes into; false with the reason when it cannot.
bool folderFor(const std::string& file, std::string& error) {
  const fs::path folder = fs::path(file).parent_path();
  // A bare file name such as "tb.pdf" has no folder part and goes into the working folder, so
  // there is nothing to make.
  if (folder.empty()) return true;
  std::error_code ec;
  // Makes the missing parents as well. Its return value is false when the folder already exists,
  // which is no error here, so ec decides the result.
  fs::create_directories(folder, ec);
  if (ec) error = "cannot make the folder " + folder.string() + ": " + ec.message();
  return !ec;
}

// The procedure the window's dispatch table runs for a report name, or null.
const ReportProcedureRow* procedureOf(const std::string& report) {
  // A table built by default is enough, since only the procedure's name is wanted and nothing is
  // run through it.
  const DispatchTable table;
  const DispatchEntry* entry = table.find(report);
  return entry != nullptr ? reportProcedure(entry->procedure) : nullptr;
}

// Nothing when the time cannot be read, as for a file that does not exist. runReport compares the
// value before and after the run to see whether the export was written.
std::optional<fs::file_time_type> writtenAt(const std::string& file) {
  std::error_code ec;
  const auto t = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  return t;
}

// A file in a folder of its own for what goes to standard output, removed with the object.
class StdoutFile {
 public:
  StdoutFile() = default;
  // The object owns its folder and the destructor deletes it, so a copy would remove the files
  // while the other still needs them.
  StdoutFile(const StdoutFile&) = delete;
  StdoutFile& operator=(const StdoutFile&) = delete;
  ~StdoutFile() {
    std::error_code ec;
    // An empty folder_ means that make() was not called or failed, and then there is nothing to
    // remove. The error code keeps remove_all from throwing out of a destructor; a failure to
    // remove is passed over.
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }

  bool make(const std::string& name, std::string& error) {
    // mkdtemp replaces the six X characters in place with a unique ending, so the pattern has to
    // be a writable string and holds the folder's real name afterwards.
    std::string pattern = (fs::temp_directory_path() / "brnx6-stdout-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      error = "cannot make a temporary folder in " + fs::temp_directory_path().string() + ": " +
              std::strerror(errno);
      return false;
    }
    // Set only after mkdtemp has succeeded, so the destructor cannot touch a folder that this
    // object did not make.
    folder_ = pattern;
    path_ = (fs::path(folder_) / name).string();
    return true;
  }
  const std::string& path() const { return path_; }

  // Copies the file to standard output.
  bool copyOut(std::string& error) const {
    std::ifstream in(path_, std::ios::binary);
    errno = 0;
    std::cout << in.rdbuf();
    std::cout.flush();
    if (!in || !std::cout) {
      const int why = errno;
      error = "cannot write the report to standard output" +
              (why != 0 ? ": " + std::string(std::strerror(why)) : std::string());
      return false;
    }
    return true;
  }

 private:
  std::string folder_;
  std::string path_;
};

// A report that printed no line says so, with the criteria it was given and, for a code range
// that holds no code under it because codes compare as text, the range that would.
void tellEmpty(const ReportOptions& o) {
  std::string given;
  // Uses the text kept in given and not desde and hasta, since checkBounds has replaced the bounds
  // of dates by serial numbers.
  for (const CriterionArg& c : o.criteria) given += (given.empty() ? "" : ", ") + c.given;
  std::fprintf(stderr, "brnx6 report: \"%s\" printed no line for %s\n", o.report.c_str(),
               given.empty() ? "no criterion" : given.c_str());
  for (const CriterionArg& c : o.criteria) {
    // Answers only for code criteria whose first bound is not below the second. For Cuenta=1105
    // the suggestion runs from 1105 to 1105 filled up with nines.
    const std::optional<RangeUnder> under = rangeUnder(c);
    if (!under) continue;
    // rangeUnder has already ruled out an ordinary rising range, so equal bounds mean a single
    // code and anything else means a reversed range.
    const std::string why = c.desde == c.hasta
                                ? "holds the code " + c.desde + " alone"
                                : "holds no code, its first end sorting after its second";
    std::fprintf(stderr,
                 "brnx6 report: codes compare as text, so %s %s; --crit %s=%s reaches the "
                 "codes under %s\n",
                 c.given.c_str(), why.c_str(), c.clasifica.c_str(), under->range.c_str(),
                 under->code.c_str());
  }
}

}  // namespace

int runReport(const Args& args) {
  std::string error;
  const SignOnDefaults defaults = signOnDefaults(std::getenv, IniFile("brnx6.INI"));
  std::optional<ReportOptions> parsed = parseReportOptions(args, defaults, error);
  if (!parsed) return bad(error);
  ReportOptions& o = *parsed;
  if (o.help) {
    std::printf("%s\n%s", kHelp, kExitStatus);
    return 0;
  }
  const ReportProcedureRow* procedure = procedureOf(o.report);
  if (!o.exportFile.empty() && (procedure == nullptr || !procedure->exports)) {
    return bad("\"" + o.report + "\" offers no export of its lines (--export, --format csv)");
  }
  // The PDF or the export meant for standard output is written to a file of its own first, and
  // copied there once the report has run.
  StdoutFile toStdout;
  if (o.output == Output::Pdf || o.output == Output::Csv) {
    if (!toStdout.make(o.output == Output::Pdf ? "report.pdf" : "export.csv", error)) {
      return failed(error);
    }
    (o.output == Output::Pdf ? o.destination.pdf : o.exportFile) = toStdout.path();
  }
  TerminalUi ui(stderr, o.quiet);
  std::unique_ptr<SqlConnection> db;
  try {
    db = openDatabase(o.db);
  } catch (const SqlError& e) {
    std::string hint;
    if (o.db == SignOnDefaults().db) hint = "; \"make demo\" writes the demo company there";
    return failed(std::string(e.what()) + hint);
  }

  LibraryState state;
  state.accounting = db.get();
  state.ui = &ui;
  if (const std::optional<int> refused = signOn(*db, o, state)) return *refused;
  if (const std::optional<int> unknown = unknownCodes(*db, o)) return *unknown;
  // The trace file is touched only while the database traces: otherwise it stays as it is.
  if (!o.traceFile.empty() && !tracingSwitchedOn(*db)) {
    std::fprintf(stderr,
                 "brnx6 report: --trace %s: nothing is traced, as the system variable "
                 "Brnx6:DebugQSAC of %s is 0 (tracing is on while it is another number)\n",
                 o.traceFile.c_str(), db->name().c_str());
    o.traceFile.clear();
  }
  state.traceFile = o.traceFile;
  // The folders of the outputs once the database and the user are known, so that a mistyped
  // database or user leaves no folder behind.
  for (const std::string& file :
       {o.destination.file, o.destination.pdf, o.exportFile, o.traceFile}) {
    if (!file.empty() && !folderFor(file, error)) return failed(error);
  }
  if (!o.traceFile.empty() && !clearTrace(o.traceFile)) {
    return failed("cannot write the trace file " + o.traceFile + ": " +
                  (errno == EINVAL || errno == ELOOP || errno == ENXIO
                       ? std::string("it is no regular file (a link, a pipe or a device)")
                       : std::string(std::strerror(errno))));
  }
  state.ZUL.APLICACION = "BRNX6";

  qInstallMessageHandler(qtNote);
  ensureGuiApplication();
  Library library(ui);
  Utility utility(state.ZUL, ui);
  utility.setAccounting(db.get());
  ShellContext shell{library, utility, state.ZUL, state.flags};

  HeadlessDestinationChooser destination(o.destination);
  TerminalFront front(ui, o.output == Output::Text ? &std::cout : nullptr,
                      ::isatty(STDOUT_FILENO) == 1);
  front.chooseExport = !o.exportFile.empty();
  HeadlessExportChooser exportChooser(o.exportFile);
  Exporter exporter(ui, exportChooser);
  exporter.setUtf8Text(o.exportUtf8);
  Mailer mailer(ui, mailSettingsFrom(library.preferences()));
  FrameServices services{shell, destination, front, mailer, exporter};

  ReportRun run;
  ParameterWindow window(state, shell, standardDispatch(services, &run));
  if (!window.open()) {
    return failed("the user " + state.GLO.USUARIO.str() + " may not open the report window");
  }
  window.chooseReport(o.report);
  window.chooseType(o.tipo);
  window.setPrintZeros(o.zeros);
  int priority = 0;
  for (const CriterionArg& c : o.criteria) {
    window.setCriterion(c.clasifica, ++priority, c.desde, c.hasta);
  }

  const std::optional<fs::file_time_type> exportBefore =
      o.exportFile.empty() ? std::nullopt : writtenAt(o.exportFile);
  const InterruptGuard interrupts(*db);
  ParameterWindow::RunResult result;
  try {
    result = window.runReport();
  } catch (const Interrupted& e) {
    return interrupted(e.signal(), e.what(), false);
  }
  if (const int signal = InterruptGuard::received(); signal != 0) {
    const FrameOutcome& out = run.outcome;
    return interrupted(signal, Interrupted(signal).what(),
                       out.started && out.completed && !out.readFailed);
  }
  switch (result) {
    case ParameterWindow::RunResult::Refused:
      tellCodes(*db, o, ui);
      return 2;
    case ParameterWindow::RunResult::NotAvailable:
      return 1;
    case ParameterWindow::RunResult::Ran:
      break;
  }
  window.close();

  const FrameOutcome& out = run.outcome;
  if (!out.started) {
    // The report's own check of what it was given refused it: the user's to correct, as a
    // failed check of the window is.
    const bool revise = std::any_of(ui.messages.begin(), ui.messages.end(),
                                    [](const Message& m) { return m.caption == "Revise"; });
    if (revise)
      return bad("\"" + o.report + "\" did not run: correct what the message above names");
    return failed("\"" + o.report + "\" did not run");
  }
  if (out.readFailed) {
    return failed("\"" + o.report +
                  "\" is incomplete: reading its data failed (see the message above); no report "
                  "file was written");
  }
  int status = 0;
  const auto tell = [&](const char* what, const std::string& file) {
    if (!o.quiet && file != toStdout.path()) std::fprintf(stderr, "%-10s %s\n", what, file.c_str());
  };
  if (!o.quiet) std::fprintf(stderr, "%-10s %d\n", "pages", out.pages);
  if (!out.textFile.empty()) tell("text file", out.textFile);
  if (!out.pdf.empty()) tell("PDF", out.pdf);
  for (const PrintSetup& p : front.prints) {
    if (p.toFile && out.printed) tell("printed to", p.file);
  }
  if (!out.pageList.empty()) tell("page list", out.pageList);
  const std::string& dest = o.destination.destination;
  if (sameName(dest, kDestFile) && out.textFile.empty()) status = 1;
  if ((dest == kDestDisk || dest == kDestPrinter) && !out.printed) status = 1;
  if (!o.destination.pdf.empty() && out.pdf.empty()) status = 1;
  if (!o.exportFile.empty()) {
    const std::optional<fs::file_time_type> after = writtenAt(o.exportFile);
    if (after && after != exportBefore) {
      tell("export", o.exportFile);
    } else {
      status = 1;
    }
  }
  if (out.mail && out.mail->result != MailOutcome::Result::Sent) status = 1;
  if (!out.fileErrors.empty()) status = 1;
  for (const std::string& opened : ui.openedFiles) {
    if (opened == o.traceFile) tell("trace", opened);
  }
  if (out.completed && out.bands == 0) tellEmpty(o);
  if (status == 0 && !toStdout.path().empty() && !toStdout.copyOut(error)) return failed(error);
  return status;
}

}  // namespace brnx6::cli
