#include "menu/menu_bar.h"

#include <algorithm>
#include <string>

#include "menu/bar_layout.h"
#include "menu/hot_letter.h"
#include "menu/status_line.h"
#include "pc/scan_codes.h"
#include "screen/cursor.h"
#include "screen/monitor.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace menu {
namespace {

void PaintHotCell(screen::Video& video, const common::MenuModel& menu, int heading, int colour) {
  if (HotLetter(menu.MenuText[heading][0], menu.MenuInfo[heading][0]) == noHotLetter) return;
  int column = HeadingStart(menu, heading) + common::HotOffset(menu.MenuInfo[heading][0]);
  if (column <= screenColumns) screen::PaintRect(video, 1, column, 1, column, colour);
}

// Row 2 blank, then the current heading's hint from column 4. A hint longer
// than 77 characters runs on into the rows below; it is cut where the
// screen ends, and on a screen of more than 25 rows where row 25 ends: the
// viewer puts back rows 1 to 25 alone when it ends.
void RefreshHintRow(screen::Video& video, const BarState& bar, const common::MenuModel& menu,
                    const common::Settings& settings) {
  screen::PrintAt(video, std::string(screenColumns, ' '), 2, 1, settings.menuColour);
  const std::string& hint = menu.HeadingHint[bar.current][0];
  int rows = std::min(screen::QueryVideoMode(video).rows, restoredRows);
  std::size_t room = static_cast<std::size_t>(rows * screenColumns - (screenColumns + 3));
  screen::PrintAt(video, std::string_view(hint).substr(0, room), 2, 4, settings.menuColour);
}

// Bar mode: the heading left behind goes back to the menu colour with its
// hot letter coloured; the current one takes the highlight.
void ShowHighlight(screen::Video& video, BarState& bar, const common::MenuModel& menu,
                   const common::Settings& settings) {
  if (bar.previous != bar.current && bar.previousFirst != 0) {
    PaintBarRange(video, {bar.previousFirst, bar.previousLast}, settings.menuColour);
    PaintHotCell(video, menu, bar.previous, settings.hotColour);
  }
  bar.previous = bar.current;
  HeadingRange range = RangeOf(menu, bar.current);
  bar.previousFirst = range.first;
  bar.previousLast = range.last;
  PaintBarRange(video, range, settings.barColour);
  PaintHotCell(video, menu, bar.current, settings.barHotColour);
  RefreshHintRow(video, bar, menu, settings);
}

// Leaves bar mode and shows the bar plain, with the status line.
void PutBarBack(screen::Video& video, MenuState& state, const common::MenuModel& menu,
                const common::Settings& settings) {
  state.bar.barMode = false;
  DrawMenuBar(video, state, menu, settings);
  ShowStatusLine(video, settings);
}

// Alt held or released on a pass where no heading was chosen.
void FollowAlt(screen::Video& video, MenuState& state, const common::MenuModel& menu,
               input::KeyString& key, bool altDown, const common::Settings& settings) {
  BarState& bar = state.bar;
  if (altDown) {
    if (!bar.altWasDown) {
      bar.altWasDown = true;
      if (!bar.barMode) {
        PaintHotLetters(video, menu, settings);
        RefreshHintRow(video, bar, menu, settings);
        screen::HideCursor(video);
      }
    } else if (!key.empty()) {
      // Clearing Alt-was-down makes the next pass colour the hot letters and
      // write the hint again, over whatever the caller did with this key.
      bar.altWasDown = false;
      bar.keyDuringAlt = true;
    }
    return;
  }
  // A release on the pass right after a key under Alt, before Alt-was-down
  // was set again, is still the end of that Alt: key-during-Alt tells it.
  if (!bar.altWasDown && !bar.keyDuringAlt) return;
  bar.altWasDown = false;
  int waiting = input::KeysWaiting(video);
  if (!key.empty() || bar.barMode || waiting != 0 || bar.keyDuringAlt) {
    PutBarBack(video, state, menu, settings);
    bar.keyDuringAlt = false;
    if (waiting == 0 && key.empty()) key = input::escapeKey;
    return;
  }
  // A lone tap of Alt.
  bar.barMode = true;
  bar.current = 0;
  bar.previous = 0;
  ShowHighlight(video, bar, menu, settings);
}

// A key in bar mode: the choice it makes, or -1.
int BarModeKey(screen::Video& video, MenuState& state, const common::MenuModel& menu,
               input::KeyString& key, const common::Settings& settings) {
  BarState& bar = state.bar;
  int n = menu.LastHeading();
  if (key.size() == 1) key[0] = common::UpperLetter(key[0]);
  int code = input::KeyCode(key);
  switch (code) {
    case pc::character::enter:
    case input::ExtendedCode(pc::scan::up):
    case input::ExtendedCode(pc::scan::down):
      key.clear();
      return bar.current;
    case input::ExtendedCode(pc::scan::left):
      bar.current = bar.current == 0 ? n : bar.current - 1;
      ShowHighlight(video, bar, menu, settings);
      key.clear();
      return -1;
    case input::ExtendedCode(pc::scan::right):
      bar.current = bar.current == n ? 0 : bar.current + 1;
      ShowHighlight(video, bar, menu, settings);
      key.clear();
      return -1;
    default:
      break;
  }
  if (code >= 32 && code <= 255) {
    for (int h = 0; h <= n; ++h) {
      if (HotLetter(menu.MenuText[h][0], menu.MenuInfo[h][0]) == code) {
        key.clear();
        return h;
      }
    }
  }
  // Esc, Del, a letter no heading has, and every other key leave bar mode
  // and stay in the key for the caller.
  PutBarBack(video, state, menu, settings);
  return -1;
}

}  // namespace

