/*
 * Keeps the text screen in one byte array and answers cursor, scroll, memory and port requests on
 * it. An address of segment and offset becomes an index through VideoIndex, and a write that
 * alters a byte marks its screen row through MarkChanged. Marks are kept for the active page alone
 * and stay until ForgetChangedRows, so a change of page marks every row. Cursor positions are held
 * per page, while the cursor shape is shared by them all.
 */
#include "pc/virtual_pc.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pc {

VideoMode VirtualPc::GetVideoMode() {
  return {adapter_.videoMode, static_cast<std::uint8_t>(columns_), activePage_};
}

void VirtualPc::SetCursorShape(std::uint8_t startLine, std::uint8_t endLine) {
  cursorStart_ = startLine;
  cursorEnd_ = endLine;
}

void VirtualPc::SetCursorPosition(std::uint8_t page, std::uint8_t row, std::uint8_t column) {
  // A page past the array is ignored here, while GetCursorOf answers for page 0 instead.
  if (page >= cursorRow_.size()) return;
  cursorRow_[page] = row;
  cursorColumn_[page] = column;
}

CursorState VirtualPc::GetCursorOf(std::uint8_t page) const {
  if (page >= cursorRow_.size()) page = 0;
  return {cursorRow_[page], cursorColumn_[page], cursorStart_, cursorEnd_};
}

CursorState VirtualPc::GetCursor(std::uint8_t page) { return GetCursorOf(page); }

void VirtualPc::ScrollUp(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top,
                         std::uint8_t left, std::uint8_t bottom, std::uint8_t right) {
  // The window's edges are 0-based and inclusive; those past the screen are cut back to it, and a
  // window left empty changes nothing.
  int lastRow = std::min<int>(bottom, rows_ - 1);
  int lastColumn = std::min<int>(right, columns_ - 1);
  if (top > lastRow || left > lastColumn) return;
  int height = lastRow - top + 1;
  // A shift by the full height leaves no row to move, so 0 lines, or too many, blank the window.
  // With top 5, bottom 9 and 2 lines, rows 5 to 7 take the text of rows 7 to 9, and rows 8 and 9
  // become spaces in the given attribute.
  int shift = (lines == 0 || lines >= height) ? height : lines;
  std::uint16_t base = static_cast<std::uint16_t>(activePage_ * pageBytes_);
  auto offset = [&](int row, int column) {
    return static_cast<std::uint16_t>(base + (row * columns_ + column) * 2);
  };
  int width = lastColumn - left + 1;
  std::vector<std::uint8_t> cells(static_cast<std::size_t>(width) * 2);
  // Going from the top down reads each source row before it is overwritten, as sources lie below
  // their targets.
  for (int row = top; row <= lastRow; ++row) {
    for (int column = 0; column < width; ++column) {
      bool moved = row + shift <= lastRow;
      auto at = static_cast<std::size_t>(column) * 2;
      cells[at] = moved ? ReadVideo(videoSegment_, offset(row + shift, left + column)) : ' ';
      cells[at + 1] = moved
                          ? ReadVideo(videoSegment_, static_cast<std::uint16_t>(offset(row + shift, left + column) + 1))
                          : attribute;
    }
    WriteVideoRun(videoSegment_, offset(row, left), cells.data(), width * 2, 1);
  }
}

EgaInformation VirtualPc::GetEgaInformation() { return adapter_.ega; }

DisplayCombination VirtualPc::ReadDisplayCombination() { return adapter_.combination; }

// --- Memory and ports ---

std::uint32_t VirtualPc::VideoIndex(std::uint16_t segment, std::uint16_t offset,
                                    bool& inside) const {
  // Comparing linear addresses lets different pairs reach the same byte: with video memory at
  // segment B800h, B800:0010 and B801:0000 both give index 16. Outside video memory the index is
  // 0, itself a real byte, so callers must test `inside` before using it.
  std::uint32_t linear = static_cast<std::uint32_t>(segment) * 16 + offset;
  std::uint32_t base = static_cast<std::uint32_t>(videoSegment_) * 16;
  inside = linear >= base && linear - base < videoMemory_.size();
  return inside ? linear - base : 0;
}

std::uint8_t VirtualPc::ReadVideo(std::uint16_t segment, std::uint16_t offset) {
  bool inside = false;
  std::uint32_t index = VideoIndex(segment, offset, inside);
  return inside ? videoMemory_[index] : 0xFF;
}

void VirtualPc::WriteVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  bool inside = false;
  std::uint32_t index = VideoIndex(segment, offset, inside);
  // An equal value leaves the row unmarked, so it is not reported as changed.
  if (!inside || videoMemory_[index] == value) return;
  videoMemory_[index] = value;
  MarkChanged(index);
}

