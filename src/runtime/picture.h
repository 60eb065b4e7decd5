// Number, date, time and text pictures: the one formatter that bands, text lines and exports use.
//
// A picture may be written with or without its leading "@" ("@n15.2" is "n15.2").
//   "n18.2", "n-18.2"  18 positions, right-aligned, two decimals, comma thousands separators, a
//                      leading minus for negatives
//   "n(18.2)"          the same with negatives in parentheses
//   "n015.2", "n03"    zero-padded to the width
//   "N$(14)"           currency sign, 14 positions, no decimals, negatives in parentheses
//   "n(9.2)~%~"        text between tildes follows the number
//   "...b"             a trailing "b" leaves the field blank when the value is 0
//   "d6.", "D6."       a date (serial day number) as dd.mm.yyyy
//   "t4."              a time (hundredths of a second since midnight plus one) as hh.mm.ss
//   "s20", "S60"       text cut to that many characters
#pragma once

#include <string>
#include <string_view>

namespace brnx6 {

// Formats a number (or a date or time serial, for "d" and "t" pictures) in a picture.
std::string formatPicture(std::string_view picture, double value);

// Formats a text in a picture: "s" pictures cut it; number, date and time pictures read it as a
// number first (an empty text is 0).
std::string formatPicture(std::string_view picture, std::string_view text);

}  // namespace brnx6
