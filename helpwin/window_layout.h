// Where a help window stands and how its frame, title, scroll marks, label
// line and shadow are drawn. The viewer's help window and the configurator's
// sample of it draw by these same rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/settings.h"
#include "screen/video.h"

namespace helpwin {

struct WindowLayout {
  int textTop = 0;     // first text row = windowTop
  int frameLeft = 0;   // the frame's left column = windowLeft
  int textBottom = 0;  // last text row
  int frameRight = 0;  // frameLeft + windowWidth + 3
  int pageHeight = 0;  // text rows
  bool scrollable = false;  // the text does not fit
};

// The window for a text of `lineCount` lines on a screen of `screenRows`
// rows. Lowers windowBottom to the screen's last row and clears shadowFlag
// when the frame reaches past column 78 or the bottom limit past row 24, both
// written back into the settings.
WindowLayout LayOutWindow(common::Settings& settings, int screenRows, int lineCount);

// The same with the window's width and bottom limit passed as the words of
// the settings block that the help window is given: windowBottom is
// written back through its reference, shadowFlag into the settings.
WindowLayout LayOutWindow(common::Settings& settings, std::int16_t windowWidth,
                          std::int16_t& windowBottom, int screenRows, int lineCount);

// Whether the window has a text row at all.
inline bool HasTextRows(const WindowLayout& layout) { return layout.pageHeight >= 1; }

// Whether a window of `width` text columns is drawn at all: one with no
// text row or column is not, and shows nothing.
inline bool IsDrawn(const WindowLayout& layout, int width) { return HasTextRows(layout) && width >= 1; }

// The frame in frameType and frameColour, the text area cleared and painted
// in textColour. The mouse pointer is the caller's to hide.
void DrawWindowFrame(screen::Video& video, const WindowLayout& layout,
                     const common::Settings& settings);

// The title, label line, marks and label words below are drawn only where
// they fall on the frame's own columns and on the screen.

// How many characters of the framed title the bottom frame row shows:
// windowWidth - 19; none when that is 0 or less.
inline int TitleRoom(const WindowLayout& layout) { return layout.frameRight - layout.frameLeft - 22; }

// The title on the bottom frame row: in brackets for FrameTypes 1 to 4,
// between blanks for the others, cut to windowWidth - 19 characters.
void DrawTitle(screen::Video& video, const WindowLayout& layout, const common::Settings& settings,
               std::string_view title);

// The up and down marks on the right frame edge in highlightColour.
void DrawScrollMarks(screen::Video& video, const WindowLayout& layout,
                     const common::Settings& settings);

// The character between and around the label words for a FrameType.
std::uint8_t LabelFill(int frameType);

// The label line on the bottom frame row in frameColour: PgUp, PgDn and Esc
// for a scrollable window, Esc alone for one whose text fits.
void PrintLabelLine(screen::Video& video, const WindowLayout& layout,
                    const common::Settings& settings);

enum class LabelWord { pgUp, pgDn, esc };

// The columns of a label word, which are fixed whether or not it is shown.
int LabelWordFirst(const WindowLayout& layout, LabelWord word);
inline int LabelWordLast(const WindowLayout& layout, LabelWord word) {
  return LabelWordFirst(layout, word) + (word == LabelWord::esc ? 2 : 3);
}

void PaintLabelWord(screen::Video& video, const WindowLayout& layout, LabelWord word, int colour);

// Attribute 8 on the two columns right of the frame and the row below it.
void DrawShadow(screen::Video& video, const WindowLayout& layout);

inline constexpr int shadowColour = 8;

}  // namespace helpwin
