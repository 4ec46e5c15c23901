// The dialog on leaving the main screen: save the settings into the
// viewer's file, restore its records' factory state, go back, or quit.
#pragma once

#include "config/configurator.h"

namespace config {

enum class ExitChoice { save, restoreDefault, back, quit };

// Asks until one of S, R, N or Escape is pressed (in either letter case);
// S and R write the records before they answer. A write that fails is
// said in a message box, and the question is asked again: the user may try
// once more or leave without saving (c.saveFailed then stays set).
ExitChoice RunExitDialog(Configurator& c);

}  // namespace config
