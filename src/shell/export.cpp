/*
 * Turns the rows of a data list into an export file or hands them to a printer. WINEXPEXCEL reads
 * the option rows, settles format and path silently or through the chooser, copies the cells into
 * an ExportSheet, and passes it to the printer or to writeExportFile. That picks the writer for
 * the format, has it fill a temporary file and puts the file in place. The picture functions
 * interpret column pictures and turn raw cell values into formatted or plain text. The lists
 * belong to the caller, so their position and buffer are restored after reading.
 */
#include "shell/export.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "runtime/dates.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "shell/export_writers.h"

namespace brnx6 {

using export_detail::NumberPicture;
using export_detail::numberPicture;
using export_detail::readNumber;

namespace {

// The picture without its at sign and blanks.
std::string_view bare(std::string_view picture) {
  // Only a leading at sign goes: "@n10.2@" gives "n10.2@". The parsers below read from the front
  // and stop at what they don't know.
  picture = trim(picture);
  if (!picture.empty() && picture.front() == '@') picture.remove_prefix(1);
  return picture;
}

// An empty picture gives '\0', which matches no letter and so falls to the default of the switches
// below.
char letterOf(std::string_view picture) {
  const std::string_view p = bare(picture);
  return p.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(p[0])));
}

// Moves `i` past the digits read and gives 0 when there are none. The bound stops reading once the
// value has five significant digits, at most 99999, so the int cannot overflow.
int readDigits(std::string_view p, std::size_t& i) {
  int n = 0;
  while (i < p.size() && std::isdigit(static_cast<unsigned char>(p[i])) && n < 10000)
    n = n * 10 + (p[i++] - '0');
  return n;
}

// A date value as the data list holds it: a serial day number or a date as a database writes it.
bool readDate(std::string_view raw, double& serial) {
  // The number is tried first, so a text of digits alone is a serial day number. `serial` is left
  // alone when neither form fits.
  if (readNumber(raw, serial)) return true;
  if (const auto d = parseDbDate(raw)) {
    serial = *d;
    return true;
  }
  return false;
}

std::string trimmed(const std::string& s) {
  return std::string(trim(s));
}

// The option row at a position (1-based), empty when the list is shorter.
class Options {
 public:
  // Copies every option out at once, so later lookups don't move the caller's list.
  explicit Options(Queue<QFIELDPARRow>& list) {
    const QFIELDPARRow saved = list.buffer();
    const std::size_t at = list.pointer();
    for (std::size_t i = 1; i <= list.records(); ++i) {
      list.get(i);
      rows_.push_back(list->FIELDPAR.str());
    }
    if (at != 0) list.get(at);
    // get fills the buffer from the stored row, so the saved contents must go back after it; the
    // other order would lose whatever the caller had in the buffer.
    list.buffer() = saved;
  }
  // The view points into rows_ and holds only while this object lives. A missing option and a
  // blank one look the same to the caller.
  std::string_view row(std::size_t n) const {
    return n >= 1 && n <= rows_.size() ? trim(rows_[n - 1]) : std::string_view();
  }

 private:
  std::vector<std::string> rows_;
};

bool knownFormat(std::string_view f) {
  return f == kExportHtml || f == kExportExcel || f == kExportWord || f == kExportAscii ||
         f == kExportXml || f == kExportPrinter;
}

// Accepts "fila-1" but not "1fila", which starts with a digit. Names that begin with XML are
// reserved by the XML standard, hence the last test.
bool xmlName(std::string_view name) {
  if (name.empty()) return false;
  const auto first = static_cast<unsigned char>(name[0]);
  if (!std::isalpha(first) && first != '_') return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '_' && c != '-' && c != '.') return false;
  }
  return nameKey(name.substr(0, std::min<std::size_t>(3, name.size()))) != "XML";
}

// The identifiers of option row 1: whole numbers from 1 to the data list's width.
std::vector<int> columnIds(std::string_view row) {
  // Order and repetitions are kept and unusable items skipped: "3, 1,,x,2.5" gives 3 and 1.
  std::vector<int> ids;
  std::size_t start = 0;
  // The last item sets `end` to the row's size and `start` one past it, which ends the loop. An
  // empty row makes one pass over an empty item.
  while (start <= row.size()) {
    auto end = row.find(',', start);
    if (end == std::string_view::npos) end = row.size();
    const std::string_view item = trim(row.substr(start, end - start));
    start = end + 1;
    double v = 0;
    if (item.empty() || !readNumber(item, v) || v != static_cast<int>(v)) continue;
    if (v >= 1 && v <= static_cast<double>(QDATRow::kColumns)) ids.push_back(static_cast<int>(v));
  }
  return ids;
}

