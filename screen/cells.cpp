/*
 * Reads, writes, copies and fills character cells in video memory, a cell being a 16-bit value
 * with the character in its low byte and the attribute in its high byte. The low byte of snowPort
 * picks the path: at zero a run of cells moves as one block of bytes, otherwise each cell is
 * handled alone after WaitForRetrace. Offsets count bytes and wrap at 16 bits, while lengths count
 * cells, and a length of zero or less does nothing.
 */
#include "screen/cells.h"

#include <vector>

namespace screen {
namespace {

// On a CGA, memory may only be touched during a horizontal retrace: wait for
// the one in progress to end and the next to begin.
void WaitForRetrace(Video& video) {
  if ((video.snowPort & 0xFF) == 0) return;
  // Waiting out a retrace under way gives the access that follows a whole one rather than its
  // tail. Both loops end only if bit 0 of the port changes between reads; where it flips at each
  // read, as VirtualPc's port 3DAh does, three reads are the most needed.
  while (video.pc.InPort(video.snowPort) & 1) {
  }
  while (!(video.pc.InPort(video.snowPort) & 1)) {
  }
}

// Low byte first, so 41h followed by 07h gives 0x0741. At offset FFFFh the attribute comes from
// offset 0 of the same segment.
std::uint16_t Peek(Video& video, std::uint16_t segment, std::uint16_t offset) {
  return static_cast<std::uint16_t>(video.pc.ReadVideo(segment, offset) |
                                    video.pc.ReadVideo(segment, static_cast<std::uint16_t>(offset + 1)) << 8);
}

void Poke(Video& video, std::uint16_t segment, std::uint16_t offset, std::uint16_t cell) {
  video.pc.WriteVideo(segment, offset, static_cast<std::uint8_t>(cell));
  video.pc.WriteVideo(segment, static_cast<std::uint16_t>(offset + 1), static_cast<std::uint8_t>(cell >> 8));
}

// Cells as video memory holds them: character, then attribute.
std::vector<std::uint8_t> BytesOf(const std::uint16_t* cells, int n) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) * 2);
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(cells[i]);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(cells[i] >> 8);
  }
  return bytes;
}

bool Snows(const Video& video) { return (video.snowPort & 0xFF) != 0; }

}  // namespace

std::uint8_t ReadChar(Video& video, std::uint16_t segment, std::uint16_t offset) {
  WaitForRetrace(video);
  return video.pc.ReadVideo(segment, offset);
}

std::uint16_t ReadCell(Video& video, std::uint16_t segment, std::uint16_t offset) {
  WaitForRetrace(video);
  return Peek(video, segment, offset);
}

void ReadCells(Video& video, std::uint16_t segment, std::uint16_t offset, std::uint16_t* cells, int n) {
  if (n <= 0) return;
  if (Snows(video)) {
    // Every cell waits for its own retrace.
    for (int i = 0; i < n; ++i) cells[i] = ReadCell(video, segment, static_cast<std::uint16_t>(offset + 2 * i));
    return;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) * 2);
  video.pc.ReadVideoRun(segment, offset, bytes.data(), n * 2);
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
    cells[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
}

void WriteCells(Video& video, std::uint16_t segment, std::uint16_t offset, const std::uint16_t* cells, int n) {
  if (n <= 0) return;
  if (Snows(video)) {
    for (int i = 0; i < n; ++i) WriteCell(video, segment, static_cast<std::uint16_t>(offset + 2 * i), cells[i]);
    return;
  }
  std::vector<std::uint8_t> bytes = BytesOf(cells, n);
  video.pc.WriteVideoRun(segment, offset, bytes.data(), n * 2, 1);
}

void WriteCharacters(Video& video, std::uint16_t segment, std::uint16_t offset, const std::uint8_t* characters, int n,
                     int colour) {
  if (n <= 0) return;
  // A low byte of FFh in the colour, as in keepAttribute, keeps what each cell has: step 2 writes
  // the characters and passes over the attributes between them.
  if ((colour & 0xFF) == 0xFF && !Snows(video)) {
    video.pc.WriteVideoRun(segment, offset, characters, n, 2);
    return;
  }
  if ((colour & 0xFF) == 0xFF) {
    for (int i = 0; i < n; ++i) WriteChar(video, segment, static_cast<std::uint16_t>(offset + 2 * i), characters[i]);
    return;
  }
  std::vector<std::uint16_t> cells(static_cast<std::size_t>(n));
  // With a real colour both bytes of each cell are replaced, so the run can go out as whole cells.
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = CellValue(characters[i], colour);
  WriteCells(video, segment, offset, cells.data(), n);
}

void CopyCells(Video& video, std::uint16_t segment, std::uint16_t from, std::uint16_t to, int n) {
  if (n <= 0 || from == to) return;
  if (!Snows(video)) {
    // The whole source is read before anything is written, so the two ranges may overlap.
    std::vector<std::uint16_t> cells(static_cast<std::size_t>(n));
    ReadCells(video, segment, from, cells.data(), n);
    WriteCells(video, segment, to, cells.data(), n);
    return;
  }
  // Without a buffer the direction protects overlapping cells. Copying 3 cells from 0 to 2 goes 4
  // to 6, 2 to 4, 0 to 2; forwards, the first write would destroy the cell at 2 before it was
  // read.
  bool backwards = to > from;
  for (int i = 0; i < n; ++i) {
    int k = backwards ? n - 1 - i : i;
    auto source = static_cast<std::uint16_t>(from + 2 * k);
    auto target = static_cast<std::uint16_t>(to + 2 * k);
    // One wait covers both the read and the write of the cell.
    WaitForRetrace(video);
    Poke(video, segment, target, Peek(video, segment, source));
  }
}

void FillCells(Video& video, std::uint16_t segment, std::uint16_t offset, std::uint16_t cell, int n) {
  if (n <= 0) return;
  if (!Snows(video)) {
    std::vector<std::uint16_t> cells(static_cast<std::size_t>(n), cell);
    WriteCells(video, segment, offset, cells.data(), n);
    return;
  }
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

// A high byte of FFh means "keep the attribute": 0xFF41 changes only the character, while 0x0741
// writes both bytes. Attribute FFh therefore cannot be written this way. The result is the offset
// of the next cell, which a caller can pass to the next call to write along a row.
std::uint16_t PutCell(Video& video, std::uint16_t cell, std::uint16_t offset) {
  if ((cell >> 8) == 0xFF)
    WriteChar(video, video.videoSegment, offset, static_cast<std::uint8_t>(cell));
  else
    WriteCell(video, video.videoSegment, offset, cell);
  return static_cast<std::uint16_t>(offset + 2);
}

}  // namespace screen
