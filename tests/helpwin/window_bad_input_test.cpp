// Texts and settings that make no sense: the window never writes beside
// itself or off the screen, never reads outside its line array, and Escape
// always puts the screen back.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/helpwin/window_fixture.h"

namespace helpwin::test {
namespace {

// A test queues keys, clicks and checks on m, and Call then runs the window against that script.
// The snapshot is taken before the window opens, so every later check compares with the untouched
// pattern.
class BadInput : public WindowTest {
 protected:
  BadInput() {
    s.singleFile = -1;  // no status line: the whole screen outside the window stays
    FillScreen(m);
    before = support::Snapshot(m);
  }

  // Every key and click the window reacts to but Escape, each followed by a
  // check that nothing outside the window's greatest extent has changed.
  void EveryKeyThenEscape() {
    // The limits and click places are worked out from s when they are queued, so a test settles s
    // before calling this and runs Call after it.
    const std::uint8_t extended[] = {pc::scan::pageDown, pc::scan::pageDown, pc::scan::pageUp,
                                     pc::scan::down,     pc::scan::up,       pc::scan::end,
                                     pc::scan::right,    pc::scan::left,     pc::scan::home,
                                     pc::scan::ctrlEnd,  pc::scan::ctrlHome, pc::scan::right};
    for (std::uint8_t scanCode : extended) m.Extended(scanCode).Then(OnlyTheWindowChanged());
    m.Type("\x0e").Then(OnlyTheWindowChanged());
    // Ctrl+Z opens the search box. It is left once with Enter and once with Escape, so both ways
    // of giving back the cells under it are checked.
    m.Type("\x1a").Type("x\r").Then(OnlyTheWindowChanged());
    m.Type("\x1a").Type("\x1b").Then(OnlyTheWindowChanged());
    m.Type("\x0e").Then(OnlyTheWindowChanged());
    // The right frame column: left 5 and width 68 give 76, which puts the first letter of PgUp at
    // 57 and of PgDn at 64.
    int right = s.windowLeft + s.windowWidth + 3;
    int labelRow = std::min<int>(s.windowBottom, 25);
    for (int column : {right - 19, right - 12})  // PgUp and PgDn
      m.Click(labelRow, column).Then(OnlyTheWindowChanged());
    for (int row : {int(s.windowTop), labelRow - 1}) m.Click(row, right).Then(OnlyTheWindowChanged());
    m.Type("\x1b");
  }

  std::function<void(pc::ScriptedMachine&)> OnlyTheWindowChanged() {
    // The frame starts one row above windowTop, and the shadow adds one row below and two columns
    // to the right. With top 6, bottom 23, left 5 and width 68, rows 5 to 24 and columns 5 to 78
    // may change.
    int top = std::max(s.windowTop - 1, 1);
    int bottom = std::min(std::min<int>(s.windowBottom, 25) + 1, 25);
    int left = std::max<int>(s.windowLeft, 1);
    int right = std::min(s.windowLeft + s.windowWidth + 5, 80);
    // The limits are captured by value because the check runs inside Call, after this function has
    // returned.
    return [this, top, bottom, left, right](pc::ScriptedMachine& sm) {
      support::Cells now = support::Snapshot(sm);
      for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
          if (row >= top && row <= bottom && column >= left && column <= right) continue;
          // Two bytes a cell and 80 cells a row: row 6, column 3 starts at byte 804.
          std::size_t at = static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2);
          if (now.bytes[at] != before.bytes[at] || now.bytes[at + 1] != before.bytes[at + 1]) {
            ADD_FAILURE() << "cell " << row << ", " << column << " outside the window changed";
            return;
          }
        }
    };
  }

  void ExpectTheScreenBack() {
    EXPECT_EQ(windowState, 0);
    EXPECT_EQ(key, "\x1b");
    support::Cells after = support::Snapshot(m);
    EXPECT_EQ(after, before) << support::Differences(before, after, 80);
    // A write outside the screen's cells leaves no trace in the snapshot, so such writes are
    // counted apart.
    EXPECT_EQ(m.writesOffScreen, 0);
  }

