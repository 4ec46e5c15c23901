/*
 * Draws, clears, paints, saves and restores rectangles of cells and prints lines of text, working
 * row by row. An operation looks up the display page once as a segment with its size, then clips
 * each row or cell to that page before it touches video memory. The clipping matters because an
 * offset past the row's end would land in the next row. Rows built in memory keep their full
 * width, and the clipped span says which part of them goes to the screen.
 */
#include "screen/rectangles.h"

#include <algorithm>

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

  bool Holds(int row, int column) const {
    return row >= 1 && row <= rows && column >= 1 && column <= columns;
  }
  std::uint16_t Offset(int row, int column) const {
    return static_cast<std::uint16_t>((row - 1) * 2 * columns + 2 * (column - 1));
  }
};

// A negative page means the active one. The row count comes from the page length, not from the
// mode: 4096 bytes in 80 columns give 4096 / 160 = 25 rows, the remainder dropped. A column count
// of 0 is taken as 80, which also keeps that division from dividing by zero.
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
  int rows = bottom - top + 1;
  int columns = right - left + 1;
  return rows >= 1 && rows <= 255 && columns >= 1 && columns <= 255;
}

void Put(Video& video, const Page& page, int row, int column, std::uint8_t character, int colour) {
  if (!page.Holds(row, column)) return;
  if ((colour & 0xFF) == 0xFF)
    WriteChar(video, page.segment, page.Offset(row, column), character);
  else
    WriteCell(video, page.segment, page.Offset(row, column), CellValue(character, colour));
}

// The part of n cells along a row from the column on that lies on the
// page: its first column and its length (0 for none).
struct Span {
  int column = 1;
  int length = 0;
  int skipped = 0;  // cells left out before it
};

// Ten cells from column -2 on an 80-column page cover columns -2 to 7, so the span starts at
// column 1, has length 7 and skips 3. An empty span skips 0, so a caller's buffer index stays at
// the row's start.
Span OnPage(const Page& page, int row, int column, int n) {
  if (row < 1 || row > page.rows) return {};
  int first = std::max(column, 1);
  int last = std::min(column + n - 1, page.columns);
  if (first > last) return {};
  return {first, last - first + 1, first - column};
}

// n characters along a row in the colour (255: the characters only), in
// one run, what lies off the page left out.
void PutRow(Video& video, const Page& page, int row, int column, const std::uint8_t* characters, int n, int colour) {
  Span span = OnPage(page, row, column, n);
  WriteCharacters(video, page.segment, page.Offset(row, span.column), characters + span.skipped, span.length, colour);
}

}  // namespace

// At least two rows and two columns are needed, so that the four corners are separate cells.
void DrawBox(Video& video, int top, int left, int bottom, int right, int frameType, int colour) {
  if (!Usable(top, left, bottom, right) || bottom == top || right == left) return;
  Page page = FirstPage(video);
  FrameCharacters frame = FrameCharactersOf(frameType);
  auto row = [&](int r, std::uint8_t first, std::uint8_t last) {
    std::vector<std::uint8_t> characters(static_cast<std::size_t>(right - left + 1), frame.horizontal);
    characters.front() = first;
    characters.back() = last;
    PutRow(video, page, r, left, characters.data(), right - left + 1, colour);
  };
  row(top, frame.topLeft, frame.topRight);
  // The sides are put cell by cell, because a whole row would overwrite what is inside the frame.
  for (int r = top + 1; r < bottom; ++r) {
    Put(video, page, r, left, frame.vertical, colour);
    Put(video, page, r, right, frame.vertical, colour);
  }
  row(bottom, frame.bottomLeft, frame.bottomRight);
}

void ClearRect(Video& video, int top, int left, int bottom, int right, int colour) {
  if (!Usable(top, left, bottom, right)) return;
  Page page = FirstPage(video);
  std::vector<std::uint8_t> blanks(static_cast<std::size_t>(right - left + 1), ' ');
  for (int row = top; row <= bottom; ++row) PutRow(video, page, row, left, blanks.data(), right - left + 1, colour);
}

void PaintRect(Video& video, int top, int left, int bottom, int right, int colour) {
  if (!Usable(top, left, bottom, right)) return;
  Page page = ActivePage(video);
  MouseHide(video);
  // The attribute is the second byte of a cell, so a byte written at offset + 1 leaves the
  // character alone.
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column)
      if (page.Holds(row, column))
        WriteChar(video, page.segment, static_cast<std::uint16_t>(page.Offset(row, column) + 1),
                  static_cast<std::uint8_t>(colour));
  MouseShow(video);
}

