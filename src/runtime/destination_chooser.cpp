/*
 * Turns the command line's words into output settings. A word is matched against the fixed list
 * and replaced by the list's own spelling, and only then is the need for a file name decided.
 * Failures come back as an empty result with the message in `error`, which is otherwise left
 * untouched.
 */
#include "runtime/destination_chooser.h"

#include "runtime/text.h"

namespace brnx6 {

const std::vector<std::string_view>& destinationList() {
  static const std::vector<std::string_view> list = {kDestScreen, kDestPrinter,  kDestDisk,
                                                     kDestFile,   kDestMetafile, kDestEmail};
  return list;
}

std::string destinationNamed(std::string_view word) {
  for (std::string_view d : destinationList()) {
    if (sameName(d, trim(word))) return std::string(d);
  }
  return {};
}

bool destinationNeedsFile(std::string_view destination) {
  return sameName(destination, kDestDisk) || sameName(destination, kDestFile) ||
         sameName(destination, kDestMetafile) || sameName(destination, kDestEmail);
}

std::optional<DestinationSettings> destinationFromArguments(std::string_view dest,
                                                            std::string_view tmpfile,
                                                            std::string_view pdf,
                                                            std::string& error) {
  DestinationSettings s;
  // A blank word keeps the screen default of DestinationSettings, so only a word that was really
  // given can be unknown.
  if (!trim(dest).empty()) {
    s.destination = destinationNamed(dest);
    if (s.destination.empty()) {
      error = "unknown destination \"" + std::string(dest) +
              "\": expected pantalla, impresora, disco, archivo, metafile or email";
      return std::nullopt;
    }
  }
  s.file = std::string(trim(tmpfile));
  s.pdf = std::string(trim(pdf));
  // The name was trimmed above, so one made only of blanks counts as missing.
  if (destinationNeedsFile(s.destination) && s.file.empty()) {
    error = "the destination " + s.destination + " needs a file name (--tmpfile)";
    return std::nullopt;
  }
  return s;
}

}  // namespace brnx6
