/*
 * Turns the result of the checks into text lines, CSV or pages. cuadreLines writes the summary and
 * then the findings of the failed checks in cells of fixed width, and cuadrePages places those
 * finished lines without measuring them, so the columns align only in a fixed-pitch font.
 * cuadreCsv reads the result itself and shares no layout with the lines. Amounts stay whole cents
 * until they are written, which keeps rounding out of the differences shown.
 */
#include "reports/balance/cuadre_report.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "runtime/text.h"

namespace brnx6 {

namespace {

// The text cut or padded to `width` characters.
std::string cell(std::string_view text, std::size_t width, bool right = false) {
  // Width counts characters, not bytes: "Período" has 7 characters in 8 bytes and fits a cell of 7
  // uncut. The cut must come first, since the unsigned subtraction below would wrap if the text
  // were longer than the width.
  std::string out(utf8Prefix(text, width));
  const std::size_t length = utf8Length(out);
  const std::string pad(width - length, ' ');
  return right ? pad + out : out + pad;
}

// A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with six left
// and one with three left, giving "1,234,567". The number must not be negative, because a sign
// would be counted as a digit; cuadreAmount passes the absolute value for this reason.
std::string count(long n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string outcome(const CuadreCheck& c) {
  if (c.passed()) return "correcto";
  return count(c.found) + (c.found == 1 ? " hallazgo" : " hallazgos");
}

std::string periods(const CuadreResult& r) {
  // "202601" becomes "2026 01". The text needs at least four characters, or substr throws; so when
  // r.desde is set, r.hasta must be filled too.
  const auto text = [](const std::string& p) { return p.substr(0, 4) + " " + p.substr(4); };
  if (!r.desde.empty()) return "períodos " + text(r.desde) + " a " + text(r.hasta);
  if (r.firstPeriod.empty()) return "todos los períodos (la compañía no tiene movimientos)";
  return "todos los períodos, " + text(r.firstPeriod) + " a " + text(r.lastPeriod);
}

// Columns of the findings, in characters, one blank between them.
constexpr std::size_t kPeriod = 7, kAccount = 10, kDims = 26, kVoucher = 26, kLine = 6, kWhat = 38,
                      kAmount = 18;
// The six columns take 113 characters and the 5 blanks between them bring that to 118. Three
// amounts with a blank before each add 57, so the widest line has 175 of the 176 allowed; the
// assertion stops a wider column from compiling.
constexpr std::size_t kBeforeAmounts = kPeriod + kAccount + kDims + kVoucher + kLine + kWhat + 5;
static_assert(kBeforeAmounts + 3 * (kAmount + 1) <= kCuadreWidth);

// A finding's line; `amounts` 0 (a check without amounts), 1 (the stated amount alone) or 3 (both
// sides and their difference).
std::string findingLine(const CuadreFinding& f, int amounts) {
  // Without amounts the last column takes over their room: 176 less the 80 characters before it
  // leaves 96 for the text instead of 38.
  std::string line = cell(f.period, kPeriod) + " " + cell(f.account, kAccount) + " " +
                     cell(f.dimensions, kDims) + " " + cell(f.voucher, kVoucher) + " " +
                     cell(f.line, kLine) + " " +
                     cell(f.what, amounts > 0 ? kWhat : kCuadreWidth - (kBeforeAmounts - kWhat));
  if (amounts > 0) line += " " + cell(cuadreAmount(f.stated), kAmount, true);
  if (amounts > 1) {
    line += " " + cell(cuadreAmount(f.expected), kAmount, true) + " " +
            cell(cuadreAmount(f.difference()), kAmount, true);
  }
  return std::string(rtrim(line));
}

// Quotes go only around a field that needs them, and a quote inside is doubled: a"b becomes
// "a""b".
std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string plainAmount(std::int64_t cents) {
  char buffer[32];
  const std::int64_t whole = std::llabs(cents);
  // The sign is written apart because the whole part alone can lose it: -5 cents has 0 units and
  // must give "-0.05".
  std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", cents < 0 ? "-" : "",
                static_cast<long long>(whole / 100), static_cast<long long>(whole % 100));
  return buffer;
}

}  // namespace

std::string cuadreStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H.%M", &local);
  return text;
}

std::string cuadreAmount(std::int64_t cents) {
  const std::int64_t whole = cents < 0 ? -cents : cents;
  std::string text = count(static_cast<long>(whole / 100));
  const int rest = static_cast<int>(whole % 100);
  // The cents keep two digits: 5 gives "0.05", and -123456 gives "(1,234.56)".
  text += (rest < 10 ? ".0" : ".") + std::to_string(rest);
  return cents < 0 ? "(" + text + ")" : text;
}

