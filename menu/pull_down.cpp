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

constexpr char enterKey = 13;
constexpr char escKey = 27;

// What one open pull-down holds while it runs.
struct OpenPullDown {
  screen::SaveBuffer barRow;  // row 1 as it was before the bar was drawn plain
  screen::SaveBuffer area;    // the cells under the box and its shadow
  PullDownBox box;            // width 0: no box on screen
  int barHeading = -1;        // the heading highlighted on the bar
  int previousItem = 0;       // the item highlighted last
  int rowHeight = 8;          // pixels per text row for the pointer
};

// 7 pixels a row on a screen of more than 43 rows under DOS 10 or later.
int PullDownRowHeight(screen::Video& video, int rows) {
  pc::DosVersion dos = video.pc.GetDosVersion();
  return rows > 43 && dos.major * 100 + dos.minor >= 1000 ? 7 : 8;
}

void ShowItemHighlight(screen::Video& video, const OpenPullDown& open, const common::MenuModel& menu,
                       int heading, int item, const common::Settings& settings) {
  if (open.box.itemCount > 0) {
    if (open.previousItem != 0) PaintItem(video, open.box, menu, heading, open.previousItem, false, settings);
    if (item != 0) PaintItem(video, open.box, menu, heading, item, true, settings);
  }
  screen::MoveCursor(video, item + 2, open.box.left + 1);
}

// Takes the box of the heading shown before down and shows this heading's:
// its range highlighted on the bar and, when it has items, its box.
void ShowPullDown(screen::Video& video, PullDownState& kept, OpenPullDown& open,
                  const common::MenuModel& menu, int heading, int& item, const common::Settings& settings) {
  if (open.box.width != 0)
    screen::RestoreRect(video, 2, open.box.left - 1, open.box.ShadowBottom(), open.box.AreaRight(), open.area);
  if (open.barHeading >= 0) PaintBarRange(video, RangeOf(menu, open.barHeading), settings.menuColour);
  PullDownBox box = LayOutPullDown(menu, heading);
  // Another heading starts on its first item; the same one on the item it
  // closed on, as long as that is one of its items.
  if (heading != kept.previousHeading || item < 1 || item > (box.itemCount > 0 ? box.itemCount : 1))
    item = 1;
  open.previousItem = item;
  kept.previousHeading = heading;
  // No hot letter is coloured on the bar while a pull-down is open.
  PaintBarRange(video, RangeOf(menu, heading), settings.barColour);
  open.barHeading = heading;
  open.box = box;
  if (box.width == 0) return;
  open.area = screen::SaveArea(video, 2, box.left - 1, box.ShadowBottom(), box.AreaRight());
  DrawPullDown(video, box, menu, heading, settings);
}

void Close(screen::Video& video, const OpenPullDown& open, const common::Settings& settings) {
  screen::RestoreRect(video, 1, 1, 1, screenColumns, open.barRow);
  if (open.box.width != 0)
    screen::RestoreRect(video, 2, open.box.left - 1, open.box.ShadowBottom(), open.box.AreaRight(), open.area);
  ShowStatusLine(video, settings);
}

// The code a key stands for inside the pull-down: the character of a
// one-byte key; for an extended key, minus its scan code, except that with
// Alt held Alt and a letter or digit stands for that letter or digit.
int PullDownCode(screen::Video& video, const KeyString& key) {
  int last = static_cast<std::uint8_t>(key.back());
  if (key.size() == 1) return last;
  return AltKeyDown(video) ? LetterOfAltCode(last) : -last;
}

}  // namespace

