// The text files and exports as a spreadsheet or a script meets them: every report's file read
// back by a real parser (Python's csv module, openpyxl for the workbooks), on a demo company whose
// texts hold a comma, a quote, the text file's "|" and a formula's "=".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/cli/cli_support.h"
#include "host/demo/generator.h"
#include "runtime/sql/connection.h"
#include "support/sign_on_users.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Prints the file as JSON: a list of rows, each a list of cells. A delimited file's cells are its
// texts; a workbook's are {"t": kind, "v": value}, kind "n" a number, "d" a date, "s" a text,
// "f" a formula, "e" empty.
constexpr const char* kReader = R"(
import csv, json, sys
kind, path = sys.argv[1], sys.argv[2]
if kind == 'xlsx':
    import datetime, openpyxl
    sheet = openpyxl.load_workbook(path).active
    def cell(c):
        if c.value is None: return {'t': 'e', 'v': None}
        if c.data_type == 'f': return {'t': 'f', 'v': str(c.value)}
        if isinstance(c.value, (datetime.date, datetime.datetime)):
            return {'t': 'd', 'v': c.value.strftime('%Y-%m-%d')}
        if isinstance(c.value, (int, float)): return {'t': 'n', 'v': c.value}
        return {'t': 's', 'v': c.value}
    rows = [[cell(c) for c in r] for r in sheet.iter_rows()]
else:
    separator, encoding = sys.argv[3], sys.argv[4]
    with open(path, encoding=encoding, newline='') as f:
        rows = list(csv.reader(f, delimiter=separator))
json.dump(rows, sys.stdout)
)";

class ReadBack : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("brnx6-read-back-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "reader.py") << kReader;
    demo::GenOptions options;
    options.uri = "sqlite:" + (folder_ / "demo.db").string();
    options.lines = 3000;
    demo::generateDemo(options);
    auto db = openForWriting(options.uri);
    addSignOnUsers(*db);
    // Texts a naive reader splits or a spreadsheet runs: a withholding party's name, the details
    // of the first voucher of March and of a supply line.
    ASSERT_TRUE(
        db->run("UPDATE PRO SET RAZONSOCIAL = 'Asesores \"Unidos\", Ltda.' WHERE "
                "IDTERCERO = (SELECT MIN(MCH.IDTERCERO) FROM MCH, RET WHERE "
                "MCH.CPTORETEN = RET.CPTORETEN AND MCH.COMPANIA = '01' AND "
                "MCH.IDTERCERO <> '' AND MCH.ANO = '2025')"));
    ASSERT_TRUE(
        db->run("UPDATE MCH SET DETALLE = CASE CUENTA WHEN '11100501' THEN "
                "'=SUMA(A1) pago' ELSE 'Pago \"urgente\", marzo|abril' END WHERE "
                "COMPROBANTE = 'CE' AND DOCUMENTO = '000008' AND ANO = '2025'"));
    ASSERT_TRUE(
        db->run("UPDATE MCH SET DETALLE = 'Lote 1, \"primera\" entrega' WHERE "
                "COMPROBANTE = 'SU' AND ANO = '2025'"));
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  static Outcome brnx6(std::vector<std::string> args) {
    args.insert(args.end(), {"--db", "sqlite:demo.db", "--user", "ADMIN", "-q"});
    return runBrnx6(folder_, args);
  }

  static json read(const std::string& file, const std::string& kind,
                   const std::string& separator = "", const std::string& encoding = "latin-1") {
    const std::string command = "cd " + quoted(folder_.string()) + " && /usr/bin/python3 " +
                                "reader.py " + quoted(kind) + " " + quoted(file) + " " +
                                quoted(separator) + " " + quoted(encoding) + " > read.json";
    if (std::system(command.c_str()) != 0) return json();
    return json::parse(slurp(folder_ / "read.json"));
  }

  static inline fs::path folder_;
};

// Every cell of the rows, joined, to look for a text.
std::set<std::string> cellTexts(const json& rows) {
  std::set<std::string> all;
  for (const json& row : rows)
    for (const json& c : row) all.insert(c.is_string() ? c.get<std::string>() : c.dump());
  return all;
}

