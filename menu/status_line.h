// The status line on row 2 while the Help Menu is idle.
#pragma once

#include <string_view>

#include "common/settings.h"
#include "screen/video.h"

namespace menu {

inline constexpr std::string_view statusLineText =
    "To activate Help Menu press [Alt] key then select a topic, or click mouse";

// The text at row 2, column 4 in the menu colour, and row 2 painted in it;
// nothing in single-file mode.
void ShowStatusLine(screen::Video& video, const common::Settings& settings);

}  // namespace menu
