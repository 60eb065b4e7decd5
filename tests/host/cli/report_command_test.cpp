// The brnx6 program run as a user runs it, on a small demo company: "brnx6 report" with its
// criteria and destinations, what it says about bad values and failed checks and with which exit
// status, and "brnx6 list".
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/demo/generator.h"
#include "runtime/textfile.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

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
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  // Runs brnx6 in the folder of the demo company, which is thus its default database.
  static Outcome brnx6(const std::vector<std::string>& args) {
    std::string command = "cd " + quoted(folder_.string()) + " && " + quoted(BRNX6_CLI);
    for (const std::string& a : args) command += " " + quoted(a);
    const fs::path out = folder_ / "stdout", err = folder_ / "stderr";
    command += " >" + quoted(out.string()) + " 2>" + quoted(err.string());
    const int raw = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = slurp(out);
    o.err = slurp(err);
    return o;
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

TEST_F(ReportCommand, IncomeStatementWithBudgetFromItsLayout) {
  const Outcome o =
      brnx6({"report", "Presupuesto PyG Acumulado", "--crit", "Periodo=202501..202506", "--crit",
             "Tipo de Informe=PYGRES", "--crit", "Presupuesto=PPTO", "--dest", "archivo",
             "--tmpfile", "pyg", "--pdf", "pyg.pdf"});
  ASSERT_EQ(o.status, 0) << o.err;
  // The text file's one line ends on the layout's last indicator, with its budget.
  const std::vector<std::string> text = lines("pyg.syt");
  ASSERT_EQ(text.size(), 1u);
  EXPECT_TRUE(text[0].starts_with("23,,")) << text[0];
  EXPECT_NE(text[0].find(",Resultado del periodo,"), std::string::npos) << text[0];
  const fs::path pdf = folder_ / "pyg.pdf", txt = folder_ / "pyg.txt";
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
  EXPECT_EQ(text.front().substr(0, 51), "DESCRIPCION DEL ROMPIMIENTO,DEBITOSRPT,CREDITOSRPT,");
  EXPECT_EQ(text.back().substr(0, 15), "TOTAL GENERAL-,");
  const std::string csv = utf8FromLatin1(slurp(folder_ / "docto.csv"));
  EXPECT_EQ(csv.substr(0, 51), "DESCRIPCION DEL ROMPIMIENTO;DEBITOSRPT;CREDITOSRPT;");
  EXPECT_GT(std::count(csv.begin(), csv.end(), '\n'), 5);

  const Outcome types = brnx6({"report", "Mov. por Comprobante", "--crit", "Periodo=202503",
                               "--dest", "archivo", "--tmpfile", "tipos"});
  ASSERT_EQ(types.status, 0) << types.err;
  const std::vector<std::string> dump = lines("tipos.syt");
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
    EXPECT_LE(text[i].find(' '), 3u) << text[i];  // "|1 ACTIVO|" or "|11 DISPONIBLE|"
  }
  const std::string& totals = text.back();
  ASSERT_EQ(totals.substr(0, 6), "||||||") << totals;
  std::string assets = totals.substr(6, 18);
  assets.erase(0, assets.find_first_not_of(' '));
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
  EXPECT_NE(slurp(info).find("792 x 612 pts"), std::string::npos) << slurp(info);

  const Outcome compared =
      brnx6({"report", "Presupuesto Comparativo Mes", "--crit", "Periodo=202501..202503", "--crit",
             "Presupuesto=PPTO", "--crit", "Ccosto=A..Z", "--dest", "archivo", "--tmpfile", "cm"});
  ASSERT_EQ(compared.status, 0) << compared.err;
  EXPECT_NE(compared.err.find("Aviso: El criterio \"Ccosto\" compara solo \"A\" y \"Z\", no el "
                              "rango entre ellos"),
            std::string::npos)
      << compared.err;

  const Outcome refused =
      brnx6({"report", "Presupuesto Acumulado", "--crit", "Periodo=202501..202513", "--crit",
             "Presupuesto=PPTO", "--dest", "archivo", "--tmpfile", "acm"});
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.err.find("Revise: El periodo 202501 al 202513 termina en el mes \"13\""),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(fs::exists(folder_ / "acm.syt"));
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
       {"report", "Balance de Prueba", "--db", "sqlite:no-such.db", "--crit", "Periodo=202501"},
       1,
       "no-such.db"},
      {"user without the right",
       {"report", "Balance de Prueba", "--user", "NADIE", "--crit", "Periodo=202501"},
       1,
       "NADIE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_ / "out");
    const Outcome o = brnx6(c.args);
    EXPECT_EQ(o.status, c.status);
    EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
  }
}

TEST_F(ReportCommand, ListShowsTheCatalogueAndTheCriteriaOfAReport) {
  const Outcome all = brnx6({"list"});
  ASSERT_EQ(all.status, 0);
  EXPECT_NE(all.out.find("Balance de Prueba                RptSACp      --export\n"),
            std::string::npos)
      << all.out;
  EXPECT_NE(all.out.find("Presupuesto PyG Acumulado        RptPyG"), std::string::npos);
  // The legal books have their procedures; a report without one says so.
  EXPECT_NE(all.out.find("Mayor y Balances                 RptSACm      \n"), std::string::npos)
      << all.out;
  EXPECT_NE(all.out.find("Balance General                  RptBalance   \n"), std::string::npos)
      << all.out;
  EXPECT_NE(all.out.find("Auxiliar Acumulado               RptAuxAcum   not available yet\n"),
            std::string::npos)
      << all.out;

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
        quoted(BRNX6_CLI) + " report 'Balance de Prueba' --crit Periodo=202501..202512" + options;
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
