// Hiding and showing the mouse pointer: the driver counts them, so after
// two hides it takes two shows to show the pointer again. Without a mouse
// driver both do nothing.
#pragma once

#include "screen/video.h"

namespace screen {

void MouseShow(Video& video);
void MouseHide(Video& video);

}  // namespace screen
