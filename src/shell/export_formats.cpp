// The text forms of an export: HTML, RTF (the WORD form), ASCII and XML.
#include <algorithm>
#include <cstdint>
#include <string>

#include "runtime/text.h"
#include "runtime/textfile.h"
#include "shell/export_writers.h"

namespace brnx6::export_detail {
namespace {

// Goes by the column's kind, not by the value, so a text sitting in a number column is
// right-aligned too, while dates and times stay left.
bool rightAligned(const ExportColumn& c) {
  return c.kind == ExportKind::Number;
}

// HTML and XML share their escapes; quotes are escaped too, so a text is safe in an attribute.
std::string markup(std::string_view text) {
  std::string out;
  // Working byte by byte is enough after cleanText: the five escaped characters are ASCII, and no
  // byte of a longer UTF-8 sequence has an ASCII value.
  for (const char c : cleanText(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string rtfText(std::string_view text) {
  const std::string clean = cleanText(text);
  std::string out;
  for (std::size_t i = 0; i < clean.size();) {
    const Utf8Char c = utf8At(clean, i);  // cleanText leaves only whole characters
    const char32_t cp = c.codePoint;
    i += c.length;
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp == '\t') {
      // The space ends the control word and is swallowed by the reader. Without it, a following
      // letter would be read as part of the word.
      out += "\\tab ";
    } else if (cp == '\n') {
      out += "\\line ";
    } else if (cp == '\r') {
      // The line feed alone makes the break, so CR LF gives one \line rather than two. A carriage
      // return on its own vanishes.
      continue;
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      // RTF's \u takes a signed 16-bit unit; characters past it go as a surrogate pair. The "?"
      // stands for readers that do not know \u.
      auto unit = [&out](std::uint32_t u) {
        out += "\\u" + std::to_string(static_cast<std::int16_t>(u)) + "?";
      };
      if (cp < 0x10000) {
        unit(cp);
      } else {
        unit(0xD800 + ((cp - 0x10000) >> 10));
        unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
      }
    }
  }
  return out;
}

// Quoting comes last, after any apostrophe from asText, so with ";" the text "=A;B" ends up as
// "'=A;B" inside the quotes.
std::string asciiField(std::string_view value, const std::string& delimiter) {
  return delimitedItem(cleanText(value), delimiter);
}

// A text cell that a spreadsheet opening the file would run as a formula ("=HYPERLINK(...)",
// "+1+2", "-2+3", "@SUM(...)", and so after blanks, a tab or a carriage return that the
// spreadsheet skips, or beginning with a tab or a carriage return themselves) gets a leading
// apostrophe, as spreadsheets themselves mark a text that only looks like a formula. Number
// cells keep their sign.
std::string asText(std::string cell) {
  // The first character after the blanks decides, but the apostrophe goes before the blanks: "
  // =1+2" becomes "'  =1+2". An empty or all-blank cell comes back unchanged.
  const std::size_t first = cell.find_first_not_of(" ");
  if (first == std::string::npos) return cell;
  if (std::string_view("=+-@\t\r").find(cell[first]) != std::string_view::npos) {
    cell.insert(cell.begin(), '\'');
  }
  return cell;
}

}  // namespace

// Rebuilds the text character by character, so the result is whole UTF-8 whatever bytes came in;
// rtfText depends on that when it decodes again. The characters dropped are chiefly control codes
// that XML 1.0 cannot carry even when escaped. Tab, line feed and carriage return stay, and each
// form deals with them itself.
std::string cleanText(std::string_view text) {
  std::string out;
  // Only a first guess at the size: a stray byte 0xE9 comes out as the two bytes C3 A9, so the
  // result can be longer than the input.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = utf8At(text, i);  // a stray byte is read as Latin-1
    const char32_t cp = c.codePoint;
    i += c.length;
    const bool control = cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r';
    if (control || cp == 0x7F || cp == 0xFFFE || cp == 0xFFFF) continue;
    appendUtf8(out, cp);
  }
  return out;
}

FileStatus writeHtml(const ExportSheet& sheet, const std::string& path) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
      markup(sheet.title) +
      "</title>\n<style>table{border-collapse:collapse}th,td{border:1px solid #999;"
      "padding:2px 6px}td.n{text-align:right}</style>\n</head>\n<body>\n";
  // The title is in the page's head in any case; this setting only adds the visible heading.
  if (sheet.titleLine) out += "<h1>" + markup(sheet.title) + "</h1>\n";
  out += "<table>\n";
  if (sheet.columnNames) {
    out += "<thead><tr>";
    for (const auto& c : sheet.columns) out += "<th>" + markup(c.name) + "</th>";
    out += "</tr></thead>\n";
  }
  out += "<tbody>\n";
  // Values are matched to columns by position, so each row must hold at least as many values as
  // there are columns. The other writers index their rows in the same way, without a check.
  for (const auto& row : sheet.rows) {
    out += "<tr>";
    for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
      const auto& c = sheet.columns[i];
      out += rightAligned(c) ? "<td class=\"n\">" : "<td>";
      out += markup(exportShown(c, row[i])) + "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</body>\n</html>\n";
  return writeBytes(path, out);
}

FileStatus writeRtf(const ExportSheet& sheet, const std::string& path) {
  // Letter paper with margins of three quarters of an inch, in twips (1/1440 inch).
  const bool landscape = sheet.columns.size() > 8;
  const int paperWidth = landscape ? 15840 : 12240;
  const int paperHeight = landscape ? 12240 : 15840;
  const int margin = 1080;
  const int printable = paperWidth - 2 * margin;

  std::vector<int> weights;
  int total = 0;
  for (const auto& c : sheet.columns) {
    // A column weighs as much as the wider of its heading and its picture, held between 4 and 40
    // so that a very long text column cannot squeeze the others to nothing.
    const int w = std::clamp(
        std::max<int>(static_cast<int>(utf8Length(c.name)), pictureWidth(c.picture)), 4, 40);
    weights.push_back(w);
    total += w;
  }
  std::string cells;
  int edge = 0;
  for (const int w : weights) {
    // RTF wants each cell's right edge, not its width, hence the running sum. On portrait paper
    // 10080 twips are printable, so weights 10 and 30 give edges 2520 and 10080. Division rounds
    // down, so the last edge may fall slightly short of the margin but never passes it.
    edge += total > 0 ? printable * w / total : 0;
    cells +=
        "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
        "\\clbrdrr\\brdrs\\brdrw10\\cellx" +
        std::to_string(edge);
  }

  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}\n";
  out += "{\\info{\\title " + rtfText(sheet.title) + "}}\n";
  out += "\\paperw" + std::to_string(paperWidth) + "\\paperh" + std::to_string(paperHeight) +
         "\\margl1080\\margr1080\\margt1080\\margb1080" + (landscape ? "\\landscape" : "") +
         "\\f0\\fs16\n";
  if (sheet.titleLine) out += "{\\pard\\b\\fs24 " + rtfText(sheet.title) + "\\par}\n";
  // An RTF row carries its own cell definitions, so the edges in cells are repeated for every row.
  // The texts must not outnumber the columns, since the alignment is looked up by position. \trhdr
  // makes the heading row repeat on each page.
  auto row = [&](const std::vector<std::string>& texts, bool header) {
    out += "\\trowd\\trgaph60\\trleft0";
    if (header) out += "\\trhdr";
    out += cells + "\n";
    for (std::size_t i = 0; i < texts.size(); ++i) {
      out += "\\pard\\intbl";
      out += !header && rightAligned(sheet.columns[i]) ? "\\qr " : "\\ql ";
      out += header ? "{\\b " + rtfText(texts[i]) + "}" : rtfText(texts[i]);
      out += "\\cell\n";
    }
    out += "\\row\n";
  };
  // Without columns there are no cell edges to define, so no row is written at all, and the
  // document holds at most the title.
  if (!sheet.columns.empty()) {
    if (sheet.columnNames) {
      std::vector<std::string> names;
      for (const auto& c : sheet.columns) names.push_back(c.name);
      row(names, true);
    }
    for (const auto& values : sheet.rows) {
      std::vector<std::string> shown;
      for (std::size_t i = 0; i < sheet.columns.size(); ++i)
        shown.push_back(exportShown(sheet.columns[i], values[i]));
      row(shown, false);
    }
  }
  out += "\\pard\\par\n}\n";
  return writeBytes(path, out);
}

FileStatus writeAscii(const ExportSheet& sheet, const std::string& path) {
  std::string out;
  auto line = [&](const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) out += sheet.delimiter;
      out += asciiField(fields[i], sheet.delimiter);
    }
    out += "\r\n";
  };
  // The title is a line of one field, quoted like any value when it holds the delimiter.
  if (sheet.titleLine) line({asText(sheet.title)});
  if (sheet.columnNames) {
    std::vector<std::string> names;
    for (const auto& c : sheet.columns) names.push_back(asText(c.name));
    line(names);
  }
  double number = 0;
  for (const auto& values : sheet.rows) {
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
      std::string cell = exportPlain(sheet.columns[i], values[i]);
      // A number column can hold something unreadable, which exportPlain passes on as it is. Only
      // a cell that reads as a number skips asText: "-1234.50" stays, "-abc" becomes "'-abc". The
      // parsed value itself is not used.
      const bool isNumber = sheet.columns[i].kind == ExportKind::Number && readNumber(cell, number);
      plain.push_back(isNumber ? std::move(cell) : asText(std::move(cell)));
    }
    line(plain);
  }
  // The text is built in UTF-8 throughout and converted once, here, so quoting and the apostrophes
  // are the same in both character sets.
  return writeBytes(path, sheet.utf8Text ? "\xEF\xBB\xBF" + out : latin1FromUtf8(out));
}

