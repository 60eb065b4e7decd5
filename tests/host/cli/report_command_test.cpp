// The brnx6 program run as a user runs it, on a small demo company: "brnx6 report" with its
// criteria and destinations, what it says about bad values and failed checks and with which exit
// status, and "brnx6 list".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/cli/cli_support.h"
#include "host/demo/generator.h"
#include "runtime/sql/connection.h"
#include "runtime/textfile.h"
#include "support/sign_on_users.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

// Runs the built command-line program through the shell on one small SQLite company, then checks
// its exit status, both output streams and the files it leaves. The suite's set-up makes a
// temporary folder that the tests of a process share, so a file from one test can still be there
// in the next. brnx6() quotes a list of arguments and shell() takes a whole command line; both end
// in inFolder(), which sets the folder and environment and returns an Outcome, while lines() reads
// a text file back. Tests that change shared state, such as the trace variable or brnx6.INI, put
// it back before they end.
class ReportCommand : public ::testing::Test {
 protected:
  // The process id in the folder's name keeps test processes that run side by side out of each
  // other's files. remove_all comes first because ids are reused, and an old folder of the same
  // name would leave its files among the new ones.
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("brnx6-cli-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    demo::GenOptions options;
    options.uri = "sqlite:" + (folder_ / "demo.db").string();
    options.lines = 3000;
    demo::generateDemo(options);
    addSignOnUsers(*openForWriting(options.uri));
    // A named pipe where a database file is expected, for the case in
    // BadValuesAreNamedWithWhatWasExpected that wants it refused as no regular file.
    ASSERT_EQ(::mkfifo((folder_ / "pipe.db").c_str(), 0600), 0);
    // A genuine SQLite file with one unrelated table. It opens without trouble, so the error the
    // test waits for has to come from the tables it lacks. The connection is a temporary and is
    // gone at the end of the statement, before the program is started on the file.
    ASSERT_TRUE(openForWriting("sqlite:" + (folder_ / "other.db").string())
                    ->run("CREATE TABLE NOTAS (TEXTO TEXT)"));
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  // Runs brnx6 in the folder of the demo company, which is thus its default database, with the
  // environment variables given ("BRNX6_COMPANY=02") and without those of the test's own. The
  // demo company's users are no login names: the user is ADMIN unless a case names another.
  static Outcome brnx6(const std::vector<std::string>& args,
                       const std::vector<std::string>& environment = {}) {
    std::string command;
    // These words become operands of the env command that inFolder() puts in front, so quoting a
    // whole NAME=VALUE is correct here, where the shell itself would not take it as an assignment.
    // They come after BRNX6_USER=ADMIN, and env applies its operands in order, so BRNX6_USER=NADIE
    // given here replaces ADMIN.
    for (const std::string& e : environment) command += quoted(e) + " ";
    command += quoted(BRNX6_CLI);
    for (const std::string& a : args) command += " " + quoted(a);
    return inFolder(command);
  }
  // Runs a command line of the shell (bash, failing when any part of a pipe fails) in the folder
  // of the demo company, where "brnx6" is the program.
  static Outcome shell(const std::string& line) {
    // bash is named because std::system uses sh, which need not know pipefail. The function passes
    // "$@" so that arguments with spaces stay whole. There are two levels of quoting: the
    // program's path for the inner bash, then the entire script as the one argument of -c.
    return inFolder("bash -o pipefail -c " +
                    quoted("brnx6() { " + quoted(BRNX6_CLI) + " \"$@\"; }; " + line));
  }
  // Runs one simple command and collects what it did. The command is placed right after env, so it
  // must begin with an assignment or a program name; pipes, functions and "&&" need the bash
  // wrapper of shell(), as otherwise env and the redirections would cover just a part of the line.
  // Both output files are overwritten by the next run, which is why their contents are copied into
  // the Outcome.
  static Outcome inFolder(const std::string& command) {
    const fs::path out = folder_ / "stdout", err = folder_ / "stderr";
    const std::string line = "cd " + quoted(folder_.string()) +
                             " && env -u BRNX6_DB -u BRNX6_COMPANY BRNX6_USER=ADMIN " + command +
                             " >" + quoted(out.string()) + " 2>" + quoted(err.string());
    const int raw = std::system(line.c_str());
    Outcome o;
    // std::system returns a wait status, not the exit code, so the code has to be extracted. A
    // shell ended by a signal has none, and -1 equals none of the statuses 0, 1 and 2 that the
    // tests compare with.
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = slurp(out);
    o.err = slurp(err);
    return o;
  }
  // The lines can be compared directly with this source's literals, accents included ("Débitos").
  // The exports read with slurp() are raw Latin-1 bytes and go through utf8FromLatin1 first.
  static std::vector<std::string> lines(const std::string& file) {
    return readTextFile((folder_ / file).string()).lines;
  }

  // Static because the suite's set-up and the static helpers use it without a fixture object. It
  // is assigned in SetUpTestSuite, so no helper may be called before that.
  static inline fs::path folder_;
};

// The set-up does not make "out", so when this test has the folder to itself the program must
// create it for both files. The name given to --tmpfile has no extension; the program adds ".syt".
TEST_F(ReportCommand, TrialBalanceToTheTextFileAndPdf) {
  const Outcome o = brnx6({"report", "Balance de Prueba", "--crit", "Periodo=202501..202512",
                           "--dest", "archivo", "--tmpfile", "out/tb", "--pdf", "out/tb.pdf"});
  ASSERT_EQ(o.status, 0) << o.err;
  // The summary goes to standard error; standard output carries nothing, as files were asked.
  EXPECT_NE(o.err.find("text file  out/tb.syt\n"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("PDF        out/tb.pdf\n"), std::string::npos) << o.err;
  EXPECT_EQ(o.out, "");
  const std::vector<std::string> text = lines("out/tb.syt");
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text.front(),
            "Comprobante|Docto|Fecha|Ref1|Ref2|Detalle|Saldo Inicial|Débitos|Créditos|"
            "Saldo Final|");
  // The account's caption stands under Detalle, the sixth column, so five empty columns come
  // first: five separators, the eight characters of "1 ACTIVO" and the closing separator make the
  // 14 compared. The total's caption is in the same column, and 5 + 17 + 1 gives its 23.
  EXPECT_EQ(text[1].substr(0, 14), "|||||1 ACTIVO|");
  EXPECT_EQ(text.back().substr(0, 23), "|||||Total General ...|");
  EXPECT_EQ(slurp(folder_ / "out/tb.pdf").substr(0, 5), "%PDF-");
}

// Names without regard to case, criteria in the order given: the level keeps the classes of the
// chart alone, and the export carries the lines printed.
TEST_F(ReportCommand, CriteriaAndExportReachTheReport) {
  const Outcome o =
      brnx6({"report", "balance de prueba", "--crit", "periodo=202501..202506", "--crit", "NIVEL=1",
             "--dest", "ARCHIVO", "--tmpfile", "nivel", "--export", "nivel.csv"});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<std::string> text = lines("nivel.syt");
  ASSERT_GE(text.size(), 4u);
  // Skips the heading at index 0 and the total at the end. Position 5 holds the first digit of the
  // code, so position 6 is a space for "|||||1 ACTIVO|" but a digit for "|||||11 DISPONIBLE|",
  // which would mean that the level criterion was not applied.
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    EXPECT_EQ(text[i][6], ' ') << text[i];  // "|||||1 ACTIVO|": a code of one character
  }
  // Without --encoding the export is Latin-1, so it is converted before it is searched. The first
  // 46 characters of the heading are enough to show the column order and the semicolon.
  const std::string csv = utf8FromLatin1(slurp(folder_ / "nivel.csv"));
  EXPECT_EQ(csv.substr(0, 46), "Clasificador;Saldo Inicial;Debitos;Creditos;Sa");
  // The export gives code and name a column each, where the text file joins them as "1 ACTIVO".
  EXPECT_NE(csv.find(";1;ACTIVO;"), std::string::npos) << csv;
  EXPECT_NE(csv.find(";Total General ...;"), std::string::npos) << csv;
  EXPECT_NE(o.err.find("export     nivel.csv\n"), std::string::npos) << o.err;
  // No --trace was given, so the summary may not list a trace file.
  EXPECT_EQ(o.err.find("trace"), std::string::npos) << o.err;
}