struct Columns {
  std::vector<ExportColumn> fromList;  // the column list's rows, in order
  // The first row with the id wins when several share it. The pointer goes into fromList and is
  // good only while that vector is unchanged; null means no heading has the id.
  const ExportColumn* byId(int id) const {
    for (const auto& c : fromList)
      if (c.id == id) return &c;
    return nullptr;
  }
};

Columns readColumnList(Queue<QHLRow>& QHL) {
  Columns columns;
  const QHLRow saved = QHL.buffer();
  const std::size_t at = QHL.pointer();
  for (std::size_t i = 1; i <= QHL.records(); ++i) {
    QHL.get(i);
    // An id outside the data list's columns is left out, because ids later index the row's cells
    // directly.
    if (QHL->ID < 1 || QHL->ID > static_cast<int>(QDATRow::kColumns)) continue;
    ExportColumn c;
    c.id = QHL->ID;
    c.name = QHL->NOMBRE.str();
    c.picture = trimmed(QHL->PICT.str());
    c.kind = exportKindOf(c.picture);
    columns.fromList.push_back(std::move(c));
  }
  if (at != 0) QHL.get(at);
  QHL.buffer() = saved;
  return columns;
}

// Stands in for a column without a heading: id 7 is named "C7" and has no picture.
ExportColumn plainColumn(int id) {
  ExportColumn c;
  c.id = id;
  c.name = "C" + std::to_string(id);
  return c;
}

}  // namespace

namespace export_detail {

bool readNumber(std::string_view text, double& value) {
  text = trim(text);
  if (text.empty() || text.size() > 64) return false;
  // strtod alone would also take "inf", "nan" and hexadecimal such as "0x1F"; this filter keeps
  // them out.
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+' &&
        c != 'e' && c != 'E')
      return false;
  }
  const std::string s(text);
  char* end = nullptr;
  // strtod leaves errno alone on success, so an old ERANGE would be mistaken for its own.
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  // The whole text must be used: "1-2" passes the filter, but strtod stops after the 1. "1e999" is
  // out of range. `value` is set only on success.
  if (end != s.c_str() + s.size() || errno == ERANGE) return false;
  value = v;
  return true;
}

// Reads the picture from left to right, each part optional. "@n$-12.2~ EUR~b" gives currency,
// width 12, 2 decimals, suffix " EUR" and blank when zero.
NumberPicture numberPicture(std::string_view picture) {
  NumberPicture n;
  const std::string_view p = bare(picture);
  // Position 0 is the letter, which the caller has already judged.
  std::size_t i = 1;
  for (; i < p.size(); ++i) {
    if (p[i] == '$')
      n.currency = true;
    else if (p[i] == '(')
      n.parentheses = true;
    else if (p[i] != '-')
      break;
  }
  // A zero pads only when another digit follows: "n05" is width 5 padded with zeros, while "n0" is
  // just width 0.
  if (i + 1 < p.size() && p[i] == '0' && std::isdigit(static_cast<unsigned char>(p[i + 1]))) {
    n.zeroPadded = true;
    ++i;
  }
  n.width = readDigits(p, i);
  if (i < p.size() && p[i] == '.') {
    ++i;
    n.decimals = std::min(readDigits(p, i), 15);
  }
  if (i < p.size() && p[i] == ')') ++i;
  if (i < p.size() && p[i] == '~') {
    const auto close = p.find('~', i + 1);
    // Without a closing tilde there is no suffix, and `i` stays on the open one, so a "b" after it
    // is not seen either.
    if (close != std::string_view::npos) {
      n.suffix = std::string(p.substr(i + 1, close - i - 1));
      i = close + 1;
    }
  }
  if (i < p.size() && (p[i] == 'b' || p[i] == 'B')) n.blankWhenZero = true;
  return n;
}

char pictureSeparator(std::string_view picture, char otherwise) {
  const std::string_view p = bare(picture);
  std::size_t i = 1;
  // Called only to move past the digits: for "@d06-" it leaves `i` on the "-", which is the
  // answer. "@d6" has nothing there and gives `otherwise`.
  readDigits(p, i);
  if (i < p.size() && (p[i] == '.' || p[i] == '-' || p[i] == '/' || p[i] == ':')) return p[i];
  return otherwise;
}

