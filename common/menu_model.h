// The menu model: four tables of the same shape, heading 0 to n by item 0 to
// 10. Element [h][0] belongs to heading h itself, [h][1] to [h][10] to its
// items in the order of the parameter file's item lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace common {

inline constexpr int itemsPerHeading = 10;

template <typename T>
using MenuTable = std::vector<std::array<T, itemsPerHeading + 1>>;

struct MenuModel {
  MenuTable<std::string> MenuText;     // heading texts and item texts; "-" is a separator
  MenuTable<std::string> HeadingHint;  // [h][0]: the hint on row 2
  MenuTable<std::string> ItemTitle;    // [h][i]: the title of the item's help window
  // [h][0]: hot letter offset x 256; [h][i]: the same, or 1 for an inactive item.
  MenuTable<std::int16_t> MenuInfo;

  // n, the index of the last heading: the exit.
  int LastHeading() const { return static_cast<int>(MenuText.size()) - 1; }
};

// Re-creates the four tables for `headings` headings, empty and 0.
void CreateMenuTables(MenuModel& menu, int headings);

// The 0-based hot letter offset of a heading or an item (high byte of MenuInfo).
inline int HotOffset(std::int16_t info) { return (static_cast<std::uint16_t>(info) >> 8) & 0xFF; }

// An item whose MenuInfo has a non-zero low byte is inactive.
inline bool IsInactive(std::int16_t info) { return (info & 0xFF) != 0; }

}  // namespace common
