/*
 * Works out where a help window stands and draws its parts from that. LayOutWindow comes first,
 * since the drawing functions take their rows and columns from the WindowLayout it returns.
 * DrawWindowFrame goes before the title, scroll marks and labels, which are written over its
 * border. The label words keep fixed distances from frameRight, so that printing, highlighting and
 * mouse clicks agree on their columns.
 */
#include "helpwin/window_layout.h"

#include <algorithm>

#include "screen/cursor.h"
#include "screen/monitor.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace helpwin {
namespace {

bool LinedFrame(int frameType) { return frameType >= 1 && frameType <= 4; }

// Prints the part of a text that falls on the frame's columns and on the
// screen, so that settings that make no sense (a window too narrow for its
// labels, or reaching past the screen) can neither write beside the window,
// where its saved cells would not put the screen back, nor off the screen.
void PrintOnFrame(screen::Video& video, const WindowLayout& layout, std::string_view text, int row,
                  int column, int colour) {
  screen::VideoModeReport mode = screen::QueryVideoMode(video);
  if (row < 1 || row > mode.rows || text.empty()) return;
  // A text of 10 characters meant for column 5 with frameLeft 8 loses its first 3: printing starts
  // at column 8 with the character at offset 3.
  int first = std::max({column, layout.frameLeft, 1});
  int last = std::min({column + static_cast<int>(text.size()) - 1, layout.frameRight, mode.columns});
  if (first > last) return;
  screen::PrintAt(video, text.substr(static_cast<std::size_t>(first - column),
                                     static_cast<std::size_t>(last - first + 1)),
                  row, first, colour);
}

}  // namespace

WindowLayout LayOutWindow(common::Settings& settings, int screenRows, int lineCount) {
  return LayOutWindow(settings, settings.windowWidth, settings.windowBottom, screenRows, lineCount);
}

WindowLayout LayOutWindow(common::Settings& settings, std::int16_t windowWidth,
                          std::int16_t& windowBottom, int screenRows, int lineCount) {
  windowBottom = static_cast<std::int16_t>(std::min<int>(windowBottom, screenRows));
  int bottomLimit = windowBottom;
  WindowLayout layout;
  layout.textTop = settings.windowTop;
  layout.frameLeft = settings.windowLeft;
  layout.textBottom = layout.textTop + lineCount - 1;
  // The bottom frame row may go no lower than the limit, so the text ends above it. With windowTop
  // 3 and a limit of 24, 21 lines end on row 23 and fit; 22 lines would reach row 24, so the
  // window scrolls with a pageHeight of 21.
  if (layout.textBottom >= bottomLimit) {
    layout.scrollable = true;
    layout.textBottom = bottomLimit - 1;
  }
  // No lines, or a limit at or above the first text row, gives 0 or less here, and HasTextRows
  // then refuses the window.
  layout.pageHeight = layout.textBottom - layout.textTop + 1;
  // The 3 covers the right frame column and a blank column on each side of the text: frameLeft 1
  // and width 40 give 44, with text in columns 3 to 42.
  layout.frameRight = windowWidth + layout.frameLeft + 3;
  // The shadow takes two columns and one row beyond the frame, which must fit in 80 columns and 25
  // rows. The limit is tested, not textBottom, so even a short text loses its shadow when the
  // limit is 25.
  if (layout.frameRight > 78 || bottomLimit > 24) settings.shadowFlag = 0;
  return layout;
}

void DrawWindowFrame(screen::Video& video, const WindowLayout& layout,
                     const common::Settings& settings) {
  screen::DrawBox(video, layout.textTop - 1, layout.frameLeft, layout.textBottom + 1, layout.frameRight,
                  settings.frameType, settings.frameColour);
  screen::ClearRect(video, layout.textTop, layout.frameLeft + 1, layout.textBottom, layout.frameRight - 1,
                    settings.textColour);
  // Redraw writes its text with keepAttribute, so later text appears in the colour laid here.
  screen::PaintRect(video, layout.textTop, layout.frameLeft + 1, layout.textBottom, layout.frameRight - 1,
                    settings.textColour);
}

