// The colour scheme test: one of four ready-made colour sets applied at
// once, or the settings stored in the viewer's file brought back.
#pragma once

#include "config/configurator.h"

namespace config {

// Any key that names no scheme applies the last scheme tried again, with
// the window geometry of that test. Ends with the background snapshot and
// the idle sample bar.
void TestColourScheme(Configurator& c);

}  // namespace config
