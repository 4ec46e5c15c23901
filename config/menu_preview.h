// The sample Help Menu: a fixed sample bar in its idle and activated looks,
// the hint row, and a sample pull-down under its first heading, drawn in the
// colours being edited.
#pragma once

#include "config/configurator.h"
#include "input/input.h"

namespace config {

// The bar in the menu colour with the idle hint, or the Window state's hint
// while the sample help window is up.
void DrawSampleBar(Configurator& c);

// The hint while a colour chooser is open over the main screen.
void ShowSelectHint(Configurator& c);

// The bar with TESTCOLORS highlighted and every hot letter in its colour.
void DrawActiveSampleBar(Configurator& c);

// Runs the sample pull-down until Enter or Escape and gives that key (13 or
// 27); F1 edits the colour of the hot letter on the highlight bar. Rows 1
// and 2 are left for the main loop to redraw.
int RunMenuPreview(Configurator& c);

// Whether the key opens the colours: F1, or F5 too where the terminal
// keeps F1 for its own help (the key lines then name F5).
bool ColoursKey(const Configurator& c, const input::KeyString& key);

// Polled by the main loop: when the keyboard has since learnt which keys
// reach the program (the terminal answered after the main screen was
// drawn), the sample bar and its key line are drawn again, activated or
// not as they were.
void RefreshKeyLine(Configurator& c, bool barActive);

}  // namespace config
