// Number, date, time and text pictures: the one formatter that bands, text lines and exports use.
//
// A picture may be written with or without its leading "@" ("@n15.2" is "n15.2"), and its letter
// in either case ("N$(14)", "D6.", "S60").
//
// Numbers: "n" [$] [( or -] [0] W [.D] [)] [~text~] [b]
//   "n18.2", "n-18.2"  W = 18 positions in all, right-aligned, D = 2 decimals, comma thousands
//                      separators, point for decimals, a leading minus for negatives
//   "n(18.2)"          the same with negatives in parentheses: "(1,234.56)"
//   "n015.2", "n03"    zero-padded to the width, without thousands separators, so that the number
//                      stays one item in the comma-separated control dump lines:
//                      "000000001234.56", "-00000001234.56", "007"
//   "N$(14)"           the currency sign "$" (the peso sign of the Spanish-speaking countries the
//                      product serves) before the digits, counted in the width; a negative wraps
//                      sign and digits: "$1,234,567", "($1,234,567)", "-$1,234" for a "-" picture
//   "n(9.2)~%~"        text between tildes follows the number, outside its width: "12.50%"
//   "...b"             a trailing "b" leaves the field blank when the value shows as zero
// Values are rounded half away from zero to the decimals as they are written in decimal, not as
// the nearest binary real happens to fall: the value is first taken to the 15 significant digits
// an 8-byte real holds, so 999.995 shows as "1,000.00", 1.005 as "1.01" and 0.1 + 0.2 as "0.30".
// A value that rounds to zero never shows a minus ("-0.001" is "0.00").
//
// A number too wide for its picture first drops its thousands separators, so the exact amount is
// still shown ("1234567890.00" in "n(15.2)"); when even that does not fit, the field is filled
// with "#" for its whole width, so an amount is never shown cut or smaller than it is. Not a
// number and infinities also fill the field with "#".
//
// Dates and times:
//   "d6.", "D6."       a date (serial day number, dates.h) as dd.mm.yyyy; "d6" alone uses "/" and
//                      "d6-" uses "-"; 0 is blank; a serial outside the calendar is "##########"
//   "t4."              a time (hundredths of a second since midnight plus one) as hh.mm.ss; "t4"
//                      alone uses ":"; 0 is blank; a value past 23:59:59.99 or below 0 is all "#"
// Texts:
//   "s20", "S60"       the text cut to that many characters (never inside a character), not padded
//
// A blank field is the empty text. A picture that cannot be read shows the value as it is (a
// number as plainNumber() writes it), so a typing error in a layout loses nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brnx6 {

namespace picture_detail {

enum class Kind { Number, Date, Time, Text };

// A picture as read.
struct Picture {
  Kind kind = Kind::Number;
  int width = 0;  // positions of a number, characters of a text
  int decimals = 0;
  bool parentheses = false;
  bool zeroFill = false;
  bool currency = false;
  bool blankWhenZero = false;
  std::string suffix;    // the text between tildes
  char separator = '.';  // between the parts of a date or a time
};

}  // namespace picture_detail

// Formats a number (or a date or time serial, for "d" and "t" pictures) in a picture.
std::string formatPicture(std::string_view picture, double value);

// Formats a text in a picture: "s" pictures cut it; number, date and time pictures read it as a
// number first (an empty text is 0).
std::string formatPicture(std::string_view picture, std::string_view text);
// The same, cutting the text in place for an "s" picture.
std::string formatPicture(std::string_view picture, std::string&& text);

// A picture read once, for what formats value after value in it (a band's control, line after
// line); it formats as formatPicture() does in the same picture.
class PictureFormat {
 public:
  PictureFormat() = default;
  explicit PictureFormat(std::string_view picture);

  const std::string& picture() const { return picture_; }
  std::string operator()(double value) const;
  std::string operator()(std::string&& text) const;
  std::string operator()(std::string_view text) const;

 private:
  std::string picture_;
  std::optional<picture_detail::Picture> parsed_;
};

}  // namespace brnx6
