/*
 * Drives ChooseColour with scripted keys on a simulated screen. Keys and checks are queued first;
 * a check given to Then runs between the keys around it, while the chooser is still showing, and
 * expectations after the call see the screen it left. The tests also follow the state kept from
 * one call to the next: the cells saved from under the chooser, and the copy that the fromCopy
 * mode shows again.
 */
#include "config/colour_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/scan_codes.h"
#include "screen/print.h"
#include "tests/config/configurator_fixture.h"

namespace config {
namespace {

class ColourChooser : public ConfiguratorTest {
 protected:
  // The text runs from column 60 to 76 and the chooser begins at column 63, so restoring the
  // screen has something to put back.
  ColourChooser() { screen::PrintAt(c.video, "under the chooser", 10, 60, 30); }

  // The colour is the parameter itself, changed through a reference and returned. The mode is a
  // copy too, so a test that needs the mode written back calls ChooseColour itself.
  std::int16_t Choose(std::int16_t colour, int mode = chooserMode::draw) {
    RunPart([&] { ChooseColour(c, colour, "Menus Color", mode, key); });
    return colour;
  }
  void Arrows(const std::string& keys) {
    for (char k : keys) {
      if (k == 'L') m.Extended(pc::scan::left);
      if (k == 'R') m.Extended(pc::scan::right);
      if (k == 'U') m.Extended(pc::scan::up);
      if (k == 'D') m.Extended(pc::scan::down);
    }
  }
  // Every palette cell holds the small square in its own attribute, the one
  // at (row, column) blinking.
  static void ExpectPalette(const pc::ScriptedMachine& machine, int selectedRow, int selectedColumn) {
    for (int b = 0; b < 8; ++b)
      for (int f = 0; f < 16; ++f) {
        int row = 5 + b, column = 64 + f;
        // An attribute is 16 * background + foreground, and 128 makes it blink: colour 63 lies at
        // row 5 + 3, column 64 + 15, and shows as 191 when selected.
        int expected = 16 * b + f + (row == selectedRow && column == selectedColumn ? 128 : 0);
        ASSERT_EQ(machine.CellCharacter(row, column), 0xFE) << row << "," << column;
        ASSERT_EQ(machine.CellAttribute(row, column), expected) << row << "," << column;
      }
  }

