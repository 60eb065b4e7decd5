// The EXCEL form of an export: an .xlsx workbook written with libxlsxwriter.
#include <xlsxwriter.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "runtime/dates.h"
#include "runtime/text.h"
#include "shell/export_writers.h"

namespace brnx6::export_detail {
namespace {

// Closes the workbook on the early returns of the writer. The normal path releases the pointer and
// closes it by hand, to see the result.
struct WorkbookCloser {
  void operator()(lxw_workbook* wb) const { workbook_close(wb); }
};

std::string repeat(char c, int n) {
  // A negative count gives an empty string; cast unchecked, it would become an enormous length.
  return std::string(static_cast<std::size_t>(std::max(n, 0)), c);
}

// The spreadsheet number format that shows a number as its picture does.
std::string numberFormat(std::string_view picture) {
  const NumberPicture n = numberPicture(picture);
  std::string digits;
  if (n.zeroPadded) {
    // The picture's width counts the decimal point and the decimals. Width 15 with 2 decimals
    // leaves 15 - 3 = 12 zeros before the point.
    const int whole = std::max(1, n.width - (n.decimals > 0 ? n.decimals + 1 : 0));
    digits = repeat('0', whole);
  } else {
    digits = "#,##0";
  }
  if (n.decimals > 0) digits += "." + repeat('0', n.decimals);
  if (n.currency) digits = "\\$" + digits;
  std::string suffix;
  if (!n.suffix.empty()) {
    suffix = "\"";
    // The suffix goes into the format as a quoted literal, so a quote inside it would end the
    // literal early and is left out.
    for (const char c : cleanText(n.suffix))
      if (c != '"') suffix += c;
    suffix += "\"";
  }
  const std::string positive = digits + suffix;
  // A format's second section shows the number without its sign, so the minus or the parentheses
  // must be written out here.
  const std::string negative = (n.parentheses ? "(" + digits + ")" : "-" + digits) + suffix;
  std::string format = positive + ";" + negative;
  // The extra semicolon opens an empty third section, the one for zero, so a zero shows nothing.
  if (n.blankWhenZero) format += ";";
  return format;
}

std::string dateFormat(std::string_view picture) {
  const char sep = pictureSeparator(picture, '/');
  // The backslash makes the separator a literal character. A bare "/" would be replaced by the
  // date separator of the reader's regional settings.
  const std::string s = std::string("\\") + sep;
  return "dd" + s + "mm" + s + "yyyy";
}

std::string timeFormat(std::string_view picture) {
  const char sep = pictureSeparator(picture, ':');
  const std::string s = std::string("\\") + sep;
  // In a spreadsheet format "mm" means minutes only next to hours or seconds; elsewhere it is the
  // month.
  return "hh" + s + "mm" + s + "ss";
}

// A worksheet name the spreadsheet accepts: at most 31 characters, none of []:*?/\, not starting
// or ending with an apostrophe.
std::string sheetNameOf(const ExportSheet& sheet) {
  std::string name = cleanText(sheet.sheetName.empty() ? sheet.title : sheet.sheetName);
  for (char& c : name) {
    // A space rather than nothing keeps the words on both sides apart. Replacing single bytes
    // cannot break a UTF-8 character, since all those listed are ASCII.
    if (std::strchr("[]:*?/\\\t\r\n", c) != nullptr) c = ' ';
  }
  std::string_view v = trim(name);
  while (!v.empty() && v.front() == '\'') v.remove_prefix(1);
  // The end is tidied after the cut, because cutting at 31 characters can leave a space or an
  // apostrophe last.
  v = rtrim(utf8Prefix(v, 31));
  while (!v.empty() && v.back() == '\'') v.remove_suffix(1);
  v = trim(v);
  return v.empty() ? std::string("Hoja1") : std::string(v);
}

double columnWidth(const ExportColumn& c) {
  // A heading of 5 characters over a picture 21 wide gives 21 + 2 = 23; the two extra characters
  // are breathing space.
  const int text = std::max<int>(static_cast<int>(utf8Length(c.name)), pictureWidth(c.picture));
  return std::clamp(text + 2, 8, 60);
}

}  // namespace

FileStatus writeXlsx(const ExportSheet& sheet, const std::string& path) {
  // Rows are written in order and go to disk as they are written, so a long export needs little
  // memory; texts are then stored in their cells rather than in a shared table.
  lxw_workbook_options options{};
  // In this mode a row is flushed once a later one is begun, so cells must be written in ascending
  // row order: title, names, then data.
  options.constant_memory = LXW_TRUE;
  options.use_zip64 = LXW_TRUE;
  std::unique_ptr<lxw_workbook, WorkbookCloser> book(workbook_new_opt(path.c_str(), &options));
  if (!book) return {"No se pudo crear el archivo \"" + path + "\""};
  lxw_workbook* wb = book.get();

  const std::string title = cleanText(sheet.title);
  lxw_doc_properties properties{};
  properties.title = const_cast<char*>(title.c_str());
  workbook_set_properties(wb, &properties);

  const std::string name = sheetNameOf(sheet);
  lxw_worksheet* ws = workbook_add_worksheet(wb, name.c_str());
  if (ws == nullptr) {
    return {"No se pudo crear el archivo \"" + path + "\""};
  }

  lxw_format* bold = workbook_add_format(wb);
  format_set_bold(bold);

  // Columns whose pictures give the same format code share one format object. The workbook owns
  // the objects; the map only points to them.
  std::map<std::string, lxw_format*> formats;
  auto formatFor = [&](const std::string& code) {
    auto it = formats.find(code);
    if (it != formats.end()) return it->second;
    lxw_format* f = workbook_add_format(wb);
    format_set_num_format(f, code.c_str());
    return formats.emplace(code, f).first->second;
  };
  std::vector<lxw_format*> cellFormat;
  for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
    const auto& col = sheet.columns[c];
    lxw_format* f = nullptr;
    if (col.kind == ExportKind::Number) f = formatFor(numberFormat(col.picture));
    if (col.kind == ExportKind::Date) f = formatFor(dateFormat(col.picture));
    if (col.kind == ExportKind::Time) f = formatFor(timeFormat(col.picture));
    cellFormat.push_back(f);
    worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), columnWidth(col),
                         nullptr);
  }

  lxw_error error = LXW_NO_ERROR;
  auto keep = [&error](lxw_error e) {
    // Only the first error is kept, as later ones are often its consequences. Writing goes on, and
    // the outcome is judged after the workbook is closed.
    if (error == LXW_NO_ERROR) error = e;
  };
  auto text = [&](lxw_row_t r, lxw_col_t c, const std::string& s, lxw_format* f) {
    if (!s.empty()) keep(worksheet_write_string(ws, r, c, cleanText(s).c_str(), f));
  };

  lxw_row_t r = 0;
  if (sheet.titleLine) text(r++, 0, sheet.title, bold);
  if (sheet.columnNames) {
    for (std::size_t c = 0; c < sheet.columns.size(); ++c)
      text(r, static_cast<lxw_col_t>(c), sheet.columns[c].name, bold);
    // Everything down to the names stays in view: one row, or two when a title line precedes them.
    worksheet_freeze_panes(ws, r + 1, 0);
    ++r;
  }
  for (const auto& values : sheet.rows) {
    for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
      const auto& col = sheet.columns[c];
      const std::string& raw = values[c];
      const auto cc = static_cast<lxw_col_t>(c);
      // A blank value writes no cell at all, which keeps it from counting as a zero or an empty
      // text in formulas.
      if (trim(raw).empty()) continue;
      double v = 0;
      // A value that does not read as a number falls through to the end of the loop and is stored
      // as text, so nothing is lost.
      if (col.kind == ExportKind::Number && readNumber(raw, v)) {
        keep(worksheet_write_number(ws, r, cc, v, cellFormat[c]));
        continue;
      }
      if (col.kind == ExportKind::Date) {
        Date serial = 0;
        // The range is tested before the cast, so only values that fit are converted. A fraction
        // such as 45000.5 is not taken as a day number.
        if (readNumber(raw, v) && v >= 1 && v <= kLastDate && v == static_cast<Date>(v))
          serial = static_cast<Date>(v);
        else if (const auto d = parseDbDate(raw))
          serial = *d;
        const YearMonthDay ymd = ymdOf(serial);
        // The spreadsheet counts dates from 1900; earlier ones stay as the picture shows them.
        if (ymd.year >= 1900) {
          lxw_datetime dt{ymd.year, ymd.month, ymd.day, 0, 0, 0.0};
          keep(worksheet_write_datetime(ws, r, cc, &dt, cellFormat[c]));
          continue;
        }
      }
      if (col.kind == ExportKind::Time && readNumber(raw, v) && v == static_cast<Time>(v)) {
        if (const auto t = timeOfDay(static_cast<Time>(v))) {
          // Spreadsheets hold a time as a fraction of a day: 18:00 is 64800 seconds, and 64800 /
          // 86400 is 0.75.
          const double seconds =
              t->hours * 3600.0 + t->minutes * 60.0 + t->seconds + t->hundredths / 100.0;
          keep(worksheet_write_number(ws, r, cc, seconds / 86400.0, cellFormat[c]));
          continue;
        }
      }
      // Reached by text columns, which are shown through their picture, and by values the branches
      // above did not take, which go in as they came.
      text(r, cc, col.kind == ExportKind::Text ? exportShown(col, raw) : raw, nullptr);
    }
    ++r;
  }

  // Closing is what assembles the file, so many disk errors appear only here. It also frees the
  // workbook, hence the release first: otherwise the smart pointer would close it a second time.
  const lxw_error closed = workbook_close(book.release());
  keep(closed);
  if (error != LXW_NO_ERROR) {
    return {"No se pudo escribir el archivo \"" + path + "\": " + lxw_strerror(error)};
  }
  return {};
}

}  // namespace brnx6::export_detail