// Every report's text file of "Archivo", in both forms: a file with a heading line has on every
// line the heading's columns; texts that hold the separator come back whole.
TEST_F(ReadBack, EveryTextFileHasItsHeadingsColumnsOnEveryLine) {
  struct Case {
    const char* report;
    std::vector<std::string> criteria;
    char separator;
    bool heading;  // a heading line, then a line per band; else the one control dump line
  };
  const std::vector<std::string> year = {"--crit", "Periodo=202501..202512"};
  const std::vector<std::string> march = {"--crit", "Periodo=202503"};
  const std::vector<std::string> budget = {"--crit", "Periodo=202501..202512", "--crit",
                                           "Presupuesto=PPTO"};
  const Case cases[] = {
      {"Auxiliares", march, '|', true},
      {"Auxiliar Acumulado", year, ',', false},
      {"Balance de Prueba", year, '|', true},
      {"Mayor y Balances", year, ',', false},
      {"Balance General", year, '|', true},
      {"Mov. Contable", march, ',', false},
      {"Mov. por Comprobante", march, ',', false},
      {"Mov. por Comprobante/Docto", march, ',', true},
      {"Mov. de Suministros", year, '|', true},
      {"Saldos por Tercero", year, '|', true},
      {"Retenciones por Cuenta", year, '|', true},
      {"Retenciones por Tercero", year, '|', true},
      {"Presupuesto Mensual", budget, ',', false},
      {"Presupuesto Balance", budget, ',', false},
  };
  std::set<std::string> texts;
  for (const Case& c : cases) {
    for (const char* tipo : {"1", "2"}) {
      SCOPED_TRACE(std::string(c.report) + " --tipo " + tipo);
      std::vector<std::string> args = {"report", c.report,  "--tipo",    tipo,
                                       "--dest", "archivo", "--tmpfile", "out"};
      args.insert(args.end(), c.criteria.begin(), c.criteria.end());
      fs::remove(folder_ / "out.syt");
      const Outcome o = brnx6(args);
      ASSERT_EQ(o.status, 0) << o.err;
      const json rows = read("out.syt", "csv", std::string(1, c.separator));
      ASSERT_TRUE(rows.is_array() && !rows.empty()) << "no line in the file";
      if (!c.heading) {
        EXPECT_EQ(rows.size(), 1u);
        continue;
      }
      EXPECT_GT(rows.size(), 2u) << "the heading line alone";
      const std::size_t columns = rows[0].size();
      for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].size(), columns) << "line " << i + 1 << ": " << rows[i].dump();
      for (const std::string& t : cellTexts(rows)) texts.insert(t);
    }
  }
  // The texts of the fixture, whole in their columns; a formula is only a text here.
  for (const char* whole : {"Pago \"urgente\", marzo|abril", "=SUMA(A1) pago",
                            "Lote 1, \"primera\" entrega", "Asesores \"Unidos\", Ltda."}) {
    EXPECT_TRUE(texts.count(whole)) << whole;
  }
}

