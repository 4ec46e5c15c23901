// The configurator's dialog boxes: a single-line frame, light grey on blue,
// with a dark shadow two columns wide on the right and one row deep below.
#pragma once

#include "screen/video.h"

namespace config {

inline constexpr int dialogColour = 23;   // light grey on blue
inline constexpr int keyColour = 30;      // yellow on blue: the keys a dialog names
inline constexpr int shadowColour = 8;    // dark grey on black

void DrawDialogBox(screen::Video& video, int top, int left, int bottom, int right);

}  // namespace config
