/*
 * Draws and removes the sample help window by direct calls, with no keys scripted, and compares
 * areas of the screen or whole snapshots. The drawing takes place, size, colours and frame type
 * from the settings, so the tests change those before the call; it also sets the shadow flag
 * there. The screen under the first drawing is kept from one call to the next, and a removal puts
 * it back.
 */
#include "config/help_preview.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/print.h"
#include "screen/rectangles.h"
#include "tests/config/configurator_fixture.h"

namespace config {
namespace {

class HelpPreview : public ConfiguratorTest {};

TEST_F(HelpPreview, TheDefaultSettingsGiveTheViewersWindow) {
  PreviewHelpWindow(c, previewMode::draw);
  // Besides the window the preview paints 20 blank cells of row 1 in the menu colour; column 21 is
  // background again.
  EXPECT_SCREEN(m, 1, 1, 1, 22, legend, {Repeat(22, ' ')}, {Repeat(20, 'm') + ".."});
  // Frame rows 5 to 23, columns 5 to 76; the sample lines on rows 7 to 9.
  EXPECT_SCREEN(m, 4, 4, 10, 79, legend,
                {Repeat(76, ' '),
                 " \xDA" + Repeat(70, '\xC4') + "\xBF   ",
                 " \xB3" + Repeat(70, ' ') + "\x18   ",
                 " \xB3 " "     Current text color  23" + Repeat(42, ' ') + "\xB3   ",
                 " \xB3 " "    Current frame color  31" + Repeat(42, ' ') + "\xB3   ",
                 " \xB3 " "Current highlight color  30" + Repeat(42, ' ') + "\xB3   ",
                 " \xB3" + Repeat(70, ' ') + "\xB3   "},
                {Repeat(76, '.'),
                 "." + Repeat(72, 'f') + "...",
                 ".f" + Repeat(70, 't') + "hss.",
                 ".ft" + Repeat(27, 't') + Repeat(42, 't') + "fss.",
                 ".ft" + Repeat(27, 'f') + Repeat(42, 't') + "fss.",
                 ".ft" + Repeat(27, 'h') + Repeat(42, 't') + "fss.",
                 ".f" + Repeat(70, 't') + "fss."});
  // The down mark, the bracketed title from column 7, the label line from
  // column 56 with PgDn and Esc highlighted, and the shadow.
  EXPECT_SCREEN(m, 22, 4, 25, 79, legend,
                {" \xB3" + Repeat(70, ' ') + "\x19   ",
                 " \xC0\xC4[Title of the Help Screen]" + Repeat(23, '\xC4') + "[PgUp]\xC4[PgDn]\xC4[Esc]\xC4\xD9   ",
                 Repeat(76, ' '),
                 Repeat(76, ' ')},
                {".f" + Repeat(70, 't') + "hss.",
                 "." + Repeat(59, 'f') + "hhhhfffhhhfffss.",
                 "..." + Repeat(72, 's') + ".",
                 Repeat(76, '.')});
  EXPECT_EQ(c.settings.shadowFlag, -1);
  EXPECT_EQ(c.settings.windowBottom, 23);
}

TEST_F(HelpPreview, FrameType177FramesTheLabelsWithItsOwnCharacter) {
  c.settings.frameType = 177;
  PreviewHelpWindow(c, previewMode::draw);
  // The square brackets give way to the frame character round the labels and to blanks round the
  // title; the highlighted cells stay in the same columns.
  EXPECT_SCREEN(m, 23, 5, 23, 76, legend,
                {"\xB1\xB1 Title of the Help Screen " + Repeat(23, '\xB1') +
                 "\xB1PgUp\xB1\xB1\xB1PgDn\xB1\xB1\xB1" "Esc\xB1\xB1\xB1"},
                {Repeat(59, 'f') + "hhhhfffhhhfff"});
}

TEST_F(HelpPreview, ANarrowWindowHasNoTitle) {
  c.settings.windowWidth = 19;  // no room: windowWidth - 19 is 0
  PreviewHelpWindow(c, previewMode::draw);
  // Title and filling get windowWidth - 19 cells: 49 at width 68, which is 26 for the bracketed
  // title and 23 for the line after it. At 19 the corner, one line cell and the labels fill all 23
  // columns.
  EXPECT_SCREEN(m, 23, 5, 23, 27, legend,
                {"\xC0\xC4[PgUp]\xC4[PgDn]\xC4[Esc]\xC4\xD9"},
                {"ffffffffffhhhhfffhhhfff"});
}

struct EdgeCase {
  int left, bottom;
  bool shadow;
  friend void PrintTo(const EdgeCase& e, std::ostream* out) {
    *out << "left " << e.left << " bottom " << e.bottom;
  }
};

class PreviewEdges : public HelpPreview, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PreviewEdges, NoShadowAtTheRightOrBottomEdge) {
  c.settings.windowLeft = static_cast<std::int16_t>(GetParam().left);
  c.settings.windowBottom = static_cast<std::int16_t>(GetParam().bottom);
  PreviewHelpWindow(c, previewMode::draw);
  // The right frame column, with the start width of 68: left 7 gives 78, the last that leaves the
  // shadow its two columns.
  int right = GetParam().left + 68 + 3;
  int below = GetParam().bottom + 1;
  EXPECT_EQ(c.settings.shadowFlag, GetParam().shadow ? -1 : 0);
  char expected = GetParam().shadow ? 's' : '.';
  // At column 80 nothing is left to look at, and at 79 a single column, 80.
  if (right < 80) {
    EXPECT_SCREEN(m, 10, right + 1, 10, std::min(right + 2, 80), legend, {Repeat(std::min(2, 80 - right), ' ')},
                  {Repeat(std::min(2, 80 - right), expected)});
  }
  // This looks at the row below for the right edge cases too: without room on the right the lower
  // shadow is missing as well.
  if (below <= 25)
    EXPECT_SCREEN(m, below, 20, below, 21, legend, {"  "}, {Repeat(2, expected)});
}

INSTANTIATE_TEST_SUITE_P(Places, PreviewEdges,
                         ::testing::Values(EdgeCase{7, 23, true},    // right frame column 78
                                           EdgeCase{8, 23, false},   // 79
                                           EdgeCase{9, 23, false},   // 80
                                           EdgeCase{5, 24, true},
                                           EdgeCase{5, 25, false}));

TEST_F(HelpPreview, EveryRemovalPutsBackTheScreenUnderTheFirstDrawing) {
  screen::ClearRect(c.video, 1, 1, 2, 80, c.settings.menuColour);
  support::Cells before = support::Snapshot(m);
  PreviewHelpWindow(c, previewMode::draw);
  PreviewHelpWindow(c, previewMode::remove);
  EXPECT_EQ(support::Snapshot(m), before) << support::Differences(before, support::Snapshot(m), 80);
  // A drawing elsewhere, and something else on the screen meanwhile.
  c.settings.windowTop = 10;
  c.settings.windowLeft = 1;
  PreviewHelpWindow(c, previewMode::draw);
  // Row 3 lies outside the window, whose frame now starts on row 9. The removal still wipes this
  // text, because it puts back more of the kept screen than the window's own area.
  screen::PrintAt(c.video, "over it", 3, 1, 7);
  PreviewHelpWindow(c, previewMode::remove);
  EXPECT_EQ(support::Snapshot(m), before) << support::Differences(before, support::Snapshot(m), 80);
  PreviewHelpWindow(c, previewMode::remove);
  EXPECT_EQ(support::Snapshot(m), before);
}

TEST_F(HelpPreview, ModesTwoToFourAndARemovalBeforeAnyDrawingDoNothing) {
  support::Cells before = support::Snapshot(m);
  // The removal comes last in the list and still finds nothing drawn, as the modes before it draw
  // nothing.
  for (int mode : {2, 3, 4, previewMode::remove}) PreviewHelpWindow(c, mode);
  EXPECT_EQ(support::Snapshot(m), before);
  PreviewHelpWindow(c, previewMode::drawToo);
  EXPECT_NE(support::Snapshot(m), before);
}

}  // namespace
}  // namespace config
