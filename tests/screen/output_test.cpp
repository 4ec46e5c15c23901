/*
 * Drives the text output primitives against a scripted machine and compares the resulting video
 * memory, cursor and access counters with what is expected. Tests write through a Video built on
 * that machine, then read rectangles back as two pictures, one of characters and one of
 * attributes, which a legend maps to letters. Rows and columns count from 1, while the cell
 * primitives take byte offsets, two per cell.
 */
#include <gtest/gtest.h>

#include "pc/scripted_machine.h"
#include "screen/cells.h"
#include "screen/cursor.h"
#include "screen/monitor.h"
#include "screen/print.h"
#include "screen/rectangles.h"
#include "tests/support/screen_picture.h"

namespace screen {
namespace {

class SnowRule : public ::testing::TestWithParam<int> {};

TEST_P(SnowRule, OnlyTheCgaWaitsForTheRetrace) {
  pc::ScriptedOptions options;
  options.monitorType = GetParam();
  pc::ScriptedMachine m(options);
  Video video(m);
  DetectMonitor(video);
  // Detection may read ports itself, so the counters start afresh here and cover just the three
  // writes below.
  m.ResetCounters();
  PrintAt(video, "Hello", 1, 1, 0x17);
  PaintRect(video, 2, 1, 3, 10, 0x70);
  std::vector<std::string> lines{"", "abc"};
  PrintLines(video, lines, 1, 1, 1, 5, 255, -1);
  auto found = m.Counters().portReads.find(0x3DA);
  // A port that was not read has no entry in the map, which counts as zero reads.
  std::uint64_t reads = found == m.Counters().portReads.end() ? 0 : found->second;
  if (GetParam() == monitor::cga)
    EXPECT_GE(reads, 2u * (5 + 20 + 5));  // at least two reads per access
  else
    EXPECT_EQ(reads, 0u);
}

// Range leaves out its end, so the monitor types run from 1 to 11.
INSTANTIATE_TEST_SUITE_P(Adapters, SnowRule, ::testing::Range(1, 12));

class Output : public ::testing::Test {
 protected:
  pc::ScriptedMachine m;
  // Built from m, so it must stay declared after it: members are initialised in declaration order.
  Video video{m};
  support::Legend legend{{0x07, '.'}, {0x17, 'b'}, {0x70, 'w'}, {0x1E, 'y'}};
};

TEST_F(Output, PrintAtWritesCharactersAndColours) {
  PrintAt(video, "Quilo", 3, 5, 0x17);
  EXPECT_SCREEN(m, 3, 4, 3, 10, legend, {" Quilo "}, {".bbbbb."});
}

TEST_F(Output, ColourTwoFiftyFiveKeepsTheAttributes) {
  PrintAt(video, "abc", 1, 1, 0x70);
  PrintAt(video, "XY", 1, 2, 255);
  EXPECT_SCREEN(m, 1, 1, 1, 4, legend, {"aXY "}, {"www."});
}

TEST_F(Output, LongTextGoesOnAtTheNextRowAndEmptyTextWritesNothing) {
  // Columns 77 to 80 take "1234"; "56" carries on at column 1 of row 5.
  PrintAt(video, "123456", 4, 77, 0x1E);
  EXPECT_SCREEN(m, 4, 77, 4, 80, legend, {"1234"}, {"yyyy"});
  EXPECT_SCREEN(m, 5, 1, 5, 3, legend, {"56 "}, {"yy."});
  m.ResetCounters();
  PrintAt(video, "", 1, 1, 0x17);
  EXPECT_EQ(m.Counters().videoWrites, 0u);
}

TEST_F(Output, PrintAtCursorLeavesTheCursorAndHidesThePointer) {
  m.MouseResetDriver();
  video.mousePresent = true;
  m.MouseShowPointer();
  MoveCursor(video, 10, 20);
  PrintAtCursor(video, "here", 0x17);
  EXPECT_SCREEN(m, 10, 20, 10, 23, legend, {"here"}, {"bbbb"});
  // The machine counts the cursor from 0, so row 10, column 20 reads back as 9 and 19.
  EXPECT_EQ(m.Cursor().row, 9);
  EXPECT_EQ(m.Cursor().column, 19);
  EXPECT_TRUE(m.Pointer().visible);  // shown again afterwards
}

TEST_F(Output, PutCellStepsOverTheCellAndKeepsTheAttributeFor255) {
  DetectMonitor(video);
  std::uint16_t next = PutCell(video, CellValue('A', 0x17), 0);
  // The returned offset is that of the next cell, one character byte and one attribute byte
  // further on.
  EXPECT_EQ(next, 2);
  PutCell(video, CellValue('B', 0xFF), next);
  EXPECT_SCREEN(m, 1, 1, 1, 2, legend, {"AB"}, {"b."});
}

TEST_F(Output, ClearScreenBlanksEverythingAndHomesTheCursor) {
  // Marks the very last cell, so a clear that stopped short of the corner would show.
  PrintAt(video, "x", 25, 80, 0x17);
  MoveCursor(video, 5, 5);
  ClearScreen(video, 0x70);
  EXPECT_SCREEN(m, 25, 78, 25, 80, legend, {"   "}, {"www"});
  EXPECT_SCREEN(m, 1, 1, 1, 1, legend, {" "}, {"w"});
  EXPECT_EQ(m.Cursor().row, 0);
  EXPECT_EQ(m.Cursor().column, 0);
}

TEST_F(Output, ThePrimitivesReadAndCopyCells) {
  DetectMonitor(video);
  PrintAt(video, "abcdef", 1, 1, 0x17);
  std::uint16_t segment = video.videoSegment;
  EXPECT_EQ(ReadChar(video, segment, 2), 'b');
  EXPECT_EQ(ReadCell(video, segment, 4), CellValue('c', 0x17));
  // Cells 0 to 2 go to cells 1 to 3. Copying from the front would reread cells already overwritten
  // and give "aaaaef".
  CopyCells(video, segment, 0, 2, 3);  // overlapping, to the right
  EXPECT_SCREEN(m, 1, 1, 1, 6, legend, {"aabcef"}, {"bbbbbb"});
  // Here the copy must start from the front; from the back it would give "aeeeef".
  CopyCells(video, segment, 4, 2, 3);  // overlapping, to the left
  EXPECT_SCREEN(m, 1, 1, 1, 6, legend, {"abceef"}, {"bbbbbb"});
  FillCells(video, segment, 0, CellValue('-', 0x70), 2);
  // A count of 0 writes nothing, so no '*' appears in the picture.
  FillCells(video, segment, 0, CellValue('*', 0x70), 0);
  EXPECT_SCREEN(m, 1, 1, 1, 3, legend, {"--c"}, {"wwb"});
}

// Rows go to video memory as runs where nothing snows, and cell by cell
// after a retrace on a CGA: the same cells either way.
TEST(OutputRuns, RowsOfCellsAreTheSameOnEveryAdapter) {
  for (int type : {monitor::vgaColour, monitor::cga}) {
    SCOPED_TRACE(type);
    pc::ScriptedOptions options;
    options.monitorType = type;
    pc::ScriptedMachine m(options);
    Video video(m);
    DetectMonitor(video);
    support::Legend legend{{0x07, '.'}, {0x17, 'b'}, {0x70, 'w'}, {0x1E, 'y'}};
    std::uint16_t segment = video.videoSegment;
    const std::uint16_t cells[] = {CellValue('a', 0x17), CellValue('b', 0x70), CellValue('c', 0x1E)};
    WriteCells(video, segment, 2, cells, 3);
    const std::uint8_t letters[] = {'X', 'Y'};
    WriteCharacters(video, segment, 4, letters, 2, 255);  // over b and c, their colours kept
    // Offset 160 is 80 cells of 2 bytes, the start of row 2.
    WriteCharacters(video, segment, 160, letters, 2, 0x70);
    EXPECT_SCREEN(m, 1, 1, 2, 5, legend, {" aXY ", "XY   "}, {".bwy.", "ww..."});
    std::uint16_t back[4] = {};
    ReadCells(video, segment, 0, back, 4);
    EXPECT_EQ(back[1], cells[0]);
    EXPECT_EQ(back[2], CellValue('X', 0x70));
    EXPECT_EQ(back[3], CellValue('Y', 0x1E));
    // A saved area across the right edge keeps blanks for the cells off
    // the screen and puts back only those on it.
    SaveBuffer saved = SaveArea(video, 1, 79, 2, 82);
    // Two rows of four columns, 79 to 82, stored row by row; index 2 is row 1, column 81, the
    // first cell past the edge. Taken as a plain offset, it would be row 2, column 1, where the
    // 'X' stands.
    ASSERT_EQ(saved.size(), 8u);
    EXPECT_EQ(saved[2], CellValue(' ', 0x07));
    PrintAt(video, "!!", 1, 79, 0x1E);
    RestoreRect(video, 1, 79, 2, 82, saved);
    EXPECT_SCREEN(m, 1, 79, 1, 80, legend, {"  "}, {".."});
    EXPECT_SCREEN(m, 2, 1, 2, 2, legend, {"XY"}, {"ww"});  // nothing wrapped onto row 2
  }
}

}  // namespace
}  // namespace screen
