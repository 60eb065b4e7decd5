// The export operation WINEXPEXCEL: the lines of a report's preview or of the daily movements
// browser, written as a file in the format the user picks, or printed.
//
// The caller hands over three lists (shell/export_lists.h): the column list QHL (names and
// pictures), the data list QDAT (one row per exported line, texts C1 to C140) and the option list
// Q:FIELDPAR. The option rows, by position:
//
//   1  the columns to export, as column identifiers separated by commas, in their order
//      ("1,2,3,4,5,6,7,8,9,10,11,"). An identifier names the column list's row with that QHL:ID
//      and the data column of that number; one the column list lacks is exported under the name
//      "C" and its number, as text. Empty: the column list's rows in their order or, when the
//      column list is empty too, the data columns of row 7.
//   2  the delimiter of the ASCII form (";"); empty: ";"; the word "TAB": a tab.
//   3  the language of the export ("Spanish"). The export speaks Spanish whatever it says.
//   4  the worksheet name of the EXCEL form; empty: the title.
//   5  "1": the first row holds the column names; anything else: no row of names.
//   6  "1": a line with the title comes first; anything else: none (the title still names the
//      document: the HTML page, the workbook's properties, the XML document element).
//   7  how many data columns, C1 to Cn, are exported when neither row 1 nor the column list names
//      any; empty or 0: up to the last column that holds a value in any row, so that an export
//      without a column list carries whatever the data list holds.
//   8  the formats offered, in order, separated by "|": HTML, EXCEL, WORD, ASCII, XML, PRT;
//      empty: the five file formats.
//   9  the name of the XML document element ("REPORT"); empty, or not a plain XML name: "DATOS".
//
// Missing rows count as empty. The other arguments: `rows`, at most that many data rows (0: all);
// `silent` 1, no chooser: the export goes to `fileName` in the first format offered; `open` 1,
// the finished file is opened with the program the desktop associates with it; `fileName`, the
// file the chooser suggests, without extension, written as the product's callers write it (a "\"
// separates folders, as in "<current folder>\Brnx6_RptSACp").
//
// The forms:
//   EXCEL  an .xlsx workbook of one worksheet: numeric cells for number pictures, with a number
//          format from the picture ("n(21.2)" is "#,##0.00;(#,##0.00)"); date cells for date
//          pictures and time cells for time pictures; texts as strings, even when they look like
//          numbers ("0105" stays "0105"). An empty value is an empty cell.
//   HTML   a UTF-8 page with one table; values as their pictures show them, numbers right-aligned.
//   WORD   an RTF document with one table, which word processors open as their own; values as in
//          HTML; landscape when there are more than eight columns.
//   ASCII  Latin-1 text with CR LF line ends, values separated by the delimiter of row 2; a value
//          that holds the delimiter, a quote or a line break is quoted, its quotes doubled. With
//          the exporter's UTF-8 setting, UTF-8 after a byte-order mark instead, which tells a
//          spreadsheet the character set; Latin-1 stays the default that earlier files and their
//          readers have.
//   XML    UTF-8: the title as an attribute of the document element, the column list under
//          <COLUMNAS> (both whatever rows 5 and 6 say), then one <FILA> per data row with one
//          element per column named after its data column (<C1>).
//   ASCII and XML carry values for programs: numbers in plain decimals with the picture's
//   decimals ("-1234.50"), dates as ISO dates ("2025-03-15"), times as their pictures show them,
//   texts cut to their picture. HTML, WORD and the printer show values as the report does
//   ("(1,234.50)"). PRT    the printer, through the callback the host gives (the shell itself
//   prints nothing).
//
// A file is written under a temporary name in its folder and put in place only when complete, so a
// failed export leaves no half-written file and an earlier file of that name as it was. Failures
// are shown to the user in a message box and returned.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/export_chooser.h"
#include "runtime/queue.h"
#include "runtime/textfile.h"
#include "runtime/ui.h"
#include "shell/export_lists.h"

