// Rectangles on the text screen: frames, cleared and painted areas, saving
// and restoring the cells under an area, and printing part of a line array
// into one. Rectangles are 1-based and inclusive, 1 to 255 rows and columns;
// cells that fall outside the screen are passed over, so no rectangle can
// reach outside the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/video.h"

namespace screen {

// One word per cell of a rectangle in row order: character in the low byte,
// attribute in the high byte.
using SaveBuffer = std::vector<std::uint16_t>;

// The frame on page 0 with FrameType's characters; colour 255 writes the
// characters only. The cells inside are not touched.
void DrawBox(Video& video, int top, int left, int bottom, int right, int frameType, int colour);

// Blanks on page 0 in the colour; 255 blanks the characters only.
void ClearRect(Video& video, int top, int left, int bottom, int right, int colour);

// The attribute of every cell on the active page becomes the colour (255
// too); the characters stay. The mouse pointer is hidden meanwhile.
void PaintRect(Video& video, int top, int left, int bottom, int right, int colour);

// Copies the cells of the active page into the buffer and back, in row
// order. The mouse pointer is hidden meanwhile.
void SaveRect(Video& video, int top, int left, int bottom, int right, SaveBuffer& buffer);
void RestoreRect(Video& video, int top, int left, int bottom, int right, const SaveBuffer& buffer);

// The number of cells, each side taken as one byte.
int RectCells(int top, int left, int bottom, int right);

// A buffer of RectCells words holding the rectangle's cells.
SaveBuffer SaveArea(Video& video, int top, int left, int bottom, int right);

// Prints `rows` strings of the array from index `first` (strings past its
// end count as empty), each from its character `firstColumn` (1-based) for
// `width` cells, cut or padded with blanks, from the cursor of the page
// (-1: the active page) down. Colour 255 writes the characters only.
void PrintLines(Video& video, const std::vector<std::string>& lines, int first, int rows,
                int firstColumn, int width, int colour, int page);

}  // namespace screen
