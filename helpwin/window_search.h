// The help window's search: the search box on Ctrl+Z, and the search for
// the search text from the box or again on Ctrl+N.
#pragma once

#include "common/settings.h"
#include "helpwin/help_state.h"
#include "screen/video.h"

namespace helpwin {

// The width of the search box's field, and so of a search text at most.
inline constexpr int searchFieldWidth = 29;

// Asks for the search text with the line editor until Enter or Escape.
// Enter with a text searches for it, from the window's view for a new text;
// Escape keeps the whole field, trailing blanks and all, as the text for a
// later Ctrl+N. The cells under the box are put back in every case.
void SearchBox(screen::Video& video, HelpState& state, const common::Settings& settings);

// Searches forward for the search text: after the last match while
// searchNext holds (from line 1 past the last non-empty line), else from the
// line just above the window. A match moves the view to it and asks for a
// flash of its row; no match ends the repeated searches and changes nothing
// else.
void Search(HelpState& state);

}  // namespace helpwin
