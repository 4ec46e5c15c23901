// The configurator's dialog boxes: a single-line frame, light grey on blue,
// with a dark shadow two columns wide on the right and one row deep below.
#pragma once

#include <cstddef>

#include "pc/machine.h"
#include "screen/video.h"

namespace config {

inline constexpr int dialogColour = 23;   // light grey on blue
inline constexpr int keyColour = 30;      // yellow on blue: the keys a dialog names
inline constexpr int shadowColour = 8;    // dark grey on black
// The message lines of the boxes from column 10 to 70, which hold a file's
// name or why it was refused: columns 12 to 68.
inline constexpr std::size_t messageWidth = 57;

void DrawDialogBox(screen::Video& video, int top, int left, int bottom, int right);

// The answer to a dialog just drawn: the keys already waiting are dropped,
// since they were typed before the question could be read, then the next key
// is waited for. Its code is the character, or minus the scan code of an
// extended key.
int AwaitAnswer(pc::Machine& pc);

}  // namespace config
