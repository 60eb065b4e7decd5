// Where an export goes: the format and the file the user picks for it.
//
// The export operation (shell/export.h) offers the formats its caller allows, in the caller's
// order, and suggests a file name; a chooser answers with the format and the file, or with nothing
// when the user gives up. The desktop chooser is a small dialog (runtime/qtexport); the headless
// one answers from the command line ("--export FILE.xlsx") or a test.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brnx6 {

// The formats of an export, as the option rows name them.
inline constexpr std::string_view kExportHtml = "HTML";
inline constexpr std::string_view kExportExcel = "EXCEL";  // an .xlsx workbook
inline constexpr std::string_view kExportWord = "WORD";    // an .rtf document with a table
inline constexpr std::string_view kExportAscii = "ASCII";  // delimited text, one line a row
inline constexpr std::string_view kExportXml = "XML";
inline constexpr std::string_view kExportPrinter = "PRT";  // the printer: no file

struct ExportRequest {
  std::string title;                 // what is exported ("Balance de Prueba")
  std::vector<std::string> formats;  // formats offered, in order, upper-case
  std::string suggestedPath;         // the caller's file name, without extension
};

struct ExportChoice {
  std::string format;  // one of the formats offered
  std::string path;    // the file to write; empty for the printer
  friend bool operator==(const ExportChoice&, const ExportChoice&) = default;
};

class ExportChooser {
 public:
  virtual ~ExportChooser() = default;
  // The format and file for the export, or nothing when the user gives up.
  virtual std::optional<ExportChoice> choose(const ExportRequest& request) = 0;
};

// The file extension of a format, with its point (".xlsx"); empty for the printer and for a
// format this program does not know.
std::string exportExtension(std::string_view format);

// The format a file name implies by its extension, without regard to case: ".xlsx" EXCEL,
// ".html"/".htm" HTML, ".rtf" WORD, ".csv"/".txt" ASCII, ".xml" XML; empty otherwise (".doc"
// too: the WORD form is RTF, not a ".doc" file).
std::string exportFormatOf(std::string_view path);

// The file name with the format's extension in place of the one it has, unless it already has an
// extension of that format ("balance.htm" stays, "balance" becomes "balance.xlsx").
std::string withExportExtension(std::string_view path, std::string_view format);

// The offered formats of an option row: names separated by "|", blanks around them ignored,
// upper-cased, each once ("HTML|EXCEL|WORD|ASCII|XML|" gives five).
std::vector<std::string> exportFormatList(std::string_view row);

// The chooser without a display: answers every request with the file it was given and the format
// given or, when none was given, the format the file's extension implies (or, without one, the
// first format offered, its extension added). With no file it answers nothing, as a user who
// gives up, unless the format given is the printer. It keeps the requests it was asked.
class HeadlessExportChooser : public ExportChooser {
 public:
  HeadlessExportChooser() = default;
  explicit HeadlessExportChooser(std::string path, std::string format = {})
      : path_(std::move(path)), format_(std::move(format)) {}

  std::optional<ExportChoice> choose(const ExportRequest& request) override;

  std::vector<ExportRequest> requests;

 private:
  std::string path_;
  std::string format_;
};

}  // namespace brnx6