// A criterion whose name holds spaces ("Tipo de Informe") has to arrive as one argument, which the
// quoting in brnx6() ensures. The run writes the text file and the PDF together, and both are
// checked.
TEST_F(ReportCommand, IncomeStatementWithBudgetFromItsLayout) {
  const Outcome o =
      brnx6({"report", "Presupuesto PyG Acumulado", "--crit", "Periodo=202501..202506", "--crit",
             "Tipo de Informe=PYGRES", "--crit", "Presupuesto=PPTO", "--dest", "archivo",
             "--tmpfile", "pyg", "--pdf", "pyg.pdf"});
  ASSERT_EQ(o.status, 0) << o.err;
  // The text file's one line ends on the layout's last indicator, with its budget.
  const std::vector<std::string> text = lines("pyg.syt");
  // This report's text file is a single control dump line, however many indicators the page
  // prints.
  ASSERT_EQ(text.size(), 1u);
  EXPECT_TRUE(text[0].starts_with("23,,")) << text[0];
  EXPECT_NE(text[0].find(",Resultado del periodo,"), std::string::npos) << text[0];
  const fs::path pdf = folder_ / "pyg.pdf", txt = folder_ / "pyg.txt";
  // A PDF's text is usually compressed, so it cannot be searched in the raw bytes. pdftotext
  // extracts it, and -layout keeps words that share a printed line together. The test stops if the
  // tool fails, as there would be no page text to read.
  ASSERT_EQ(std::system(
                ("pdftotext -layout " + quoted(pdf.string()) + " " + quoted(txt.string())).c_str()),
            0);
  const std::string page = slurp(txt);
  for (const char* shown :
       {"Presupuesto PyG Acumulado", "Ref - Brnx6:RptPyG", "Ejecutado", "Presupuesto", "Ingresos",
        "Costos y gastos", "Resultado del periodo"}) {
    EXPECT_NE(page.find(shown), std::string::npos) << shown << "\n" << page;
  }
}

// The voucher and supply reports by name: the text file of each, and the export of "/Docto" with
// its columns.
TEST_F(ReportCommand, TheVoucherAndSupplyReportsRunByName) {
  const Outcome docto =
      brnx6({"report", "mov. por comprobante/docto", "--tipo", "2", "--crit", "Periodo=202503",
             "--dest", "archivo", "--tmpfile", "docto", "--export", "docto.csv"});
  ASSERT_EQ(docto.status, 0) << docto.err;
  const std::vector<std::string> text = lines("docto.syt");
  ASSERT_GE(text.size(), 5u);
  // The same 51 characters begin the heading of both files; the text file separates its columns
  // with commas and the export with semicolons.
  EXPECT_EQ(text.front().substr(0, 51), "DESCRIPCION DEL ROMPIMIENTO,DEBITOSRPT,CREDITOSRPT,");
  EXPECT_EQ(text.back().substr(0, 15), "TOTAL GENERAL-,");
  const std::string csv = utf8FromLatin1(slurp(folder_ / "docto.csv"));
  EXPECT_EQ(csv.substr(0, 51), "DESCRIPCION DEL ROMPIMIENTO;DEBITOSRPT;CREDITOSRPT;");
  // More than five line ends means at least six lines, so the export holds more than its heading
  // and a total.
  EXPECT_GT(std::count(csv.begin(), csv.end(), '\n'), 5);

  const Outcome types = brnx6({"report", "Mov. por Comprobante", "--crit", "Periodo=202503",
                               "--dest", "archivo", "--tmpfile", "tipos"});
  ASSERT_EQ(types.status, 0) << types.err;
  const std::vector<std::string> dump = lines("tipos.syt");
  // This report writes a control dump to the text file, one line whatever the number of vouchers,
  // unlike the "/Docto" report above with a line per band.
  ASSERT_EQ(dump.size(), 1u);
  EXPECT_EQ(dump[0].substr(0, 3), "28,");

  const Outcome supplies = brnx6({"report", "Mov. de Suministros", "--crit",
                                  "Periodo=202501..202512", "--pdf", "suministros.pdf"});
  ASSERT_EQ(supplies.status, 0) << supplies.err;
  EXPECT_EQ(slurp(folder_ / "suministros.pdf").substr(0, 5), "%PDF-");
}

// The legal books from the command line: the balance sheet's eight columns down to level 2 and
// its two totals, equal and opposite; the ledger book's one control dump line.
TEST_F(ReportCommand, LegalBooksToTheTextFile) {
  const Outcome sheet = brnx6({"report", "Balance General", "--crit", "Periodo=202501..202512",
                               "--crit", "Nivel=2", "--dest", "archivo", "--tmpfile", "bg"});
  ASSERT_EQ(sheet.status, 0) << sheet.err;
  const std::vector<std::string> text = lines("bg.syt");
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text.front(), "Rompimiento|Cuenta|Valor|Valor|Valor|Valor|Activo|Activo + Patrimoni|");
  EXPECT_EQ(text[1].substr(0, 10), "|1 ACTIVO|");
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    // The position of the first space gives the length of the code: 2 for "|1 ACTIVO|", 3 for "|11
    // DISPONIBLE|", and it would be 5 for a four-digit code of the next level. A line with no
    // space at all fails too, since npos is larger than 3.
    EXPECT_LE(text[i].find(' '), 3u) << text[i];  // "|1 ACTIVO|" or "|11 DISPONIBLE|"
  }
  // The total line has six empty columns, then total assets right-aligned in 18 characters at
  // positions 6 to 23, then a separator at 24 and the second total in 18 more. The padding is
  // removed from the first amount so that the second can be built from it.
  const std::string& totals = text.back();
  ASSERT_EQ(totals.substr(0, 6), "||||||") << totals;
  std::string assets = totals.substr(6, 18);
  assets.erase(0, assets.find_first_not_of(' '));
  // The second total must be the first with a minus sign, right-aligned in the same width. For an
  // amount of 8 characters that is 18 - 8 - 1 = 9 spaces, the minus and the 8 characters, again
  // 18. A sheet out of balance by any printed digit fails here.
  EXPECT_EQ(totals.substr(24), "|" + std::string(18 - assets.size() - 1, ' ') + "-" + assets + "|");

  const Outcome book = brnx6({"report", "Mayor y Balances", "--crit", "Periodo=202501..202512",
                              "--dest", "archivo", "--tmpfile", "mb"});
  ASSERT_EQ(book.status, 0) << book.err;
  const std::vector<std::string> dump = lines("mb.syt");
  ASSERT_EQ(dump.size(), 1u);
  EXPECT_EQ(dump[0].substr(0, 3), "25,");
  EXPECT_TRUE(dump[0].ends_with(",83,84,")) << dump[0];
}

