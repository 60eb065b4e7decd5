// brnx6 check: "Cuadre", the proof that the company's books agree, before they are printed.
#include <stdlib.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/cuadre.h"
#include "host/cli/commands.h"
#include "host/cli/interrupt.h"
#include "host/cli/options.h"
#include "host/cli/report_options.h"
#include "reports/balance/cuadre_report.h"
#include "runtime/report/fonts.h"
#include "runtime/report/render.h"
#include "runtime/sql/connection.h"
#include "shell/globals.h"
#include "shell/preferences.h"
#include "shell/signon.h"

namespace brnx6::cli {

namespace {

namespace fs = std::filesystem;

// Printed as it stands by runCheck before any option is parsed. It repeats rules that the code
// holds elsewhere, so change them together: the default of 100 findings is CheckOptions::listed,
// the form of the period is tested in parse(), and the statuses 1 and 2 come from failed() and
// bad().
constexpr const char* kHelp =
    "usage: brnx6 check [--db URI] [--company CODE] [--crit Periodo=FROM..TO] [--pdf FILE]\n"
    "                   [--csv FILE] [options]\n"
    "\n"
    "\"Cuadre\": proves that the company's books agree before anyone prints them. It reads the\n"
    "movement lines and the stored monthly balances, as the reports read them (read-only), and\n"
    "checks that:\n"
    "\n"
    "  - every voucher, and every month, has as many debits as credits;\n"
    "  - every monthly balance row has the debits and credits of its movement lines (per\n"
    "    account, month and combination of dimensions), no line lacks its balance row, and every\n"
    "    row opens with the final balance of the month before (December, the closing month 13,\n"
    "    then January);\n"
    "  - lines and balances are on detail accounts; every account's parent exists and its code\n"
    "    has the length of a level of the level table;\n"
    "  - at every month's end the assets equal liabilities, equity and the result;\n"
    "  - the closing month 13 carries exactly the year's result into the result account of the\n"
    "    company's parameters and leaves no income or expense account with a balance;\n"
    "  - the third parties, voucher types, withholding concepts and dimension codes the lines\n"
    "    use exist.\n"
    "\n"
    "The report says for each check whether it passed and what it examined, then lists every\n"
    "finding with its period, account, dimensions, voucher and line, the two sides and their\n"
    "difference. It goes to standard output as text unless --pdf - or --csv - takes it there.\n"
    "\n"
    "Options:\n"
    "  --crit Periodo=FROM..TO  the periods checked, YYYYMM, month 13 the year-end closing\n"
    "                         (compared as text: 202501..202513 is 2025 with its closing);\n"
    "                         default every period of the company. The closing of a year is\n"
    "                         checked when the period holds all its months 01 to 13\n"
    "  --pdf FILE             the report as a PDF file as well; - for standard output\n"
    "  --csv FILE             the checks and findings as CSV as well; - for standard output\n"
    "  --db URI               sqlite:FILE or postgresql://USER@HOST:PORT/DATABASE, opened\n"
    "                         read-only (default sqlite:demo.db)\n"
    "  --company CODE         the company (default 01)\n"
    "  --user NAME            the signed-on user, who must be active and may enter the company\n"
    "  The defaults of these three come from BRNX6_DB, BRNX6_COMPANY, BRNX6_USER, else from the\n"
    "  section [brnx6] of brnx6.INI in the working folder, as for brnx6 report.\n"
    "  --max N                findings listed per check (default 100); the rest are counted\n"
    "  -q, --quiet            no summary line on standard error\n"
    "  -h, --help             this text\n"
    "\n"
    "Exit status: 0 every check passed; 1 a check found something (the report is still written)\n"
    "or the check could not run (no database, a read that failed, a file not written); 2 a bad\n"
    "option or value; 130 or 143 Ctrl-C or SIGTERM stopped it.\n"
    "\n"
    "Examples:\n"
    "  brnx6 check                               every period of company 01 of demo.db\n"
    "  brnx6 check --crit Periodo=202501..202513 --pdf out/cuadre-2025.pdf\n"
    "  brnx6 check --company 02 --csv - | column -s, -t\n";

// Status 2 is for a bad option or value, which includes a company code that the database does not
// hold. The text goes to standard error, so it cannot mix with a report, PDF or CSV on standard
// output.
int bad(const std::string& message) {
  std::fprintf(stderr, "brnx6 check: %s\n(see \"brnx6 check --help\")\n", message.c_str());
  return 2;
}

// Status 1 for a run that could not be carried through, without the pointer to the help because
// the command line itself was acceptable. Findings also end with 1, but through the status of
// runCheck and with the report written.
int failed(const std::string& message) {
  std::fprintf(stderr, "brnx6 check: %s\n", message.c_str());
  return 1;
}

// Filled by parse() and then only read. Empty desde and hasta ask for every period, an empty pdf
// or csv means that output is not wanted, and "-" in either means standard output.
struct CheckOptions {
  std::string db, company, user;
  std::string desde, hasta;
  std::string pdf, csv;
  std::size_t listed = 100;
  bool quiet = false;
};

// Stops at the first problem, returning nothing with the reason in error, which runCheck turns
// into status 2. --crit and --max are bound as plain text so that the tests below can say what was
// expected.
std::optional<CheckOptions> parse(const Args& args, std::string& error) {
  // The configured defaults are stored before the options are bound, so an option on the command
  // line replaces its default and an absent one leaves it in place.
  const SignOnDefaults defaults = signOnDefaults(std::getenv, IniFile("brnx6.INI"));
  CheckOptions o;
  o.db = defaults.db;
  o.company = defaults.company;
  o.user = defaults.user;
  std::string crit, max;
  CLI::App app;
  app.add_option("--db", o.db);
  app.add_option("--company", o.company);
  app.add_option("--user", o.user);
  app.add_option("--crit", crit);
  app.add_option("--pdf", o.pdf);
  app.add_option("--csv", o.csv);
  app.add_option("--max", max);
  app.add_flag("-q,--quiet", o.quiet);
  if (!parseOptions(app, args, error)) return std::nullopt;
  // A leftover word is refused, not ignored: "brnx6 check 202501" would otherwise check every
  // period without a warning.
  if (!app.remaining().empty()) {
    error = "unexpected \"" + app.remaining().front() + "\": brnx6 check takes options only";
    return std::nullopt;
  }
  if (!crit.empty()) {
    const std::size_t eq = crit.find('=');
    const std::string name = crit.substr(0, eq);
    // The npos test must stay ahead of the substr(eq + 1) below: npos + 1 is 0, so a text without
    // "=" would be taken whole as the range.
    if (eq == std::string::npos || (name != "Periodo" && name != "periodo")) {
      error = "--crit \"" + crit + "\": brnx6 check takes only Periodo=FROM..TO, e.g. " +
              "--crit Periodo=202501..202513";
      return std::nullopt;
    }
    const std::string range = crit.substr(eq + 1);
    // "202501..202513" has its dots at 6, which gives desde "202501" and, from position 8, hasta
    // "202513". A single "202501" has no dots and becomes both bounds.
    const std::size_t dots = range.find("..");
    o.desde = range.substr(0, dots);
    o.hasta = dots == std::string::npos ? o.desde : range.substr(dots + 2);
    for (const std::string& b : {o.desde, o.hasta}) {
      if (!periodBound(b)) {
        error = "the period \"" + b + "\" in --crit " + crit +
                " is not six digits of year and month: expected YYYYMM, month 01 to 13 (13 is "
                "the year-end closing), e.g. 202501";
        return std::nullopt;
      }
    }
    // Comparing as text follows the calendar because both bounds have passed as six digits:
    // "202513" sorts after "202512" and before "202601", so the closing month falls at the end of
    // its year. Equal bounds are accepted as one period.
    if (o.hasta < o.desde) {
      error =
          "the periods in --crit " + crit + " are reversed: the first must not be after the second";
      return std::nullopt;
    }
  }
  if (!max.empty()) {
    // At most seven digits, so no value above 9999999 reaches std::stoul and it cannot throw for
    // overflow. The digits-only test also stops "-5", which stoul would accept and wrap to a huge
    // number.
    if (max.size() > 7 || max.find_first_not_of("0123456789") != std::string::npos) {
      error = "--max needs a number of findings, e.g. --max 500";
      return std::nullopt;
    }
    o.listed = static_cast<std::size_t>(std::stoul(max));
  }
  // One stream cannot carry both files. The choice of output at the end of runCheck relies on this
  // test, since it looks at the PDF first and at the CSV only otherwise.
  if (o.pdf == "-" && o.csv == "-") {
    error = "--pdf - and --csv - both ask for standard output: give one of them a file";
    return std::nullopt;
  }
  return o;
}

// The company must exist and the user sign on to it, as for the reports; the exit status when not.
std::optional<int> signOn(SqlConnection& db, const CheckOptions& o) {
  bool found = false;
  // The first statement also shows whether this is an accounting database at all: if it fails the
  // status is 1, while a company that is merely absent is a bad value and ends with 2.
  if (!db.execute("SELECT COMPANIA FROM EPR WHERE COMPANIA = " + db.literal(o.company))) {
    return failed(db.name() + " is not an accounting database: " + db.lastError());
  }
  while (db.next()) found = true;
  if (!found) {
    // Collects the existing codes for the message, trailing blanks cut and joined as in "01, 02",
    // so the user sees what would have been accepted.
    std::string known;
    if (db.execute("SELECT COMPANIA FROM EPR ORDER BY COMPANIA")) {
      while (db.next()) known += (known.empty() ? "" : ", ") + std::string(rtrim(db.column(1)));
    }
    return bad(
        "no company \"" + o.company + "\" in " + db.name() +
        (known.empty() ? std::string(": it has no companies") : ": expected one of " + known));
  }
  Globals GLO;
  Zul ZUL;
  const std::string user = o.user.empty() ? defaultUser(db) : o.user;
  // The qualified name calls the application's sign-on instead of this function. GLO and ZUL are
  // local and dropped on return, as only the refusal matters here.
  if (const auto refused = brnx6::signOn(db, user, o.company, GLO, ZUL)) return failed(*refused);
  return std::nullopt;
}

// Writes a file whole under a temporary name beside it, then puts it in place.
bool writeWhole(const std::string& file, const std::string& content, std::string& error) {
  // "out/a.csv" has the parent "out", which is made if missing; a bare "a.csv" has none. A folder
  // that cannot be made is not reported here, because opening the temporary file then fails and
  // is.
  const fs::path folder = fs::path(file).parent_path();
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  // Lying in the same folder, the temporary file can be renamed without a copy between file
  // systems, and an earlier file of the final name stays untouched until the new content is
  // complete.
  const std::string temporary = file + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    // Closing flushes the buffer, so a full disk may show in the stream's state only now. Testing
    // before the close could let a cut-off file through.
    out.close();
    if (!out) {
      fs::remove(temporary, ec);
      error = "cannot write " + file;
      return false;
    }
  }
  fs::rename(temporary, file, ec);
  if (ec) {
    fs::remove(temporary, ec);
    error = "cannot write " + file + ": " + ec.message();
    return false;
  }
  return true;
}

std::string slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Works in a fixed order: options, database, sign-on, reading, files, standard output. A step that
// fails returns at once, and since standard output comes last, a failed run leaves nothing there
// for a pipe to take as a report.
int runCheck(const Args& args) {
  if (asksForHelp(args)) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  std::string error;
  const std::optional<CheckOptions> parsed = parse(args, error);
  if (!parsed) return bad(error);
  const CheckOptions& o = *parsed;

  std::unique_ptr<SqlConnection> db;
  try {
    db = openDatabase(o.db);
  } catch (const SqlError& e) {
    return failed(e.what());
  }
  if (const std::optional<int> refused = signOn(*db, o)) return *refused;

  CuadreOptions options;
  options.company = o.company;
  options.desde = o.desde;
  options.hasta = o.hasta;
  options.listed = o.listed;
  CuadreResult result;
  {
    // The guard covers the reading alone and needs the open connection, so it is declared inside
    // this block, after sign-on.
    const InterruptGuard interrupts(*db);
    try {
      result = runCuadre(*db, options);
    } catch (const Interrupted& e) {
      std::fprintf(stderr, "brnx6 check: %s\n", e.what());
      return 128 + e.signal();
    }
    // A signal can arrive without runCuadre throwing, for instance after its last read. The result
    // is then dropped all the same: SIGINT is 2 and gives 130, SIGTERM is 15 and gives 143.
    if (const int signal = InterruptGuard::received(); signal != 0) {
      std::fprintf(stderr, "brnx6 check: %s\n", Interrupted(signal).what());
      return 128 + signal;
    }
  }
  // Must come before passed() is asked: a read that broke off says nothing about the books, so no
  // report is written for it.
  if (result.readFailed) {
    return failed("reading the books of company " + o.company +
                  " failed, so nothing is proven: " + result.error);
  }

  const std::vector<std::string> lines = cuadreLines(result, {db->name(), cuadreStamp()});
  // Findings do not stop the run; the status is kept until the end so that every requested output
  // is still written.
  int status = result.passed() ? 0 : 1;
  std::string pdfOut, csvOut;
  if (!o.pdf.empty()) {
    // Installed before the GUI application is created, so that messages from its start already
    // pass through it. It drops the one about XDG_RUNTIME_DIR and sends the others to standard
    // error.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      if (!text.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
      }
    });
    ensureGuiApplication();
    std::string target = o.pdf;
    std::string folder;  // of the PDF meant for standard output, made for it alone
    if (o.pdf == "-") {
      std::string pattern = (fs::temp_directory_path() / "brnx6-check-XXXXXX").string();
      // mkdtemp replaces the X's in the string itself, so pattern holds the real folder name
      // afterwards. writePdf takes a file name, hence the detour through a folder for standard
      // output.
      if (::mkdtemp(pattern.data()) == nullptr) {
        return failed("cannot make a temporary folder in " + fs::temp_directory_path().string());
      }
      folder = pattern;
      target = (fs::path(folder) / "cuadre.pdf").string();
    } else if (const fs::path folder = fs::path(o.pdf).parent_path(); !folder.empty()) {
      std::error_code ec;
      fs::create_directories(folder, ec);
    }
    const FileStatus written = writePdf(cuadrePages(lines), target, "Cuadre");
    if (o.pdf == "-" && written.ok()) pdfOut = slurp(target);
    // This folder is the outer string, set only for the temporary case. The branch for a named
    // file declares its own folder, which hides this one; merging the two would make remove_all
    // delete the user's output folder.
    if (!folder.empty()) {
      std::error_code ec;
      fs::remove_all(folder, ec);
    }
    // Tested only after the clean-up, so the temporary folder also goes when writing failed.
    if (!written.ok()) return failed("cannot write the PDF " + o.pdf + ": " + written.error);
  }
  if (!o.csv.empty()) {
    const std::string csv = cuadreCsv(result);
    if (o.csv == "-") {
      csvOut = csv;
    } else if (!writeWhole(o.csv, csv, error)) {
      return failed(error);
    }
  }
  // The text report is printed only when neither file has claimed standard output.
  if (o.pdf == "-") {
    std::cout << pdfOut;
  } else if (o.csv == "-") {
    std::cout << csvOut;
  } else {
    for (const std::string& line : lines) std::cout << line << '\n';
  }
  std::cout.flush();
  if (!o.quiet) {
    long found = 0;
    for (const CuadreCheck& c : result.checks) found += c.found;
    std::fprintf(stderr, "brnx6 check: company %s: %s\n", o.company.c_str(),
                 status == 0
                     ? "every check passed"
                     : (std::to_string(found) + " findings; the books do not agree").c_str());
  }
  return status;
}

}  // namespace brnx6::cli
