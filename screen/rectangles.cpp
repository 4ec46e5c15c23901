/*
 * Reads and writes rectangles of cells directly in text video memory. An operation checks the size
 * of its rectangle, asks PageOf where the page lies and how large it is, and then goes cell by
 * cell, with Page::Holds deciding whether a cell is touched or passed over. Saving and restoring
 * are tied together by the order of the cells alone, so RestoreRect needs a rectangle of the same
 * size as the one SaveRect had.
 */
#include "screen/rectangles.h"

#include "screen/cells.h"
#include "screen/frame_types.h"
#include "screen/monitor.h"
#include "screen/pointer.h"

namespace screen {
namespace {

// The memory of one display page and the cells it shows.
struct Page {
  std::uint16_t segment;
  int columns;
  int rows;

  // Has to be asked before Offset, which does no check: a cell outside the page would land on
  // another row or wrap within the segment.
  bool Holds(int row, int column) const {
    return row >= 1 && row <= rows && column >= 1 && column <= columns;
  }
  // A cell takes two bytes, so on 80 columns row 2, column 3 gives 160 + 4 = 164.
  std::uint16_t Offset(int row, int column) const {
    return static_cast<std::uint16_t>((row - 1) * 2 * columns + 2 * (column - 1));
  }
};

// A negative page means the active one. Segments count in units of 16 bytes: with a page length of
// 4096, page 1 starts 256 further on, at B900h after B800h. The rows come from the same length,
// 4096 / 160 = 25 with the remainder dropped; the fallback of 80 columns keeps that from dividing
// by zero.
Page PageOf(Video& video, int page) {
  if (video.videoSegment == 0) DetectMonitor(video);
  pc::VideoMode mode = video.pc.GetVideoMode();
  int pageBytes = video.pc.BiosDataWord(pc::bda::pageLength);
  if (page < 0) page = mode.page;
  int columns = mode.columns == 0 ? 80 : mode.columns;
  return {static_cast<std::uint16_t>(video.videoSegment + (page & 0xFF) * (pageBytes / 16)), columns,
          pageBytes / (2 * columns)};
}

Page FirstPage(Video& video) { return PageOf(video, 0); }
Page ActivePage(Video& video) { return PageOf(video, -1); }

// A rectangle the operations accept: 1 to 255 rows and columns.
bool Usable(int top, int left, int bottom, int right) {
  // A reversed rectangle gives 0 or less and is refused. The position is not tested, so a
  // rectangle may start above row 1.
  int rows = bottom - top + 1;
  int columns = right - left + 1;
  return rows >= 1 && rows <= 255 && columns >= 1 && columns <= 255;
}

void Put(Video& video, const Page& page, int row, int column, std::uint8_t character, int colour) {
  if (!page.Holds(row, column)) return;
  // The low byte decides, so -1 counts as 255 as well.
  if ((colour & 0xFF) == 0xFF)
    WriteChar(video, page.segment, page.Offset(row, column), character);
  else
    WriteCell(video, page.segment, page.Offset(row, column), CellValue(character, colour));
}

}  // namespace

void DrawBox(Video& video, int top, int left, int bottom, int right, int frameType, int colour) {
  // Four separate corners need two rows and two columns; a 2 by 2 box is corners alone.
  if (!Usable(top, left, bottom, right) || bottom == top || right == left) return;
  Page page = FirstPage(video);
  FrameCharacters frame = FrameCharactersOf(frameType);
  auto row = [&](int r, std::uint8_t first, std::uint8_t last) {
    Put(video, page, r, left, first, colour);
    for (int column = left + 1; column < right; ++column)
      Put(video, page, r, column, frame.horizontal, colour);
    Put(video, page, r, right, last, colour);
  };
  row(top, frame.topLeft, frame.topRight);
  for (int r = top + 1; r < bottom; ++r) {
    Put(video, page, r, left, frame.vertical, colour);
    Put(video, page, r, right, frame.vertical, colour);
  }
  row(bottom, frame.bottomLeft, frame.bottomRight);
}

void ClearRect(Video& video, int top, int left, int bottom, int right, int colour) {
  if (!Usable(top, left, bottom, right)) return;
  Page page = FirstPage(video);
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) Put(video, page, row, column, ' ', colour);
}

void PaintRect(Video& video, int top, int left, int bottom, int right, int colour) {
  if (!Usable(top, left, bottom, right)) return;
  Page page = ActivePage(video);
  MouseHide(video);
  // The attribute is the byte after the character, hence the offset plus 1 for the one-byte write.
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column)
      if (page.Holds(row, column))
        WriteChar(video, page.segment, static_cast<std::uint16_t>(page.Offset(row, column) + 1),
                  static_cast<std::uint8_t>(colour));
  MouseShow(video);
}

void SaveRect(Video& video, int top, int left, int bottom, int right, SaveBuffer& buffer) {
  if (!Usable(top, left, bottom, right)) return;
  Page page = ActivePage(video);
  MouseHide(video);
  // Cells off the page still use up a word, filled with a light grey blank, so that the index
  // keeps step with the rectangle. A buffer that is too short ends the copy early; it is not
  // resized.
  std::size_t next = 0;
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right && next < buffer.size(); ++column, ++next)
      buffer[next] = page.Holds(row, column) ? ReadCell(video, page.segment, page.Offset(row, column))
                                             : CellValue(' ', 0x07);
  MouseShow(video);
}

void RestoreRect(Video& video, int top, int left, int bottom, int right, const SaveBuffer& buffer) {
  if (!Usable(top, left, bottom, right)) return;
  Page page = ActivePage(video);
  MouseHide(video);
  std::size_t next = 0;
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right && next < buffer.size(); ++column, ++next)
      if (page.Holds(row, column)) WriteCell(video, page.segment, page.Offset(row, column), buffer[next]);
  MouseShow(video);
}

int RectCells(int top, int left, int bottom, int right) {
  // Exact for 1 to 255 on a side; 256 rows would count as 0.
  return ((bottom - top + 1) & 0xFF) * ((right - left + 1) & 0xFF);
}

SaveBuffer SaveArea(Video& video, int top, int left, int bottom, int right) {
  SaveBuffer buffer(static_cast<std::size_t>(RectCells(top, left, bottom, right)));
  SaveRect(video, top, left, bottom, right, buffer);
  return buffer;
}

void PrintLines(Video& video, const std::vector<std::string>& lines, int first, int rows,
                int firstColumn, int width, int colour, int page) {
  rows &= 0xFF;
  if (width < 1) return;
  Page memory = PageOf(video, page);
  pc::CursorState cursor = video.pc.GetCursor(static_cast<std::uint8_t>(
      page < 0 ? video.pc.GetVideoMode().page : page & 0xFF));
  // An object that outlives the loop lets line bind to either choice without copying a string.
  static const std::string none;
  for (int k = 0; k < rows; ++k) {
    int index = first + k;
    const std::string& line =
        index >= 0 && static_cast<std::size_t>(index) < lines.size() ? lines[index] : none;
    int row = cursor.row + 1 + k;
    for (int cell = 0; cell < width; ++cell) {
      // Starting left of the text gives leading blanks: firstColumn -1 puts two before the first
      // character.
      long i = static_cast<long>(firstColumn) - 1 + cell;
      std::uint8_t character =
          i >= 0 && static_cast<std::size_t>(i) < line.size() ? static_cast<std::uint8_t>(line[i]) : ' ';
      Put(video, memory, row, cursor.column + 1 + cell, character, colour);
    }
  }
}

}  // namespace screen
