// brnx6 report: runs a report of the catalogue headless, as the parameter window would.
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/library_state.h"
#include "engine/trace.h"
#include "host/cli/commands.h"
#include "host/cli/interrupt.h"
#include "host/cli/report_options.h"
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
    "usage: brnx6 report NAME [--crit NAME=FROM..TO]... [--dest WORD --tmpfile BASE]\n"
    "                         [--pdf FILE] [--export FILE] [options]\n"
    "\n"
    "Runs a report of \"Saldos y Movimientos Contables\" without a window, as the parameter\n"
    "window runs it: the criteria the report offers get the values given, the window's checks\n"
    "run (their messages go to standard error, and nothing runs when one fails), then the report\n"
    "prints to its destination. NAME is one of the catalogue (\"brnx6 list\" shows them); names\n"
    "are compared without regard to case.\n"
    "\n"
    "Criteria (\"brnx6 list NAME\" shows those of a report):\n"
    "  --crit NAME=FROM..TO  narrows the report to a range; NAME=VALUE gives both bounds. Each\n"
    "                      --crit is active, with the priority of its place on the command line\n"
    "                      (the first is 1): the reference dimensions among them (Ccosto,\n"
    "                      Proyecto, Area ...) group the report in that order.\n"
    "                        Periodo=202501..202512   year and month, YYYYMM; month 13 is the\n"
    "                                                 year-end closing\n"
    "                        Cuenta=11..1199          account codes, compared as text\n"
    "                        Nivel=3                  print accounts up to that level of the "
    "chart\n"
    "                        Fecha=2025-01-01..2025-01-31, Año=2025..2026, Presupuesto=PPTO\n"
    "  --tipo 1|2            1 summary (\"1 -Resumido\", the default), 2 detailed\n"
    "  --ceros               print the rows whose amounts are zero (\" Imprimir Saldos en Cero\")\n"
    "\n"
    "Where the report goes:\n"
    "  --dest WORD           pantalla (default: nothing is shown without a screen), impresora,\n"
    "                        disco (printed to the PDF file BASE), archivo (the lines also go to\n"
    "                        the text file BASE.syt), metafile (page images BASE001.png ... and\n"
    "                        their list BASE.wsy), email (as metafile, and the list is mailed\n"
    "                        with the settings of brnx6.INI, section Brnx6:Correo)\n"
    "  --tmpfile BASE        path of the output files without extension, up to 60 characters;\n"
    "                        needed by disco, archivo, metafile and email\n"
    "  --pdf FILE            also save the pages as a PDF file, whatever the destination\n"
    "  --export FILE         the preview's \"Exportacion\" of the printed lines, in the format of\n"
    "                        the file's extension: .xlsx .csv .txt .html .htm .rtf .xml (the\n"
    "                        reports that offer it: \"Balance de Prueba\", \"Saldos por Tercero\"\n"
    "                        ...)\n"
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
    "  --trace FILE          the trace file of the SQL statements, written when the system\n"
    "                        variable Brnx6:DebugQSAC is set\n"
    "  --quiet               no progress bar and no summary of the files written (messages\n"
    "                        still go to standard error)\n"
    "\n"
    "A progress bar shows on standard error while the report builds and prints, when standard\n"
    "error is a terminal.\n"
    "\n"
    "Exit status: 0 the report ran and wrote what was asked; 1 it could not (no database, no\n"
    "right, a file not written, a read of the data that failed); 2 a bad option or value, or a\n"
    "check of the window failed; 130 or 143 Ctrl-C or SIGTERM stopped it (the statement running\n"
    "is cancelled, and no report file is left unless the report was already complete).\n"
    "\n"
    "Examples:\n"
    "  brnx6 report \"Balance de Prueba\" --crit Periodo=202501..202512 --dest archivo \\\n"
    "      --tmpfile out/tb --pdf out/tb.pdf\n"
    "  brnx6 report \"balance de prueba\" --crit Periodo=202501..202506 --crit Ccosto=01..99 \\\n"
    "      --crit Nivel=3 --export out/tb.xlsx\n"
    "  brnx6 report Auxiliares --tipo 2 --crit Periodo=202503 --crit Cuenta=1105..1105 \\\n"
    "      --dest disco --tmpfile out/caja.pdf\n";

// Qt's notes go to standard error as the program's own messages do, but for the one that only
// says the session has no runtime folder of its own (a shell without a desktop session), which
// changes nothing for a report.
void qtNote(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (text.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) return;
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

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
  ResultBuffer w;
  if (!db.execute(statement) || !w.fetch(db)) return std::nullopt;
  std::string v = w.C(1).str();
  db.finish();
  return v;
}

