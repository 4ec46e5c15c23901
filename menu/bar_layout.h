// Where the headings lie on the menu bar, row 1: heading 0's text starts at
// column 4 and every further one two columns after the end of the one
// before. A heading's range is its text with one blank on each side; the
// highlight covers it and a click anywhere in it chooses the heading.
// Neighbouring ranges touch, so a column belongs to one heading at most.
#pragma once

#include "common/menu_model.h"
#include "screen/video.h"

namespace menu {

inline constexpr int screenColumns = 80;
// The rows that the viewer saves when it starts and puts back when it ends.
inline constexpr int restoredRows = 25;

struct HeadingRange {
  int first;  // columns, before any clipping to the screen
  int last;
};

// The column of the heading's first character.
int HeadingStart(const common::MenuModel& menu, int heading);
HeadingRange RangeOf(const common::MenuModel& menu, int heading);
// The first heading whose range holds the column; -1 when none does.
int HeadingAtColumn(const common::MenuModel& menu, int column);

// Paints the part of a range that lies on the screen (PaintRect on row 1).
void PaintBarRange(screen::Video& video, HeadingRange range, int colour);

}  // namespace menu
