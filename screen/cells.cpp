/*
 * Reads and writes character cells in video memory, holding accesses back while a snow port is
 * set. The exported functions wait before memory is touched and then mostly go through Peek and
 * Poke, which do no waiting of their own, so a new caller of those two must call WaitForRetrace
 * first. Offsets are 16-bit and wrap at the end of the segment.
 */
#include "screen/cells.h"

namespace screen {
namespace {

// On a CGA, memory may only be touched during a horizontal retrace: wait for
// the one in progress to end and the next to begin.
void WaitForRetrace(Video& video) {
  if ((video.snowPort & 0xFF) == 0) return;
  while (video.pc.InPort(video.snowPort) & 1) {
  }
  // Waiting for the bit to rise after it has fallen returns at the start of a retrace, not
  // somewhere inside a running one.
  while (!(video.pc.InPort(video.snowPort) & 1)) {
  }
}

std::uint16_t Peek(Video& video, std::uint16_t segment, std::uint16_t offset) {
  return static_cast<std::uint16_t>(video.pc.ReadVideo(segment, offset) |
                                    video.pc.ReadVideo(segment, static_cast<std::uint16_t>(offset + 1)) << 8);
}

void Poke(Video& video, std::uint16_t segment, std::uint16_t offset, std::uint16_t cell) {
  video.pc.WriteVideo(segment, offset, static_cast<std::uint8_t>(cell));
  video.pc.WriteVideo(segment, static_cast<std::uint16_t>(offset + 1), static_cast<std::uint8_t>(cell >> 8));
}

}  // namespace

std::uint8_t ReadChar(Video& video, std::uint16_t segment, std::uint16_t offset) {
  WaitForRetrace(video);
  return video.pc.ReadVideo(segment, offset);
}

std::uint16_t ReadCell(Video& video, std::uint16_t segment, std::uint16_t offset) {
  WaitForRetrace(video);
  return Peek(video, segment, offset);
}

void CopyCells(Video& video, std::uint16_t segment, std::uint16_t from, std::uint16_t to, int n) {
  if (n <= 0 || from == to) return;
  // A move to a higher offset starts with the last cell, or it would overwrite cells not yet read:
  // 3 cells from 0 to 2 go 4 to 6, 2 to 4, 0 to 2.
  bool backwards = to > from;
  for (int i = 0; i < n; ++i) {
    int k = backwards ? n - 1 - i : i;
    auto source = static_cast<std::uint16_t>(from + 2 * k);
    auto target = static_cast<std::uint16_t>(to + 2 * k);
    WaitForRetrace(video);
    Poke(video, segment, target, Peek(video, segment, source));
  }
}

void FillCells(Video& video, std::uint16_t segment, std::uint16_t offset, std::uint16_t cell, int n) {
  for (int i = 0; i < n; ++i) {
    WaitForRetrace(video);
    Poke(video, segment, static_cast<std::uint16_t>(offset + 2 * i), cell);
  }
}

void WriteChar(Video& video, std::uint16_t segment, std::uint16_t offset, std::uint8_t character) {
  WaitForRetrace(video);
  video.pc.WriteVideo(segment, offset, character);
}

void WriteCell(Video& video, std::uint16_t segment, std::uint16_t offset, std::uint16_t cell) {
  WaitForRetrace(video);
  Poke(video, segment, offset, cell);
}

// The offset advances by a whole cell even when only the character is written, so calls can be
// chained.
std::uint16_t PutCell(Video& video, std::uint16_t cell, std::uint16_t offset) {
  if ((cell >> 8) == 0xFF)
    WriteChar(video, video.videoSegment, offset, static_cast<std::uint8_t>(cell));
  else
    WriteCell(video, video.videoSegment, offset, cell);
  return static_cast<std::uint16_t>(offset + 2);
}

}  // namespace screen
