// The cell primitives: every access to video memory by the toolkit is one
// of them. On a CGA (snow port set) each single access waits for a
// horizontal retrace so that it causes no snow; everywhere else it goes
// straight to memory, a run of cells in one access. A cell value has the character in the low byte and the
// attribute in the high byte, as video memory holds it.
#pragma once

#include <cstdint>

#include "screen/video.h"

namespace screen {

std::uint8_t ReadChar(Video& video, std::uint16_t segment, std::uint16_t offset);
std::uint16_t ReadCell(Video& video, std::uint16_t segment, std::uint16_t offset);
// Copies n cells, the ranges may overlap in either direction.
void CopyCells(Video& video, std::uint16_t segment, std::uint16_t from, std::uint16_t to, int n);
void FillCells(Video& video, std::uint16_t segment, std::uint16_t offset, std::uint16_t cell, int n);
void WriteChar(Video& video, std::uint16_t segment, std::uint16_t offset, std::uint8_t character);
void WriteCell(Video& video, std::uint16_t segment, std::uint16_t offset, std::uint16_t cell);
// n cells along a row, read into `cells` and written from them.
void ReadCells(Video& video, std::uint16_t segment, std::uint16_t offset, std::uint16_t* cells, int n);
void WriteCells(Video& video, std::uint16_t segment, std::uint16_t offset, const std::uint16_t* cells, int n);
// n characters along a row in the colour; 255 writes the characters only.
void WriteCharacters(Video& video, std::uint16_t segment, std::uint16_t offset, const std::uint8_t* characters, int n,
                     int colour);

// Writes one cell on page 0 and gives the offset after it; an attribute
// byte of 255 writes the character only.
std::uint16_t PutCell(Video& video, std::uint16_t cell, std::uint16_t offset);

inline std::uint16_t CellValue(int character, int attribute) {
  return static_cast<std::uint16_t>((character & 0xFF) | (attribute & 0xFF) << 8);
}

}  // namespace screen
