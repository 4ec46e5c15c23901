// Moving the highlight among a pull-down's items: Up and Down past the
// separators, and the search for an item by its hot letter.
#pragma once

#include "common/menu_model.h"

namespace menu {

// The item Up or Down reaches from `item` among items 1 to itemCount, going
// round from the first to the last and back. Separators are passed over,
// however many stand together and wherever they stand; when nothing but
// separators is left the highlight stays where it is.
int ItemAbove(const common::MenuModel& menu, int heading, int itemCount, int item);
int ItemBelow(const common::MenuModel& menu, int heading, int itemCount, int item);

// The first choosable item whose hot letter is `letter` (upper case), looking
// from the item after `item` down and on from item 1, so that the item itself
// comes last; 0 when none has it.
int FindHotItem(const common::MenuModel& menu, int heading, int itemCount, int item, int letter);

}  // namespace menu
