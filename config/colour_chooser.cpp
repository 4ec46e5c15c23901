/*
 * Lets the user pick a colour attribute from a palette drawn over the screen. The state that
 * outlives a call is in c.chooser: the cells under the box, and a copy of the drawn box that a
 * later call can show without redrawing. A caller therefore draws first, may then ask for the
 * copy, and asks for a removal at the end. Within a call, the row and column are the selection,
 * and the attribute is computed from them.
 */
#include "config/colour_chooser.h"

#include <string>

#include "pc/scan_codes.h"
#include "screen/attributes.h"
#include "screen/cursor.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace config {
namespace {

constexpr int top = 4, left = 63, bottom = 15, right = 80;
constexpr int boxColour = 112;  // black on light grey
constexpr int firstRow = 5, lastRow = 12;        // backgrounds 0 to 7
constexpr int firstColumn = 64, lastColumn = 79;  // foregrounds 0 to 15
constexpr std::string_view square = "\xFE";
constexpr int blink = 128;

// Row 8, column 79 is 16 * 3 + 15 = 63: background 3, foreground 15.
int AttributeAt(int row, int column) { return 16 * (row - firstRow) + (column - firstColumn); }

// Palette attributes end at 127, so adding 128 sets just the blink bit, which marks the selected
// cell.
void ShowCell(Configurator& c, int row, int column, bool selected) {
  screen::PrintAt(c.video, square, row, column, AttributeAt(row, column) + (selected ? blink : 0));
}

void DrawPalette(Configurator& c) {
  screen::Video& v = c.video;
  // The cells must be saved before the box covers them, since both leaving and removal put them
  // back from here.
  c.chooser.under = screen::SaveArea(v, top, left, bottom, right);
  c.chooser.underSaved = true;
  screen::DrawBox(v, top, left, bottom, right, 1, boxColour);
  screen::ClearRect(v, top + 1, left + 1, bottom - 1, right - 1, boxColour);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      screen::MoveCursor(v, row, column);
      screen::PrintAtCursor(v, square, AttributeAt(row, column));
    }
  }
  screen::PrintAt(v, "\xC3" + std::string(16, '\xC4') + "\xB4", 13, left, boxColour);
}

}  // namespace

void ChooseColour(Configurator& c, std::int16_t& colour, std::string_view name, int& mode,
                  input::KeyString& key) {
  screen::Video& v = c.video;
  if (mode == chooserMode::remove) {
    if (c.chooser.underSaved) screen::RestoreRect(v, top, left, bottom, right, c.chooser.under);
    c.chooser.underSaved = false;
    return;
  }
  std::string title = " " + std::string(name);
  title.resize(16, ' ');
  // A blinking colour, which only a record edited elsewhere can hold, starts
  // on the cell of the same colour without the blink.
  screen::Colours start = screen::SplitAttribute(colour & 0x7F);
  // This reverses AttributeAt: colour 63 splits into background 3 and foreground 15, so the
  // selection starts at row 8, column 79.
  int row = firstRow + start.background;
  int column = firstColumn + start.foreground;

  if (mode == chooserMode::drawAsOne) mode = chooserMode::drawToo;
  if (mode == chooserMode::draw || mode == chooserMode::drawToo) {
    DrawPalette(c);
    screen::PrintAt(v, title, 14, firstColumn, colour);
    // The copy is taken before a cell starts to blink, so showing it again brings back no old
    // selection. It does hold this call's title, which is why the branch below prints the new one
    // over it.
    c.chooser.drawn = screen::SaveArea(v, top, left, bottom, right);
  } else if (mode == chooserMode::fromCopy) {
    screen::RestoreRect(v, top, left, bottom, right, c.chooser.drawn);
    screen::PrintAt(v, title, 14, firstColumn, colour);
  }
  ShowCell(c, row, column, true);

  for (;;) {
    key = input::ReadKey(v);
    if (key == input::enterKey || key == input::escapeKey) {
      // The saved cells are kept after this, because a fromCopy call does not save them again.
      screen::RestoreRect(v, top, left, bottom, right, c.chooser.under);
      if (key == input::enterKey) colour = static_cast<std::int16_t>(AttributeAt(row, column));
      return;
    }
    int newRow = row, newColumn = column;
    switch (input::ScanOf(key)) {
      case pc::scan::left: newColumn = column == firstColumn ? lastColumn : column - 1; break;
      case pc::scan::right: newColumn = column == lastColumn ? firstColumn : column + 1; break;
      case pc::scan::up: newRow = row == firstRow ? lastRow : row - 1; break;
      case pc::scan::down: newRow = row == lastRow ? firstRow : row + 1; break;
      // Any other key goes back to reading, with the selection untouched.
      default: continue;
    }
    // The old cell must stop blinking before row and column move on, or two cells would look
    // selected.
    ShowCell(c, row, column, false);
    row = newRow;
    column = newColumn;
    ShowCell(c, row, column, true);
  }
}

}  // namespace config