void DrawTitle(screen::Video& video, const WindowLayout& layout, const common::Settings& settings,
               std::string_view title) {
  if (title.empty()) return;
  int room = TitleRoom(layout);
  if (room <= 0) return;
  std::string framed = LinedFrame(settings.frameType) ? "[" + std::string(title) + "]"
                                                      : " " + std::string(title) + " ";
  // The brackets or blanks count against the room, so a long title loses its closing one first.
  // With frameLeft 1 and frameRight 44 the room is 21: columns 3 to 23, just before the label line
  // at 24.
  PrintOnFrame(video, layout, std::string_view(framed).substr(0, static_cast<std::size_t>(room)),
               layout.textBottom + 1, layout.frameLeft + 2, settings.frameColour);
}

void DrawScrollMarks(screen::Video& video, const WindowLayout& layout,
                     const common::Settings& settings) {
  screen::VideoModeReport mode = screen::QueryVideoMode(video);
  // These marks bypass PrintOnFrame and need their own check; if either would fall off the screen,
  // neither is drawn.
  if (layout.frameRight < 1 || layout.frameRight > mode.columns || layout.textTop < 1 ||
      layout.textBottom > mode.rows)
    return;
  screen::MoveCursor(video, layout.textTop, layout.frameRight);
  screen::PrintAtCursor(video, "\x18", settings.highlightColour);
  screen::MoveCursor(video, layout.textBottom, layout.frameRight);
  screen::PrintAtCursor(video, "\x19", settings.highlightColour);
}

std::uint8_t LabelFill(int frameType) {
  switch (frameType) {
    case 0: return 255;
    case 1: case 4: return 0xC4;
    case 2: case 3: return 0xCD;
    // Another frame type is itself the character code, cut to a byte: 300 gives 44.
    default: return static_cast<std::uint8_t>(frameType);
  }
}

void PrintLabelLine(screen::Video& video, const WindowLayout& layout,
                    const common::Settings& settings) {
  std::string h(1, static_cast<char>(LabelFill(settings.frameType)));
  bool lined = LinedFrame(settings.frameType);
  int row = layout.textBottom + 1;
  if (layout.scrollable) {
    // Both forms are 19 characters long and put each word at the same offset, which LabelWordFirst
    // relies on: PgUp starts 1 character in, PgDn 8 and Esc 15.
    std::string label = lined ? "[PgUp]" + h + "[PgDn]" + h + "[Esc]"
                              : h + "PgUp" + h + h + h + "PgDn" + h + h + h + "Esc" + h;
    PrintOnFrame(video, layout, label, row, layout.frameRight - 20, settings.frameColour);
  } else {
    PrintOnFrame(video, layout, lined ? "[Esc]" : h + "Esc", row, layout.frameRight - 6,
                 settings.frameColour);
  }
}

int LabelWordFirst(const WindowLayout& layout, LabelWord word) {
  switch (word) {
    case LabelWord::pgUp: return layout.frameRight - 19;
    case LabelWord::pgDn: return layout.frameRight - 12;
    case LabelWord::esc: break;
  }
  return layout.frameRight - 5;
}

void PaintLabelWord(screen::Video& video, const WindowLayout& layout, LabelWord word, int colour) {
  int first = std::max(LabelWordFirst(layout, word), layout.frameLeft);
  int last = std::min(LabelWordLast(layout, word), layout.frameRight);
  if (first > last) return;
  screen::PaintRect(video, layout.textBottom + 1, first, layout.textBottom + 1, last, colour);
}

void DrawShadow(screen::Video& video, const WindowLayout& layout) {
  // The shadow starts one row below the frame's top and two columns in from its left.
  screen::PaintRect(video, layout.textTop, layout.frameRight + 1, layout.textBottom + 1,
                    layout.frameRight + 2, shadowColour);
  screen::PaintRect(video, layout.textBottom + 2, layout.frameLeft + 2, layout.textBottom + 2,
                    layout.frameRight + 2, shadowColour);
}

}  // namespace helpwin