namespace brnx6 {

enum class ExportKind { Text, Number, Date, Time };

struct ExportColumn {
  int id = 0;           // the data column: C<id>
  std::string name;     // shown above the column
  std::string picture;  // as the column list gives it ("@n(21.2)")
  ExportKind kind = ExportKind::Text;
};

// What an export writes: the title, the columns and the data rows, one raw value (as the data
// list holds it) per column.
struct ExportSheet {
  std::string title;
  bool columnNames = true;
  bool titleLine = false;
  std::string sheetName;
  std::string delimiter = ";";
  std::string xmlElement = "DATOS";
  bool utf8Text = false;  // the ASCII form in UTF-8 with a byte-order mark, not Latin-1
  std::vector<ExportColumn> columns;
  std::vector<std::vector<std::string>> rows;
};

// The kind of values a picture shows.
ExportKind exportKindOf(std::string_view picture);

// A value as its column's picture shows it, without the picture's padding: "(1,234.50)",
// "15.03.2025". An empty value, or one a number column cannot read as a number, is shown as it is.
std::string exportShown(const ExportColumn& column, std::string_view raw);

// A value for programs: numbers in plain decimals with the picture's decimals ("-1234.50"),
// dates as ISO dates ("2025-03-15"); everything else as exportShown().
std::string exportPlain(const ExportColumn& column, std::string_view raw);

// Writes the sheet in a file format (not PRT) to `path`, under a temporary name first.
FileStatus writeExportFile(const ExportSheet& sheet, std::string_view format,
                           const std::string& path);

// Prints an export; given by a host that can print. The answer says whether it was printed.
using ExportPrinter = std::function<FileStatus(const ExportSheet&)>;

struct ExportOutcome {
  enum class Result { Written, Printed, Cancelled, Failed };
  Result result = Result::Cancelled;
  std::string format;
  std::string path;   // the file written
  std::string error;  // what the user was told when it failed
};

// The file a preview's or a window's export suggests: the current folder, "\" and the procedure
// name with every ":" replaced by "_" ("<current folder>\Brnx6_RptSACp").
std::string exportFileName(std::string_view procedure);

// Empties an option list and gives it these rows, in order.
void setExportOptions(Queue<QFIELDPARRow>& FIELDPAR, std::initializer_list<std::string_view> rows);

// A column of a report's export: its heading and its picture ("@n(21.2)").
struct ExportHeading {
  std::string_view name;
  std::string_view picture;
};

// Empties a column list and gives it these columns, numbered from 1, each of length 100.
void setExportColumns(Queue<QHLRow>& QHL, std::initializer_list<ExportHeading> columns);
// The same for columns named at run time (a report whose columns follow the months).
void setExportColumns(Queue<QHLRow>& QHL, const std::vector<ExportHeading>& columns);

class Exporter {
 public:
  Exporter(UserInterface& ui, ExportChooser& chooser, ExportPrinter printer = {})
      : ui_(ui), chooser_(chooser), printer_(std::move(printer)) {}

  // The ASCII form in UTF-8 with a byte-order mark instead of Latin-1 (the default).
  void setUtf8Text(bool utf8) { utf8Text_ = utf8; }

  // The lists are read, not changed: each queue's record buffer and position are as they were.
  ExportOutcome WINEXPEXCEL(Queue<QHLRow>& QHL, Queue<QDATRow>& QDAT, Queue<QFIELDPARRow>& FIELDPAR,
                            std::int16_t rows, std::string_view title, std::uint8_t silent,
                            std::uint8_t open = 0, std::string_view fileName = {});

 private:
  ExportOutcome fail(ExportOutcome outcome, std::string error);

  UserInterface& ui_;
  ExportChooser& chooser_;
  ExportPrinter printer_;
  bool utf8Text_ = false;
};

}  // namespace brnx6