void PaintHotLetters(screen::Video& video, const common::MenuModel& menu, const common::Settings& settings) {
  for (int h = 0; h <= menu.LastHeading(); ++h) PaintHotCell(video, menu, h, settings.hotColour);
}

void HighlightHeading(screen::Video& video, MenuState& state, const common::MenuModel& menu, int heading,
                      const common::Settings& settings) {
  state.bar.current = heading;
  ShowHighlight(video, state.bar, menu, settings);
}

void DrawMenuBar(screen::Video& video, MenuState& state, const common::MenuModel& menu,
                 const common::Settings& settings) {
  int n = menu.LastHeading();
  state.bar.AltCodes.assign(static_cast<std::size_t>(n + 1), '\0');
  std::string line(screenColumns, ' ');
  int column = 4;
  for (int h = 0; h <= n; ++h) {
    const std::string& text = menu.MenuText[h][0];
    int hot = HotLetter(text, menu.MenuInfo[h][0]);
    state.bar.AltCodes[h] = static_cast<char>(hot == noHotLetter ? 0 : pc::AltScanCodeOf(static_cast<std::uint8_t>(hot)));
    // Characters past column 80 are dropped.
    for (std::size_t i = 0; i < text.size() && column + static_cast<int>(i) <= screenColumns; ++i)
      line[column - 1 + i] = text[i];
    column += static_cast<int>(text.size()) + 2;
  }
  screen::MouseHide(video);
  screen::PrintAt(video, line, 1, 1, settings.menuColour);
  screen::PrintAt(video, std::string(screenColumns, ' '), 2, 1, settings.menuColour);
  screen::MouseShow(video);
}

int PollMenuBar(screen::Video& video, MenuState& state, const common::MenuModel& menu,
                input::KeyString& key, const common::Settings& settings) {
  BarState& bar = state.bar;
  int n = menu.LastHeading();
  if (n < 0) return -1;  // a bar without headings offers nothing to choose
  if (bar.current > n) bar.current = 0;
  if (bar.previous > n) bar.previous = 0;

  int choice = -1;
  // Alt with a hot letter or digit; a code of 0 stands for no hot letter.
  if (std::uint8_t scan = input::ScanOf(key)) {
    std::size_t found = bar.AltCodes.find(static_cast<char>(scan));
    if (found != std::string::npos && static_cast<int>(found) <= n) choice = static_cast<int>(found);
  }
  // Any button held on row 1; the bar's row is always 8 pixels high.
  input::MouseReading mouse = input::MouseRead(video);
  if (mouse.buttons != 0 && mouse.y / 8 == 0) {
    int heading = HeadingAtColumn(menu, mouse.x / 8 + 1);
    if (heading >= 0) choice = heading;
  }
  bool altDown = input::AltKeyDown(video);
  if (state.altLatch) state.altLatch = altDown;
  if (choice == -1 && !state.altLatch) FollowAlt(video, state, menu, key, altDown, settings);
  if (choice == -1 && bar.barMode && !key.empty()) choice = BarModeKey(video, state, menu, key, settings);
  if (choice >= 0) {
    PutBarBack(video, state, menu, settings);
    bar.altWasDown = false;
    bar.keyDuringAlt = false;  // this Alt's key chose; its release is no longer awaited
    screen::HideCursor(video);
  }
  return choice;
}

}  // namespace menu
