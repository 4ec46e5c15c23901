/*
 * Turns the 1-based positions of callers into the 0-based ones of the machine, and reads or
 * changes the cursor's shape. The active page and the current cursor are asked for when needed, so
 * nothing is cached between calls. A cursor counts as hidden while hiddenBit is set in its start
 * line; hiding and showing rewrite that byte and pass the end line back unchanged.
 */
#include "screen/cursor.h"

namespace screen {
namespace {

std::uint8_t ActivePage(Video& video) { return video.pc.GetVideoMode().page; }

}  // namespace

void MoveCursor(Video& video, int row, int column) {
  video.pc.SetCursorPosition(ActivePage(video), static_cast<std::uint8_t>(row - 1),
                             static_cast<std::uint8_t>(column - 1));
}

void MoveCursor(Video& video, const CursorPlacement& placement) {
  std::uint8_t page = ActivePage(video);
  pc::CursorState now = video.pc.GetCursor(page);
  if (placement.visible || placement.startLine || placement.endLine) {
    // The current start line drops its hidden bit here and gets it back below if the cursor stays
    // hidden: a new start line of 6 alone, on a hidden cursor, is set as 0x26.
    int start = placement.startLine.value_or(now.startLine & 0x1F);
    int end = placement.endLine.value_or(now.endLine);
    bool shown = placement.visible ? *placement.visible == 1 : (now.startLine & hiddenBit) == 0;
    if (!shown) start |= hiddenBit;
    video.pc.SetCursorShape(static_cast<std::uint8_t>(start), static_cast<std::uint8_t>(end));
  }
  if (placement.row || placement.column) {
    // Given values are 1-based, while those read back in now are already 0-based.
    int row = placement.row ? *placement.row - 1 : now.row;
    int column = placement.column ? *placement.column - 1 : now.column;
    video.pc.SetCursorPosition(page, static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column));
  }
}

void ShowCursor(Video& video) {
  pc::CursorState now = video.pc.GetCursor(ActivePage(video));
  video.pc.SetCursorShape(static_cast<std::uint8_t>(now.startLine & 0x1F), now.endLine);
}

void HideCursor(Video& video) {
  pc::CursorState now = video.pc.GetCursor(ActivePage(video));
  video.pc.SetCursorShape(static_cast<std::uint8_t>(now.startLine | hiddenBit), now.endLine);
}

// startLine is passed on unmasked, so a value containing hiddenBit hides the cursor.
void SetCursorShape(Video& video, int startLine, int endLine) {
  video.pc.SetCursorShape(static_cast<std::uint8_t>(startLine), static_cast<std::uint8_t>(endLine));
}

SavedCursor SaveCursor(Video& video) {
  pc::CursorState now = video.pc.GetCursor(ActivePage(video));
  return static_cast<SavedCursor>(now.row) << 24 | static_cast<SavedCursor>(now.column) << 16 |
         static_cast<SavedCursor>(now.startLine) << 8 | now.endLine;
}

void RestoreCursor(Video& video, SavedCursor saved) {
  std::uint8_t page = ActivePage(video);
  video.pc.SetCursorPosition(page, static_cast<std::uint8_t>(saved >> 24),
                             static_cast<std::uint8_t>(saved >> 16));
  video.pc.SetCursorShape(static_cast<std::uint8_t>(saved >> 8), static_cast<std::uint8_t>(saved));
}

// A hidden cursor is reported with hiddenBit still in startLine.
CursorShape ReadCursorShape(Video& video) {
  pc::CursorState now = video.pc.GetCursor(0);
  return {now.startLine, now.endLine};
}

}  // namespace screen
