/*
 * Checks how the window's settings turn into a layout and how the parts of the frame are drawn
 * from it. LayOutWindow also writes to the settings it is given, taking the shadow away or
 * lowering the bottom, so each test starts with its own copy of the colour set. The drawing tests
 * lay out first, because the drawing functions work from the finished layout, and then compare
 * cells on a scripted machine.
 */
#include "helpwin/window_layout.h"

#include <gtest/gtest.h>

#include "pc/scripted_machine.h"
#include "tests/support/screen_picture.h"

namespace helpwin {
namespace {

TEST(LayOutWindow, SeventeenLinesFitAndEighteenScroll) {
  common::Settings s = common::colourSet;
  // Text rows 6 to 22 hold 17 lines; an 18th makes the window scroll, not grow.
  WindowLayout fits = LayOutWindow(s, 25, 17);
  EXPECT_FALSE(fits.scrollable);
  EXPECT_EQ(fits.textTop, 6);
  EXPECT_EQ(fits.textBottom, 22);  // frame rows 5 to 23
  EXPECT_EQ(fits.frameLeft, 5);
  EXPECT_EQ(fits.frameRight, 76);
  WindowLayout scrolls = LayOutWindow(s, 25, 18);
  EXPECT_TRUE(scrolls.scrollable);
  EXPECT_EQ(scrolls.textBottom, 22);
  EXPECT_EQ(scrolls.pageHeight, 17);
  EXPECT_EQ(s.shadowFlag, -1);
}

struct ShadowCase {
  int left, width, bottom, rows;
  std::int16_t shadow, bottomAfter;
  friend void PrintTo(const ShadowCase& c, std::ostream* out) {
    *out << "left " << c.left << " width " << c.width << " bottom " << c.bottom << " rows " << c.rows;
  }
};

class Shadow : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(Shadow, IsTakenAwayAtTheEdges) {
  common::Settings s = common::colourSet;
  s.windowLeft = static_cast<std::int16_t>(GetParam().left);
  s.windowWidth = static_cast<std::int16_t>(GetParam().width);
  s.windowBottom = static_cast<std::int16_t>(GetParam().bottom);
  // Five lines would end the frame at row 11, yet a bottom of 25 still costs the shadow, so the
  // setting decides and not the height that is drawn.
  LayOutWindow(s, GetParam().rows, 5);
  EXPECT_EQ(s.shadowFlag, GetParam().shadow);
  EXPECT_EQ(s.windowBottom, GetParam().bottomAfter);
}

// The shadow takes two columns right of the frame: a frame ending at 78 leaves 79 and 80, one
// ending at 79 would need 81. It also takes one row below: bottom 24 leaves row 25.
INSTANTIATE_TEST_SUITE_P(Edges, Shadow,
                         ::testing::Values(ShadowCase{5, 68, 23, 25, -1, 23},  // right frame 76
                                           ShadowCase{7, 68, 23, 25, -1, 23},  // 78
                                           ShadowCase{8, 68, 23, 25, 0, 23},   // 79
                                           ShadowCase{9, 68, 23, 25, 0, 23},   // 80
                                           ShadowCase{5, 68, 24, 25, -1, 24},
                                           ShadowCase{5, 68, 25, 25, 0, 25},
                                           ShadowCase{5, 68, 40, 25, 0, 25},   // lowered to the screen
                                           ShadowCase{5, 68, 40, 50, 0, 40}));

class Decorations : public ::testing::Test {
 protected:
  pc::ScriptedMachine m;
  screen::Video video{m};
  support::Legend legend{{0x07, '.'}, {31, 'f'}, {23, 't'}, {30, 'h'}, {8, 's'}};
};

TEST_F(Decorations, ALinedFrameWithTitleMarksLabelsAndShadow) {
  common::Settings s = common::colourSet;
  s.windowTop = 3;
  s.windowLeft = 1;
  s.windowWidth = 20;
  s.windowBottom = 6;
  WindowLayout layout = LayOutWindow(s, 25, 9);  // text rows 3 to 5, scrollable
  DrawWindowFrame(video, layout, s);
  DrawTitle(video, layout, s, "Title");  // room for 20 - 19 = 1 character: "["
  DrawScrollMarks(video, layout, s);
  PrintLabelLine(video, layout, s);
  PaintLabelWord(video, layout, LabelWord::esc, s.highlightColour);
  DrawShadow(video, layout);
  // On the label row the bracket in column 3 is all that fits of the title; the one in column 4
  // belongs to PgUp. The shadow starts one row below the frame's top and two columns right of its
  // left edge.
  EXPECT_SCREEN(m, 2, 1, 7, 26, legend,
                {"\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF  ",
                 "\xB3                      \x18  ",
                 "\xB3                      \xB3  ",
                 "\xB3                      \x19  ",
                 "\xC0\xC4[[PgUp]\xC4[PgDn]\xC4[Esc]\xC4\xD9  ",
                 "                          "},
                {"ffffffffffffffffffffffff..",
                 "ftttttttttttttttttttttthss",
                 "fttttttttttttttttttttttfss",
                 "ftttttttttttttttttttttthss",
                 "ffffffffffffffffffhhhfffss",
                 "..ssssssssssssssssssssssss"});
}

TEST_F(Decorations, OtherFrameTypesFillTheLabelLineWithTheirCharacter) {
  common::Settings s = common::colourSet;
  s.frameType = 177;
  WindowLayout layout = LayOutWindow(s, 25, 30);
  PrintLabelLine(video, layout, s);
  // The literal is split before Esc because E is a hex digit and would be read as part of the
  // escape before it.
  EXPECT_SCREEN(m, 23, 56, 23, 76, legend, {"\xB1PgUp\xB1\xB1\xB1PgDn\xB1\xB1\xB1" "Esc\xB1  "},
                {"fffffffffffffffffff.."});
  EXPECT_EQ(LabelFill(0), 255);
  EXPECT_EQ(LabelFill(3), 0xCD);
  EXPECT_EQ(LabelFill(4), 0xC4);
  EXPECT_EQ(LabelWordFirst(layout, LabelWord::pgUp), 57);
  EXPECT_EQ(LabelWordLast(layout, LabelWord::pgDn), 67);
  EXPECT_EQ(LabelWordLast(layout, LabelWord::esc), 73);
}

}  // namespace
}  // namespace helpwin
