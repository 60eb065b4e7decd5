/*
 * Translates the host's ZUL values to a DestinationSettings and back, with the chooser run between
 * the two. O_GETDEV reads with destinationOf, asks the chooser and stores its answer with
 * setDestination; the shared flag is written on both paths, so a value left from earlier never
 * survives the call.
 */
#include "shell/destination.h"

#include <algorithm>

namespace brnx6 {
DestinationSettings destinationOf(const Zul& ZUL) {
  DestinationSettings s;
  s.destination = ZUL.DESTINO.str();
  s.file = ZUL.TMPFILE.str();
  s.copies = std::max<int>(ZUL.NCOPIAS, 1);
  s.chosenFont = ZUL.SLCFONT != 0;
  // A blank typeface, a size of 0 or less and a style of 0 keep the defaults of
  // DestinationSettings.
  if (!ZUL.TYPEFACE.empty()) s.typeface = ZUL.TYPEFACE.str();
  if (ZUL.FONTSIZE > 0) s.fontSize = ZUL.FONTSIZE;
  s.fontColour = static_cast<std::uint32_t>(ZUL.FONTCOLOR) & 0xFFFFFF;
  if (ZUL.FONTSTYLE != 0) s.fontStyle = ZUL.FONTSTYLE;
  s.landscape = ZUL.LANDSCAPE != 0;
  return s;
}

void setDestination(Zul& ZUL, const DestinationSettings& s) {
  ZUL.DESTINO = s.destination;
  ZUL.TMPFILE = s.file;
  // The clamp also makes the narrowing exact, since 999 fits in 16 bits.
  ZUL.NCOPIAS = static_cast<std::int16_t>(std::clamp(s.copies, 1, 999));
  ZUL.SLCFONT = s.chosenFont ? 1 : 0;
  ZUL.TYPEFACE = s.typeface;
  ZUL.FONTSIZE = s.fontSize;
  ZUL.FONTCOLOR = static_cast<std::int32_t>(s.fontColour & 0xFFFFFF);
  ZUL.FONTSTYLE = s.fontStyle;
  ZUL.LANDSCAPE = s.landscape ? 1 : 0;
}

std::optional<DestinationSettings> O_GETDEV(Zul& ZUL, SharedFlags& flags,
                                            DestinationChooser& chooser) {
  std::optional<DestinationSettings> chosen = chooser.choose(destinationOf(ZUL));
  if (!chosen) {
    flags.request = kDestinationGivenUp;
    return std::nullopt;
  }
  setDestination(ZUL, *chosen);
  flags.request = SharedFlags::kNone;
  return chosen;
}

}  // namespace brnx6
