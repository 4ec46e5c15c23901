/*
 * Draws a framed box with its shadow, and reads one fresh key as a number.
 */
#include "config/dialog_box.h"

#include "input/keys.h"
#include "screen/rectangles.h"

namespace config {

void DrawDialogBox(screen::Video& video, int top, int left, int bottom, int right) {
  screen::DrawBox(video, top, left, bottom, right, 1, dialogColour);
  screen::ClearRect(video, top + 1, left + 1, bottom - 1, right - 1, dialogColour);
  // The shadow is offset by two columns: a box from column 10 to 70 has its lower strip from 12 to
  // 72.
  screen::PaintRect(video, bottom + 1, left + 2, bottom + 1, right + 2, shadowColour);
  screen::PaintRect(video, top + 1, right + 1, bottom + 1, right + 2, shadowColour);
}

int AwaitAnswer(pc::Machine& pc) {
  while (pc.PeekKey()) pc.WaitKey();
  pc::BiosKey key = pc.WaitKey();
  return key.character != 0 ? key.character : input::ExtendedCode(key.scan);
}

}  // namespace config
