#include "reports/frame/text_line.h"

#include <cmath>
#include <variant>

#include "runtime/picture.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

// Whether a picture shows a date or a time, whose values are serial numbers.
bool serialPicture(std::string_view picture) {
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
  field(delimitedItem(rtrim(value), "|"));
  return *this;
}

TextLine& TextLine::number(double value) {
  return number(value, "n-18.2");
}

TextLine& TextLine::number(double value, std::string_view picture) {
  field(formatPicture(picture, value));
  return *this;
}

TextLine& TextLine::date(Date value) {
  field(formatPicture("d6.", static_cast<double>(value)));
  return *this;
}

TextLine& TextLine::empty(int count) {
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
