/*
 * Drives MoveCorners with scripted arrows and F3 and checks the window's geometry, its shadow
 * flag, the cursor and the amount of drawing. One corner is active at a time: with the upper-left
 * one the arrows move the whole window, and after F3 they change its width and bottom row. Enter
 * keeps the result and Esc brings the old geometry back. The right frame column is left plus width
 * plus 3, so the start window reaches column 76.
 */
#include "config/corners.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/scan_codes.h"
#include "tests/config/configurator_fixture.h"

namespace config {
namespace {

class Corners : public ConfiguratorTest {
 protected:
  // L, R, U and D are the arrow keys, 3 is F3.
  void Keys(const std::string& keys) {
    for (char k : keys) {
      switch (k) {
        case 'L': m.Extended(pc::scan::left); break;
        case 'R': m.Extended(pc::scan::right); break;
        case 'U': m.Extended(pc::scan::up); break;
        case 'D': m.Extended(pc::scan::down); break;
        case '3': m.Extended(pc::scan::f3); break;
      }
    }
  }
  std::string Geometry() const {
    const common::Settings& s = c.settings;
    return std::to_string(s.windowTop) + ";" + std::to_string(s.windowLeft) + ";" +
           std::to_string(s.windowBottom) + ";" + std::to_string(s.windowWidth);
  }
};

struct CornerCase {
  const char* what;
  std::string keys;
  std::string geometry;  // top;left;bottom;width after Enter
  // 0 in the cases that end at column 80 or row 25, where the shadow has no room, and -1 in the
  // others.
  int shadowFlag;
  friend void PrintTo(const CornerCase& k, std::ostream* out) { *out << k.what; }
};

class CornerMoves : public Corners, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CornerMoves, StopAtTheLimits) {
  Keys(GetParam().keys);
  m.Type("\r");
  ASSERT_FALSE(RunPart([&] { MoveCorners(c); }).halted);
  EXPECT_EQ(Geometry(), GetParam().geometry);
  EXPECT_EQ(c.settings.shadowFlag, GetParam().shadowFlag);
}

// Ten steps right from left 5 stop at 9, as 9 + 68 + 3 is 80. In the last case left goes to 1, the
// width grows to 76 for the same sum of 80, and the bottom row runs from 23 to 25 and back to 22.
INSTANTIATE_TEST_SUITE_P(
    Keys, CornerMoves,
    ::testing::Values(
        CornerCase{"moved right until the frame reaches column 80", std::string(10, 'R'), "6;9;23;68", 0},
        CornerCase{"moved up until the frame is on row 3", std::string(5, 'U'), "4;5;21;68", -1},
        CornerCase{"moved left until column 1", std::string(10, 'L'), "6;1;23;68", -1},
        CornerCase{"moved down until the bottom row is 25", std::string(5, 'D'), "8;5;25;68", 0},
        CornerCase{"narrowed to 30 columns", "3" + std::string(50, 'L'), "6;5;23;30", -1},
        CornerCase{"made as short as five rows below the top", "3" + std::string(30, 'U'), "6;5;11;68", -1},
        CornerCase{"widened to column 80", "3" + std::string(6, 'R'), "6;5;23;72", 0},
        CornerCase{"made as deep as row 25", "3DDDD", "6;5;25;68", 0},
        CornerCase{"F3 twice is the upper-left corner again", "33R", "6;6;23;68", -1},
        CornerCase{"back from the edge, with the shadow again", "RRRRLLLL", "6;5;23;68", -1},
        CornerCase{"both corners", "LLLL3RRRRRRRRRRDDUUU", "6;1;22;76", 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Corners, EscapeRestoresTheGeometryExactly) {
  // Enter in place of Esc would give 8;3;20;62 after these keys, so each of the four values has to
  // be put back.
  Keys("LLDD3UUUUULLLLLLLLRR");
  m.Type("\x1b");
  RunPart([&] { MoveCorners(c); });
  EXPECT_EQ(Geometry(), "6;5;23;68");
}

TEST_F(Corners, TheCursorIsABlockOnTheActiveCornerAndTheWindowFollowsIt) {
  // The width falls from 68 to its minimum of 30 in 38 steps; the last two change nothing.
  Keys("3" + std::string(40, 'L'));
  m.Then([&](pc::ScriptedMachine& machine) {
    // The frame's right column at 38 (windowWidth 30), the cursor on it.
    EXPECT_SCREEN(machine, 2, 1, 6, 40, legend,
                  {std::string("   Use Cursor to Move Corner. [F3]-Toggle Corners").substr(0, 40),
                   "                                        ",
                   "                                        ",
                   "    \xDA" + std::string(32, '\xC4') + "\xBF  ",
                   "    \xB3" + std::string(32, ' ') + "\x18  "},
                  {std::string(40, 'm'), std::string(40, '.'), std::string(40, '.'),
                   "...." + std::string(34, 'f') + "..",
                   "....f" + std::string(32, 't') + "hss"});
    // Cursor() counts from 0 and the settings count from 1.
    EXPECT_EQ(machine.Cursor().row + 1, 23);
    EXPECT_EQ(machine.Cursor().column + 1, 38);
    EXPECT_EQ(machine.Cursor().startLine, 0);
    EXPECT_EQ(machine.Cursor().endLine, 7);
  });
  Keys("3");
  m.Then([](pc::ScriptedMachine& machine) {
    // Back at the upper-left corner: the frame starts one row above windowTop, on row 5.
    EXPECT_EQ(machine.Cursor().row + 1, 5);
    EXPECT_EQ(machine.Cursor().column + 1, 5);
  });
  m.Type("\r");
  RunPart([&] { MoveCorners(c); });
  EXPECT_EQ(Geometry(), "6;5;23;30");
}

TEST_F(Corners, AKeyAtALimitRedrawsNothing) {
  std::uint64_t writes = 0;
  Keys("UU");
  m.Then([&](pc::ScriptedMachine& machine) { writes = machine.Counters().videoWrites; });
  // Left runs down to 1 and then up to its limit of 9, so something is drawn in between. This
  // shows that the counter does notice moves, before the next part expects it to stand still.
  Keys("ULLLLLLRRRRRRRRRRRRRRRRRR");
  m.Then([&](pc::ScriptedMachine& machine) { EXPECT_NE(machine.Counters().videoWrites, writes); });
  m.Then([&](pc::ScriptedMachine& machine) { writes = machine.Counters().videoWrites; });
  Keys("RU");
  m.Type("x");
  m.Then([&](pc::ScriptedMachine& machine) { EXPECT_EQ(machine.Counters().videoWrites, writes); });
  m.Type("\r");
  RunPart([&] { MoveCorners(c); });
  EXPECT_EQ(Geometry(), "4;9;21;68");
}

}  // namespace
}  // namespace config
