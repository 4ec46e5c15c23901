/*
 * Checks boxes, clearing, painting, saving and restoring of screen rectangles, and the printing of
 * line arrays. Rectangles are given as top, left, bottom, right, counted from one with both ends
 * included, and are clipped to the screen. PrintLines takes its place from the text cursor
 * instead, so those tests move the cursor first. Results are compared as pictures of characters
 * and attributes, or as whole snapshots where every cell matters.
 */
#include "screen/rectangles.h"

#include <gtest/gtest.h>

#include "pc/scripted_machine.h"
#include "screen/cells.h"
#include "screen/cursor.h"
#include "screen/print.h"
#include "tests/support/screen_picture.h"

namespace screen {
namespace {

class Rectangles : public ::testing::Test {
 protected:
  pc::ScriptedMachine m;
  Video video{m};
  support::Legend legend{{0x07, '.'}, {0x17, 'b'}, {0x70, 'w'}, {0xFF, '#'}};
};

// Each string holds the three cells of one row of a 3 by 3 box; the middle one includes the X that
// was there before.
struct FrameCase {
  int frameType;
  std::string top, middle, bottom;
  friend void PrintTo(const FrameCase& c, std::ostream* out) { *out << "FrameType " << c.frameType; }
};

class Frames : public Rectangles, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(Frames, DrawTheFrameCellsAndLeaveTheInsideAlone) {
  // A marked cell in the middle of the box, in another colour, shows that neither its character
  // nor its attribute is touched.
  m.PokeCell(3, 3, 'X', 0x70);
  DrawBox(video, 2, 2, 4, 4, GetParam().frameType, 0x17);
  EXPECT_SCREEN(m, 1, 1, 5, 5, legend,
                {"     ", " " + GetParam().top + " ", " " + GetParam().middle + " ",
                  " " + GetParam().bottom + " ", "     "},
                {".....", ".bbb.", ".bwb.", ".bbb.", "....."});
}

// Types 1 to 4 pick line characters: 3 has double horizontals with single verticals, 4 the
// reverse. Any other type tried here is drawn as a character by its low byte, so 219 + 256 gives
// 0xDB. Type 0 draws NUL characters, and its strings need an explicit length because a plain
// literal would end at the first of them.
INSTANTIATE_TEST_SUITE_P(
    FrameTypes, Frames,
    ::testing::Values(FrameCase{1, "\xDA\xC4\xBF", "\xB3X\xB3", "\xC0\xC4\xD9"},
                      FrameCase{2, "\xC9\xCD\xBB", "\xBAX\xBA", "\xC8\xCD\xBC"},
                      FrameCase{3, "\xD5\xCD\xB8", "\xB3X\xB3", "\xD4\xCD\xBE"},
                      FrameCase{4, "\xD6\xC4\xB7", "\xBAX\xBA", "\xD3\xC4\xBD"},
                      FrameCase{0, std::string(3, '\0'), std::string("\0X\0", 3), std::string(3, '\0')},
                      FrameCase{177, "\xB1\xB1\xB1", "\xB1X\xB1", "\xB1\xB1\xB1"},
                      FrameCase{219 + 256, "\xDB\xDB\xDB", "\xDBX\xDB", "\xDB\xDB\xDB"}));

TEST_F(Rectangles, ABoxInColour255KeepsEveryAttribute) {
  DrawBox(video, 1, 1, 3, 5, 219, 255);
  EXPECT_SCREEN(m, 1, 1, 3, 5, legend, {"\xDB\xDB\xDB\xDB\xDB", "\xDB   \xDB", "\xDB\xDB\xDB\xDB\xDB"},
                {".....", ".....", "....."});
}

// Colour 255 means different things to the two calls: ClearRect blanks the characters and keeps
// their attributes, whereas PaintRect writes 0xFF as an ordinary attribute, shown as # in the
// picture.
TEST_F(Rectangles, ClearAndPaint) {
  PrintAt(video, "abcd", 1, 1, 0x17);
  ClearRect(video, 1, 2, 1, 3, 255);
  EXPECT_SCREEN(m, 1, 1, 1, 4, legend, {"a  d"}, {"bbbb"});
  PaintRect(video, 1, 1, 1, 2, 255);
  EXPECT_SCREEN(m, 1, 1, 1, 4, legend, {"a  d"}, {"##bb"});
  ClearRect(video, 1, 1, 1, 4, 0x70);
  EXPECT_SCREEN(m, 1, 1, 1, 4, legend, {"    "}, {"wwww"});
}

TEST_F(Rectangles, SaveAndRestoreGiveBackEveryCellExactly) {
  // Gives neighbouring cells different characters and attributes, so a cell restored one place off
  // would show. The sums wrap to a byte; row 1, column 2 gets character 9 and attribute 7.
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      m.PokeCell(row, column, static_cast<std::uint8_t>(row * 7 + column), static_cast<std::uint8_t>(row + column * 3));
  support::Cells before = support::Snapshot(m);
  SaveBuffer saved = SaveArea(video, 1, 1, 25, 80);
  ASSERT_EQ(saved.size(), 2000u);
  // Cells are saved row by row from the top left, so index 1 is row 1, column 2.
  EXPECT_EQ(saved[1], CellValue(1 * 7 + 2, 1 + 2 * 3));
  DrawBox(video, 3, 3, 20, 70, 2, 0x17);
  ClearRect(video, 4, 4, 19, 69, 0x70);
  PaintRect(video, 1, 1, 25, 80, 0x07);
  RestoreRect(video, 1, 1, 25, 80, saved);
  support::Cells after = support::Snapshot(m);
  EXPECT_EQ(before, after) << support::Differences(before, after, 80);
}

TEST_F(Rectangles, PaintSaveAndRestoreHideThePointerMeanwhile) {
  m.MouseResetDriver();
  video.mousePresent = true;
  m.MouseShowPointer();
  SaveBuffer saved = SaveArea(video, 1, 1, 1, 1);
  PaintRect(video, 1, 1, 1, 1, 0x70);
  RestoreRect(video, 1, 1, 1, 1, saved);
  EXPECT_TRUE(m.Pointer().visible);
}

// The height of 256 wraps to 0 and makes the count 0, while the product itself is not cut to a
// byte, as 2000 shows.
TEST_F(Rectangles, RectCellsTakesEachSideAsAByte) {
  EXPECT_EQ(RectCells(1, 1, 25, 80), 2000);
  EXPECT_EQ(RectCells(5, 5, 5, 5), 1);
  EXPECT_EQ(RectCells(1, 1, 256, 1), 0);
}

TEST_F(Rectangles, NothingReachesOutsideTheScreen) {
  support::Cells before = support::Snapshot(m);
  m.ResetCounters();
  // The first calls lie wholly above, left, below or right of the screen, the later ones have an
  // impossible size; none may cause even a write that leaves the cell unchanged, hence the counter
  // as well as the snapshot.
  DrawBox(video, -5, -5, -1, -1, 1, 0x17);
  DrawBox(video, 26, 81, 40, 100, 1, 0x17);
  ClearRect(video, 30, 1, 40, 80, 0x17);
  PaintRect(video, 1, 81, 25, 200, 0x17);
  ClearRect(video, 1, 1, 0, 80, 0x17);     // bottom above top
  ClearRect(video, 1, 1, 300, 80, 0x17);   // more than 255 rows
  PrintLines(video, {"abc"}, 0, 5, 1, 0, 0x17, -1);  // no width
  EXPECT_EQ(m.Counters().videoWrites, 0u);
  EXPECT_EQ(support::Snapshot(m), before);
  // Partly outside: only the cells on the screen change, page memory past
  // row 25 stays as it was.
  DrawBox(video, 24, 79, 27, 83, 1, 0x17);
  // Of the box only the corner at (24, 79), one cell of the top edge and one of the left side are
  // on the screen; (25, 80) is inside the frame and stays as it was.
  EXPECT_SCREEN(m, 24, 79, 25, 80, legend, {"\xDA\xC4", "\xB3 "}, {"bb", "b."});
  EXPECT_EQ(m.ReadVideo(pc::colourSegment, 4000), ' ');
  EXPECT_EQ(m.ReadVideo(pc::colourSegment, 4001), 0x07);
}

// Shows 3 lines from index 0, each from its third character and 5 wide. "AB" has nothing left by
// then and becomes blanks, "ABCD" is padded after CD, and the fourth line is beyond the count.
TEST_F(Rectangles, PrintLinesCutsAndPads) {
  std::vector<std::string> lines{"ABCDEFGHIJ", "AB", "ABCD", "never shown"};
  MoveCursor(video, 2, 10);
  PrintLines(video, lines, 0, 3, 3, 5, 0x17, -1);
  EXPECT_SCREEN(m, 2, 10, 4, 14, legend, {"CDEFG", "     ", "CD   "}, {"bbbbb", "bbbbb", "bbbbb"});
  EXPECT_SCREEN(m, 5, 10, 5, 14, legend, {"     "}, {"....."});
}

// The padding blanks follow the same rule as the text and keep the colour already there.
TEST_F(Rectangles, PrintLinesInColour255ChangesCharactersOnly) {
  ClearRect(video, 1, 1, 2, 4, 0x70);
  MoveCursor(video, 1, 1);
  PrintLines(video, {"xy", "z"}, 0, 2, 1, 4, 255, -1);
  EXPECT_SCREEN(m, 1, 1, 2, 4, legend, {"xy  ", "z   "}, {"wwww", "wwww"});
}

TEST_F(Rectangles, PrintLinesPastTheEndOfTheArrayShowsBlanks) {
  std::vector<std::string> lines{"one", "two"};
  MoveCursor(video, 1, 1);
  PrintLines(video, lines, 1, 4, 1, 3, 0x17, -1);
  EXPECT_SCREEN(m, 1, 1, 4, 3, legend, {"two", "   ", "   ", "   "}, {"bbb", "bbb", "bbb", "bbb"});
  // A negative line index and a negative first character also give blanks. The cursor was not
  // moved again, so this lands on row 1 and overwrites "two".
  PrintLines(video, lines, -3, 1, -2, 3, 0x17, -1);
  EXPECT_SCREEN(m, 1, 1, 1, 3, legend, {"   "}, {"bbb"});
}

}  // namespace
}  // namespace screen
