// The line editor: edits a fixed-width field in place on the screen. The
// field's cells are the edit buffer; the caller's text is drawn into them at
// a fresh start and copied back when the edit ends. Every key the editor
// does not handle itself ends the edit with an exit code.
#pragma once

#include <cstdint>
#include <string>

#include "screen/video.h"

namespace screen {

// What the editor keeps between calls (one per program run).
struct EditorState {
  std::uint8_t firstColumn = 0;  // 0-based
  std::uint8_t lastColumn = 0;
  std::uint8_t insertMode = 0;   // 1 insert, 0 overtype
  std::uint8_t upperCase = 0;
  std::uint8_t editColour = 0;
  std::uint16_t fieldOffset = 0;
  std::uint16_t lastCellOffset = 0;
  std::uint16_t width = 0;       // 0 until a first field has been edited
  std::uint8_t bytesPerRow = 0;
  std::uint8_t page = 0;
  std::uint16_t pageSegment = 0;
  std::uint8_t lastCursorRow = 0;  // 0-based, where the last edit ended
  std::uint8_t lastCursorColumn = 0;
  std::uint16_t savedShape = 0;  // start line high byte, end line low byte
};

// Start modes (code on entry): 1 continues the previous edit where it
// ended, 2 continues it with the cursor at `column`; any other value is a
// fresh start. Exit codes: 13 Enter, 27 Escape, 8 Backspace in the first
// column, other control characters as themselves, a printable character
// typed into the last column, -75 Left in the first column, -77 Right in the
// last, minus the scan code of any other extended key.
void EditLine(Video& video, EditorState& state, std::string& text, std::int16_t& shownLength,
              std::int16_t& code, std::int16_t numericOnly, std::int16_t upperCase,
              std::int16_t exitColour, std::int16_t editColour, std::int16_t row, std::int16_t column);

}  // namespace screen
