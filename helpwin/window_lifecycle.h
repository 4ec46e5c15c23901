// Opening a help window on the screen and taking it down again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/settings.h"
#include "helpwin/help_state.h"
#include "screen/video.h"

namespace helpwin {

// Lays the window out for the lines it takes over, finds whether it shows
// them page by page, saves the cells under it and draws it. A window with
// no text rows or no text columns is not drawn and saves nothing.
void OpenWindow(screen::Video& video, ViewState& view, const std::string& title,
                std::vector<std::string>& lines, std::int16_t windowWidth,
                std::int16_t& windowBottom, common::Settings& settings);

// Puts the saved cells back and frees them and the line array.
void CloseWindow(screen::Video& video, ViewState& view);

}  // namespace helpwin