  input::KeyString key;
};

TEST_F(ColourChooser, DrawsThePaletteWithTheColourSelected) {
  m.Then([&](pc::ScriptedMachine& machine) {
    // The frame and the title in the colour being edited; the palette's
    // 128 attributes are checked cell by cell.
    const std::vector<std::string> edge(8, "\xB3"), edgeColour(8, ".");
    EXPECT_SCREEN(machine, 4, 63, 4, 80, legend, {"\xDA" + Repeat(16, '\xC4') + "\xBF"}, {Repeat(18, '.')});
    EXPECT_SCREEN(machine, 5, 63, 12, 63, legend, edge, edgeColour);
    EXPECT_SCREEN(machine, 5, 80, 12, 80, legend, edge, edgeColour);
    EXPECT_SCREEN(machine, 13, 63, 15, 80, legend,
                  {"\xC3" + Repeat(16, '\xC4') + "\xB4", "\xB3 Menus Color    \xB3",
                   "\xC0" + Repeat(16, '\xC4') + "\xD9"},
                  {Repeat(18, '.'), "." + Repeat(16, 'm') + ".", Repeat(18, '.')});
    ExpectPalette(machine, 8, 79);  // 63: background 3, foreground 15
  });
  m.Type("\r");
  EXPECT_EQ(Choose(63), 63);
  EXPECT_EQ(key, "\r");
}

struct WrapCase {
  std::int16_t colour;
  std::string keys;
  std::int16_t chosen;
  friend void PrintTo(const WrapCase& w, std::ostream* out) { *out << w.colour << " " << w.keys; }
};

class ChooserMoves : public ColourChooser, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(ChooserMoves, WrapAtBothEdges) {
  Arrows(GetParam().keys);
  m.Type("\r");
  EXPECT_EQ(Choose(GetParam().colour), GetParam().chosen);
}

// The keys act one after the other: from 63, R wraps to 48, R gives 49 and D adds 16, which makes
// 65. The low byte of -1039 is 241, and without the blink bit 113.
INSTANTIATE_TEST_SUITE_P(Keys, ChooserMoves,
                         ::testing::Values(WrapCase{15, "R", 0},      // foreground 15 to 0, same row
                                           WrapCase{0, "L", 15},
                                           WrapCase{112, "D", 0},     // background 7 to 0
                                           WrapCase{7, "U", 119},
                                           WrapCase{63, "RRD", 65},
                                           WrapCase{30, "", 30},
                                           WrapCase{127, "RD", 0},
                                           WrapCase{145, "", 17},     // blinking: the same colour, steady
                                           WrapCase{-1039, "", 113}),  // only the low byte counts
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ColourChooser, MovingRepaintsTheOldCellAndBlinksTheNew) {
  Arrows("LU");
  m.Then([&](pc::ScriptedMachine& machine) { ExpectPalette(machine, 7, 78); });
  m.Type("\r");
  // L takes off 1 and U takes off 16: 63 - 17 = 46, at row 7, column 78.
  EXPECT_EQ(Choose(63), 46);
}

TEST_F(ColourChooser, EscapeKeepsTheColourAndPutsTheScreenBack) {
  support::Cells before = support::Snapshot(m);
  // The arrows move the selection off 63, so getting 63 back shows that Escape drops the move; the
  // x has no effect.
  Arrows("RRRDD");
  m.Type("x\x1b");
  EXPECT_EQ(Choose(63), 63);
  EXPECT_EQ(key, "\x1b");
  EXPECT_EQ(support::Snapshot(m), before);
  EXPECT_TRUE(c.chooser.underSaved) << "only a removal forgets the cells under the chooser";
}

TEST_F(ColourChooser, TheKeptCopyShowsTheChooserAgainWithTheNextTitle) {
  m.Type("\r");
  Choose(63);
  // Counted from here, so that the first drawing is left out. The chooser is 12 rows by 18
  // columns, the 216 cells of the limit below.
  std::uint64_t writes = m.Counters().videoWrites;
  m.Then([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 14, 63, 14, 80, legend, {"\xB3 Menus Color    \xB3"}, {".hhhhhhhhhhhhhhhh."});
    ExpectPalette(machine, 6, 78);  // 30: background 1, foreground 14
    // The copy: one cell per word, and no palette built square by square.
    EXPECT_LT(machine.Counters().videoWrites - writes, 2u * 216 + 64);
  });
  m.Type("\r");
  EXPECT_EQ(Choose(30, chooserMode::fromCopy), 30);
}

TEST_F(ColourChooser, RemovalPutsBackWhatWasUnderTheLastDrawing) {
  support::Cells before = support::Snapshot(m);
  m.Type("\r");
  Choose(63);
  // Written over the chooser after the cells beneath it were saved, so the removal must wipe it
  // out.
  screen::PrintAt(c.video, "drawn meanwhile", 6, 65, 7);
  int mode = chooserMode::remove;
  std::int16_t colour = 63;
  ChooseColour(c, colour, "Menus Color", mode, key);
  EXPECT_EQ(support::Snapshot(m), before);
  EXPECT_FALSE(c.chooser.underSaved);
  // A second removal has nothing left to put back.
  screen::PrintAt(c.video, "drawn later", 6, 65, 7);
  support::Cells later = support::Snapshot(m);
  ChooseColour(c, colour, "Menus Color", mode, key);
  EXPECT_EQ(support::Snapshot(m), later);
}

TEST_F(ColourChooser, ModeFourIsTakenAsOne) {
  // A variable of its own, since the call changes the mode: drawAsOne comes back as drawToo.
  int mode = chooserMode::drawAsOne;
  std::int16_t colour = 63;
  m.Type("\r");
  RunPart([&] { ChooseColour(c, colour, "Menus Color", mode, key); });
  EXPECT_EQ(mode, chooserMode::drawToo);
  EXPECT_TRUE(c.chooser.underSaved);
}

}  // namespace
}  // namespace config