  support::Cells before;
};

TEST_F(BadInput, EveryByteValueIsShownAsItsCharacter) {
  s.windowLeft = 1;
  // Frame columns 1 to 80 and text columns 3 to 78, so 76 of the 256 characters show at once.
  s.windowWidth = 76;
  std::string everyByte;
  // The counter is an int because a char could not reach 256 and the loop would not end.
  for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
  m.Then([&](pc::ScriptedMachine& sm) {
    for (int c = 0; c < 76; ++c) EXPECT_EQ(sm.CellCharacter(6, 3 + c), c);
  });
  m.Extended(pc::scan::end).Then([&](pc::ScriptedMachine& sm) {
    // End shows the last 76 characters, so the first one visible is 256 - 76 = 180.
    for (int c = 0; c < 76; ++c) EXPECT_EQ(sm.CellCharacter(6, 3 + c), 180 + c);
  });
  EveryKeyThenEscape();
  Call(windowMode::open, Lines({everyByte, std::string(everyByte.rbegin(), everyByte.rend()),
                                std::string(3, '\0')}));
  ExpectTheScreenBack();
}

TEST_F(BadInput, LinesOfTenThousandCharactersScrollToTheirEnd) {
  std::string longLine;
  for (int i = 0; i < 10000; ++i) longLine += static_cast<char>('0' + i % 10);
  // Index 9990 lies nine before the last character, so once End has put the last one in column 74,
  // the X is in column 65.
  longLine.replace(9990, 3, "XYZ");
  m.Extended(pc::scan::end).Then([&](pc::ScriptedMachine& sm) {
    // Counted from 1: 68 text columns that start with character 9933 end with character 10000.
    EXPECT_EQ(state.view.scrollColumn, 10000 - 68 + 1);
    EXPECT_EQ(sm.CellCharacter(6, 74), '9') << "the line's last character in the last text column";
    EXPECT_EQ(sm.CellCharacter(6, 74 - 9), 'X');
  });
  m.Extended(pc::scan::right).Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(state.view.scrollColumn, 10000 - 68 + 1);
  });
  // The letters stand only near the end of each line, so a match shows that the search reads that
  // far. All three lines hold them and the first one wins.
  m.Type("\x1a").Type("xyz\r").Then([&](pc::ScriptedMachine&) { EXPECT_EQ(state.search.lastMatch, 1); });
  EveryKeyThenEscape();
  Call(windowMode::open, Lines({longLine, longLine, longLine}));
  ExpectTheScreenBack();
}

TEST_F(BadInput, LessThanSignsEverywhere) {
  std::vector<std::string> lines(1);
  for (int k = 1; k <= 300; ++k) lines.push_back(std::string(static_cast<std::size_t>(k % 7 + 1), '<'));
  m.Then([&](pc::ScriptedMachine&) { EXPECT_TRUE(state.view.pageMode); });
  EveryKeyThenEscape();
  Call(windowMode::open, lines);
  ExpectTheScreenBack();
}

struct NoRowsCase {
  const char* name;
  int lines;  // numbered lines, or 0 for 8000 empty ones
  int top, bottom, width;
  friend void PrintTo(const NoRowsCase& c, std::ostream* out) { *out << c.name; }
};

class NoTextRows : public BadInput, public ::testing::WithParamInterface<NoRowsCase> {};

