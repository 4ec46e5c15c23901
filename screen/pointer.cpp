/*
 * Passes pointer calls on to the driver only if a mouse is present.
 */
#include "screen/pointer.h"

namespace screen {

void MouseShow(Video& video) {
  if (video.mousePresent) video.pc.MouseShowPointer();
}

void MouseHide(Video& video) {
  if (video.mousePresent) video.pc.MouseHidePointer();
}

}  // namespace screen
