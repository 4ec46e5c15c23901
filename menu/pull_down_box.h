// The box of one heading's pull-down menu under the bar: where it lies, and
// drawing it, its items and its shadow.
#pragma once

#include <string>

#include "common/menu_model.h"
#include "common/settings.h"
#include "menu/bar_layout.h"
#include "screen/video.h"

namespace menu {

// The widest box that still fits when pushed left: frame at columns 1 and 80.
inline constexpr int widestBox = 76;
inline constexpr int shadowColour = 8;  // dark grey on black

inline bool IsSeparator(const std::string& text) { return text == "-"; }

// Whether Enter chooses the item: inactive items and separators are not chosen.
bool IsChoosable(const common::MenuModel& menu, int heading, int item);

// An item's hot letter, upper-cased: none for an item that cannot be chosen,
// nor for an offset past the part of the text a box shows.
int ItemHotLetter(const common::MenuModel& menu, int heading, int item);

struct PullDownBox {
  int width = 0;      // the longest item text (cut to widestBox); 0: no items, no box
  int itemCount = 0;  // the items end at the first empty text
  int left = 0;       // the inside runs from left to right; item texts start at left + 1
  int right = 0;

  // Item i is on row i + 2, under the frame's top edge on row 2.
  int FrameBottom() const { return itemCount + 3; }
  int ShadowBottom() const { return itemCount + 4; }
  // The right-hand shadow takes the two columns after the frame, where they exist.
  bool HasRightShadow() const { return right + 3 <= screenColumns; }
  // The saved area: the frame and both shadows, clipped to column 80.
  int AreaRight() const { return HasRightShadow() ? right + 3 : screenColumns; }
};

// The box for a heading: under the heading's range, pushed left so that it
// ends at column 80 when it would not fit.
PullDownBox LayOutPullDown(const common::MenuModel& menu, int heading);

// The frame, every item (separators as rules joined to the frame) and the
// shadow. The caller has saved the area.
void DrawPullDown(screen::Video& video, const PullDownBox& box, const common::MenuModel& menu,
                  int heading, const common::Settings& settings);

// One item's row from left to right in its own colour or in the highlight,
// with its hot letter coloured when it is active.
void PaintItem(screen::Video& video, const PullDownBox& box, const common::MenuModel& menu,
               int heading, int item, bool highlighted, const common::Settings& settings);

}  // namespace menu
