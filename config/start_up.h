// quiloset's start-up and its ending.
#pragma once

#include "config/configurator.h"

namespace config {

// Detects the display, fills the settings block with the built-in set,
// keeps the cursor's scan lines, hides the cursor and clears the screen. On
// a monochrome display, or with /M, it prints why the configurator does not
// run and gives false; otherwise it saves the background snapshot.
bool StartConfigurator(Configurator& c);

// The screen cleared light grey on black and the cursor shown at row 1,
// column 1 with the scan lines it had at start-up.
void EndConfigurator(Configurator& c);

}  // namespace config
