// The brnx6 program run as a user runs it, on a small demo company: "brnx6 report" with its
// criteria and destinations, what it says about bad values and failed checks and with which exit
// status, and "brnx6 list".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

class ReportCommand : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("brnx6-cli-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    demo::GenOptions options;
    options.uri = "sqlite:" + (folder_ / "demo.db").string();
    options.lines = 3000;
    demo::generateDemo(options);
    addSignOnUsers(*openForWriting(options.uri));
    ASSERT_EQ(::mkfifo((folder_ / "pipe.db").c_str(), 0600), 0);
    ASSERT_TRUE(openForWriting("sqlite:" + (folder_ / "other.db").string())
                    ->run("CREATE TABLE NOTAS (TEXTO TEXT)"));
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  // Runs brnx6 in the folder of the demo company, which is thus its default database.
  // The demo company's users are no login names: a report runs as ADMIN unless the case names its
  // user.
  static Outcome brnx6(std::vector<std::string> args) {
    if (!args.empty() && args[0] == "report" &&
        std::find(args.begin(), args.end(), "--user") == args.end()) {
      args.insert(args.end(), {"--user", "ADMIN"});
    }
    return runBrnx6(folder_, args);
  }
  static std::vector<std::string> lines(const std::string& file) {
    return readTextFile((folder_ / file).string()).lines;
  }

  static inline fs::path folder_;
};

TEST_F(ReportCommand, TrialBalanceToTheTextFileAndPdf) {
  const Outcome o = brnx6({"report", "Balance de Prueba", "--crit", "Periodo=202501..202512",
                           "--dest", "archivo", "--tmpfile", "out/tb", "--pdf", "out/tb.pdf"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("text file  out/tb.syt\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("PDF        out/tb.pdf\n"), std::string::npos) << o.out;
  const std::vector<std::string> text = lines("out/tb.syt");
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text.front(),
            "Comprobante|Docto|Fecha|Ref1|Ref2|Detalle|Saldo Inicial|Débitos|Créditos|"
            "Saldo Final|");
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
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    EXPECT_EQ(text[i][6], ' ') << text[i];  // "|||||1 ACTIVO|": a code of one character
  }
  const std::string csv = utf8FromLatin1(slurp(folder_ / "nivel.csv"));
  EXPECT_EQ(csv.substr(0, 46), "Clasificador;Saldo Inicial;Debitos;Creditos;Sa");
  EXPECT_NE(csv.find(";1;ACTIVO;"), std::string::npos) << csv;
  EXPECT_NE(csv.find(";Total General ...;"), std::string::npos) << csv;
  EXPECT_NE(o.out.find("export     nivel.csv\n"), std::string::npos) << o.out;
}

TEST_F(ReportCommand, QuietSaysNothingOnSuccess) {
  const Outcome o = brnx6({"report", "Balance de Prueba", "--crit", "Periodo=202503", "--quiet"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "");
}

// What the user is told about each mistake, and that nothing runs.
TEST_F(ReportCommand, BadValuesAreNamedWithWhatWasExpected) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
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
       "destino desconocido \"fax\""},
      {"text file without a name",
       {"report", "Balance de Prueba", "--dest", "archivo"},
       2,
       "necesita un nombre de archivo (--tmpfile)"},
      {"file base too long",
       {"report", "Balance de Prueba", "--dest", "archivo", "--tmpfile", std::string(61, 'x')},
       2,
       "is longer than the 60 characters"},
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
      {"missing database",
       {"report", "Balance de Prueba", "--db", "sqlite:no-such.db", "--crit", "Periodo=202501",
        "--pdf", "out/tb.pdf"},
       1,
       "no-such.db"},
      {"trace file that cannot be written",
       {"report", "Balance de Prueba", "--crit", "Periodo=202501", "--trace",
        "/proc/brnx6-trace.txt"},
       1,
       "brnx6 report: cannot write the trace file /proc/brnx6-trace.txt: "},
      // The sign-on of the desktop host, as it says it.
      {"unknown user",
       {"report", "Balance de Prueba", "--user", "NADIE", "--crit", "Periodo=202501", "--dest",
        "archivo", "--tmpfile", "out/tb"},
       1,
       "brnx6 report: El usuario NADIE no existe o no está activo\n"},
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
    fs::remove_all(folder_ / "out");
    const Outcome o = brnx6(c.args);
    EXPECT_EQ(o.status, c.status);
    EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_FALSE(fs::exists(folder_ / "out")) << "no folder is made for a run that fails";
  }
}