void RunPullDown(screen::Video& video, MenuState& state, const common::MenuModel& menu,
                 int& heading, int& item, KeyString& key, const common::Settings& settings) {
  int n = menu.LastHeading();
  if (heading < 0 || heading >= n) return;  // the exit, or no heading at all
  PullDownState& kept = state.pullDown;

  screen::HideCursor(video);
  OpenPullDown open;
  open.barRow = screen::SaveArea(video, 1, 1, 1, screenColumns);
  DrawMenuBar(video, state, menu, settings);
  int rows = screen::QueryVideoMode(video).rows;
  MouseLimits(video, 1, 1, rows, screenColumns);
  open.rowHeight = PullDownRowHeight(video, rows);

  ShowPullDown(video, kept, open, menu, heading, item, settings);
  // Presses made before the menu opened are dropped.
  if (MousePresses(video, 1).status == 0) ShowItemHighlight(video, open, menu, heading, item, settings);

  int buttons = 0;  // as MouseRead gave them last
  for (;;) {
    key = ReadKey(video);

    PressReading left = MousePresses(video, 1);
    int x = left.x;
    int y = left.y;
    if (left.count == 0) {
      MouseReading now = MouseRead(video);
      x = now.x;
      y = now.y;
      buttons = now.buttons;
    }
    int row = y / open.rowHeight + 1;
    int column = x / 8 + 1;
    auto onItem = [&] {
      return row - 2 >= 1 && row - 2 <= open.box.itemCount && column >= open.box.left &&
             column <= open.box.right;
    };

    if (left.status == 1 && (row != kept.lastRow || column != kept.lastColumn || left.count != 0)) {
      // The left button alone, moved or pressed: follow it.
      kept.mouseTracking = true;
      if (onItem()) {
        if (IsSeparator(menu.MenuText[heading][row - 2]))
          kept.mouseTracking = false;
        else
          item = row - 2;
        ShowItemHighlight(video, open, menu, heading, item, settings);
      } else if (row == 1) {
        int pointed = HeadingAtColumn(menu, column);
        if (pointed >= 0) {
          heading = pointed;
          if (heading != kept.previousHeading) ShowPullDown(video, kept, open, menu, heading, item, settings);
        }
      }
    } else if ((buttons & 2) != 0) {
      // The right button cancels; its release is awaited here so that it
      // reaches nothing else.
      key.assign(1, escKey);
      while ((MouseRead(video).buttons & 2) != 0) {
      }
    }
    if (left.status == 0 && kept.mouseTracking) {
      kept.mouseTracking = false;
      if (onItem())
        key.assign(1, enterKey);
      else if (row == 1 && open.box.itemCount == 0)
        key.assign(1, enterKey);
      else if (row == 1)
        ShowItemHighlight(video, open, menu, heading, item, settings);
      else
        key.assign(1, escKey);
    }
    kept.lastRow = left.status == 0 ? -1 : row;
    kept.lastColumn = left.status == 0 ? -1 : column;

    if (!key.empty()) {
      int k = PullDownCode(video, key);
      if (k == enterKey || k == escKey) {
        if (k == escKey || IsChoosable(menu, heading, item)) {
          Close(video, open, settings);
          return;
        }
        key.clear();  // Enter on an item that cannot be chosen
      } else if (k >= 32 && k <= 254 && k != '-' && open.box.itemCount > 0) {
        int found = FindHotItem(menu, heading, open.box.itemCount, item, UpperCase(k));
        if (found != 0) {
          item = found;
          key.assign(1, enterKey);
          state.altLatch = AltKeyDown(video);
          Close(video, open, settings);
          return;
        }
      } else if (k == -72 && open.box.itemCount > 0) {
        item = ItemAbove(menu, heading, open.box.itemCount, item);
      } else if (k == -80 && open.box.itemCount > 0) {
        item = ItemBelow(menu, heading, open.box.itemCount, item);
      } else if (k == -71 && open.box.itemCount > 0) {
        item = 1;
      } else if (k == -79 && open.box.itemCount > 0) {
        item = open.box.itemCount;
      } else if (k == -75) {
        heading = heading == 0 ? n : heading - 1;
        ShowPullDown(video, kept, open, menu, heading, item, settings);
      } else if (k == -77) {
        heading = heading == n ? 0 : heading + 1;
        ShowPullDown(video, kept, open, menu, heading, item, settings);
      }
      ShowItemHighlight(video, open, menu, heading, item, settings);
    }
    open.previousItem = item;
    kept.previousHeading = heading;
  }
}

}  // namespace menu
