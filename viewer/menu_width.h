// The width of the menu bar, which the viewer refuses past 78 columns so
// that the bar fits the screen: its headings from column 4 on, each with a
// blank on either side.
#pragma once

#include "common/menu_model.h"

namespace viewer {

inline constexpr int widestMenuBar = 78;

inline int MenuBarWidth(const common::MenuModel& menu) {
  int width = 4;
  for (const auto& heading : menu.MenuText) width += static_cast<int>(heading[0].size()) + 2;
  return width;
}

// The first heading with which the bar grows wider than that; -1 when it fits.
inline int WideHeading(const common::MenuModel& menu) {
  int width = 4;
  for (std::size_t h = 0; h < menu.MenuText.size(); ++h) {
    width += static_cast<int>(menu.MenuText[h][0].size()) + 2;
    if (width > widestMenuBar) return static_cast<int>(h);
  }
  return -1;
}

}  // namespace viewer
