// The mouse in the help window: clicks on the label words and the scroll
// marks, in the default window (text rows 6 to 22, frame columns 5 to 76).
#include <gtest/gtest.h>

#include "tests/helpwin/window_fixture.h"

namespace helpwin::test {
namespace {

struct ClickCase {
  int row, column;
  const char* firstLine;  // after the click
};

TEST_F(WindowTest, ClicksOnTheMarksJumpToTheEndsAndOnTheLabelWordsActAsTheirKeys) {
  const ClickCase clicks[] = {
      {22, 76, "Line 24"},  // the down mark: Ctrl+End
      {6, 76, "Line 1"},    // the up mark: Ctrl+Home
      {23, 64, "Line 18"},  // PgDn's first letter
      {23, 67, "Line 24"},  // and its last
      {23, 57, "Line 7"},   // PgUp
      {23, 60, "Line 1"},
      {23, 56, "Line 1"},   // the bracket before PgUp is no word
      {23, 68, "Line 1"},
      {21, 76, "Line 1"},   // the frame beside the mark
  };
  for (const ClickCase& click : clicks) {
    m.Click(click.row, click.column);
    m.Then([&, click](pc::ScriptedMachine&) {
      EXPECT_EQ(TopRowText(), click.firstLine) << "after a click at " << click.row << ", " << click.column;
    });
  }
  m.Click(23, 73);  // Esc's last letter
  Call(windowMode::open, Numbered(40));
  EXPECT_EQ(windowState, 0);
  EXPECT_EQ(key, "\x1b");
}

TEST_F(WindowTest, AClickActsWhenTheButtonIsReleasedWhereItIsReleased) {
  m.MouseTo(22, 76).ButtonDown().Then([&](pc::ScriptedMachine&) { EXPECT_EQ(TopRowText(), "Line 1"); });
  m.ButtonUp().Then([&](pc::ScriptedMachine&) { EXPECT_EQ(TopRowText(), "Line 24"); });
  m.MouseTo(10, 30).ButtonDown().MouseTo(23, 58).ButtonUp().Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(TopRowText(), "Line 7");  // pressed in the text, released on PgUp
  });
  m.Click(23, 71);
  Call(windowMode::open, Numbered(40));
  EXPECT_EQ(windowState, 0);
}

TEST_F(WindowTest, TheRightButtonClicksNothing) {
  m.Click(23, 71, 1).Click(22, 76, 1).Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(windowState, -1);
    EXPECT_EQ(TopRowText(), "Line 1");
  });
  m.Type("\x1b");
  Call(windowMode::open, Numbered(40));
}

TEST_F(WindowTest, TheMarkPlacesOfAWindowThatFitsAreNoMarks) {
  m.Click(6, 76).Click(8, 76).Then([&](pc::ScriptedMachine& sm) {
    EXPECT_EQ(windowState, -1);
    EXPECT_EQ(sm.CellCharacter(6, 76), 0xB3);
  });
  m.Click(9, 72);  // Esc of the "[Esc]" label
  Call(windowMode::open, Numbered(3));
  EXPECT_EQ(windowState, 0);
}

TEST_F(WindowTest, InMenuModeTheLeftButtonOnRowOneHandsTheKeyboardToTheMenu) {
  m.MouseTo(1, 60).ButtonDown();
  Call(windowMode::open, Numbered(40));
  EXPECT_EQ(windowState, -1);
  EXPECT_EQ(m.CellCharacter(5, 5), 0xDA) << "the window stays on the screen";
}

TEST_F(WindowTest, WithoutAMouseDriverTheWindowWorksFromTheKeyboard) {
  pc::ScriptedOptions options;
  options.mouseDriver = false;
  pc::ScriptedMachine bare(options);
  screen::Video plain(bare);
  input::MouseReset(plain);
  bare.Extended(pc::scan::pageDown).Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(bare.CellCharacter(6, 7), 'L');
    EXPECT_EQ(bare.CellCharacter(6, 12), '1');  // Line 18
    EXPECT_EQ(bare.CellCharacter(6, 13), '8');
  });
  bare.Type("\x1b");
  std::vector<std::string> lines = Numbered(40);
  bare.Run([&](pc::Machine&) {
    HelpWindow(plain, state, menuState, "", lines, s.windowWidth, s.windowBottom, key, windowMode::open,
               windowState, s);
    return 0;
  });
  EXPECT_EQ(windowState, 0);
}

}  // namespace
}  // namespace helpwin::test
