// The mouse in the help window: a click on a label word or a scroll mark
// stands for its key, and in menu mode the left button on row 1 hands the
// keyboard back to the menu.
#pragma once

#include "helpwin/help_state.h"
#include "input/input.h"
#include "screen/video.h"

namespace helpwin {

enum class MouseOutcome { stays, toMenu };

// Reads the left button and the pointer once. A release of an armed click
// on Esc, PgDn or PgUp of the label line, or on a scroll mark of a
// scrollable window, replaces the key by the key it stands for (the label
// places act whether or not the labels show).
MouseOutcome MouseStep(screen::Video& video, HelpState& state, input::KeyString& key, bool singleFile);

}  // namespace helpwin