// Every report's export, as a workbook and as CSV: the columns of the heading on every row,
// numbers as numbers, dates as dates, texts whole and never a formula.
TEST_F(ReadBack, EveryExportReadsBackWithNumbersDatesAndTextsInTheirColumns) {
  const std::vector<std::string> year = {"--crit", "Periodo=202501..202512"};
  const std::vector<std::string> budget = {"--crit", "Periodo=202501..202512", "--crit",
                                           "Presupuesto=PPTO"};
  const struct {
    const char* report;
    std::vector<std::string> criteria;
    bool dates;  // a date column
  } cases[] = {
      {"Balance de Prueba", year, false},
      {"Saldos por Tercero", year, true},
      {"Mov. por Comprobante/Docto", {"--crit", "Periodo=202503"}, true},
      {"Retenciones por Tercero", year, true},
      {"Presupuesto Mensual", budget, false},
      {"Presupuesto Comparativo Mes", budget, false},
      {"Presupuesto Acumulado", budget, false},
      {"Presupuesto Balance", budget, false},
      {"Presupuesto Comparativo Anual",
       {"--crit", "Año=2025..2026", "--crit", "Presupuesto=PPTO"},
       false},
  };
  const std::regex iso(R"(\d{4}-\d{2}-\d{2})");
  std::set<std::string> texts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    std::vector<std::string> args = {"report", c.report, "--tipo", "2"};
    args.insert(args.end(), c.criteria.begin(), c.criteria.end());
    std::vector<std::string> xlsxArgs = args, csvArgs = args;
    xlsxArgs.insert(xlsxArgs.end(), {"--export", "out.xlsx"});
    csvArgs.insert(csvArgs.end(), {"--export", "out.csv"});
    Outcome o = brnx6(xlsxArgs);
    ASSERT_EQ(o.status, 0) << o.err;
    o = brnx6(csvArgs);
    ASSERT_EQ(o.status, 0) << o.err;
    const json book = read("out.xlsx", "xlsx");
    const json csv = read("out.csv", "csv", ";");
    ASSERT_TRUE(book.is_array() && book.size() > 1) << "an empty workbook";
    ASSERT_EQ(csv.size(), book.size()) << "the CSV and the workbook have as many rows";
    const std::size_t columns = csv[0].size();
    bool numbers = false, dates = false;
    for (std::size_t r = 1; r < csv.size(); ++r) {
      ASSERT_EQ(csv[r].size(), columns) << "row " << r + 1 << ": " << csv[r].dump();
      for (std::size_t k = 0; k < columns; ++k) {
        const json& cell = book[r][k];
        const std::string text = csv[r][k].get<std::string>();
        ASSERT_NE(cell["t"], "f") << "a formula in " << cell.dump();
        if (cell["t"] == "n") {
          numbers = true;
          EXPECT_NEAR(std::stod(text), cell["v"].get<double>(), 0.005) << text;
        } else if (cell["t"] == "d") {
          dates = true;
          EXPECT_TRUE(std::regex_match(text, iso)) << text;
          EXPECT_EQ(text, cell["v"].get<std::string>());
        } else if (cell["t"] == "s") {
          texts.insert(cell["v"].get<std::string>());
          // A spreadsheet opening the CSV must not run it either.
          EXPECT_NE(text.substr(0, 1), "=") << text;
        }
      }
    }
    EXPECT_TRUE(numbers) << "no number cell";
    EXPECT_EQ(dates, c.dates) << "the date column as date cells";
  }
  for (const char* whole : {"Pago \"urgente\", marzo|abril", "=SUMA(A1) pago"}) {
    EXPECT_TRUE(texts.count(whole)) << whole;
  }
  bool party = false;
  for (const std::string& t : texts) party = party || t.ends_with("Asesores \"Unidos\", Ltda.");
  EXPECT_TRUE(party) << "the withholding party's caption";
}

// The file follows its format: a .doc export is refused before the report runs, a PDF printed
// by "disco" ends in .pdf, and CSV comes in UTF-8 with its mark when asked.
TEST_F(ReadBack, TheFileNameSaysTheFormatAndTheCsvItsCharacterSet) {
  const std::vector<std::string> tb = {"report", "Balance de Prueba", "--crit",
                                       "Periodo=202501..202512"};
  auto with = [&tb](std::vector<std::string> more) {
    more.insert(more.begin(), tb.begin(), tb.end());
    return more;
  };
  Outcome o = brnx6(with({"--export", "out.doc"}));
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("\"out.doc\" names no export format"), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(folder_ / "out.doc"));

  o = brnx6(with({"--dest", "disco", "--tmpfile", "impreso"}));
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(slurp(folder_ / "impreso.pdf").substr(0, 5), "%PDF-");
  EXPECT_FALSE(fs::exists(folder_ / "impreso"));

  o = brnx6(with({"--export", "utf8.csv", "--encoding", "utf-8"}));
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(slurp(folder_ / "utf8.csv").substr(0, 3), "\xEF\xBB\xBF");
  const json rows = read("utf8.csv", "csv", ";", "utf-8-sig");
  ASSERT_TRUE(rows.is_array() && !rows.empty());
  EXPECT_EQ(rows[0][0], "Clasificador");
  EXPECT_NE(cellTexts(rows).count("ACTIVO"), 0u);

  o = brnx6(with({"--export", "out.csv", "--encoding", "ebcdic"}));
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("--encoding \"ebcdic\" is no character set of the export"),
            std::string::npos)
      << o.err;
}

}  // namespace
}  // namespace brnx6::testing
