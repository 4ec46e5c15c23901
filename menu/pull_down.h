// A heading's pull-down menu: opened under the bar when the bar gives a
// heading, it keeps the keyboard and the mouse until an item is chosen or
// the menu is cancelled, moving to the neighbouring headings on the way.
#pragma once

#include "common/menu_model.h"
#include "common/settings.h"
#include "input/input.h"
#include "menu/menu_state.h"
#include "screen/video.h"

namespace menu {

// Runs the pull-down of `heading`. Heading and item come back as the user
// left them (the caller keeps them between calls, so that the same heading
// opens again on the item it closed on), with the key Enter (13) for a
// choice or Esc (27) for a cancel. For the last heading, the exit, it
// returns at once and changes nothing. On return the bar, the cells under
// the box and the status line are as they were.
void RunPullDown(screen::Video& video, MenuState& state, const common::MenuModel& menu,
                 int& heading, int& item, input::KeyString& key, const common::Settings& settings);

}  // namespace menu
