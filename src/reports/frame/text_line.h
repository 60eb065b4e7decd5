// The lines a report writes to the text file of the "Archivo" destination.
//
// A text line is built field by field: each field is appended to the line with the separator "|"
// after it, so a line ends with "|" and a blank field leaves an empty column. Texts lose their
// trailing blanks; amounts are written in "n-18.2", 18 characters with their leading blanks, so
// the columns line up in a plain editor; dates in "d6." (dd.mm.yyyy, nothing for no date). A text
// that holds "|", a double quote or a line break goes in double quotes, its quotes doubled, so
// that a program splitting the line finds every column where its heading is; other texts are
// written as they are.
//
//   TextLine().empty(5).text("1105 Caja general").number(1500).number(250)
//   gives "|||||1105 Caja general|          1,500.00|            250.00|"
//
// The control dump line is what some reports write instead, once, after their body: one item per
// control of the detail bands, each followed by ","; a text holding ",", a quote or a line break
// is quoted in the same way.
#pragma once

#include <string>
#include <string_view>

#include "runtime/dates.h"
#include "runtime/report/layout.h"

namespace brnx6 {

class TextLine {
 public:
  TextLine& text(std::string_view value);
  TextLine& number(double value);
  // A number in a picture of its own (a rate with its decimals: "n-8.3").
  TextLine& number(double value, std::string_view picture);
  TextLine& date(Date value);
  // `count` empty columns.
  TextLine& empty(int count = 1);

  const std::string& str() const { return line_; }

 private:
  void field(std::string_view shown);

  std::string line_;
};

// The control dump of a layout's detail bands, in the order the layout declares the bands and
// their controls: a variable gives its value now (a text without trailing blanks, a number in
// "n015.2", or as plain decimal text when the control asks for it, a date or time in a "d" or "t"
// picture as its serial number), a fixed text, a box or
// an image gives its control number, and a line gives nothing.
std::string controlDumpLine(const Layout& layout);

}  // namespace brnx6
