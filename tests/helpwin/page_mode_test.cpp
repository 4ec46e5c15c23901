// Page mode: texts whose lines mark pages with a leading "<", shown page by
// page in the small window of 6 text rows.
#include <gtest/gtest.h>

#include "tests/helpwin/window_fixture.h"

namespace helpwin::test {
namespace {

using pc::scan::ctrlEnd;
using pc::scan::ctrlHome;
using pc::scan::down;
using pc::scan::pageDown;
using pc::scan::pageUp;
using pc::scan::up;

constexpr std::uint8_t altC = 46;  // clears the line editor's field

// Three pages of six lines, each after its marker line: lines 1, 8 and 15.
std::vector<std::string> ThreePages() {
  std::vector<std::string> lines(1);
  for (int page = 1; page <= 3; ++page) {
    lines.push_back("<");
    for (char c = 'a'; c <= 'f'; ++c) lines.push_back("P" + std::to_string(page) + " " + c);
  }
  return lines;
}

class PageMode : public WindowTest {
 protected:
  PageMode() { UseSmallWindow(); }

  struct Step {
    std::uint8_t scanCode;
    std::string firstLine;
  };
  void ExpectSteps(std::vector<std::string> lines, const std::string& start, std::vector<Step> steps) {
    m.Then([&, start](pc::ScriptedMachine&) { EXPECT_EQ(TopRowText(), start) << "at the opening"; });
    for (const Step& step : steps) {
      m.Extended(step.scanCode);
      m.Then([&, step](pc::ScriptedMachine&) {
        EXPECT_EQ(TopRowText(), step.firstLine) << "after scan code " << int(step.scanCode);
      });
    }
    m.Type("\x1b");
    Call(windowMode::open, std::move(lines));
    EXPECT_EQ(windowState, 0);
  }
};

TEST_F(PageMode, StartsAfterTheFirstMarkerMovesFromMarkerToMarkerAndUpDownDoNothing) {
  ExpectSteps(ThreePages(), "P1 a",
              {{up, "P1 a"},
               {down, "P1 a"},
               {pageDown, "P2 a"},
               {pageDown, "<"},  // the marker at 15 is held back to lineCount - pageHeight - 1 = 14
               {pageDown, "<"},
               {pageUp, "P2 a"},
               {pageUp, "P1 a"},
               {pageUp, "P1 a"},  // less than a page above: it stays
               {ctrlEnd, "<"},
               {ctrlHome, "P1 a"}});  // the text from line 2
}

TEST_F(PageMode, PageDownWithNoMarkerBelowLeavesTheViewWhereItIs) {
  std::vector<std::string> lines = Lines({"<"});
  for (int k = 2; k <= 30; ++k) lines.push_back("Line " + std::to_string(k));
  ExpectSteps(lines, "Line 2", {{pageDown, "Line 2"}, {ctrlEnd, "Line 24"}, {pageDown, "Line 24"}});
}

TEST_F(PageMode, PageUpWithNoMarkerAboveLeavesTheViewWhereItIs) {
  std::vector<std::string> lines(1);
  for (int k = 1; k <= 9; ++k) lines.push_back("Line " + std::to_string(k));
  lines.push_back("<");
  for (int k = 11; k <= 30; ++k) lines.push_back("Line " + std::to_string(k));
  ExpectSteps(lines, "Line 11", {{pageUp, "Line 11"}, {ctrlHome, "Line 2"}});
}

TEST_F(PageMode, ALessThanSignNotInColumnOneFirstMeansNormalMode) {
  std::vector<std::string> lines = Lines({"a < b", "<", "<"});
  for (int k = 4; k <= 20; ++k) lines.push_back("Line " + std::to_string(k));
  ExpectSteps(lines, "a < b", {{down, "<"}, {ctrlHome, "a < b"}});
  EXPECT_FALSE(state.view.pageMode);
}

struct ShortTextCase {
  int lines;       // the text's last line; line 1 is the marker
  int emptyLine;   // 0 for none
  bool scrollable;
  friend void PrintTo(const ShortTextCase& c, std::ostream* out) {
    *out << c.lines << " lines, empty line " << c.emptyLine;
  }
};

class ShortText : public PageMode, public ::testing::WithParamInterface<ShortTextCase> {};

TEST_P(ShortText, AnEmptyLineInTheSecondPageOfATextUnderTwoPagesMakesItFit) {
  std::vector<std::string> lines = Lines({"<"});
  for (int k = 2; k <= GetParam().lines; ++k)
    lines.push_back(k == GetParam().emptyLine ? "" : "T " + std::to_string(k));
  m.Halt();
  Call(windowMode::open, lines);
  ASSERT_TRUE(state.view.pageMode);
  EXPECT_EQ(state.view.layout.scrollable, GetParam().scrollable);
  if (GetParam().scrollable) {
    EXPECT_SCREEN(m, 4, 24, 4, 24, legend, {"\x18"}, {"h"});
    EXPECT_SCREEN(m, 10, 1, 10, 24, legend,
                  {bottomLeft + H + H + "[PgUp]" + H + "[PgDn]" + H + "[Esc]" + H + bottomRight},
                  {"fffffffffffhhhhfffhhhfff"});
  } else {
    EXPECT_SCREEN(m, 4, 24, 4, 24, legend, {V}, {"f"});
    EXPECT_SCREEN(m, 10, 1, 10, 24, legend, {bottomLeft + Repeat(H, 16) + "[Esc]" + H + bottomRight},
                  {"ffffffffffffffffffhhhfff"});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortText,
                         ::testing::Values(ShortTextCase{10, 7, false}, ShortTextCase{10, 6, false},
                                           ShortTextCase{10, 9, false}, ShortTextCase{10, 5, true},
                                           ShortTextCase{10, 0, true},
                                           ShortTextCase{12, 8, true}));  // two pages: the rule does not apply

TEST_F(PageMode, ASearchShowsThePageOfTheMatchAndFlashesItsRow) {
  m.Type("\x1a").Type("p2 c\r").Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(TopRowText(), "P2 a");
    ASSERT_EQ(m.waits.size(), 1u);
    EXPECT_EQ(m.waits[0], (std::vector<WatchingMachine::LitRow>{{6, 22}}));
  });
  m.Type("\x1b");
  Call(windowMode::open, ThreePages());
}

// A first page longer than the window, and a last page of one line.
std::vector<std::string> LongAndShortPages() {
  std::vector<std::string> lines = Lines({"<"});
  for (int k = 1; k <= 10; ++k) lines.push_back("Long " + std::to_string(k));
  lines.push_back("<");
  lines.push_back("end");
  return lines;
}

TEST_F(PageMode, AMatchBelowTheWindowOrOnAMarkerLineIsNotFlashed) {
  m.Type("\x1a").Type("long 9\r").Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(state.search.lastMatch, 10);
    EXPECT_EQ(TopRowText(), "Long 1");
    EXPECT_TRUE(m.waits.empty());
  });
  m.Type("\x1a").Extended(altC).Type("<\r").Then([&](pc::ScriptedMachine& sm) {
    EXPECT_EQ(state.search.lastMatch, 1);
    EXPECT_TRUE(m.waits.empty());
    EXPECT_SCREEN(sm, 3, 1, 3, 24, legend, {topLeft + Repeat(H, 22) + topRight}, {std::string(24, 'f')});
  });
  m.Type("\x1b");
  Call(windowMode::open, LongAndShortPages());
}

TEST_F(PageMode, LinesPastTheEndOfTheArrayShowAsBlanks) {
  m.Type("\x1a").Type("end\r").Then([&](pc::ScriptedMachine& sm) {
    EXPECT_EQ(state.view.viewTop, 12);
    EXPECT_SCREEN(sm, 4, 3, 9, 22, legend,
                  {"end                 ", std::string(20, ' '), std::string(20, ' '), std::string(20, ' '),
                   std::string(20, ' '), std::string(20, ' ')},
                  std::vector<std::string>(6, std::string(20, 't')));
    ASSERT_EQ(m.waits.size(), 1u);
    EXPECT_EQ(m.waits[0], (std::vector<WatchingMachine::LitRow>{{4, 22}}));
  });
  m.Extended(pageDown).Then([&](pc::ScriptedMachine&) { EXPECT_EQ(TopRowText(), "Long 6"); });
  m.Type("\x1b");
  Call(windowMode::open, LongAndShortPages());
}

}  // namespace
}  // namespace helpwin::test
