/*
 * Runs a key loop that edits the window's geometry in the settings themselves and redraws the
 * sample help window after every step. The upper-left corner is read from the settings, while the
 * lower-right one is carried in a small local state, since the right column is not stored but
 * follows from left edge and width. Each accepted step must keep the two in agreement before the
 * preview is drawn again.
 */
#include "config/corners.h"

#include "config/help_preview.h"
#include "input/input.h"
#include "pc/scan_codes.h"
#include "screen/cursor.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace config {
namespace {

// The frame stays below the sample bar and its hint row, and within the
// screen; resizing keeps at least 30 text columns and five text rows.
constexpr int topmostText = 4;
constexpr int lastRow = 25;
constexpr int lastColumn = 80;
// The frame's right column is windowLeft + windowWidth + 3, so width 30 gives 33.
constexpr int narrowestFrame = 33;  // right column less left column at windowWidth 30
constexpr int shallowestWindow = 5;

struct Corners {
  bool lowerRight = false;  // the active corner
  int bottomRow;
  int rightCol;
};

void PlaceCursor(Configurator& c, const Corners& k) {
  const common::Settings& s = c.settings;
  int row = k.lowerRight ? k.bottomRow : s.windowTop - 1;
  int column = k.lowerRight ? k.rightCol : s.windowLeft;
  // A full block: scan lines 0 to 7.
  screen::MoveCursor(c.video, {.row = row, .column = column, .visible = 1, .startLine = 0, .endLine = 7});
}

// Applies an arrow key to the active corner; false when it hit a limit.
bool Move(common::Settings& s, Corners& k, int scan) {
  if (!k.lowerRight) {
    switch (scan) {
      case pc::scan::left:
        if (s.windowLeft <= 1) return false;
        --s.windowLeft;
        --k.rightCol;
        return true;
      case pc::scan::right:
        if (k.rightCol >= lastColumn) return false;
        ++s.windowLeft;
        ++k.rightCol;
        return true;
      case pc::scan::up:
        if (s.windowTop <= topmostText) return false;
        --s.windowTop;
        --k.bottomRow;
        return true;
      case pc::scan::down:
        if (k.bottomRow >= lastRow) return false;
        ++s.windowTop;
        ++k.bottomRow;
        return true;
      default:
        return false;
    }
  }
  switch (scan) {
    case pc::scan::left:
      if (k.rightCol <= s.windowLeft + narrowestFrame) return false;
      --k.rightCol;
      --s.windowWidth;
      return true;
    case pc::scan::right:
      if (k.rightCol >= lastColumn) return false;
      ++k.rightCol;
      // Inverse of the sum that gave rightCol: left edge 10 and right column 61 make a width of
      // 48.
      s.windowWidth = static_cast<std::int16_t>(k.rightCol - s.windowLeft - 3);
      return true;
    case pc::scan::up:
      // With windowTop 4 the bottom frame row stops at 9, which leaves text rows 4 to 8.
      if (k.bottomRow <= s.windowTop + shallowestWindow) return false;
      --k.bottomRow;
      return true;
    case pc::scan::down:
      if (k.bottomRow >= lastRow) return false;
      ++k.bottomRow;
      return true;
    default:
      return false;
  }
}

}  // namespace

void MoveCorners(Configurator& c) {
  common::Settings& s = c.settings;
  const common::Settings kept = s;
  Corners k{false, s.windowBottom, s.windowLeft + s.windowWidth + 3};
  screen::ClearRect(c.video, 2, 1, 2, 80, s.menuColour);
  screen::PrintAt(c.video, "Use Cursor to Move Corner. [F3]-Toggle Corners [Enter]-Set [Esc]-Previous", 2, 4,
                  s.menuColour);
  PreviewHelpWindow(c, previewMode::draw);
  screen::ShowCursor(c.video);
  PlaceCursor(c, k);
  for (;;) {
    input::KeyString key = input::ReadKey(c.video);
    if (key == input::enterKey) return;
    if (key == input::escapeKey) {
      s.windowTop = kept.windowTop;
      s.windowLeft = kept.windowLeft;
      s.windowBottom = kept.windowBottom;
      s.windowWidth = kept.windowWidth;
      return;
    }
    int scan = input::ScanOf(key);
    if (scan == pc::scan::f3) {
      k.lowerRight = !k.lowerRight;
      PlaceCursor(c, k);
      continue;
    }
    if (!Move(s, k, scan)) continue;
    s.windowBottom = static_cast<std::int16_t>(k.bottomRow);
    // The shadow needs two columns to the right and one row below, so 78 and 24 are the last
    // positions where it fits on 80 by 25.
    s.shadowFlag = k.rightCol <= 78 && k.bottomRow <= 24 ? -1 : 0;
    // Removal puts back the cells under the old window first; drawing alone would leave its
    // remains wherever the new one does not cover them.
    PreviewHelpWindow(c, previewMode::remove);
    PreviewHelpWindow(c, previewMode::draw);
    PlaceCursor(c, k);
  }
}

}  // namespace config