TEST_F(ReportCommand, OutputThatCannotBeWrittenIsAFailure) {
  const std::string err = (folder_ / "stderr").string();
  const int raw = std::system((quoted(BRNX6_CLI) + " list >/dev/full 2>" + quoted(err)).c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(slurp(err), "brnx6: cannot write to standard output: No space left on device\n");
}

// Without --user the login name signs on, and the demo company has no such user.
TEST_F(ReportCommand, TheLoginNameIsTheUserOnSqlite) {
  const Outcome o = runBrnx6(folder_, {"report", "Balance de Prueba", "--crit", "Periodo=202501"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find(" no existe o no está activo"), std::string::npos) << o.err;
}

TEST_F(ReportCommand, ListShowsTheCatalogueAndTheCriteriaOfAReport) {
  const Outcome all = brnx6({"list"});
  ASSERT_EQ(all.status, 0);
  EXPECT_NE(all.out.find("Balance de Prueba                RptSACp      --export\n"),
            std::string::npos)
      << all.out;
  EXPECT_NE(all.out.find("Presupuesto PyG Acumulado        RptPyG"), std::string::npos);

  const Outcome one = brnx6({"list", "BALANCE DE PRUEBA"});
  ASSERT_EQ(one.status, 0);
  EXPECT_NE(one.out.find("Periodo          ANO || MES     YYYYMM..YYYYMM"), std::string::npos)
      << one.out;
  EXPECT_NE(one.out.find("Ccosto           CCOSTO         codes, compared as text  reference "
                         "dimension\n"),
            std::string::npos);
  EXPECT_EQ(one.out.find("Comprobante"), std::string::npos);

  const Outcome unknown = brnx6({"list", "Balances"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown report \"Balances\""), std::string::npos);
}

// Under a terminal the progress shows on standard error as a bar that ends at 100 %; without a
// terminal, or with --quiet, nothing of it.
TEST_F(ReportCommand, ProgressBarOnlyOnATerminal) {
  // What the program writes to a pseudo-terminal, standard output and error together.
  const auto underTerminal = [](const std::string& options) {
    const std::string inner =
        quoted(BRNX6_CLI) +
        " report 'Balance de Prueba' --user ADMIN --crit Periodo=202501..202512" + options;
    const std::string command =
        "cd " + quoted(folder_.string()) + " && script -qec " + quoted(inner) + " /dev/null";
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    char buf[4096];
    for (std::size_t n; p != nullptr && (n = std::fread(buf, 1, sizeof buf, p)) > 0;) {
      out.append(buf, n);
    }
    if (p != nullptr) pclose(p);
    return out;
  };
  const std::string shown = underTerminal("");
  EXPECT_NE(shown.find("\rGenerando Reporte... [..............................]   0 %"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("\rGenerando Reporte... [##############################] 100 %"),
            std::string::npos)
      << shown;
  EXPECT_EQ(underTerminal(" --quiet").find("Generando"), std::string::npos);
  EXPECT_EQ(brnx6({"report", "Balance de Prueba", "--crit", "Periodo=202501..202512"})
                .err.find("Generando"),
            std::string::npos);
}

TEST_F(ReportCommand, HelpTeachesTheOptions) {
  const Outcome o = brnx6({"report", "--help"});
  EXPECT_EQ(o.status, 0);
  for (const char* option : {"--db", "--company", "--user", "--tipo", "--ceros", "--crit", "--dest",
                             "--tmpfile", "--pdf", "--export", "--quiet", "Exit status"}) {
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
  }
  EXPECT_NE(brnx6({"--help"}).out.find("report "), std::string::npos);
}

}  // namespace
}  // namespace brnx6::testing