std::string companies(SqlConnection& db) {
  std::string list;
  ResultBuffer w;
  if (!db.execute("SELECT COMPANIA FROM EPR ORDER BY COMPANIA")) return list;
  while (w.fetch(db)) list += (list.empty() ? "" : ", ") + w.C(1).str();
  return list;
}

// The end of a run that a signal broke into: the statement running was cancelled and, unless the
// report had completed, it stopped where it stood and left no report file.
int interrupted(int signal, const std::string& what, bool completed) {
  std::fprintf(stderr, "brnx6 report: %s; %s\n", what.c_str(),
               completed ? "the report had already been written" : "no report file was written");
  return 128 + signal;
}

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
  if (const auto refused = brnx6::signOn(db, user, o.company, state.GLO, state.ZUL)) {
    return failed(*refused);
  }
  return std::nullopt;
}

// Makes the folder a file goes into; false with the reason when it cannot.
bool folderFor(const std::string& file, std::string& error) {
  const fs::path folder = fs::path(file).parent_path();
  if (folder.empty()) return true;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) error = "cannot make the folder " + folder.string() + ": " + ec.message();
  return !ec;
}

// The procedure the window's dispatch table runs for a report name, or null.
const ReportProcedureRow* procedureOf(const std::string& report) {
  const DispatchTable table;
  const DispatchEntry* entry = table.find(report);
  return entry != nullptr ? reportProcedure(entry->procedure) : nullptr;
}

std::optional<fs::file_time_type> writtenAt(const std::string& file) {
  std::error_code ec;
  const auto t = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  return t;
}

}  // namespace

int runReport(const Args& args) {
  std::string error;
  std::optional<ReportOptions> parsed = parseReportOptions(args, error);
  if (!parsed) return bad(error);
  const ReportOptions& o = *parsed;
  if (o.help) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  const ReportProcedureRow* procedure = procedureOf(o.report);
  if (!o.exportFile.empty() && (procedure == nullptr || !procedure->exports)) {
    return bad("\"" + o.report + "\" offers no export of its lines (--export)");
  }
  TerminalUi ui(stderr, o.quiet);
  std::unique_ptr<SqlConnection> db;
  try {
    db = openDatabase(o.db);
  } catch (const SqlError& e) {
    std::string hint;
    if (o.db == ReportOptions().db) hint = "; \"make demo\" writes the demo company there";
    return failed(std::string(e.what()) + hint);
  }

  LibraryState state;
  state.accounting = db.get();
  state.ui = &ui;
  state.traceFile = o.traceFile;
  if (const std::optional<int> refused = signOn(*db, o, state)) return *refused;
  // The folders of the outputs once the database and the user are known, so that a mistyped
  // database or user leaves no folder behind.
  for (const std::string& file :
       {o.destination.file, o.destination.pdf, o.exportFile, o.traceFile}) {
    if (!file.empty() && !folderFor(file, error)) return failed(error);
  }
  if (!o.traceFile.empty() && !clearTrace(o.traceFile)) {
    return failed("cannot write the trace file " + o.traceFile + ": " + std::strerror(errno));
  }
  state.ZUL.APLICACION = "BRNX6";

  qInstallMessageHandler(qtNote);
  ensureGuiApplication();
  Library library(ui);
  Utility utility(state.ZUL, ui);
  utility.setAccounting(db.get());
  ShellContext shell{library, utility, state.ZUL, state.flags};

  HeadlessDestinationChooser destination(o.destination);
  HeadlessFront front(ui);
  front.chooseExport = !o.exportFile.empty();
  HeadlessExportChooser exportChooser(o.exportFile);
  Exporter exporter(ui, exportChooser);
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
      return 2;
    case ParameterWindow::RunResult::NotAvailable:
      return 1;
    case ParameterWindow::RunResult::Ran:
      break;
  }
  window.close();

  const FrameOutcome& out = run.outcome;
  if (!out.started) return failed("\"" + o.report + "\" did not run");
  if (out.readFailed) {
    return failed("\"" + o.report +
                  "\" is incomplete: reading its data failed (see the message above); no report "
                  "file was written");
  }
  int status = 0;
  const auto tell = [&](const char* what, const std::string& file) {
    if (!o.quiet) std::printf("%-10s %s\n", what, file.c_str());
  };
  if (!o.quiet) std::printf("%-10s %d\n", "pages", out.pages);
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
  return status;
}

}  // namespace brnx6::cli