// The budget reports by name: the monthly budget's control dump line; a comparison told which
// two cost centres it compares; the accumulated budget refusing the closing month.
TEST_F(ReportCommand, TheBudgetReportsRunByName) {
  const Outcome monthly =
      brnx6({"report", "Presupuesto Mensual", "--crit", "Periodo=202501..202503", "--crit",
             "Presupuesto=PPTO", "--dest", "archivo", "--tmpfile", "ppto"});
  ASSERT_EQ(monthly.status, 0) << monthly.err;
  const std::vector<std::string> dump = lines("ppto.syt");
  ASSERT_EQ(dump.size(), 1u);
  EXPECT_EQ(dump[0].substr(0, 3), "35,");
  // The number of commas fixes the shape of the dump line, so a field gained or lost fails the
  // test although the amounts themselves are not compared.
  EXPECT_EQ(std::count(dump[0].begin(), dump[0].end(), ','), 101);

  // The page: landscape, its title, the budget's code and name, the months.
  const Outcome printed =
      brnx6({"report", "Presupuesto Mensual", "--crit", "Periodo=202501..202503", "--crit",
             "Presupuesto=PPTO", "--pdf", "ppto.pdf"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  const fs::path pdf = folder_ / "ppto.pdf", txt = folder_ / "ppto.txt";
  ASSERT_EQ(std::system(
                ("pdftotext -layout " + quoted(pdf.string()) + " " + quoted(txt.string())).c_str()),
            0);
  const std::string page = slurp(txt);
  for (const char* shown : {"Presupuesto Mensual por Cuenta", "Ref - Brnx6:RptPGMDm",
                            "Presupuesto :", "PPTO - Presupuesto general 2025-2026", "Enero",
                            "Diciembre", "Ppto :", "Ejecutado :", "Totales"}) {
    EXPECT_NE(page.find(shown), std::string::npos) << shown << "\n" << page;
  }
  const fs::path info = folder_ / "ppto.info";
  ASSERT_EQ(std::system(("pdfinfo " + quoted(pdf.string()) + " >" + quoted(info.string())).c_str()),
            0);
  // pdfinfo gives the page size in points, 72 to the inch: 792 x 612 is 11 by 8.5 inches, letter
  // paper on its side. An upright page would read 612 x 792.
  EXPECT_NE(slurp(info).find("792 x 612 pts"), std::string::npos) << slurp(info);

  // The range is accepted, but this report takes its two ends as the two codes to compare. The run
  // therefore succeeds, with a warning that B to Y are not included.
  const Outcome compared =
      brnx6({"report", "Presupuesto Comparativo Mes", "--crit", "Periodo=202501..202503", "--crit",
             "Presupuesto=PPTO", "--crit", "Ccosto=A..Z", "--dest", "archivo", "--tmpfile", "cm"});
  ASSERT_EQ(compared.status, 0) << compared.err;
  EXPECT_NE(compared.err.find("Aviso: El criterio \"Ccosto\" compara solo \"A\" y \"Z\", no el "
                              "rango entre ellos"),
            std::string::npos)
      << compared.err;

  // Month 13 is a valid period for the command line, which refuses 14 as malformed, so this
  // refusal comes from the report's own check. The text file must not exist afterwards, not even
  // empty.
  const Outcome refused =
      brnx6({"report", "Presupuesto Acumulado", "--crit", "Periodo=202501..202513", "--crit",
             "Presupuesto=PPTO", "--dest", "archivo", "--tmpfile", "acm"});
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.err.find("Revise: El periodo 202501 al 202513 termina en el mes \"13\""),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(fs::exists(folder_ / "acm.syt"));
}

// The detailed forms of the ledgers by third party and by classification index: parties with
// their accounts and movements in the text file and the export, and the control line alone.
TEST_F(ReportCommand, DetailedLedgersByThirdPartyAndByIndex) {
  const Outcome party =
      brnx6({"report", "Saldos por Tercero", "--tipo", "2", "--crit", "Periodo=202501..202503",
             "--dest", "archivo", "--tmpfile", "out/pro", "--export", "out/pro.csv"});
  ASSERT_EQ(party.status, 0) << party.err;
  const std::vector<std::string> text = lines("out/pro.syt");
  ASSERT_GE(text.size(), 4u);
  EXPECT_EQ(text.front(),
            "Comprobante|Docto|Fecha|Ref1|Ref2|Detalle|Saldo Inicial|Débitos|Créditos|"
            "Saldo Final|");
  // The first party's header, then its first account, then a movement with the heading's ten
  // columns (its closing balance empty).
  EXPECT_TRUE(text[1].starts_with("|||||")) << text[1];
  EXPECT_NE(text[1].find(" - "), std::string::npos) << text[1];
  EXPECT_TRUE(text[2].starts_with("|||||")) << text[2];
  // Every column ends with a separator, the last one included, so the ten columns of the heading
  // give ten "|" even when the last is empty.
  EXPECT_EQ(std::count(text[3].begin(), text[3].end(), '|'), 10) << text[3];
  EXPECT_TRUE(text.back().starts_with("|||||Total General ...|")) << text.back();
  const std::string csv = utf8FromLatin1(slurp(folder_ / "out/pro.csv"));
  // A party's columns come first and those of its accounts follow in the same heading, so one row
  // shape serves both levels.
  EXPECT_TRUE(
      csv.starts_with("Tercero;Razon Social;Saldo Inicial;Debitos;Creditos;Saldo Final;"
                      "Cuenta;Descripción;"))
      << csv.substr(0, 200);
  // More than ten line ends show that accounts and movements were exported, not just a heading
  // with a few totals.
  EXPECT_GT(std::count(csv.begin(), csv.end(), '\n'), 10);

  const Outcome index =
      brnx6({"report", "Auxiliar Acumulado", "--tipo", "2", "--crit", "Periodo=202501..202503",
             "--dest", "archivo", "--tmpfile", "out/acum"});
  ASSERT_EQ(index.status, 0) << index.err;
  const std::vector<std::string> dump = lines("out/acum.syt");
  ASSERT_EQ(dump.size(), 1u);
  EXPECT_TRUE(dump[0].starts_with("30,")) << dump[0];
  EXPECT_NE(dump[0].find(",73,"), std::string::npos) << dump[0];
}

// --trace writes the build's statements only while the database traces; otherwise, and through a
// link, the file named is left as it was.
TEST_F(ReportCommand, TheTraceIsWrittenOnlyWhileTheDatabaseTraces) {
  // Sets the system variable inside the demo database through a short-lived connection, closed
  // before the program opens the file. It is an UPDATE, so the row must already be there. A failed
  // ASSERT in a lambda leaves the lambda, not the test.
  const auto tracing = [](const char* value) {
    ASSERT_TRUE(openForWriting("sqlite:" + (folder_ / "demo.db").string())
                    ->run(std::string("UPDATE VSV SET VALOR = '") + value +
                          "' WHERE IDVARIABLE = 'Brnx6:DebugQSAC'"));
  };
  const auto run = [](const std::string& trace) {
    return brnx6({"report", "Balance de Prueba", "--crit", "Periodo=202501", "--dest", "archivo",
                  "--tmpfile", "traced", "--trace", trace});
  };
  // Two files with known contents, so that a write that should not happen shows up as a change.
  // One is to be named directly, the other reached through a symbolic link.
  std::ofstream(folder_ / "ajeno.txt") << "ajeno\n";
  std::ofstream(folder_ / "rru.txt") << "ajeno\n";
  // create_symlink throws if the name is taken. remove deletes the link itself, not the file it
  // points to.
  fs::remove(folder_ / "enlace.txt");
  fs::create_symlink(folder_ / "ajeno.txt", folder_ / "enlace.txt");

  // Tracing is off at this point. The report still succeeds, a message names the variable that
  // controls tracing, and the existing file keeps its contents instead of being emptied.
  Outcome o = run("rru.txt");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find("--trace rru.txt: nothing is traced, as the system variable "
                       "Brnx6:DebugQSAC of "),
            std::string::npos)
      << o.err;
  EXPECT_EQ(slurp(folder_ / "rru.txt"), "ajeno\n");

  // With tracing on, the same command replaces the contents of the same regular file, and the
  // summary lists it.
  tracing("1");
  o = run("rru.txt");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(slurp(folder_ / "rru.txt").find("SELECT"), std::string::npos);
  EXPECT_NE(o.err.find("trace      rru.txt\n"), std::string::npos) << o.err;
  // Tracing is still on, so this refusal is due to the link alone. The file behind it is read
  // afterwards to show that nothing was written through it.
  o = run("enlace.txt");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("cannot write the trace file enlace.txt: it is no regular file"),
            std::string::npos)
      << o.err;
  EXPECT_EQ(slurp(folder_ / "ajeno.txt"), "ajeno\n");
  // Ordinary files cannot be created in /proc, not even by root, so this failure does not depend
  // on who runs the tests. The system's reason varies and is left out of the comparison.
  o = run("/proc/brnx6-trace.txt");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("cannot write the trace file /proc/brnx6-trace.txt: "), std::string::npos);
  // The demo database is shared by the tests of this process; left on, tracing would change what
  // later runs do.
  tracing("0");
}

