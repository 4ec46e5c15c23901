/*
 * Works out where one heading's pull-down lies and paints it. LayOutPullDown turns the item texts
 * into a PullDownBox; DrawPullDown and PaintItem take their rows and columns from that box, so it
 * must be laid out first and stay unchanged while it is on the screen. DrawPullDown writes texts
 * and colours once, after which PaintItem only recolours a row as the highlight moves. Items count
 * from 1.
 */
#include "menu/pull_down_box.h"

#include <algorithm>

#include "menu/hot_letter.h"
#include "screen/pointer.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace menu {
namespace {

constexpr int singleFrame = 1;

// The column of an item's hot letter, or 0 when it has none.
int HotColumn(const PullDownBox& box, const common::MenuModel& menu, int heading, int item) {
  // Screen columns count from 1, so 0 is free to mean none.
  if (ItemHotLetter(menu, heading, item) == noHotLetter) return 0;
  // The offset counts from 0: with left 10 and offset 2 the letter is in column 13, the third of a
  // text that starts in column 11.
  return box.left + 1 + common::HotOffset(menu.MenuInfo[heading][item]);
}

}  // namespace

bool IsChoosable(const common::MenuModel& menu, int heading, int item) {
  // A separator is told by its text alone, so its MenuInfo need not mark it inactive.
  return !common::IsInactive(menu.MenuInfo[heading][item]) && !IsSeparator(menu.MenuText[heading][item]);
}

int ItemHotLetter(const common::MenuModel& menu, int heading, int item) {
  if (!IsChoosable(menu, heading, item)) return noHotLetter;
  std::string_view shown = std::string_view(menu.MenuText[heading][item]).substr(0, widestBox);
  return HotLetter(shown, menu.MenuInfo[heading][item]);
}

PullDownBox LayOutPullDown(const common::MenuModel& menu, int heading) {
  PullDownBox box;
  // The count is tested first, so the text index never passes itemsPerHeading.
  while (box.itemCount < common::itemsPerHeading && !menu.MenuText[heading][box.itemCount + 1].empty()) {
    ++box.itemCount;
    box.width = std::max(box.width, static_cast<int>(menu.MenuText[heading][box.itemCount].size()));
  }
  box.width = std::min(box.width, widestBox);
  box.left = RangeOf(menu, heading).first;
  // The frame's right edge lies at left + width + 2. Width 20 at left 65 would reach column 87, so
  // left becomes 58, right 79 and the edge column 80. The width has to be cut before this: at 76,
  // left is still 2 and the frame starts in column 1.
  if (box.width + box.left + 2 > screenColumns) box.left = screenColumns - 2 - box.width;
  box.right = box.left + box.width + 1;
  return box;
}

void DrawPullDown(screen::Video& video, const PullDownBox& box, const common::MenuModel& menu,
                  int heading, const common::Settings& settings) {
  screen::MouseHide(video);
  screen::DrawBox(video, 2, box.left - 1, box.FrameBottom(), box.right + 1, singleFrame, settings.menuColour);
  for (int item = 1; item <= box.itemCount; ++item) {
    const std::string& text = menu.MenuText[heading][item];
    if (IsSeparator(text)) {
      // Two junctions and width + 2 dashes make width + 4 cells, from left - 1 to right + 1, so
      // the rule replaces the frame's own edge on both sides.
      std::string rule = "\xC3" + std::string(static_cast<std::size_t>(box.width + 2), '\xC4') + "\xB4";
      screen::PrintAt(video, rule, item + 2, box.left - 1, settings.menuColour);
      continue;
    }
    // A blank, the text, blanks up to the width, a blank.
    std::string field = " " + text.substr(0, static_cast<std::size_t>(box.width));
    field.resize(static_cast<std::size_t>(box.width + 2), ' ');
    bool inactive = common::IsInactive(menu.MenuInfo[heading][item]);
    screen::PrintAt(video, field, item + 2, box.left, inactive ? settings.inactiveColour : settings.menuColour);
    if (int column = HotColumn(box, menu, heading, item); column != 0)
      screen::PaintRect(video, item + 2, column, item + 2, column, settings.hotColour);
  }
  screen::MouseShow(video);
  if (box.HasRightShadow())
    screen::PaintRect(video, 3, box.right + 2, box.ShadowBottom(), box.right + 3, shadowColour);
  // This strip stops at right + 1; the corner beyond it belongs to the right-hand strip, which
  // runs down to the same row.
  screen::PaintRect(video, box.ShadowBottom(), box.left + 1, box.ShadowBottom(), box.right + 1, shadowColour);
}

void PaintItem(screen::Video& video, const PullDownBox& box, const common::MenuModel& menu,
               int heading, int item, bool highlighted, const common::Settings& settings) {
  bool inactive = common::IsInactive(menu.MenuInfo[heading][item]);
  // The highlight wins over the inactive colour, so the bar stays visible on an item that cannot
  // be chosen.
  int colour = highlighted ? settings.barColour : inactive ? settings.inactiveColour : settings.menuColour;
  screen::PaintRect(video, item + 2, box.left, item + 2, box.right, colour);
  // Painted after the row, which would otherwise cover the hot letter's colour.
  if (int column = HotColumn(box, menu, heading, item); column != 0)
    screen::PaintRect(video, item + 2, column, item + 2, column,
                      highlighted ? settings.barHotColour : settings.hotColour);
}

}  // namespace menu
