// The help window: the lines of a help file in a framed, scrollable window
// with page keys, sideways scrolling, page mode, a wildcard search and the
// mouse on its labels and marks. It saves the cells under it when it opens
// and puts them back when it closes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/settings.h"
#include "helpwin/help_state.h"
#include "input/input.h"
#include "menu/menu_state.h"
#include "screen/video.h"

namespace helpwin {

namespace windowMode {
inline constexpr int open = 0;    // show a new file, taking down a window still on the screen
inline constexpr int resume = 3;  // give the keyboard back to the window on the screen
inline constexpr int close = 5;   // take the window on the screen down
}  // namespace windowMode

// Opens (taking `lines` over: lines 1 to n, element 0 unused), resumes or
// closes the window, and in modes 0 and 3 runs its key loop until Escape
// (window state 0, key 27, the screen under it back) or, in menu mode, until
// Alt is held or the left button goes down on row 1 (window state -1, the
// key of that step, the window left on the screen). windowWidth and
// windowBottom are those words of the settings block; windowBottom is
// lowered to the screen's last row at each opening.
void HelpWindow(screen::Video& video, HelpState& state, menu::MenuState& menuState,
                const std::string& title, std::vector<std::string>& lines,
                std::int16_t& windowWidth, std::int16_t& windowBottom, input::KeyString& key,
                int mode, std::int16_t& windowState, common::Settings& settings);

}  // namespace helpwin
