// Inside the export operation: the parts of pictures the file forms need, the texts they may
// carry, and the writers of each form (shell/export.h tells what each form holds).
#pragma once

#include <string>
#include <string_view>

#include "runtime/textfile.h"
#include "shell/export.h"

namespace brnx6::export_detail {

// The parts of a number picture: "n-18.2", "n(21.2)", "n015.2", "N$(14)", "n(9.2)~%~b".
struct NumberPicture {
  int width = 0;
  int decimals = 0;
  bool parentheses = false;
  bool zeroPadded = false;
  bool currency = false;
  bool blankWhenZero = false;
  std::string suffix;  // text between tildes, written after the number
};
NumberPicture numberPicture(std::string_view picture);

// The separator of a date or time picture: "d6." and "t4." a point, "d6-" a minus; without one a
// date uses "/" and a time ":".
char pictureSeparator(std::string_view picture, char otherwise);

// The text width a picture shows: the width of a number or text picture, 10 for a date, 8 for a
// time; 0 when the picture does not say.
int pictureWidth(std::string_view picture);

// A value read as a number only when all of it is one ("12", "-0.5", "1e3"); not "12abc" or "".
bool readNumber(std::string_view text, double& value);

// Valid UTF-8 without the control characters that XML cannot carry: a byte that does not start a
// valid sequence is taken as the Latin-1 character it would be (a value that came in Latin-1),
// and control characters other than tab, line feed and carriage return are left out.
std::string cleanText(std::string_view text);

// Writes `bytes` to the file `path` and makes sure they reached the disk.
FileStatus writeBytes(const std::string& path, std::string_view bytes);

// The writers of the forms; each writes the complete file `path` (a temporary name).
FileStatus writeHtml(const ExportSheet& sheet, const std::string& path);
FileStatus writeRtf(const ExportSheet& sheet, const std::string& path);
FileStatus writeAscii(const ExportSheet& sheet, const std::string& path);
FileStatus writeXml(const ExportSheet& sheet, const std::string& path);
FileStatus writeXlsx(const ExportSheet& sheet, const std::string& path);

}  // namespace brnx6::export_detail