std::vector<std::string> cuadreLines(const CuadreResult& r, const CuadreHeading& heading) {
  std::vector<std::string> lines;
  // This line must stay first, as cuadrePages sets the line at index 0 in bold.
  lines.push_back("Cuadre de la compañía " + r.company +
                  (r.companyName.empty() ? "" : " " + r.companyName));
  lines.push_back(periods(r) + "; " + heading.database + "; " + heading.stamp);
  lines.push_back(count(r.lines) + " líneas de movimiento y " + count(r.balances) +
                  " saldos mensuales leídos");
  lines.emplace_back();
  // The widths 32 and 18 are repeated in the rows below and must change together with them.
  lines.push_back(cell("Revisión", 32) + " " + cell("Resultado", 18) + " Revisado");
  for (const CuadreCheck& c : r.checks) {
    lines.push_back(
        std::string(rtrim(cell(c.name, 32) + " " + cell(outcome(c), 18) + " " + count(c.examined) +
                          " " + c.unit + (c.note.empty() ? "" : "; " + c.note))));
  }
  lines.emplace_back();
  lines.push_back(r.passed() ? "Los libros cuadran: todas las revisiones son correctas."
                             : "Los libros no cuadran: revise los hallazgos antes de imprimir.");
  for (const CuadreCheck& c : r.checks) {
    if (c.passed()) continue;
    // The labels choose the layout: no stated label means no amounts, a stated label alone means
    // one column, and both labels mean three, the last being the difference.
    const int amounts = c.statedLabel.empty() ? 0 : c.expectedLabel.empty() ? 1 : 3;
    lines.emplace_back();
    lines.push_back(c.name + ": " + outcome(c));
    // The titles travel as a finding through findingLine, so they get the same column widths as
    // the rows under them. They go without amounts, since the amount titles are text and are added
    // afterwards.
    CuadreFinding head;
    head.period = "Período";
    head.account = "Cuenta";
    head.dimensions = "Dimensiones";
    head.voucher = "Comprobante";
    head.line = "Línea";
    head.what = "Detalle";
    std::string header = findingLine(head, 0);
    if (amounts > 0) {
      // findingLine trimmed the header after "Detalle", at 87 characters; it is padded back to 118
      // so that the amount titles stand over their columns.
      header = cell(header, kBeforeAmounts) + " " + cell(c.statedLabel, kAmount, true);
    }
    if (amounts > 1) {
      header +=
          " " + cell(c.expectedLabel, kAmount, true) + " " + cell("Diferencia", kAmount, true);
    }
    lines.push_back(header);
    for (const CuadreFinding& f : c.findings) lines.push_back(findingLine(f, amounts));
    // found counts all findings while the list may hold fewer: 1250 found with 1000 listed ends in
    // "... y 250 más, no listados".
    if (c.found > static_cast<long>(c.findings.size())) {
      lines.push_back("... y " + count(c.found - static_cast<long>(c.findings.size())) +
                      " más, no listados");
    }
  }
  return lines;
}

std::string cuadreCsv(const CuadreResult& r) {
  std::string out =
      "Revision,Resultado,Revisados,Periodo,Cuenta,Dimensiones,Comprobante,Linea,Detalle,"
      "Libros,Esperado,Diferencia\r\n";
  for (const CuadreCheck& c : r.checks) {
    // Both kinds of row must keep the twelve fields of the heading. Here the six commas leave the
    // five fields from Periodo to Linea empty and put the note under Detalle; the last three leave
    // the amounts empty.
    out += csvField(c.name) + "," + (c.passed() ? "correcto" : "hallazgos") + "," +
           std::to_string(c.examined) + ",,,,,," + csvField(c.note) + ",,,\r\n";
    // One flag covers all three amounts, so a check with only a stated label also fills Esperado
    // and Diferencia, unlike in the text lines.
    const bool amounts = !c.statedLabel.empty();
    for (const CuadreFinding& f : c.findings) {
      out += csvField(c.name) + ",hallazgo,," + csvField(f.period) + "," + csvField(f.account) +
             "," + csvField(f.dimensions) + "," + csvField(f.voucher) + "," + csvField(f.line) +
             "," + csvField(f.what) + "," +
             (amounts ? plainAmount(f.stated) + "," + plainAmount(f.expected) + "," +
                            plainAmount(f.difference())
                      : std::string(",,")) +
             "\r\n";
    }
  }
  return out;
}

std::vector<Page> cuadrePages(const std::vector<std::string>& lines) {
  // Landscape letter, half-inch margins; 17 characters to the inch at 8 points.
  constexpr int kLeft = 300, kTop = 400, kLineHeight = 128, kBottom = 8100;
  const Font font{"Sans Serif 17cpi", 8, false};
  const Font bold{"Sans Serif 17cpi", 8, true};
  std::vector<Page> pages;
  const auto newPage = [&] {
    // The reference is used only within this call, because adding a later page can move the pages
    // in memory; the loop below goes through pages.back() instead.
    Page& p = pages.emplace_back();
    p.width = kLetter.height;
    p.height = kLetter.width;
    p.orientation = Orientation::Landscape;
    p.fonts = {font, bold};
    TextRun counter;
    counter.at = MilsRect{kLeft, 150, 10400 - kLeft, 0};
    counter.text = std::string(kPageCounterPlaceholder);
    counter.align = Align::Right;
    counter.font = 0;
    p.items.emplace_back(counter);
    return kTop;
  };
  // Starting a page before the loop gives an empty report one page with its counter.
  int y = newPage();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // From 400 in steps of 128, the 60th line ends at 8080 and a 61st would pass 8100, so a page
    // holds 60 lines.
    if (y + kLineHeight > kBottom) y = newPage();
    if (!lines[i].empty()) {
      TextRun run;
      run.at = MilsRect{kLeft, y, 0, 0};
      run.text = lines[i];
      run.font = i == 0 ? 1 : 0;
      pages.back().items.emplace_back(run);
    }
    // A blank line adds no item but still moves down, which keeps the gaps between sections.
    y += kLineHeight;
  }
  // Stamping comes last because the total in "Pagina 1 de 3" is known only when all pages exist.
  stampPages(pages, [](int page, int total) {
    return "Pagina " + std::to_string(page) + " de " + std::to_string(total);
  });
  return pages;
}

}  // namespace brnx6
