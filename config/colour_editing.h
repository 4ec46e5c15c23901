// Colour editing from the main screen: the colour chooser over each colour
// of what is on the screen in turn, with the screen refreshed after every
// change, until Escape.
#pragma once

#include "config/configurator.h"

namespace config {

enum class ColourList {
  menus,   // the idle screen: Menus Color
  bar,     // the activated sample bar: HighLite Bar, MainM H Letter
  window,  // the sample help window: its three colours, then its frame type
};

// Ends with the sample bar drawn again as the list's screen shows it.
void EditColours(Configurator& c, ColourList list);

}  // namespace config
