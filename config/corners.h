// Corner mode: the arrow keys move the sample help window by its upper-left
// corner or resize it by its lower-right corner; F3 switches the corner,
// Enter keeps the result and Escape puts the four geometry words back.
#pragma once

#include "config/configurator.h"

namespace config {

void MoveCorners(Configurator& c);

}  // namespace config
