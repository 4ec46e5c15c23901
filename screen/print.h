// Printing strings straight into video memory at a row and column or at
// the cursor, and clearing the whole screen. Colour 255 keeps each cell's
// attribute and writes the characters only. Text longer than the rest of the
// row goes on at the start of the next one.
#pragma once

#include <string_view>

#include "screen/video.h"

namespace screen {

// On page 0; the cursor does not move and the mouse pointer is not hidden.
void PrintAt(Video& video, std::string_view text, int row, int column, int colour);

// At the cursor of the active page, which stays where it is; the mouse
// pointer is hidden while the text is written.
void PrintAtCursor(Video& video, std::string_view text, int colour);

// Every cell a blank in the attribute; the cursor to row 1, column 1 of page 0.
void ClearScreen(Video& video, int attribute);

}  // namespace screen
