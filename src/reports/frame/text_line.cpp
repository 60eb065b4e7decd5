#include "reports/frame/text_line.h"

#include <cmath>
#include <variant>

#include "runtime/picture.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

// Whether a picture shows a date or a time, whose values are serial numbers.
bool serialPicture(std::string_view picture) {
  // A leading "@" is optional, so "@d6." and "d6." are judged alike; the second empty check covers
  // a picture that was only "@".
  if (!picture.empty() && picture.front() == '@') picture.remove_prefix(1);
  if (picture.empty()) return false;
  const char c = picture.front();
  return c == 'd' || c == 'D' || c == 't' || c == 'T';
}

}  // namespace

void TextLine::field(std::string_view shown) {
  line_.resize(rtrim(line_).size());
  line_ += shown;
  line_ += '|';
}

TextLine& TextLine::text(std::string_view value) {
  value = rtrim(value);
  // Most texts need no quotes and go in as they are.
  if (value.find_first_of("|\"\r\n") == std::string_view::npos) {
    field(value);
  } else {
    field(delimitedItem(value, "|"));
  }
  return *this;
}

TextLine& TextLine::number(double value) {
  // Most amounts of a movement line are 0 (the side it is not on, its opening column): 0 is
  // formatted once. -0 is left to the picture, which may show it otherwise.
  static const std::string zero = formatPicture("n-18.2", 0.0);
  if (value == 0 && !std::signbit(value)) {
    field(zero);
    return *this;
  }
  return number(value, "n-18.2");
}

TextLine& TextLine::number(double value, std::string_view picture) {
  field(formatPicture(picture, value));
  return *this;
}

TextLine& TextLine::date(Date value) {
  // The lines of a ledger come by date: a date is formatted once for its run of lines.
  thread_local Date last = 0;
  thread_local std::string shown = formatPicture("d6.", 0.0);
  if (value != last) {
    shown = formatPicture("d6.", static_cast<double>(value));
    last = value;
  }
  field(shown);
  return *this;
}

TextLine& TextLine::empty(int count) {
  // A count of 0 or less adds no column.
  for (int i = 0; i < count; ++i) field({});
  return *this;
}

std::string controlDumpLine(const Layout& layout) {
  std::string line;
  for (const Band& band : layout.details) {
    for (const Control& c : band.controls) {
      switch (c.kind) {
        case ControlKind::Line:
          continue;
        case ControlKind::Variable: {
          const Cell v = c.current();
          if (const double* d = std::get_if<double>(&v)) {
            if (c.dumpedPlain) {
              line += plainNumber(*d);
            } else {
              line += serialPicture(c.picture) ? plainNumber(std::trunc(*d))
                                               : formatPicture("n015.2", *d);
            }
          } else {
            line += delimitedItem(rtrim(std::get<std::string>(v)), ",");
          }
          break;
        }
        case ControlKind::Text:
        case ControlKind::Box:
        case ControlKind::Image:
          line += std::to_string(c.number);
          break;
      }
      line += ',';
    }
  }
  return line;
}

}  // namespace brnx6
