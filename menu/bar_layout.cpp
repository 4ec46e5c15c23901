/*
 * Derives heading columns from the text lengths on every call, so painting and clicking use the
 * same ranges.
 */
#include "menu/bar_layout.h"

#include <algorithm>

#include "screen/rectangles.h"

namespace menu {

int HeadingStart(const common::MenuModel& menu, int heading) {
  int column = 4;
  for (int h = 0; h < heading; ++h) column += static_cast<int>(menu.MenuText[h][0].size()) + 2;
  return column;
}

HeadingRange RangeOf(const common::MenuModel& menu, int heading) {
  int start = HeadingStart(menu, heading);
  // Headings of four letters each start at columns 4 and 10 and cover 3 to 8 and 9 to 14.
  return {start - 1, start + static_cast<int>(menu.MenuText[heading][0].size())};
}

int HeadingAtColumn(const common::MenuModel& menu, int column) {
  for (int h = 0; h <= menu.LastHeading(); ++h) {
    HeadingRange range = RangeOf(menu, h);
    if (column >= range.first && column <= range.last) return h;
  }
  return -1;
}

void PaintBarRange(screen::Video& video, HeadingRange range, int colour) {
  int first = std::max(range.first, 1);
  int last = std::min(range.last, screenColumns);
  // A range wholly past column 80 ends up with first above last.
  if (first <= last) screen::PaintRect(video, 1, first, 1, last, colour);
}

}  // namespace menu
