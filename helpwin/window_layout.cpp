#include "helpwin/window_layout.h"

#include <algorithm>

#include "screen/cursor.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace helpwin {
namespace {

bool LinedFrame(int frameType) { return frameType >= 1 && frameType <= 4; }

}  // namespace

WindowLayout LayOutWindow(common::Settings& settings, int screenRows, int lineCount) {
  settings.windowBottom = static_cast<std::int16_t>(std::min<int>(settings.windowBottom, screenRows));
  int bottomLimit = settings.windowBottom;
  WindowLayout layout;
  layout.textTop = settings.windowTop;
  layout.frameLeft = settings.windowLeft;
  layout.textBottom = layout.textTop + lineCount - 1;
  if (layout.textBottom >= bottomLimit) {
    layout.scrollable = true;
    layout.textBottom = bottomLimit - 1;
  }
  layout.pageHeight = layout.textBottom - layout.textTop + 1;
  layout.frameRight = settings.windowWidth + layout.frameLeft + 3;
  if (layout.frameRight > 78 || bottomLimit > 24) settings.shadowFlag = 0;
  return layout;
}

void DrawWindowFrame(screen::Video& video, const WindowLayout& layout,
                     const common::Settings& settings) {
  screen::DrawBox(video, layout.textTop - 1, layout.frameLeft, layout.textBottom + 1, layout.frameRight,
                  settings.frameType, settings.frameColour);
  screen::ClearRect(video, layout.textTop, layout.frameLeft + 1, layout.textBottom, layout.frameRight - 1,
                    settings.textColour);
  screen::PaintRect(video, layout.textTop, layout.frameLeft + 1, layout.textBottom, layout.frameRight - 1,
                    settings.textColour);
}

void DrawTitle(screen::Video& video, const WindowLayout& layout, const common::Settings& settings,
               std::string_view title) {
  if (title.empty()) return;
  int room = layout.frameRight - layout.frameLeft - 22;
  if (room <= 0) return;
  std::string framed = LinedFrame(settings.frameType) ? "[" + std::string(title) + "]"
                                                      : " " + std::string(title) + " ";
  screen::PrintAt(video, std::string_view(framed).substr(0, static_cast<std::size_t>(room)),
                  layout.textBottom + 1, layout.frameLeft + 2, settings.frameColour);
}

void DrawScrollMarks(screen::Video& video, const WindowLayout& layout,
                     const common::Settings& settings) {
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
    default: return static_cast<std::uint8_t>(frameType);
  }
}

void PrintLabelLine(screen::Video& video, const WindowLayout& layout,
                    const common::Settings& settings) {
  std::string h(1, static_cast<char>(LabelFill(settings.frameType)));
  bool lined = LinedFrame(settings.frameType);
  int row = layout.textBottom + 1;
  if (layout.scrollable) {
    std::string label = lined ? "[PgUp]" + h + "[PgDn]" + h + "[Esc]"
                              : h + "PgUp" + h + h + h + "PgDn" + h + h + h + "Esc" + h;
    screen::PrintAt(video, label, row, layout.frameRight - 20, settings.frameColour);
  } else {
    screen::PrintAt(video, lined ? "[Esc]" : h + "Esc", row, layout.frameRight - 6, settings.frameColour);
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
  screen::PaintRect(video, layout.textBottom + 1, LabelWordFirst(layout, word), layout.textBottom + 1,
                    LabelWordLast(layout, word), colour);
}

void DrawShadow(screen::Video& video, const WindowLayout& layout) {
  screen::PaintRect(video, layout.textTop, layout.frameRight + 1, layout.textBottom + 1,
                    layout.frameRight + 2, shadowColour);
  screen::PaintRect(video, layout.textBottom + 2, layout.frameLeft + 2, layout.textBottom + 2,
                    layout.frameRight + 2, shadowColour);
}

}  // namespace helpwin
