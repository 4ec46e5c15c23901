#include "menu/status_line.h"

#include "screen/cursor.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace menu {

void ShowStatusLine(screen::Video& video, const common::Settings& settings) {
  if (settings.singleFile == -1) return;
  screen::MoveCursor(video, 2, 4);
  screen::PrintAtCursor(video, statusLineText, settings.menuColour);
  screen::PaintRect(video, 2, 1, 2, 80, settings.menuColour);
}

}  // namespace menu