// Numbers and texts state their width in the picture, so "@s30" gives 30; dates and times get a
// fixed one. 0 means that no width is known.
int pictureWidth(std::string_view picture) {
  switch (letterOf(picture)) {
    case 'n':
      return numberPicture(picture).width;
    case 'd':
      return 10;
    case 't':
      return 8;
    case 's': {
      const std::string_view p = bare(picture);
      std::size_t i = 1;
      return readDigits(p, i);
    }
    default:
      return 0;
  }
}

}  // namespace export_detail

ExportKind exportKindOf(std::string_view picture) {
  switch (letterOf(picture)) {
    case 'n':
      return ExportKind::Number;
    case 'd':
      return ExportKind::Date;
    case 't':
      return ExportKind::Time;
    default:
      return ExportKind::Text;
  }
}

std::string exportShown(const ExportColumn& column, std::string_view raw) {
  double v = 0;
  switch (column.kind) {
    case ExportKind::Number:
    case ExportKind::Time:
      // A value that doesn't read as a number is shown as it came, so that no data is lost to a
      // wrong picture.
      if (!readNumber(raw, v)) return std::string(raw);
      return std::string(trim(formatPicture(column.picture, v)));
    case ExportKind::Date:
      if (!readDate(raw, v)) return std::string(raw);
      return std::string(trim(formatPicture(column.picture, v)));
    case ExportKind::Text:
      break;
  }
  // Without a picture the text passes unchanged; with one, the result is not trimmed as numbers
  // and dates are.
  if (bare(column.picture).empty()) return std::string(raw);
  return formatPicture(column.picture, raw);
}

std::string exportPlain(const ExportColumn& column, std::string_view raw) {
  double v = 0;
  // The range is checked before the cast to Date. A date outside it, or one that can't be read,
  // goes on to exportShown.
  if (column.kind == ExportKind::Date && readDate(raw, v) && v >= 1 && v <= kLastDate) {
    // A date that any program reads as one, whatever its picture shows.
    const YearMonthDay ymd = ymdOf(static_cast<Date>(v));
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", ymd.year, ymd.month, ymd.day);
    return iso;
  }
  if (column.kind != ExportKind::Number || !readNumber(raw, v)) return exportShown(column, raw);
  // Only the decimals are taken from the column's picture. With "@n$-12.2" the value is formatted
  // as "n-40.2", which drops the currency sign, and "1,234.50" then loses its comma to become
  // "1234.50".
  const int decimals = numberPicture(column.picture).decimals;
  // The report's own rounding, without separators or padding.
  const std::string picture =
      "n-40" + (decimals > 0 ? "." + std::to_string(decimals) : std::string());
  std::string out;
  for (const char c : formatPicture(picture, v))
    if (c != ' ' && c != ',') out += c;
  return out;
}

namespace export_detail {

// Writes straight to the name given. The care for an earlier file lies in writeExportFile, which
// passes its writers a temporary name.
FileStatus writeBytes(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    return {"No se pudo crear el archivo \"" + path +
            "\": " + std::generic_category().message(errno)};
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Each call stands before `&& ok` so that it runs even after a failure; otherwise the file would
  // stay open.
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  const int error = errno;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    return {"No se pudo escribir el archivo \"" + path +
            "\": " + std::generic_category().message(error)};
  }
  return {};
}

}  // namespace export_detail

FileStatus writeExportFile(const ExportSheet& sheet, std::string_view format,
                           const std::string& path) {
  const std::string f = nameKey(format);
  // Stays null for an unknown format, and for the printer too, which is no file format and is
  // handled by WINEXPEXCEL.
  FileStatus (*writer)(const ExportSheet&, const std::string&) = nullptr;
  if (f == kExportHtml) writer = export_detail::writeHtml;
  if (f == kExportExcel) writer = export_detail::writeXlsx;
  if (f == kExportWord) writer = export_detail::writeRtf;
  if (f == kExportAscii) writer = export_detail::writeAscii;
  if (f == kExportXml) writer = export_detail::writeXml;
  if (writer == nullptr) return {"No se conoce el formato de exportación \"" + f + "\""};
  if (path.empty()) return {"No se indicó el archivo de la exportación"};

  // The temporary name is reserved beside the file, so that putting it in place is one rename.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = temporaryName(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a taken name is worth another number; a missing folder or a lack of permission would
    // fail the same way each time.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    return {"No se pudo crear el archivo \"" + path +
            "\": " + std::generic_category().message(errno)};
  }
  ::close(fd);
  // The writer gets the name and not the descriptor; the empty file just created keeps that name
  // taken meanwhile.
  FileStatus status = writer(sheet, temp);
  if (status.ok()) status = putInPlace(temp, path);
  // putInPlace removes the temporary file itself, so the unlink matters when the writer failed.
  // The replacement resumes after each inserted path, so it never searches what it has just put
  // in.
  if (!status.ok()) {
    ::unlink(temp.c_str());
    // The writers name the temporary file; the user knows the file by its own name.
    for (auto at = status.error.find(temp); at != std::string::npos;
         at = status.error.find(temp, at + path.size()))
      status.error.replace(at, temp.size(), path);
  }
  return status;
}