// The buffer's size is the limit, not the rectangle's: with width 10 and 25 words, the rows start
// at 0, 10 and 20, the third takes only 5 cells, and the fourth would start at 30 and ends the
// loop.
void SaveRect(Video& video, int top, int left, int bottom, int right, SaveBuffer& buffer) {
  if (!Usable(top, left, bottom, right)) return;
  Page page = ActivePage(video);
  MouseHide(video);
  int width = right - left + 1;
  for (int row = top; row <= bottom; ++row) {
    auto start = static_cast<std::size_t>((row - top) * width);
    if (start >= buffer.size()) break;
    int n = std::min(width, static_cast<int>(buffer.size() - start));
    // Filled first so that cells off the page are saved as light grey blanks on black instead of
    // keeping the buffer's old words.
    std::fill_n(buffer.begin() + static_cast<std::ptrdiff_t>(start), n, CellValue(' ', 0x07));
    Span span = OnPage(page, row, left, n);
    ReadCells(video, page.segment, page.Offset(row, span.column),
              &buffer[start + static_cast<std::size_t>(span.skipped)], span.length);
  }
  MouseShow(video);
}

// Rows are found by the rectangle's width, so the buffer must come from a save of the same width.
// The active page is looked up anew: after a page switch the cells go to the new page.
void RestoreRect(Video& video, int top, int left, int bottom, int right, const SaveBuffer& buffer) {
  if (!Usable(top, left, bottom, right)) return;
  Page page = ActivePage(video);
  MouseHide(video);
  int width = right - left + 1;
  for (int row = top; row <= bottom; ++row) {
    auto start = static_cast<std::size_t>((row - top) * width);
    if (start >= buffer.size()) break;
    int n = std::min(width, static_cast<int>(buffer.size() - start));
    Span span = OnPage(page, row, left, n);
    WriteCells(video, page.segment, page.Offset(row, span.column),
               &buffer[start + static_cast<std::size_t>(span.skipped)], span.length);
  }
  MouseShow(video);
}

// A side of 256 counts as 0; sides from 1 to 255 are unchanged, so 25 rows of 80 give 2000.
int RectCells(int top, int left, int bottom, int right) {
  return ((bottom - top + 1) & 0xFF) * ((right - left + 1) & 0xFF);
}

// For a rectangle that SaveRect refuses, the buffer keeps its zeros; RestoreRect refuses the same
// rectangle.
SaveBuffer SaveArea(Video& video, int top, int left, int bottom, int right) {
  SaveBuffer buffer(static_cast<std::size_t>(RectCells(top, left, bottom, right)));
  SaveRect(video, top, left, bottom, right, buffer);
  return buffer;
}

void PrintLines(Video& video, const std::vector<std::string>& lines, int first, int rows,
                int firstColumn, int width, int colour, int page) {
  // Only the low byte counts, so 256 rows print nothing.
  rows &= 0xFF;
  if (width < 1) return;
  Page memory = PageOf(video, page);
  pc::CursorState cursor = video.pc.GetCursor(static_cast<std::uint8_t>(
      page < 0 ? video.pc.GetVideoMode().page : page & 0xFF));
  static const std::string none;
  std::vector<std::uint8_t> characters(static_cast<std::size_t>(width));
  for (int k = 0; k < rows; ++k) {
    int index = first + k;
    // Both choices are const strings, so the reference binds to the line itself and no string is
    // copied.
    const std::string& line =
        index >= 0 && static_cast<std::size_t>(index) < lines.size() ? lines[index] : none;
    int row = cursor.row + 1 + k;
    for (int cell = 0; cell < width; ++cell) {
      // With firstColumn 3 and width 5, "abcdef" gives "cdef" and one blank. A firstColumn below 1
      // puts blanks in front.
      long i = static_cast<long>(firstColumn) - 1 + cell;
      characters[static_cast<std::size_t>(cell)] =
          i >= 0 && static_cast<std::size_t>(i) < line.size() ? static_cast<std::uint8_t>(line[i]) : ' ';
    }
    PutRow(video, memory, row, cursor.column + 1, characters.data(), width, colour);
  }
}

}  // namespace screen
