// The hardware cursor: position, shape, hiding and showing, saving and
// restoring. Rows and columns are 1-based.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/video.h"

namespace screen {

// Shape and position as one value: position in the high word (row in the
// high byte, column in the low byte, 0-based), shape in the low word (start
// scan line in the high byte, end scan line in the low byte).
using SavedCursor = std::uint32_t;

inline constexpr std::uint8_t hiddenBit = 0x20;  // in the start scan line

// The hardware cursor on the active page to (row, column).
void MoveCursor(Video& video, int row, int column);

// The configurator's form: every value may be left out and keeps its
// setting. visible 1 shows the cursor, any other value hides it. The shape
// is set before the position.
struct CursorPlacement {
  std::optional<int> row{};
  std::optional<int> column{};
  std::optional<int> visible{};
  std::optional<int> startLine{};
  std::optional<int> endLine{};
};
void MoveCursor(Video& video, const CursorPlacement& placement);

void ShowCursor(Video& video);
void HideCursor(Video& video);
void SetCursorShape(Video& video, int startLine, int endLine);
SavedCursor SaveCursor(Video& video);
void RestoreCursor(Video& video, SavedCursor saved);

struct CursorShape {
  int startLine;
  int endLine;
};
// The shape of page 0's cursor.
CursorShape ReadCursorShape(Video& video);

}  // namespace screen
