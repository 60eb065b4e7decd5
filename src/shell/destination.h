// The destination dialog O_GETDEV: before a report runs, the user picks where it goes and how it
// prints, and the choice becomes the host's output settings (ZUL:DESTINO, ZUL:TMPFILE,
// ZUL:NCOPIAS, ZUL:SLCFONT and the font, ZUL:LANDSCAPE).
//
// The dialog opens on the settings as they are, so the last choice is offered again. Giving up
// leaves the settings as they were and sets the shared request flag to 2, which tells the report
// not to run; a choice sets it to 0.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/destination_chooser.h"
#include "shell/globals.h"

namespace brnx6 {

// The shared request flag after O_GETDEV when the user gave up: the report is not to run.
inline constexpr std::uint8_t kDestinationGivenUp = 2;

// The output settings as the host's values hold them.
DestinationSettings destinationOf(const Zul& ZUL);

// Stores a choice in the host's values. The PDF copy is not one of them.
void setDestination(Zul& ZUL, const DestinationSettings& settings);

// Asks the chooser; the settings chosen, or nothing when the user gave up.
std::optional<DestinationSettings> O_GETDEV(Zul& ZUL, SharedFlags& flags,
                                            DestinationChooser& chooser);

}  // namespace brnx6
