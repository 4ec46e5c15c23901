/*
 * Finds the next item for a key by walking the 1-based items as a ring, with each walk limited to
 * one full round.
 */
#include "menu/item_moves.h"

#include "menu/pull_down_box.h"

namespace menu {
namespace {

// One step at a time round the items until one is not a separator.
int Step(const common::MenuModel& menu, int heading, int itemCount, int item, int direction) {
  int next = item;
  // The last step lands on the starting item again, so the loop ends even among separators alone.
  for (int steps = 0; steps < itemCount; ++steps) {
    next += direction;
    if (next < 1) next = itemCount;
    if (next > itemCount) next = 1;
    if (!IsSeparator(menu.MenuText[heading][next])) return next;
  }
  return item;
}

}  // namespace

int ItemAbove(const common::MenuModel& menu, int heading, int itemCount, int item) {
  return Step(menu, heading, itemCount, item, -1);
}

int ItemBelow(const common::MenuModel& menu, int heading, int itemCount, int item) {
  return Step(menu, heading, itemCount, item, +1);
}

int FindHotItem(const common::MenuModel& menu, int heading, int itemCount, int item, int letter) {
  for (int step = 1; step <= itemCount; ++step) {
    // From item 4 of 5 the candidates run 5, 1, 2, 3, 4.
    int candidate = (item - 1 + step) % itemCount + 1;
    if (ItemHotLetter(menu, heading, candidate) == letter) return candidate;
  }
  return 0;
}

}  // namespace menu
