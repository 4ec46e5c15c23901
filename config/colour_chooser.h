// The colour chooser: a palette of the 128 attributes that do not blink, 8
// backgrounds by 16 foregrounds, over the screen's upper right, from which
// the arrow keys pick a cell.
#pragma once

#include <cstdint>
#include <string_view>

#include "config/configurator.h"
#include "input/input.h"

namespace config {

namespace chooserMode {
inline constexpr int draw = 0;      // 1 draws anew too, and 4 is taken as 1
inline constexpr int drawToo = 1;
inline constexpr int fromCopy = 2;  // shows the copy kept from the last drawing
inline constexpr int drawAsOne = 4;
inline constexpr int remove = 5;    // puts back the cells under the chooser
}  // namespace chooserMode

// Runs the chooser on `colour` until Enter, which sets it to the cell
// chosen, or Escape, which leaves it; `key` gives which (enterKey or escapeKey).
// Either way the cells under the chooser are put back but stay saved until
// a removal.
void ChooseColour(Configurator& c, std::int16_t& colour, std::string_view name, int& mode,
                  input::KeyString& key);

}  // namespace config