// The run exports to a file on purpose: standard output is then free of pages, and without the
// option the summary would name the export on standard error. Both streams being empty is
// therefore the work of --quiet, in its long and its short form.
TEST_F(ReportCommand, QuietSaysNothingOnSuccess) {
  for (const char* quiet : {"--quiet", "-q"}) {
    const Outcome o = brnx6(
        {"report", "Balance de Prueba", "--crit", "Periodo=202503", quiet, "--export", "q.csv"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
  }
}

// What the user is told about each mistake, and that nothing runs.
TEST_F(ReportCommand, BadValuesAreNamedWithWhatWasExpected) {
  // One mistake per entry. Most differ from a command that would work in a single point, so the
  // message can be tied to it.
  const struct {
    const char* name;
    std::vector<std::string> args;
    // 2 for what the user can correct in the command or its criteria, 1 for a run that could not
    // go on: a database that cannot be used, a refused sign-on or a missing right.
    int status;
    // A part of standard error, looked for anywhere in it. Entries that end in a line end also fix
    // that nothing follows on that line.
    const char* said;
  } cases[] = {
      {"unknown report",
       {"report", "Balance de Pruebas"},
       2,
       "unknown report \"Balance de Pruebas\": expected a report name of the catalogue"},
      {"no report", {"report", "--crit", "Periodo=202501"}, 2, "which report?"},
      {"unknown criterion",
       {"report", "Balance de Prueba", "--crit", "Periodos=202501..202512"},
       2,
       "the criterion \"Periodos\" is not one of this report's: expected one of Periodo,"},
      {"criterion the report does not offer",
       {"report", "Balance de Prueba", "--crit", "Comprobante=CE"},
       2,
       "the criterion \"Comprobante\" is not one of this report's"},
      {"no equals sign",
       {"report", "Balance de Prueba", "--crit", "Periodo"},
       2,
       "--crit \"Periodo\" is not NAME=FROM..TO"},
      {"range without its end",
       {"report", "Balance de Prueba", "--crit", "Periodo=202501.."},
       2,
       "the range \"202501..\" of \"Periodo\" is malformed: expected FROM..TO"},
      {"period of five digits",
       {"report", "Balance de Prueba", "--crit", "Periodo=20251..202512"},
       2,
       "the period \"20251\" in --crit Periodo=20251..202512 is not six digits of year and "
       "month: expected YYYYMM"},
      {"month 14",
       {"report", "Balance de Prueba", "--crit", "Periodo=202501..202514"},
       2,
       "the period \"202514\""},
      {"range of levels",
       {"report", "Balance de Prueba", "--crit", "Periodo=202501", "--crit", "Nivel=1..3"},
       2,
       "--crit Nivel=1..3 is a range, and the report prints the accounts down to one level: give "
       "one, e.g. --crit Nivel=3"},
      {"company that is no UTF-8 text",
       {"report", "Balance de Prueba", "--company",
        "0\xff"
        "1",
        "--crit", "Periodo=202501"},
       2,
       "--company \"0\xc3\xbf"
       "1\" is not UTF-8 text: expected a code such as 01"},
      {"level that is no number",
       {"report", "Balance de Prueba", "--crit", "Nivel=tres"},
       2,
       "the level \"tres\" in --crit Nivel=tres..tres is not a level number"},
      {"criterion twice",
       {"report", "Balance de Prueba", "--crit", "Periodo=202501", "--crit", "periodo=202502"},
       2,
       "the criterion \"Periodo\" is given twice"},
      {"report form",
       {"report", "Balance de Prueba", "--tipo", "3"},
       2,
       "--tipo \"3\" is not a report form: expected 1 (Resumido) or 2 (Detallado)"},
      {"destination",
       {"report", "Balance de Prueba", "--dest", "fax"},
       2,
       "unknown destination \"fax\": expected pantalla, impresora, disco, archivo, metafile or "
       "email"},
      {"text file without a name",
       {"report", "Balance de Prueba", "--dest", "archivo"},
       2,
       "the destination Archivo needs a file name (--tmpfile)"},
      {"reversed periods",
       {"report", "Balance de Prueba", "--crit", "Periodo=202512..202501"},
       2,
       "the periods in --crit Periodo=202512..202501 are reversed"},
      {"reversed dates",
       {"report", "Auxiliares", "--crit", "Periodo=202501", "--crit",
        "Fecha=2025-01-31..2025-01-01"},
       2,
       "the dates in --crit Fecha=2025-01-31..2025-01-01 are reversed"},
      {"option without its value",
       {"report", "Balance de Prueba", "--crit"},
       2,
       "--crit needs a value"},
      {"option twice",
       {"report", "Balance de Prueba", "--pdf", "a.pdf", "--pdf=b.pdf"},
       2,
       "--pdf is given twice"},
      {"output format",
       {"report", "Balance de Prueba", "--format", "xml"},
       2,
       "--format \"xml\" is not an output format: expected text, pdf or csv"},
      {"two things for standard output",
       {"report", "Balance de Prueba", "--pdf", "-", "--export", "-"},
       2,
       "standard output carries one thing"},
      {"csv of a report without export",
       {"report", "Auxiliares", "--crit", "Periodo=202501", "--format", "csv"},
       2,
       "\"Auxiliares\" offers no export of its lines"},
      {"export format",
       {"report", "Balance de Prueba", "--export", "tb.pdf"},
       2,
       "--export \"tb.pdf\" names no export format"},
      {"unknown option",
       {"report", "Balance de Prueba", "--zeros"},
       2,
       "unknown option \"--zeros\""},
      {"company",
       {"report", "Balance de Prueba", "--company", "99", "--crit", "Periodo=202501"},
       2,
       "no company \"99\" in "},
      // The window's own check, as its message box says it.
      {"no period",
       {"report", "Balance de Prueba", "--crit", "Cuenta=1..2"},
       2,
       "brnx6: Revise: Debe seleccionar el periodo\n"},
      // A report's own check of its criteria is the user's to correct as well.
      {"accumulated budget to the closing month",
       {"report", "Presupuesto Acumulado", "--crit", "Periodo=202513", "--crit",
        "Presupuesto=PPTO"},
       2,
       "\"Presupuesto Acumulado\" did not run: correct what the message above names"},
      {"database path that is no file",
       {"report", "Balance de Prueba", "--db", "no-such.db", "--crit", "Periodo=202501"},
       2,
       "--db \"no-such.db\" is no database URI and no file of that name is there: did you mean "
       "sqlite:no-such.db?"},
      {"mistyped scheme, its password not shown",
       {"report", "Balance de Prueba", "--db", "postgress://u:secreto@h/db", "--crit",
        "Periodo=202501"},
       2,
       "--db \"postgress://...\" is no database URI"},
      // A layout or budget the company lacks, and one not given, are told with the codes there
      // are, the nearest first.
      {"statement layout the database lacks",
       {"report", "Estado de Resultados Mensual", "--crit", "Periodo=202501", "--crit",
        "Tipo de Informe=XYZ"},
       2,
       "--crit Tipo de Informe=XYZ: the database has no statement layout \"XYZ\"; expected one "
       "of PYG, PYGRES"},
      {"budget the company lacks, the near ones named",
       {"report", "Presupuesto Mensual", "--crit", "Periodo=202501", "--crit",
        "Presupuesto=PPTOGX"},
       2,
       "--crit Presupuesto=PPTOGX: company 01 has no budget \"PPTOGX\"; expected one of PPTOGR\n"},
      {"no statement layout",
       {"report", "Estado de Resultados Mensual", "--crit", "Periodo=202501"},
       2,
       "brnx6: Revise: Debe Indicar el Tipo de Informe\nbrnx6 report: give it as --crit \"Tipo de "
       "Informe=CODE\"; the database has statement layouts PYG, PYGRES"},
      {"missing database",
       {"report", "Balance de Prueba", "--db", "sqlite:no-such.db", "--crit", "Periodo=202501",
        "--pdf", "out/tb.pdf"},
       1,
       "no-such.db"},
      // The sign-on of the desktop host, as it says it.
      {"unknown user",
       {"report", "Balance de Prueba", "--user", "NADIE", "--crit", "Periodo=202501", "--dest",
        "archivo", "--tmpfile", "out/tb"},
       1,
       "brnx6 report: El usuario NADIE no existe o no está activo\nbrnx6 report: the active "
       "users of demo.db are ADMIN, CONSULTA, SINPERMISO, SUCURSAL; name one with --user "
       "NAME, the variable BRNX6_USER or the key user of the section [brnx6] of brnx6.INI\n"},
      {"inactive user",
       {"report", "Balance de Prueba", "--user", "RETIRADO", "--crit", "Periodo=202501"},
       1,
       "brnx6 report: El usuario RETIRADO no existe o no está activo\n"},
      {"company the user may not enter",
       {"report", "Balance de Prueba", "--user", "SUCURSAL", "--company", "02", "--crit",
        "Periodo=202501"},
       1,
       "brnx6 report: El usuario SUCURSAL no puede ingresar a la compañía 02\n"},
      {"user without the right",
       {"report", "Balance de Prueba", "--user", "SINPERMISO", "--crit", "Periodo=202501"},
       1,
       "SINPERMISO"},
      {"a pipe named as the database",
       {"report", "Balance de Prueba", "--db", "sqlite:pipe.db", "--crit", "Periodo=202501"},
       1,
       "SQLite database \"pipe.db\" is not a regular file"},
      {"not an accounting database",
       {"report", "Balance de Prueba", "--db", "sqlite:other.db", "--crit", "Periodo=202501"},
       1,
       "is not an accounting database: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Several tests write to "out". Without this the last check of the loop could find a folder
    // left by one of them and blame the wrong run.
    fs::remove_all(folder_ / "out");
    const Outcome o = brnx6(c.args);
    EXPECT_EQ(o.status, c.status);
    EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    // Standard output stays empty on failure, so a script that redirects it does not take an error
    // text for a report.
    EXPECT_EQ(o.out, "");
    // Some entries ask for files under "out" and fail at the database or the sign-on. They show
    // that the folder is made after those checks, not while the options are read.
    EXPECT_FALSE(fs::exists(folder_ / "out")) << "no folder is made for a run that fails";
  }
}

// /dev/full accepts an open and fails each write with "No space left on device", which stands in
// for a full disk. The first two commands call std::system directly, as they need no demo company
// and standard output has to go to the device. Output is buffered, so the error may first appear
// when the program flushes at its end; it must still change the exit status.
TEST_F(ReportCommand, OutputThatCannotBeWrittenIsAFailure) {
  const std::string err = (folder_ / "stderr").string();
  const int raw = std::system((quoted(BRNX6_CLI) + " list >/dev/full 2>" + quoted(err)).c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(slurp(err), "brnx6: cannot write to standard output: No space left on device\n");
  const int version =
      std::system((quoted(BRNX6_CLI) + " --version >/dev/full 2>" + quoted(err)).c_str());
  EXPECT_EQ(WEXITSTATUS(version), 1);
  EXPECT_EQ(slurp(err), "brnx6: cannot write to standard output: No space left on device\n");
  // The PDF for standard output: one message, with the cause.
  const Outcome pdf =
      shell("brnx6 report 'Balance de Prueba' --crit Periodo=202501 --pdf - -q >/dev/full");
  // The redirection inside the script applies to the program, while the one that inFolder() adds
  // applies to the bash around it. Standard error is still collected, and -q leaves just the error
  // in it.
  EXPECT_EQ(pdf.status, 1);
  EXPECT_EQ(pdf.err.substr(0, pdf.err.find('\n') + 1),
            "brnx6 report: cannot write the report to standard output: No space left on device\n");
  // The general message of the program begins "brnx6: " and that of the command "brnx6 report: ".
  // Finding the first as well would mean that the same failure was reported twice.
  EXPECT_EQ(pdf.err.find("brnx6: "), std::string::npos) << pdf.err;
  // A name as long as the folder allows: the temporary file beside it has a short name.
  const std::string longest(250, 'a');
  // 250 letters and ".pdf" make 254 characters, one below the 255 that common Linux file systems
  // allow. A temporary name made by adding a suffix of two or more characters to this one would be
  // too long to create.
  const Outcome named =
      brnx6({"report", "Balance de Prueba", "--crit", "Periodo=202501", "--pdf", longest + ".pdf"});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_TRUE(fs::is_regular_file(folder_ / (longest + ".pdf")));
  fs::remove(folder_ / (longest + ".pdf"));
}

// Without --user the login name signs on, and the demo company has no such user.
TEST_F(ReportCommand, TheLoginNameIsTheUserOnSqlite) {
  const Outcome o =
      brnx6({"report", "Balance de Prueba", "--crit", "Periodo=202501"}, {"BRNX6_USER="});
  // The empty value replaces the ADMIN that inFolder() sets. The login name differs from machine
  // to machine, so just the constant end of the message is compared.
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find(" no existe o no está activo"), std::string::npos) << o.err;
}

TEST_F(ReportCommand, ListShowsTheCatalogueAndTheCriteriaOfAReport) {
  const Outcome all = brnx6({"list"});
  ASSERT_EQ(all.status, 0);
  // The spaces are part of the check: they fix the columns of the list, with "--export" in the
  // last one for reports that can export.
  EXPECT_NE(all.out.find("Balance de Prueba                RptSACp      --export\n"),
            std::string::npos)
      << all.out;
  EXPECT_NE(all.out.find("Presupuesto PyG Acumulado        RptPyG"), std::string::npos);
  // The legal books have their procedures, and so does the ledger by classification index.
  EXPECT_NE(all.out.find("Mayor y Balances                 RptSACm      \n"), std::string::npos)
      << all.out;
  EXPECT_NE(all.out.find("Balance General                  RptBalance   \n"), std::string::npos)
      << all.out;
  EXPECT_NE(all.out.find("Auxiliar Acumulado               RptAuxAcum   \n"), std::string::npos)
      << all.out;
  EXPECT_EQ(all.out.find("not available"), std::string::npos) << "every report has its procedure";

  const Outcome one = brnx6({"list", "BALANCE DE PRUEBA"});
  ASSERT_EQ(one.status, 0);
  EXPECT_NE(one.out.find("Periodo          ANO || MES     YYYYMM..YYYYMM"), std::string::npos)
      << one.out;
  EXPECT_NE(one.out.find("Ccosto           CCOSTO         codes, compared as text  reference "
                         "dimension\n"),
            std::string::npos);
  // The trial balance does not offer this criterion, and the list may not suggest what "report"
  // would then refuse.
  EXPECT_EQ(one.out.find("Comprobante"), std::string::npos);
  // A name with an accent keeps its columns in line with the others.
  const Outcome annual = brnx6({"list", "Presupuesto Comparativo Anual"});
  // "ñ" is one character but two bytes in UTF-8. Padding that counted bytes would put ANO one
  // place to the left of where the other criteria have their column. The leading line end ties the
  // match to the start of a line.
  EXPECT_NE(annual.out.find("\nAño              ANO            YYYY..YYYY"), std::string::npos)
      << annual.out;

  const Outcome unknown = brnx6({"list", "Balances"});
  // "Balances" is a word of one report's name, but a part of a name is not enough: the match is on
  // the whole name.
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown report \"Balances\""), std::string::npos);
}

// Under a terminal the progress shows on standard error as a bar through the stages of the run,
// each named, the pages and the files each up to 100 %; without a terminal, or with --quiet,
// nothing of it.
TEST_F(ReportCommand, ProgressBarOnlyOnATerminal) {
  // What the program writes to a pseudo-terminal, standard output and error together.
  const auto underTerminal = [](const std::string& options) {
    // This command does not go through inFolder(), which would send both streams to files and so
    // remove the terminal. ADMIN is therefore named in the command itself.
    const std::string inner = quoted(BRNX6_CLI) +
                              " report 'Balance de Prueba' --user ADMIN --crit "
                              "Periodo=202501..202512 --pdf bar.pdf" +
                              options;
    // script runs the command on a pseudo-terminal and copies what appears there to its own
    // output, which popen reads. The recording it would normally keep goes to /dev/null. The inner
    // command is quoted once more because it is a single argument of -c.
    const std::string command =
        "cd " + quoted(folder_.string()) + " && script -qec " + quoted(inner) + " /dev/null";
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    char buf[4096];
    // Reads until the other side closes. The pipe has to be emptied before pclose, because a
    // program blocked on a full pipe would not end and pclose waits for it.
    for (std::size_t n; p != nullptr && (n = std::fread(buf, 1, sizeof buf, p)) > 0;) {
      out.append(buf, n);
    }
    if (p != nullptr) pclose(p);
    return out;
  };
  const std::string shown = underTerminal("");
  // Each state of the bar starts with a carriage return, so it overwrites the one before on the
  // screen, but all of them remain in the captured text. That is what allows their order to be
  // compared by position.
  const std::size_t build = shown.find("\rGenerando Reporte... build [......");
  const std::size_t pages =
      shown.find("\rGenerando Reporte... pages [##############################] 100 %");
  const std::size_t files =
      shown.find("\rGenerando Reporte... files [##############################] 100 %");
  ASSERT_NE(build, std::string::npos) << shown;
  ASSERT_NE(pages, std::string::npos) << shown;
  ASSERT_NE(files, std::string::npos) << shown;
  EXPECT_LT(build, pages);
  EXPECT_LT(pages, files);
  // The files stage must also be seen at its start, so that the bar does not simply appear full.
  EXPECT_NE(shown.find("\rGenerando Reporte... files [..............................]   0 %"),
            std::string::npos);
  // Quiet while there is a terminal, then not quiet but with standard error in a file: either one
  // is enough to suppress the bar.
  EXPECT_EQ(underTerminal(" --quiet").find("Generando"), std::string::npos);
  EXPECT_EQ(brnx6({"report", "Balance de Prueba", "--crit", "Periodo=202501..202512"})
                .err.find("Generando"),
            std::string::npos);
}

// Without a destination that writes, the pages come to standard output as text, a form feed
// between pages: the lines of the text file of the same run, each an account or the total, read
// back from it in order.
TEST_F(ReportCommand, TextOnStandardOutputHoldsThePrintedLines) {
  const Outcome o = brnx6({"report", "Balance de Prueba", "--crit", "Periodo=202501..202503",
                           "--dest", "archivo", "--tmpfile", "cmp", "--format", "text"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find("pages      4\n"), std::string::npos) << o.err;
  // Four pages give three form feeds, as the character separates pages and does not follow the
  // last one.
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\f'), 3);
  const std::vector<std::string> text = lines("cmp.syt");
  ASSERT_GE(text.size(), 10u);
  // Where the search in the pages goes on. It moves past each line found, so the text file's lines
  // must appear in the same order and no printed line serves twice.
  std::size_t at = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    std::vector<std::string> fields;
    std::istringstream line(text[i]);
    // Cuts the line at the separators and removes the padding on the left of the amounts. Columns
    // that are empty or blank are dropped, which leaves the caption and the four amounts, the five
    // fields asserted below.
    for (std::string f; std::getline(line, f, '|');) {
      const auto first = f.find_first_not_of(' ');
      if (first != std::string::npos) fields.push_back(f.substr(first));
    }
    ASSERT_EQ(fields.size(), 5u) << text[i];
    // Finds the caption from the current position on, then looks for the amounts one after the
    // other up to the end of that printed line. An amount that appears further down does not
    // count.
    std::size_t from = o.out.find(fields[0], at);
    ASSERT_NE(from, std::string::npos) << text[i];
    const std::size_t end = o.out.find('\n', from);
    for (const std::string& f : fields) {
      // The page writes a negative amount in parentheses, the text file with a minus.
      const std::string shown = f.starts_with("-") ? "(" + f.substr(1) + ")" : f;
      from = o.out.find(shown, from);
      // A text that is not found gives npos, which is not below the end of the line, so this one
      // check covers both a missing amount and one on another line.
      ASSERT_LT(from, end) << shown << " of " << text[i];
      from += shown.size();
    }
    at = end;
  }

  // With nothing but the criteria, the same pages.
  const Outcome plain = brnx6({"report", "Balance de Prueba", "--crit", "Periodo=202501..202503"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  // The two runs may be seconds apart, and the page header prints the time. Lines with it are left
  // out of the comparison; everything else must be equal.
  const auto withoutClock = [](const std::string& t) {
    std::string kept;
    std::istringstream in(t);
    for (std::string l; std::getline(in, l);) {
      if (l.find("Hora :") == std::string::npos) kept += l + "\n";
    }
    return kept;
  };
  EXPECT_EQ(withoutClock(plain.out), withoutClock(o.out));
}

TEST_F(ReportCommand, PdfAndCsvOnStandardOutput) {
  // The PDF passes straight to pdfinfo, so it must arrive complete on standard output. pipefail in
  // shell() lets a failure of brnx6 count even when pdfinfo succeeds. The page count agrees with
  // the summary, which goes to standard error and so does not mix with the PDF.
  const Outcome pdf =
      shell("brnx6 report 'Balance de Prueba' --crit Periodo=202501..202503 --pdf - | pdfinfo -");
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_NE(pdf.out.find("Pages:           4\n"), std::string::npos) << pdf.out;
  EXPECT_NE(pdf.err.find("pages      4\n"), std::string::npos) << pdf.err;

  // --format pdf is another way to ask for the PDF on standard output. grep -c exits with 1 when
  // it counts no line, so the status alone tells whether pdfinfo recognised a document.
  const Outcome same = shell(
      "brnx6 report 'Balance de Prueba' --crit Periodo=202501 --format pdf | pdfinfo - | "
      "grep -c Pages:");
  EXPECT_EQ(same.status, 0) << same.err;

  const Outcome csv =
      brnx6({"report", "Balance de Prueba", "--crit", "Periodo=202501..202503", "--export", "-"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::string text = utf8FromLatin1(csv.out);
  EXPECT_EQ(text.substr(0, 46), "Clasificador;Saldo Inicial;Debitos;Creditos;Sa");
  EXPECT_NE(text.find(";Total General ...;"), std::string::npos) << text;
  // Nothing is left under a file name of the user's, so the summary does not mention an export.
  EXPECT_EQ(csv.err.find("export"), std::string::npos) << csv.err;
  // The temporary copy is gone.
  for (const auto& e : fs::directory_iterator(fs::temp_directory_path())) {
    EXPECT_EQ(e.path().filename().string().find("brnx6-stdout-"), std::string::npos) << e.path();
  }
}

// A range that holds no code because codes compare as text is told, with the range that takes
// the codes under it, and that range prints them.
TEST_F(ReportCommand, AReportThatPrintsNoLineSaysSo) {
  // The list ends with an open --crit, and each run below adds the range of accounts that it tests
  // as its value.
  const std::vector<std::string> report = {
      "report", "Auxiliares", "--tipo",    "2",   "--crit", "Periodo=202503",
      "--dest", "archivo",    "--tmpfile", "aux", "--crit"};
  std::vector<std::string> equal = report;
  // Compared as text, "110505" sorts after "1105", so a range that ends at 1105 leaves out the
  // accounts beneath it, where this month's movements are. The run is valid and ends with status
  // 0, but prints no account.
  equal.push_back("Cuenta=1105..1105");
  const Outcome o = brnx6(equal);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find("brnx6 report: \"Auxiliares\" printed no line for Periodo=202503, "
                       "Cuenta=1105..1105\n"),
            std::string::npos)
      << o.err;
  // The upper end is the code filled up with nines, so the longer codes that begin with 1105 sort
  // before it: "110505" lies between "1105" and "110599...".
  const std::string suggested = "Cuenta=1105..11059999999999999999";
  EXPECT_NE(o.err.find("so Cuenta=1105..1105 holds the code 1105 alone; --crit " + suggested +
                       " reaches the codes under 1105\n"),
            std::string::npos)
      << o.err;
  EXPECT_EQ(lines("aux.syt").size(), 1u);  // the heading line alone

  // Reversed: from the first code to those under the second when the second begins the first,
  // else turned round.
  const struct {
    // As text, 5 sorts after 41 because the first characters decide, although it is the smaller
    // number. 1199 sorts after 11 because a text comes after its own beginning.
    const char* range;
    const char* told;
  } reversed[] = {
      {"1199..11", "Cuenta=1199..11999999999999999999 reaches the codes under 11\n"},
      {"5..41", "Cuenta=41..59999999999999999999 reaches the codes under 5\n"},
  };
  for (const auto& r : reversed) {
    std::vector<std::string> args = report;
    args.push_back(std::string("Cuenta=") + r.range);
    const Outcome told = brnx6(args);
    EXPECT_NE(
        told.err.find("so Cuenta=" + std::string(r.range) +
                      " holds no code, its first end sorting after its second; --crit " + r.told),
        std::string::npos)
        << told.err;
  }

  // Runs exactly the range that the message proposed, to show that following the advice gives a
  // report with lines.
  std::vector<std::string> under = report;
  under.push_back(suggested);
  const Outcome fixed = brnx6(under);
  EXPECT_EQ(fixed.status, 0) << fixed.err;
  EXPECT_EQ(fixed.err.find("printed no line"), std::string::npos) << fixed.err;
  // The accounts under 1105 and the summary accounts above them, then the total.
  const std::vector<std::string> text = lines("aux.syt");
  ASSERT_GT(text.size(), 3u);
  int beneath = 0;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    // Takes the text from position 5 to the next separator: for a line that begins "|||||110505|"
    // the search finds position 11, and 11 - 5 gives the six characters 110505.
    const std::string code = text[i].substr(5, text[i].find('|', 5) - 5);
    // Checked in both directions: an account beneath begins with 1105, while a summary account
    // above, such as 1 or 11, is itself a beginning of 1105. A code like 1110 is neither.
    EXPECT_TRUE(code.starts_with("1105") || std::string("1105").starts_with(code)) << text[i];
    // Counts codes longer than 1105 itself. Without this count, the summary accounts alone could
    // pass the loop although the range had reached nothing beneath.
    beneath += code.starts_with("1105") && code.size() > 4;
  }
  EXPECT_GT(beneath, 0);
  EXPECT_NE(text.back().find("Total General"), std::string::npos);
}

// "--opt=value" reads as "--opt value", and a path of 120 characters is as good as a short one
// for every file the report writes.
TEST_F(ReportCommand, OptionsWithEqualsSignsAndLongPaths) {
  const std::string folder = "out/" + std::string(100, 'c') + "/";
  // "out/", 100 letters and a slash are 105 characters; 120 - 105 - 4 leaves 11 letters for the
  // name, so that with an extension of four characters the path is exactly 120.
  const std::string base = folder + std::string(120 - folder.size() - 4, 'b');
  ASSERT_EQ((base + ".pdf").size(), 120u);
  // In "--crit=Periodo=202501..202503" just the first equals sign separates the option from its
  // value; the second belongs to the criterion.
  const Outcome o = brnx6({"report", "Balance de Prueba", "--crit=Periodo=202501..202503",
                           "--dest=archivo", "--tmpfile=" + base, "--pdf=" + base + ".pdf",
                           "--export=" + base + ".csv", "--crit=Nivel=2"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::exists(folder_ / (base + ".pdf")));
  EXPECT_TRUE(fs::exists(folder_ / (base + ".csv")));
  EXPECT_EQ(slurp(folder_ / (base + ".pdf")).substr(0, 5), "%PDF-");
  const std::vector<std::string> text = lines(base + ".syt");
  ASSERT_GE(text.size(), 3u);
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    EXPECT_EQ(text[i].substr(5, 1).find_first_not_of("0123456789"), std::string::npos);
    // After five separators a code of two digits ends at position 7, as in "|||||11 DISPONIBLE|".
    // A four-digit code would put the space at 9.
    EXPECT_LE(text[i].find(' '), 7u) << text[i];  // codes of the first two levels only
  }
  EXPECT_NE(o.err.find("text file  " + base + ".syt\n"), std::string::npos) << o.err;

  const Outcome spaced = brnx6({"report", "Balance de Prueba", "--crit", "Periodo=202501..202503",
                                "--dest", "archivo", "--tmpfile", "spaced", "--crit", "Nivel=2"});
  ASSERT_EQ(spaced.status, 0) << spaced.err;
  // The same criteria written with spaces must print the same lines, which shows that both
  // spellings reach the report with the same values.
  EXPECT_EQ(lines("spaced.syt"), text);
}

// The database, company and user come from the option, else the environment, else the section
// [brnx6] of brnx6.INI in the working folder.
TEST_F(ReportCommand, SignOnDefaultsFromTheEnvironmentAndTheIniFile) {
  // The pages carry the company's name, which is enough to tell from standard output which company
  // was signed on to. "?" stands for a run that printed neither name, for example one that failed.
  const auto companyShown = [](const Outcome& o) {
    if (o.out.find("Comercializadora Andina") != std::string::npos) return std::string("01");
    if (o.out.find("Servicios Técnicos del Caribe") != std::string::npos) return std::string("02");
    return std::string("?");
  };
  const std::vector<std::string> run = {"report", "Balance de Prueba", "--crit", "Periodo=202501"};
  std::vector<std::string> with01 = run;
  with01.insert(with01.end(), {"--company", "01"});

  // From here on each run adds one source that outranks those before it: no setting at all, then
  // the environment, then the option against the environment.
  EXPECT_EQ(companyShown(brnx6(run)), "01");
  EXPECT_EQ(companyShown(brnx6(run, {"BRNX6_COMPANY=02"})), "02");
  EXPECT_EQ(companyShown(brnx6(with01, {"BRNX6_COMPANY=02"})), "01");
  // A plain path of a file that is there is a SQLite file.
  std::vector<std::string> byPath = with01;
  byPath.insert(byPath.end(), {"--db", (folder_ / "demo.db").string()});
  EXPECT_EQ(companyShown(brnx6(byPath)), "01");
  EXPECT_EQ(companyShown(brnx6(run, {"BRNX6_DB=demo.db"})), "01");
  const Outcome user = brnx6(run, {"BRNX6_USER=NADIE"});
  EXPECT_EQ(user.status, 1);
  EXPECT_NE(user.err.find("NADIE"), std::string::npos) << user.err;
  // The variable names a file that does not exist. A failure that mentions it proves the variable
  // was used instead of the demo.db in the working folder.
  const Outcome db = brnx6(run, {"BRNX6_DB=sqlite:elsewhere.db"});
  EXPECT_EQ(db.status, 1);
  EXPECT_NE(db.err.find("elsewhere.db"), std::string::npos) << db.err;

  {
    // The braces close the stream, and with it write the file, before the next run reads it.
    std::ofstream ini(folder_ / "brnx6.INI");
    // The first section also has a company key, with another value. Signing on to 02 shows that
    // the key is taken from [brnx6] and not from the first place it occurs.
    ini << "[Brnx6:WinClaMCH]\ncompany=01\n[brnx6]\ncompany=02\n";
  }
  EXPECT_EQ(companyShown(brnx6(run)), "02");
  EXPECT_EQ(companyShown(brnx6(run, {"BRNX6_COMPANY=01"})), "01");
  EXPECT_EQ(companyShown(brnx6(with01)), "01");
  // The folder is shared: left there, the file would send the later tests to company 02.
  fs::remove(folder_ / "brnx6.INI");
}

// Every example of the help runs and prints what it says it prints.
TEST_F(ReportCommand, TheHelpsExamplesRun) {
  const std::string help = brnx6({"report", "--help"}).out;
  const std::size_t examples = help.find("\nExamples:\n");
  ASSERT_NE(examples, std::string::npos);
  // 11 is the length of the searched text: a line end, the nine characters of "Examples:" and
  // another line end.
  std::istringstream in(help.substr(examples + 11));
  std::vector<std::string> commands;
  // Joins examples that run over several lines. A line starting with "  brnx6 " opens a command;
  // while it ends in a backslash, the backslash is dropped and the next line is added, whatever it
  // starts with. Other lines met while no command is open, such as explanations, are ignored.
  for (std::string line, command; std::getline(in, line);) {
    if (line.starts_with("  brnx6 ") || !command.empty()) {
      command += line;
      if (command.ends_with("\\")) {
        command.pop_back();
        continue;
      }
      commands.push_back(command);
      command.clear();
    }
  }
  // Guards the loop below: if the layout of the help changed and no command were recognised, the
  // test would otherwise pass without running anything.
  ASSERT_GE(commands.size(), 4u);
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    // An example that writes to "out" must work for a user who does not have that folder yet.
    fs::remove_all(folder_ / "out");
    const Outcome o = shell(command);
    EXPECT_EQ(o.status, 0) << o.err;
    // Status 0 is not enough, because a report without a line also ends with it. The next check
    // excludes any other remark of the command; the examples should run without one.
    EXPECT_EQ(o.err.find("printed no line"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("brnx6 report:"), std::string::npos) << o.err;
  }
}

// The JSON form is meant to be read by other programs, so the entries are compared as whole
// objects: a key renamed, added or removed fails, while the order of the keys does not matter.
// Entries 2 and 20 fix the order of the catalogue, and 20 is the last of the 21.
TEST_F(ReportCommand, ListAsJsonAndVersion) {
  const Outcome all = brnx6({"list", "--format", "json"});
  ASSERT_EQ(all.status, 0) << all.err;
  const nlohmann::json reports = nlohmann::json::parse(all.out);
  ASSERT_EQ(reports.size(), 21u);
  EXPECT_EQ(reports[2], (nlohmann::json{{"report", "Balance de Prueba"},
                                        {"procedure", "RptSACp"},
                                        {"available", true},
                                        {"exports", true}}));
  EXPECT_EQ(reports[20]["report"], "Presupuesto PyG Acumulado");

  const Outcome one = brnx6({"list", "balance de prueba", "--format=json"});
  ASSERT_EQ(one.status, 0) << one.err;
  const nlohmann::json criteria = nlohmann::json::parse(one.out);
  EXPECT_EQ(criteria["report"], "Balance de Prueba");
  EXPECT_EQ(criteria["criteria"][0], (nlohmann::json{{"name", "Periodo"},
                                                     {"column", "ANO || MES"},
                                                     {"values", "YYYYMM..YYYYMM"},
                                                     {"reference_dimension", false}}));

  const Outcome version = brnx6({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("brnx6 ")) << version.out;
  // The version follows the six characters of "brnx6 ". The cast is needed because isdigit is
  // undefined for negative values, which a plain char can have.
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version.out[6]))) << version.out;
}

// "make install" puts the program, its manual pages made from its help and its bash completion in
// place, and the completion offers the report names and the criteria of the report on the line.
TEST_F(ReportCommand, InstalledWithManualPagesAndCompletion) {
  const fs::path prefix = folder_ / "prefix";
  // Installs from the build folder into a prefix inside the test folder, so nothing on the system
  // is touched and no rights are needed. The build must be complete beforehand.
  const Outcome installed =
      shell("cmake --install " + quoted(BRNX6_BUILD_DIR) + " --prefix " + quoted(prefix.string()));
  ASSERT_EQ(installed.status, 0) << installed.err;
  const fs::path program = prefix / "bin/brnx6";
  ASSERT_TRUE(fs::exists(program));

  // Each installed program runs from the prefix, quendral on the library installed beside it.
  Outcome o = shell(quoted(program.string()) + " --version");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out.substr(0, 6), "brnx6 ");
  o = shell(quoted(program.string()) + " report 'Balance de Prueba' --crit Periodo=202501 -q");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("Total General"), std::string::npos);
  // ldd shows which library file the loader would take. The spelling bin/../lib comes from a
  // search path relative to the program's own folder, so the library found is the one in this
  // prefix and not one from the build or the system.
  o = shell("ldd " + quoted((prefix / "bin/quendral").string()));
  EXPECT_NE(o.out.find("libbrnx6.so => " + (prefix / "bin/../lib/libbrnx6.so").string()),
            std::string::npos)
      << o.out;
  // The offscreen platform of Qt lets the desktop program draw without a display, so this works on
  // a server. The snapshot lands in the demo folder, where inFolder() starts the command.
  o = shell("QT_QPA_PLATFORM=offscreen " + quoted((prefix / "bin/quendral").string()) +
            " --db sqlite:demo.db --user ADMIN --snapshot WinClaMCH installed.png");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::is_regular_file(folder_ / "installed.png"));
  const std::string entry = slurp(prefix / "share/applications/quendral.desktop");
  EXPECT_NE(entry.find("\nExec=quendral\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=quendral\n"), std::string::npos) << entry;
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/scalable/apps/quendral.svg"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/brnx6/help/Brnx6_WinClaMCH.txt"));

  // A host of the library builds from its header and pkg-config file alone, and runs.
  std::ofstream(folder_ / "host.c") << "#include <brnx6/brnx6.h>\n"
                                       "int main(void) { return brnx6_report_incomplete(); }\n";
  // PKG_CONFIG_PATH leads to the installed description file, so the flags for header and library
  // come from the installation. The extra host flags are left unquoted so that the shell splits
  // them into separate words. The rpath lets ./host find the library when it runs, and the exit
  // status of the line is then the value its main returns.
  o = shell(quoted(BRNX6_C_COMPILER) + " host.c -o host $(PKG_CONFIG_PATH=" +
            quoted((prefix / "lib/pkgconfig").string()) + " pkg-config --cflags --libs brnx6) " +
            BRNX6_HOST_FLAGS + " -Wl,-rpath," + quoted((prefix / "lib").string()) + " && ./host");
  EXPECT_EQ(o.status, 0) << o.err;

  // Every manual page as man shows it: its own NAME line (what whatis finds), accented words
  // intact, the examples one command a line, and the other pages under SEE ALSO.
  const struct {
    const char* page;
    const char* name;
    // A text from the body of the page: a section title, a word with an accent, or an example
    // together with its line end.
    const char* shown;
  } pages[] = {
      {"brnx6",
       "brnx6 - the ledger reports of Saldos y Movimientos Contables from the command line",
       "EXIT STATUS"},
      {"brnx6-report",
       "brnx6-report - run a report of the catalogue with criteria, to a destination",
       "Año=2025..2026"},
      {"brnx6-list", "brnx6-list - list the reports of the catalogue, or the criteria of one",
       "brnx6 list \"Balance de Prueba\"\n"},
      {"brnx6-gen", "brnx6-gen - write a demo company into a SQLite file or a PostgreSQL database",
       "Servicios Técnicos"},
      {"quendral", "quendral - the desktop host of Saldos y Movimientos Contables",
       "--snapshot PROCEDURE FILE.png"},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    const std::string file = (prefix / "share/man/man1" / (std::string(p.page) + ".1")).string();
    // The fixed width makes the line breaks the same on each machine, and the UTF-8 locale keeps
    // the accents. col -b removes the overstriking that man uses for bold text, which would break
    // up the words searched for, and -x turns tabs into spaces.
    o = shell("LC_ALL=C.UTF-8 MANWIDTH=100 man -l " + quoted(file) + " | col -bx");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("NAME\n       " + std::string(p.name) + "\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find(p.shown), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("??"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("SEE ALSO"), std::string::npos);
    // lexgrog reads the NAME section the way the index behind whatis does. A page can look right
    // in man and still have a NAME line that this index cannot use.
    o = shell("lexgrog " + quoted(file));
    EXPECT_NE(o.out.find(": \"" + std::string(p.name) + "\""), std::string::npos) << o.out;
  }
  o = shell("LC_ALL=C.UTF-8 MANWIDTH=100 man -l " +
            quoted((prefix / "share/man/man1/brnx6-report.1").string()) + " | col -bx");
  // An example too long for the page is continued with a backslash, so it can still be copied into
  // a shell as one command.
  EXPECT_NE(o.out.find("\n       brnx6 report \"Balance de Prueba\" --crit Periodo=202501..202512 "
                       "--dest archivo \\\n           --tmpfile out/tb --pdf out/tb.pdf\n"),
            std::string::npos)
      << o.out;

  // COMPREPLY for the words of a command line as bash hands them to the completion.
  const auto complete = [&](const std::string& words) {
    // Sets by hand the variables bash fills before it calls a completion function. The words are
    // left unquoted so that the shell splits them, and the cursor is on the last: "report Bal"
    // gives three words with the program, so COMP_CWORD is 2. The function leaves its proposals in
    // COMPREPLY, printed here one to a line.
    const Outcome o =
        shell("source " + quoted((prefix / "share/bash-completion/completions/brnx6").string()) +
              "; COMP_WORDS=(" + quoted(program.string()) + " " + words +
              "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _brnx6; "
              "printf '%s\\n' \"${COMPREPLY[@]}\"");
    EXPECT_EQ(o.status, 0) << o.err;
    return o.out;
  };
  EXPECT_EQ(complete("rep"), "report\n");
  // The spaces of a name come escaped, so that the shell reads the inserted text as one argument.
  EXPECT_EQ(complete("report Bal"), "Balance\\ de\\ Prueba\nBalance\\ General\n");
  // bash hands over words as typed, quotes included. The outer single quotes keep the double
  // quotes in the word, and the completion must still recognise the report to offer its criteria.
  EXPECT_EQ(complete("report '\"Balance de Prueba\"' --crit Cu"), "Cuenta=\n");
  // By default bash also splits words at "=", so "--crit=Fe" reaches the completion as the three
  // words "--crit", "=" and "Fe".
  EXPECT_EQ(complete("report Auxiliares --crit = Fe"), "Fecha=\n");
  EXPECT_EQ(complete("report Auxiliares --for"), "--format\n");
  EXPECT_EQ(complete("report Auxiliares --dest ar"), "archivo\n");
  EXPECT_EQ(complete("list Aux"), "Auxiliares\nAuxiliar\\ Acumulado\n");
}

// Help that was asked for is a success: status 0 and the text on standard output, where it can be
// paged or searched. The list covers options as well as the environment variable, the INI section
// and the exit statuses, so dropping one of these from the help fails here.
TEST_F(ReportCommand, HelpTeachesTheOptions) {
  const Outcome o = brnx6({"report", "--help"});
  EXPECT_EQ(o.status, 0);
  for (const char* option : {"--db", "--company", "--user", "--tipo", "--ceros", "--crit", "--dest",
                             "--tmpfile", "--pdf", "--export", "--format", "-q, --quiet",
                             "-h, --help", "BRNX6_DB", "[brnx6]", "Exit status"}) {
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
  }
  EXPECT_NE(brnx6({"--help"}).out.find("report "), std::string::npos);
}

}  // namespace
}  // namespace brnx6::testing
