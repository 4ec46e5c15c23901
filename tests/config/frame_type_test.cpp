/*
 * Runs the frame type selector over scripted keys and checks its picture, the selected sample and
 * the type it returns. The nine samples run from the blank one, type 0, through types 1 to 4 and
 * 176 to 178 up to 219, and Left and Right step through them in a circle. The selector draws over
 * the screen and puts the cells back, so snapshots from before and after are compared.
 */
#include "config/frame_type.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/scan_codes.h"
#include "screen/print.h"
#include "tests/config/configurator_fixture.h"

namespace config {
namespace {

class FrameTypeSelector : public ConfiguratorTest {
 protected:
  // The text runs from column 60 to 77 on row 6 and the selector covers columns 61 to 80, so
  // nearly all of it lies underneath.
  FrameTypeSelector() {
    // Something under the selector that it must put back.
    screen::PrintAt(c.video, "under the selector", 6, 60, 30);
  }
  int Select(int frameType) {
    // Stays -1 unless the selector returns, and no case expects that value.
    int result = -1;
    RunPart([&] { result = SelectFrameType(c, frameType, "Select Frame Type"); });
    return result;
  }
  void Keys(const std::string& keys) {
    for (char k : keys) {
      if (k == 'L') m.Extended(pc::scan::left);
      if (k == 'R') m.Extended(pc::scan::right);
      if (k == 'x') m.Type("x");
      if (k == 'U') m.Extended(pc::scan::up);
    }
  }
};

TEST_F(FrameTypeSelector, ShowsTheNineCornersWithTheCurrentOneSelected) {
  m.Then([&](pc::ScriptedMachine& machine) {
    // Each sample is two cells wide, from column 62 on, so type 1, the second, lights up columns
    // 64 and 65.
    EXPECT_SCREEN(machine, 4, 61, 9, 80, legend,
                  {"\xDA" + std::string(18, '\xC4') + "\xBF",
                   "\xB3  \xDA\xC4\xC9\xCD\xD5\xCD\xD6\xC4\xB0\xB0\xB1\xB1\xB2\xB2\xDB\xDB\xB3",
                   "\xB3  \xB3 \xBA \xB3 \xBA \xB0 \xB1 \xB2 \xDB \xB3",
                   "\xC3" + std::string(18, '\xC4') + "\xB4",
                   "\xB3Select Frame Type \xB3",
                   "\xC0" + std::string(18, '\xC4') + "\xD9"},
                  {"....................",
                   "...ff...............",
                   "...ff...............",
                   "....................",
                   ".ffffffffffffffffff.",
                   "...................."});
  });
  m.Type("\r");
  EXPECT_EQ(Select(1), 1);
}

TEST_F(FrameTypeSelector, MovingRepaintsTheOldSelectionAndPaintsTheNew) {
  Keys("R");
  m.Then([&](pc::ScriptedMachine& machine) {
    // Right from 219, the last sample, wraps to the blank one in columns 62 and 63. Whole rows are
    // compared, so a highlight left on columns 78 and 79 would show.
    EXPECT_SCREEN(machine, 5, 61, 6, 80, legend,
                  {"\xB3  \xDA\xC4\xC9\xCD\xD5\xCD\xD6\xC4\xB0\xB0\xB1\xB1\xB2\xB2\xDB\xDB\xB3",
                   "\xB3  \xB3 \xBA \xB3 \xBA \xB0 \xB1 \xB2 \xDB \xB3"},
                  {".ff.................", ".ff................."});
  });
  m.Type("\r");
  EXPECT_EQ(Select(219), 0);
}

struct SelectCase {
  int frameType;
  std::string keys;
  int result;
  friend void PrintTo(const SelectCase& k, std::ostream* out) {
    *out << "from " << k.frameType << " keys " << k.keys;
  }
};

class Selections : public FrameTypeSelector, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(Selections, GiveTheFrameTypeChosen) {
  support::Cells before = support::Snapshot(m);
  Keys(GetParam().keys);
  m.Type("\r");
  EXPECT_EQ(Select(GetParam().frameType), GetParam().result);
  EXPECT_EQ(support::Snapshot(m), before) << "the selector was not removed";
}

// Four steps from type 1 go through 2, 3 and 4 to 176; nine steps from 178 go round once and end
// where they began.
INSTANTIATE_TEST_SUITE_P(Keys, Selections,
                         ::testing::Values(SelectCase{1, "", 1},
                                           SelectCase{219, "R", 0},     // wraps to the blank sample
                                           SelectCase{0, "L", 219},     // and back
                                           SelectCase{1, "RRRR", 176},
                                           SelectCase{4, "LLLL", 0},
                                           SelectCase{2, "xU", 2},      // other keys are ignored
                                           SelectCase{178, "RRRRRRRRR", 178},
                                           SelectCase{5, "", 0}));      // not a sample: the first

TEST_F(FrameTypeSelector, EscapeGives200AndPutsTheScreenBack) {
  support::Cells before = support::Snapshot(m);
  Keys("RRL");
  m.Type("\x1b");
  EXPECT_EQ(Select(3), frameTypeEscaped);
  EXPECT_EQ(support::Snapshot(m), before);
  // The selection was on type 4 at the Esc, yet the settings keep their start value.
  EXPECT_EQ(c.settings.frameType, 1);
}

}  // namespace
}  // namespace config
