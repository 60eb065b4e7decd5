// Where a report goes: the output settings the user picks before a report runs.
//
// The destination dialog (O_GETDEV, shell/destination.h) offers the current settings and takes
// back what the user chose, or nothing when the user gives up. The desktop chooser is a dialog
// (runtime/qtui/destination_dialog.h); the headless one answers with settings given beforehand,
// which the command line fills from its arguments.
//
// The destinations, as ZUL:DESTINO holds them:
//   "Pantalla"   the preview on the screen
//   "Impresora"  the printer
//   "Disco"      printed to a PDF file named by the file name
//   "Archivo"    the report's lines also go to the text file <file name>.syt
//   "MetaFile"   the page images are copied to <file name>001.png, 002 ... with their list in
//                <file name>.wsy
//   "Email"      as "MetaFile", and the list is sent by e-mail
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brnx6 {

inline constexpr std::string_view kDestScreen = "Pantalla";
inline constexpr std::string_view kDestPrinter = "Impresora";
inline constexpr std::string_view kDestDisk = "Disco";
inline constexpr std::string_view kDestFile = "Archivo";
inline constexpr std::string_view kDestMetafile = "MetaFile";
inline constexpr std::string_view kDestEmail = "Email";

// The chosen font's style, as ZUL:FONTSTYLE holds it: the weight (400 normal, 700 bold) plus
// these flags.
inline constexpr std::int32_t kFontItalic = 0x1000;
inline constexpr std::int32_t kFontUnderline = 0x2000;
inline constexpr std::int32_t kFontWeightMask = 0x0FFF;
inline constexpr std::int32_t kFontNormal = 400;
inline constexpr std::int32_t kFontBold = 700;

struct DestinationSettings {
  std::string destination{kDestScreen};  // ZUL:DESTINO
  std::string file;                      // ZUL:TMPFILE: path without extension
  int copies = 1;                        // ZUL:NCOPIAS
  bool chosenFont = false;               // ZUL:SLCFONT: the font below for the whole report
  std::string typeface = "Tahoma";       // ZUL:TYPEFACE
  int fontSize = 8;                      // ZUL:FONTSIZE, points
  std::uint32_t fontColour = 0x000000;   // ZUL:FONTCOLOR, 0xRRGGBB as the layouts write colours
  std::int32_t fontStyle = kFontNormal;  // ZUL:FONTSTYLE
  bool landscape = false;                // ZUL:LANDSCAPE
  // A PDF copy of the pages, whatever the destination; empty: none. Only the command line sets
  // it; it is not one of the host's settings.
  std::string pdf;
  friend bool operator==(const DestinationSettings&, const DestinationSettings&) = default;
};

// The destinations the dialogs offer, in their order.
const std::vector<std::string_view>& destinationList();

// The destination a word names, without regard to case ("pantalla", "DISCO", "metafile"), as
// destinationList() writes it; empty for a word that names none.
std::string destinationNamed(std::string_view word);

// Whether the destination writes files named after the file name, so that one is needed.
bool destinationNeedsFile(std::string_view destination);

// The settings of the command line's "--dest WORD --tmpfile BASE --pdf FILE": the destination
// by its word (screen when none is given) with one copy. Nothing, with the reason in `error`,
// when the word names no destination or a destination that writes files has no file name.
std::optional<DestinationSettings> destinationFromArguments(std::string_view dest,
                                                            std::string_view tmpfile,
                                                            std::string_view pdf,
                                                            std::string& error);

class DestinationChooser {
 public:
  virtual ~DestinationChooser() = default;
  // The settings the user chose, starting from `current`; nothing when the user gives up.
  virtual std::optional<DestinationSettings> choose(const DestinationSettings& current) = 0;
};

// The chooser without a display: answers every request with the settings it was given, or gives
// up when it was given none. It keeps the settings it was offered.
class HeadlessDestinationChooser : public DestinationChooser {
 public:
  HeadlessDestinationChooser() = default;
  explicit HeadlessDestinationChooser(DestinationSettings answer) : answer(std::move(answer)) {}

  std::optional<DestinationSettings> choose(const DestinationSettings& current) override {
    offered.push_back(current);
    return answer;
  }

  std::optional<DestinationSettings> answer;
  std::vector<DestinationSettings> offered;
};

}  // namespace brnx6
