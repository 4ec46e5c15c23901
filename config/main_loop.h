// The main screen's key loop.
#pragma once

#include "config/configurator.h"

namespace config {

// Runs the four-state loop (Idle, Bar, PullDown, Window) from the idle
// sample bar until Escape on the idle screen, which leaves the background
// snapshot on the screen.
void RunMainLoop(Configurator& c);

}  // namespace config