std::string exportFileName(std::string_view procedure) {
  std::error_code error;
  std::string name(trim(procedure));
  // "Brnx6:WinClaMCH" becomes "Brnx6_WinClaMCH". WINEXPEXCEL later turns the backslash joined
  // below into a slash.
  std::replace(name.begin(), name.end(), ':', '_');
  return std::filesystem::current_path(error).string() + "\\" + name;
}

void setExportOptions(Queue<QFIELDPARRow>& FIELDPAR, std::initializer_list<std::string_view> rows) {
  // Replaces the whole list. An option is known by its position alone, so an unused one before the
  // last must be passed as an empty row.
  FIELDPAR.free();
  for (const std::string_view row : rows) {
    FIELDPAR.clear();
    FIELDPAR->FIELDPAR = row;
    FIELDPAR.add();
  }
}

void setExportColumns(Queue<QHLRow>& QHL, std::initializer_list<ExportHeading> columns) {
  setExportColumns(QHL, std::vector<ExportHeading>(columns));
}

void setExportColumns(Queue<QHLRow>& QHL, const std::vector<ExportHeading>& columns) {
  QHL.free();
  // Ids follow the order given, so the first heading describes cell C[1] of the data rows, the
  // second C[2], and so on.
  std::int16_t id = 0;
  for (const ExportHeading& c : columns) {
    QHL.clear();
    QHL->ID = ++id;
    QHL->NOMBRE = c.name;
    QHL->LONGITUD = 100;
    QHL->PICT = c.picture;
    QHL.add();
  }
}

// Takes the outcome by value, so the format and path settled so far go back to the caller with the
// error. The message box appears in silent exports too.
ExportOutcome Exporter::fail(ExportOutcome outcome, std::string error) {
  outcome.result = ExportOutcome::Result::Failed;
  outcome.error = std::move(error);
  Message m;
  m.caption = "Exportacion";
  m.text = outcome.error;
  m.icon = Icon::Exclamation;
  ui_.message(m);
  return outcome;
}

