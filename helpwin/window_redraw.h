// The redraw after a handled key: the text area's characters, the label
// line with the words that apply, and a flash that a search asked for.
#pragma once

#include "common/settings.h"
#include "helpwin/help_state.h"
#include "screen/video.h"

namespace helpwin {

// Esc in the highlight colour, and in a scrollable window PgUp and PgDn
// each when its key would move the view.
void PaintActiveLabels(screen::Video& video, const ViewState& view, const common::Settings& settings);

// Writes characters only: the colours painted at the opening stay.
void Redraw(screen::Video& video, HelpState& state, const common::Settings& settings);

}  // namespace helpwin