// Puts bytes[i] at offset + i * step; a step of 2 leaves the bytes between untouched. The step
// must be at least 1, because piece lengths are divided by it.
void VirtualPc::WriteVideoRun(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* bytes, int count,
                              int step) {
  if (count <= 0) return;
  bool inside = false;
  std::uint32_t first = VideoIndex(segment, offset, inside);
  // The distance from the first byte written to the last: 5 bytes at step 2 span 8.
  std::uint32_t span = static_cast<std::uint32_t>(count - 1) * static_cast<std::uint32_t>(step);
  if (!inside || offset + span > 0xFFFF || first + span >= videoMemory_.size()) {
    // A run that wraps round its segment or leaves video memory: byte by byte.
    for (int i = 0; i < count; ++i)
      VirtualPc::WriteVideo(segment, static_cast<std::uint16_t>(offset + i * step), bytes[i]);
    return;
  }
  std::uint32_t base = static_cast<std::uint32_t>(activePage_) * pageBytes_;
  std::uint32_t rowBytes = static_cast<std::uint32_t>(columns_) * 2;
  // Each piece of the run on one row of the active page (or before it) is
  // written from its first differing byte to its last, and its row marked
  // once: a window's rows are mostly written again as they were.
  const std::uint32_t end = first + span + 1;
  for (int i = 0; i < count;) {
    std::uint32_t start = first + static_cast<std::uint32_t>(i * step);
    // Ends the piece where its row ends. With 160-byte rows, 20 bytes at step 1 starting 150 into
    // the page stop at 160, giving a piece of 10 and then one of 10 on the next row. A part before
    // the page runs up to the page's start.
    std::uint32_t stop =
        start < base ? std::min(end, base) : std::min(end, start + rowBytes - (start - base) % rowBytes);
    // Rounds up, since a last byte counts even without a whole step after it: a stretch of 9 bytes
    // at step 2 holds 5 of them, at 0, 2, 4, 6 and 8.
    int length =
        static_cast<int>((stop - start + static_cast<std::uint32_t>(step) - 1) / static_cast<std::uint32_t>(step));
    std::uint8_t* to = videoMemory_.data() + start;
    const std::uint8_t* from = bytes + i;
    int low = 0;
    while (low < length && to[low * step] == from[low]) ++low;
    if (low < length) {
      // The backward scan needs no lower bound, because the byte at `low` is known to differ and
      // stops it.
      int high = length;
      while (to[(high - 1) * step] == from[high - 1]) --high;
      if (step == 1) {
        std::memcpy(to + low, from + low, static_cast<std::size_t>(high - low));
      } else {
        // A block copy would overwrite the bytes that the step skips.
        for (int at = low; at < high; ++at) to[at * step] = from[at];
      }
      // One mark is enough, as the piece lies within one row; MarkChanged drops it when the piece
      // is off the active page.
      MarkChanged(start + static_cast<std::uint32_t>(low * step));
    }
    i += length;
  }
}

void VirtualPc::ReadVideoRun(std::uint16_t segment, std::uint16_t offset, std::uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) {
    bool inside = false;
    // The offset wraps within its segment for each byte, so a run may cross FFFFh and go on at 0.
    std::uint32_t index = VideoIndex(segment, static_cast<std::uint16_t>(offset + i), inside);
    bytes[i] = inside ? videoMemory_[index] : 0xFF;
  }
}

void VirtualPc::MarkChanged(std::uint32_t index) {
  std::uint32_t base = static_cast<std::uint32_t>(activePage_) * pageBytes_;
  std::uint32_t rowBytes = static_cast<std::uint32_t>(columns_) * 2;
  // Bytes of other pages, and those after the last row of this one, belong to no visible row.
  // Within the page, byte 330 at 160 bytes a row falls in entry 2, the third row.
  if (index < base || index - base >= rowBytes * static_cast<std::uint32_t>(rows_)) return;
  changedRows_[(index - base) / rowBytes] = true;
  anyRowChanged_ = true;
}

void VirtualPc::MarkAllChanged() {
  changedRows_.assign(changedRows_.size(), true);
  anyRowChanged_ = true;
}

void VirtualPc::ForgetChangedRows() {
  changedRows_.assign(changedRows_.size(), false);
  anyRowChanged_ = false;
}

void VirtualPc::SetActivePage(std::uint8_t page) {
  // Changes to a page go unrecorded while it is hidden, so none of its rows can be taken as
  // already presented.
  if (page != activePage_) MarkAllChanged();
  activePage_ = page;
}

// The row is not checked and must be 1 to Rows(). The pointer leads into video memory itself, so
// later writes show through it.
const std::uint8_t* VirtualPc::ActivePageRow(int row) const {
  return videoMemory_.data() + activePage_ * pageBytes_ + static_cast<std::size_t>((row - 1) * columns_ * 2);
}

std::uint8_t VirtualPc::CellCharacter(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return 0;
  // Row 2, column 3 of page 0 at 80 columns is (80 + 2) * 2 = 164, with its attribute at 165.
  std::size_t index = activePage_ * pageBytes_ + ((row - 1) * columns_ + column - 1) * 2;
  return index < videoMemory_.size() ? videoMemory_[index] : 0;
}

std::uint8_t VirtualPc::CellAttribute(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return 0;
  std::size_t index = activePage_ * pageBytes_ + ((row - 1) * columns_ + column - 1) * 2 + 1;
  return index < videoMemory_.size() ? videoMemory_[index] : 0;
}

// Reading a status port changes its state, so a program that polls for a retrace sees the bit move
// without any clock. The two ports use separate bits of one byte and do not disturb each other;
// other ports read as FFh.
std::uint8_t VirtualPc::InPort(std::uint16_t port) {
  if (port == 0x3BA) {
    // Bit 7 is the vertical retrace, which only the Hercules card reports.
    if (adapter_.retraceToggles) retraceState_ ^= 0x80;
    return static_cast<std::uint8_t>(retraceState_ & 0x80);
  }
  if (port == 0x3DA) {
    // Bit 0 alternates, as the horizontal retrace does many times a frame.
    retraceState_ ^= 0x01;
    return static_cast<std::uint8_t>(retraceState_ & 0x01);
  }
  return 0xFF;
}

}  // namespace pc