TEST_P(NoTextRows, TheWindowIsNotDrawnAndEscapeStillCloses) {
  const NoRowsCase& c = GetParam();
  s.windowTop = static_cast<std::int16_t>(c.top);
  s.windowBottom = static_cast<std::int16_t>(c.bottom);
  s.windowWidth = static_cast<std::int16_t>(c.width);
  // Element 0 is no line, so 8001 elements make 8000 empty lines.
  std::vector<std::string> lines = c.lines > 0 ? Numbered(c.lines) : std::vector<std::string>(8001);
  auto unchanged = [&](pc::ScriptedMachine& sm) {
    EXPECT_EQ(support::Snapshot(sm), before);
    EXPECT_EQ(windowState, -1);
  };
  m.Then(unchanged);
  // Paging, searching, repeating the search and a click where PgDn stands in the default window
  // must all leave the screen alone.
  m.Extended(pc::scan::pageDown).Type("\x1a").Type("x\r").Type("\x0e").Click(23, 64).Then(unchanged);
  m.Type("\x1b");
  Call(windowMode::open, lines);
  ExpectTheScreenBack();
}

// BottomAtTop puts the frame's bottom on row 6, directly under its top on row 5, with no row
// between them for text.
INSTANTIATE_TEST_SUITE_P(Cases, NoTextRows,
                         ::testing::Values(NoRowsCase{"EmptyFile", 0, 6, 23, 68},
                                           NoRowsCase{"BottomAtTop", 5, 6, 6, 68},
                                           NoRowsCase{"BottomAboveTop", 5, 10, 5, 68},
                                           NoRowsCase{"NegativeBottom", 5, 6, -3, 68},
                                           NoRowsCase{"TopBelowScreen", 5, 30, 23, 68},
                                           NoRowsCase{"NegativeWidth", 5, 6, 23, -10}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SettingsCase {
  const char* name;
  common::Settings settings;
  int lines;
  friend void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }
};

common::Settings With(void (*change)(common::Settings&)) {
  common::Settings settings = common::colourSet;
  // Set again here because the test replaces the whole of s, and with it the value the constructor
  // gave.
  settings.singleFile = -1;
  change(settings);
  return settings;
}

class Nonsense : public BadInput, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(Nonsense, SettingsThatPassTheChecksStayInsideTheWindow) {
  s = GetParam().settings;
  EveryKeyThenEscape();
  Call(windowMode::open, Numbered(GetParam().lines));
  ExpectTheScreenBack();
}

// The right frame column is left + width + 3: left 76 with width 1 and left 60 with width 17 both
// end on column 80, while left 30 with the default width would end on 101. A top of 1 would put
// the upper frame row at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Nonsense,
    ::testing::Values(
        SettingsCase{"NegativeColours", With([](common::Settings& t) {
                       t.textColour = -1;
                       t.frameColour = -100;
                       t.highlightColour = -2;
                       t.menuColour = -1;
                       t.hotColour = -1;
                     }),
                     40},
        SettingsCase{"WidthOne", With([](common::Settings& t) { t.windowWidth = 1; }), 40},
        SettingsCase{"WidthOneFitting", With([](common::Settings& t) { t.windowWidth = 1; }), 3},
        SettingsCase{"WidthOneAtTheRightEdge", With([](common::Settings& t) {
                       t.windowLeft = 76;
                       t.windowWidth = 1;
                     }),
                     40},
        SettingsCase{"NarrowerThanItsLabels", With([](common::Settings& t) { t.windowWidth = 9; }), 40},
        SettingsCase{"OneRowAtTheBottom", With([](common::Settings& t) {
                       t.windowTop = 24;
                       t.windowBottom = 25;
                     }),
                     40},
        SettingsCase{"SearchBoxPastTheRightEdge", With([](common::Settings& t) {
                       // In the default window the box starts three columns right of the frame's
                       // left edge and is 41 wide. At that offset it would reach from column 63 to
                       // 103 here.
                       t.windowLeft = 60;
                       t.windowWidth = 17;
                     }),
                     40},
        SettingsCase{"FrameTypeZero", With([](common::Settings& t) { t.frameType = 0; }), 40},
        SettingsCase{"FullBlockFrame", With([](common::Settings& t) { t.frameType = 219; }), 40},
        SettingsCase{"PastColumn80", With([](common::Settings& t) { t.windowLeft = 30; }), 40},
        SettingsCase{"TopOnRowOne", With([](common::Settings& t) { t.windowTop = 1; }), 40}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace helpwin::test
