#include "menu/pull_down.h"

#include "menu/bar_layout.h"
#include "menu/hot_letter.h"
#include "menu/item_moves.h"
#include "menu/menu_bar.h"
#include "menu/pull_down_box.h"
#include "menu/status_line.h"
#include "screen/cursor.h"
#include "screen/monitor.h"
#include "screen/rectangles.h"

namespace menu {
namespace {

// One open pull-down: what it was called with and what it holds while it runs.
struct OpenPullDown {
  screen::Video& video;
  MenuState& state;
  const common::MenuModel& menu;
  const common::Settings& settings;
  int& heading;
  int& item;
  input::KeyString& key;

  screen::SaveBuffer barRow{};  // row 1 as it was before the bar was drawn plain
  screen::SaveBuffer area{};  // the cells under the box and its shadow
  PullDownBox box{};          // width 0: no box on screen
  int barHeading = -1;        // the heading highlighted on the bar
  int previousItem = 0;       // the item highlighted last
  int rowHeight = 8;          // pixels per text row for the pointer
  int buttons = 0;            // the buttons as MouseRead gave them last
};

// 7 pixels a row on a screen of more than 43 rows under DOS 10 or later.
int PullDownRowHeight(screen::Video& video, int rows) {
  pc::DosVersion dos = video.pc.GetDosVersion();
  return rows > 43 && dos.major * 100 + dos.minor >= 1000 ? 7 : 8;
}

void RestoreBoxArea(OpenPullDown& open) {
  if (open.box.width != 0)
    screen::RestoreRect(open.video, 2, open.box.left - 1, open.box.ShadowBottom(), open.box.AreaRight(),
                        open.area);
}

void ShowItemHighlight(OpenPullDown& open) {
  if (open.box.itemCount > 0) {
    if (open.previousItem != 0)
      PaintItem(open.video, open.box, open.menu, open.heading, open.previousItem, false, open.settings);
    if (open.item != 0) PaintItem(open.video, open.box, open.menu, open.heading, open.item, true, open.settings);
  }
  screen::MoveCursor(open.video, open.item + 2, open.box.left + 1);
}

// Takes the box of the heading shown before down and shows this heading's:
// its range highlighted on the bar and, when it has items, its box.
void ShowPullDown(OpenPullDown& open) {
  PullDownState& kept = open.state.pullDown;
  RestoreBoxArea(open);
  if (open.barHeading >= 0) PaintBarRange(open.video, RangeOf(open.menu, open.barHeading), open.settings.menuColour);
  PullDownBox box = LayOutPullDown(open.menu, open.heading);
  // Another heading starts on its first item; the same one on the item it
  // closed on, as long as that is one of its items.
  if (open.heading != kept.previousHeading || open.item < 1 || open.item > (box.itemCount > 0 ? box.itemCount : 1))
    open.item = 1;
  open.previousItem = open.item;
  kept.previousHeading = open.heading;
  // No hot letter is coloured on the bar while a pull-down is open.
  PaintBarRange(open.video, RangeOf(open.menu, open.heading), open.settings.barColour);
  open.barHeading = open.heading;
  open.box = box;
  if (box.width == 0) return;
  open.area = screen::SaveArea(open.video, 2, box.left - 1, box.ShadowBottom(), box.AreaRight());
  DrawPullDown(open.video, box, open.menu, open.heading, open.settings);
}

void Close(OpenPullDown& open) {
  screen::RestoreRect(open.video, 1, 1, 1, screenColumns, open.barRow);
  RestoreBoxArea(open);
  ShowStatusLine(open.video, open.settings);
}

// The left button moves the highlight among the items and the headings
// while it is held and chooses or cancels where it is released; the right
// button cancels. A choice or a cancel goes into the key as Enter or Esc.
void FollowMouse(OpenPullDown& open) {
  PullDownState& kept = open.state.pullDown;
  input::PressReading left = input::MousePresses(open.video, 1);
  int x = left.x;
  int y = left.y;
  if (left.count == 0) {
    input::MouseReading now = input::MouseRead(open.video);
    x = now.x;
    y = now.y;
    open.buttons = now.buttons;
  }
  int row = y / open.rowHeight + 1;
  int column = x / 8 + 1;
  auto onItem = [&] {
    return row - 2 >= 1 && row - 2 <= open.box.itemCount && column >= open.box.left && column <= open.box.right;
  };

  if (left.status == 1 && (row != kept.lastRow || column != kept.lastColumn || left.count != 0)) {
    kept.mouseTracking = true;
    if (onItem()) {
      // A separator keeps the item highlighted before and lets go of the
      // button, so that releasing it there chooses nothing.
      if (IsSeparator(open.menu.MenuText[open.heading][row - 2]))
        kept.mouseTracking = false;
      else
        open.item = row - 2;
      ShowItemHighlight(open);
    } else if (row == 1) {
      int pointed = HeadingAtColumn(open.menu, column);
      if (pointed >= 0) {
        open.heading = pointed;
        if (open.heading != kept.previousHeading) ShowPullDown(open);
      }
    }
  } else if ((open.buttons & 2) != 0) {
    // Its release is awaited here, so that it reaches nothing after the menu.
    open.key = input::escapeKey;
    while ((input::MouseRead(open.video).buttons & 2) != 0) {
    }
  }
  if (left.status == 0 && kept.mouseTracking) {
    kept.mouseTracking = false;
    if (onItem() || (row == 1 && open.box.itemCount == 0))
      open.key = input::enterKey;
    else if (row == 1)
      ShowItemHighlight(open);
    else
      open.key = input::escapeKey;
  }
  kept.lastRow = left.status == 0 ? -1 : row;
  kept.lastColumn = left.status == 0 ? -1 : column;
}

// The code a key stands for inside the pull-down: the character of a
// one-byte key; for an extended key, minus its scan code, except that with
// Alt held Alt and a letter or digit stands for that letter or digit.
int PullDownCode(screen::Video& video, const input::KeyString& key) {
  if (key.size() == 1) return static_cast<std::uint8_t>(key[0]);
  std::uint8_t scan = input::ScanOf(key);
  return input::AltKeyDown(video) ? input::LetterOfAltCode(scan) : input::ExtendedCode(scan);
}

// Acts on the key; true when it closes the menu.
bool ActOnKey(OpenPullDown& open) {
  int n = open.menu.LastHeading();
  int itemCount = open.box.itemCount;
  int k = PullDownCode(open.video, open.key);
  if (k == pc::character::enter || k == pc::character::escape) {
    if (k == pc::character::escape || IsChoosable(open.menu, open.heading, open.item)) return true;
    open.key.clear();
  } else if (k >= 32 && k <= 254 && k != '-' && itemCount > 0) {
    int found = FindHotItem(open.menu, open.heading, itemCount, open.item, common::UpperLetter(k));
    if (found != 0) {
      open.item = found;
      open.key = input::enterKey;
      // Alt still held from Alt and the letter is not to reach the bar.
      open.state.altLatch = input::AltKeyDown(open.video);
      return true;
    }
  } else if (k == input::ExtendedCode(pc::scan::up) && itemCount > 0) {
    open.item = ItemAbove(open.menu, open.heading, itemCount, open.item);
  } else if (k == input::ExtendedCode(pc::scan::down) && itemCount > 0) {
    open.item = ItemBelow(open.menu, open.heading, itemCount, open.item);
  } else if (k == input::ExtendedCode(pc::scan::home) && itemCount > 0) {
    open.item = 1;
  } else if (k == input::ExtendedCode(pc::scan::end) && itemCount > 0) {
    open.item = itemCount;
  } else if (k == input::ExtendedCode(pc::scan::left)) {
    open.heading = open.heading == 0 ? n : open.heading - 1;
    ShowPullDown(open);
  } else if (k == input::ExtendedCode(pc::scan::right)) {
    open.heading = open.heading == n ? 0 : open.heading + 1;
    ShowPullDown(open);
  }
  ShowItemHighlight(open);
  return false;
}

}  // namespace

void RunPullDown(screen::Video& video, MenuState& state, const common::MenuModel& menu,
                 int& heading, int& item, input::KeyString& key, const common::Settings& settings) {
  if (heading < 0 || heading >= menu.LastHeading()) return;  // the exit, or no heading at all
  OpenPullDown open{video, state, menu, settings, heading, item, key};

  screen::HideCursor(video);
  open.barRow = screen::SaveArea(video, 1, 1, 1, screenColumns);
  DrawMenuBar(video, state, menu, settings);
  int rows = screen::QueryVideoMode(video).rows;
  input::MouseLimits(video, 1, 1, rows, screenColumns);
  open.rowHeight = PullDownRowHeight(video, rows);

  ShowPullDown(open);
  // Presses made before the menu opened are dropped.
  if (input::MousePresses(video, 1).status == 0) ShowItemHighlight(open);

  for (;;) {
    key = input::ReadKey(video);
    FollowMouse(open);
    if (!key.empty() && ActOnKey(open)) {
      Close(open);
      return;
    }
    open.previousItem = item;
    state.pullDown.previousHeading = heading;
  }
}

}  // namespace menu