// The order matters: format and path are settled before any data is copied, so giving up costs
// nothing. Every return after the data is read comes after the caller's list is restored.
ExportOutcome Exporter::WINEXPEXCEL(Queue<QHLRow>& QHL, Queue<QDATRow>& QDAT,
                                    Queue<QFIELDPARRow>& FIELDPAR, std::int16_t rows,
                                    std::string_view title, std::uint8_t silent, std::uint8_t open,
                                    std::string_view fileName) {
  const Options options(FIELDPAR);
  ExportOutcome outcome;

  std::vector<std::string> formats;
  // Unknown formats are dropped without a word, and the printer is offered only when one was
  // supplied.
  for (auto& f : exportFormatList(options.row(8)))
    if (knownFormat(f) && (f != kExportPrinter || printer_)) formats.push_back(std::move(f));
  // With nothing usable in option row 8, every file format is offered; the printer is not, as it
  // must be asked for.
  if (formats.empty()) {
    formats = {std::string(kExportHtml), std::string(kExportExcel), std::string(kExportWord),
               std::string(kExportAscii), std::string(kExportXml)};
  }

  ExportRequest request;
  // Cut first and trimmed after, so that blanks left at the cut go too.
  request.title = std::string(rtrim(utf8Prefix(title, 100)));
  request.formats = formats;
  request.suggestedPath = std::string(trim(fileName));
  std::replace(request.suggestedPath.begin(), request.suggestedPath.end(), '\\', '/');

  ExportChoice choice;
  if (silent == 1) {
    // Nobody is asked, so the first format offered is taken; the order in option row 8 therefore
    // matters.
    choice.format = formats.front();
    if (choice.format != kExportPrinter) {
      if (request.suggestedPath.empty())
        return fail(outcome, "No se indicó el archivo de la exportación");
      choice.path = withExportExtension(request.suggestedPath, choice.format);
    }
  } else {
    auto chosen = chooser_.choose(request);
    // Giving up is no error: no message is shown, and the outcome goes back as it was created.
    if (!chosen) return outcome;
    choice = std::move(*chosen);
    choice.format = nameKey(choice.format);
  }
  outcome.format = choice.format;
  // The chooser's answer is checked against what was offered, since it may name any format.
  if (std::find(formats.begin(), formats.end(), choice.format) == formats.end())
    return fail(outcome, "Esta exportación no ofrece el formato \"" + choice.format + "\"");

  ExportSheet sheet;
  sheet.title = request.title;
  sheet.columnNames = options.row(5) == "1";
  sheet.titleLine = options.row(6) == "1";
  sheet.sheetName = std::string(options.row(4));
  if (!options.row(2).empty()) sheet.delimiter = std::string(options.row(2));
  // The option holds the word TAB for a tab character. With option row 2 empty the sheet keeps its
  // own default delimiter, as it does its element name when option row 9 is no valid name.
  if (nameKey(sheet.delimiter) == "TAB") sheet.delimiter = "\t";
  if (xmlName(options.row(9))) sheet.xmlElement = std::string(options.row(9));
  sheet.utf8Text = utf8Text_;

  const Columns list = readColumnList(QHL);
  // The ids both select and order the columns: "3,1" puts column 3 first. Without them the column
  // list decides.
  if (const auto ids = columnIds(options.row(1)); !ids.empty()) {
    for (const int id : ids) {
      const ExportColumn* c = list.byId(id);
      sheet.columns.push_back(c != nullptr ? *c : plainColumn(id));
    }
  } else {
    sheet.columns = list.fromList;
  }

  const QDATRow saved = QDAT.buffer();
  const std::size_t at = QDAT.pointer();
  std::size_t count = QDAT.records();
  // Zero or a negative number means all rows, and a limit above the list's size has no effect: 50
  // asked of 20 gives 20.
  if (rows > 0) count = std::min<std::size_t>(count, static_cast<std::size_t>(rows));
  // Neither ids nor headings were given, so the width comes from option row 7 or else from the
  // data itself.
  if (sheet.columns.empty()) {
    double wanted = 0;
    std::size_t width = 0;
    if (readNumber(options.row(7), wanted) && wanted >= 1) {
      width = std::min<std::size_t>(QDATRow::kColumns, static_cast<std::size_t>(wanted));
    } else {
      for (std::size_t i = 1; i <= count; ++i) {
        QDAT.get(i);
        // Looks from the right and stops at the widest column found so far: after a row that
        // reaches column 4, the next is searched only down to column 5. Columns empty in every
        // exported row at the right end are thus left out.
        for (std::size_t c = QDATRow::kColumns; c > width; --c) {
          if (!QDAT->C[c].empty()) {
            width = c;
            break;
          }
        }
      }
    }
    for (std::size_t c = 1; c <= width; ++c)
      sheet.columns.push_back(plainColumn(static_cast<int>(c)));
  }
  sheet.rows.reserve(count);
  for (std::size_t i = 1; i <= count; ++i) {
    // The cells are indexed by column id without a check here; columnIds, readColumnList and the
    // width above have all kept it between 1 and kColumns.
    QDAT.get(i);
    std::vector<std::string> row;
    row.reserve(sheet.columns.size());
    for (const auto& c : sheet.columns)
      row.push_back(QDAT->C[static_cast<std::size_t>(c.id)].str());
    sheet.rows.push_back(std::move(row));
  }
  if (at != 0) QDAT.get(at);
  QDAT.buffer() = saved;

  // Tested only now, because the printer needs the finished sheet but no path.
  if (choice.format == kExportPrinter) {
    if (const FileStatus printed = printer_(sheet); !printed.ok())
      return fail(outcome, printed.error);
    outcome.result = ExportOutcome::Result::Printed;
    return outcome;
  }
  if (choice.path.empty()) return fail(outcome, "No se indicó el archivo de la exportación");
  // The file says what it holds: a name without an extension, or with one of another format,
  // takes the extension of the format written ("x.csv" chosen as EXCEL is written as "x.xlsx").
  choice.path = withExportExtension(choice.path, choice.format);
  // Set before writing, so a failed outcome also tells which file was meant.
  outcome.path = choice.path;
  if (const FileStatus written = writeExportFile(sheet, choice.format, choice.path); !written.ok())
    return fail(outcome, written.error);
  outcome.result = ExportOutcome::Result::Written;
  // The export has succeeded by now: a failure to open the file is only told to the user, and the
  // result stays Written.
  if (open == 1 && !ui_.openWithAssociatedProgram(choice.path)) {
    Message m;
    m.caption = "Exportacion";
    m.text = "Se exportó a \"" + choice.path + "\", pero no se pudo abrir el archivo";
    m.icon = Icon::Exclamation;
    ui_.message(m);
  }
  return outcome;
}

}  // namespace brnx6
