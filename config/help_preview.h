// The sample help window: the viewer's help window as it would draw a text
// too long for it, with the current settings, drawn by the help window's own
// layout rules.
#pragma once

#include "config/configurator.h"

namespace config {

namespace previewMode {
inline constexpr int draw = 0;
inline constexpr int drawToo = 1;
inline constexpr int remove = 5;  // 2 to 4 do nothing
}  // namespace previewMode

// Drawing lowers windowBottom to the screen's last row and clears
// shadowFlag at the screen's edges, as the help window does; the first
// drawing of the run saves rows 3 to 25, which every removal puts back.
void PreviewHelpWindow(Configurator& c, int mode);

}  // namespace config
