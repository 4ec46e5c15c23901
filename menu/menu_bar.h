// The Help Menu's bar on row 1 with the hint row under it, and the polling
// that turns keys, the Alt key and mouse presses into the choice of a heading.
#pragma once

#include "common/menu_model.h"
#include "common/settings.h"
#include "input/input.h"
#include "menu/menu_state.h"
#include "screen/video.h"

namespace menu {

// Row 1: the heading texts in the menu colour without highlights; row 2
// blank. Rebuilds the bar's AltCodes.
void DrawMenuBar(screen::Video& video, MenuState& state, const common::MenuModel& menu,
                 const common::Settings& settings);

// Every heading's hot letter in the hot-letter colour, as the bar shows
// them while Alt is held.
void PaintHotLetters(screen::Video& video, const common::MenuModel& menu, const common::Settings& settings);

// The heading as bar mode shows it: its range in the highlight-bar colour
// with its hot letter in the bar hot-letter colour, the heading shown
// before back in the menu colour, and the heading's hint on row 2.
void HighlightHeading(screen::Video& video, MenuState& state, const common::MenuModel& menu, int heading,
                      const common::Settings& settings);

// One pass of the main loop: the heading chosen on this pass, or -1. The key
// read on this pass comes in and may go out cleared (used), upper-cased (a
// letter bar mode did not take) or turned into Esc (the bar was left by Alt
// and the caller is to give the keyboard back).
int PollMenuBar(screen::Video& video, MenuState& state, const common::MenuModel& menu,
                input::KeyString& key, const common::Settings& settings);

}  // namespace menu