FileStatus writeXml(const ExportSheet& sheet, const std::string& path) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The element name goes in unescaped, here and in the closing tag, so it must already be a valid
  // XML name.
  out += "<" + sheet.xmlElement + " TITULO=\"" + markup(sheet.title) + "\">\n";
  out += "  <COLUMNAS>\n";
  for (const auto& c : sheet.columns) {
    out += "    <COLUMNA ID=\"" + std::to_string(c.id) + "\" NOMBRE=\"" + markup(c.name) +
           "\" PICT=\"" + markup(c.picture) + "\"/>\n";
  }
  out += "  </COLUMNAS>\n";
  for (const auto& values : sheet.rows) {
    out += "  <FILA>";
    for (std::size_t i = 0; i < sheet.columns.size(); ++i) {
      // The tag follows the column's identifier, not its place: columns exported as 3, 1 give <C3>
      // before <C1>, matching the ID attributes under COLUMNAS.
      const std::string tag = "C" + std::to_string(sheet.columns[i].id);
      out += "<" + tag + ">" + markup(exportPlain(sheet.columns[i], values[i])) + "</" + tag + ">";
    }
    out += "</FILA>\n";
  }
  out += "</" + sheet.xmlElement + ">\n";
  return writeBytes(path, out);
}

}  // namespace brnx6::export_detail
