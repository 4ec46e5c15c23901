/*
 * Gives the menu's four tables one row count, so a heading index valid in one is valid in all.
 */
#include "common/menu_model.h"

namespace common {

void CreateMenuTables(MenuModel& menu, int headings) {
  menu.MenuText.assign(headings, {});
  menu.HeadingHint.assign(headings, {});
  menu.ItemTitle.assign(headings, {});
  menu.MenuInfo.assign(headings, {});
}

}  // namespace common
