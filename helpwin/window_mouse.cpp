/*
 * Turns left-button clicks in the help window into the keys that they stand for. Each MouseStep
 * takes one reading, and MouseState carries the armed click and the cell of the last release from
 * one step to the next.
 */
#include "helpwin/window_mouse.h"

#include <string>

#include "helpwin/window_keys.h"
#include "pc/scan_codes.h"

namespace helpwin {
namespace {

// Applies to both directions: y 184 is row 24 and x 312 is column 40.
constexpr int pixelsPerCell = 8;

// The key a release at (row, column) stands for; the key itself elsewhere.
void KeyOfClick(const WindowLayout& layout, int row, int column, input::KeyString& key) {
  auto on = [&](LabelWord word) {
    return row == layout.textBottom + 1 && column >= LabelWordFirst(layout, word) &&
           column <= LabelWordLast(layout, word);
  };
  // The bottom mark is tested before the top one, so in a window with one text row, where both
  // share a cell, a click means Ctrl+End.
  if (on(LabelWord::esc))
    key = input::escapeKey;
  else if (on(LabelWord::pgDn))
    key = input::Extended(pc::scan::pageDown);
  else if (on(LabelWord::pgUp))
    key = input::Extended(pc::scan::pageUp);
  else if (layout.scrollable && column == layout.frameRight && row == layout.textBottom)
    key = input::Extended(pc::scan::ctrlEnd);
  else if (layout.scrollable && column == layout.frameRight && row == layout.textTop)
    key = input::Extended(pc::scan::ctrlHome);
}

}  // namespace

MouseOutcome MouseStep(screen::Video& video, HelpState& state, input::KeyString& key, bool singleFile) {
  MouseState& mouse = state.mouse;
  input::PressReading press = input::MousePresses(video, 1);
  int x = press.x;
  int y = press.y;
  if (press.count == 0) {
    input::MouseReading now = input::MouseRead(video);
    x = now.x;
    y = now.y;
  }
  int row = y / pixelsPerCell + 1;
  int column = x / pixelsPerCell + 1;
  // A held button also arms without a newly counted press, if it is on another cell than the last
  // release.
  if (press.status == 1 && (press.count > 0 || row != mouse.row || column != mouse.column))
    mouse.armed = true;
  if ((press.status & 1) != 0 && row == 1 && !singleFile) return MouseOutcome::toMenu;
  if (press.status == 0 && mouse.armed) {
    mouse.armed = false;
    // A window that is not drawn has no labels or marks to click.
    if (state.view.drawn) KeyOfClick(state.view.layout, row, column, key);
    mouse.row = row;
    mouse.column = column;
  }
  return MouseOutcome::stays;
}

}  // namespace helpwin
