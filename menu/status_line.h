// The status line on row 2 while the Help Menu is idle.
#pragma once

#include <string>
#include <string_view>

#include "common/settings.h"
#include "screen/video.h"

namespace menu {

inline constexpr std::string_view statusLineText =
    "To activate Help Menu press [Alt] key then select a topic, or click mouse";
// Where the keyboard cannot tell a tap of Alt alone, the line names the key
// that stands for it, in the same width: F10, or F12 where the terminal
// keeps F10 for its own menu.
inline constexpr std::string_view altKeyName = "[Alt]";
inline constexpr std::string_view altStandInName = "[F10]";
inline constexpr std::string_view otherAltStandInName = "[F12]";

// The name of the key that opens the menu on this keyboard.
std::string_view MenuKeyName(pc::KeyboardReach reach);

// The status line naming the key that works on this keyboard.
std::string StatusLineText(pc::KeyboardReach reach);

// The text at row 2, column 4 in the menu colour, and row 2 painted in it;
// nothing in single-file mode.
void ShowStatusLine(screen::Video& video, const common::Settings& settings);

// Polled by the loops that show the status line: when the keyboard has
// since learnt which key opens the menu (the terminal answered after the
// first frame) and row 2 still shows the line with another key's name, the
// name is written again.
void RefreshStatusLine(screen::Video& video, const common::Settings& settings);

}  // namespace menu
