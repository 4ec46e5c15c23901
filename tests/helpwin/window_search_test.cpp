// The search rule, the search box and the repeated search.
#include <gtest/gtest.h>

#include <map>

#include "helpwin/search_rule.h"
#include "helpwin/window_search.h"
#include "tests/helpwin/window_fixture.h"

namespace helpwin::test {
namespace {

struct RuleCase {
  std::string line;
  std::string pattern;
  bool matches;
  friend void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << '"' << c.pattern << "\" in \"" << c.line << '"';
  }
};

class Rule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Rule, FoldsLettersOnlyAndTakesAQuestionMarkForAnyCharacter) {
  EXPECT_EQ(LineMatches(GetParam().line, GetParam().pattern), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rule,
    ::testing::Values(RuleCase{"xx ABC yy", "a?c", true}, RuleCase{"a-c", "a?c", true},
                      RuleCase{"AbC", "abc", true}, RuleCase{"abd", "a?c", false},
                      RuleCase{"ac", "a?c", false},             // shorter than the pattern
                      RuleCase{"ab", "abc", false}, RuleCase{"", "", true}, RuleCase{"abc", "", true},
                      RuleCase{"[", "{", false},                // 5Bh and 7Bh: no fold outside a-z
                      RuleCase{"@", "`", false},
                      RuleCase{"\x84", "\x8E", false},          // code page 437 letters stay as they are
                      RuleCase{"xa?c", "A?C", true},            // a "?" in the line is a character
                      RuleCase{"aab", "ab", true},              // a run that starts inside another
                      RuleCase{std::string("a\0c", 3), "a?c", true}));

TEST(FindLines, SearchesFromTheGivenLineAndNeverBeyondTheArray) {
  std::vector<std::string> lines = Lines({"<one", "two", "<three", "four"});
  EXPECT_EQ(FindForward(lines, "<", 1), 1);
  EXPECT_EQ(FindForward(lines, "<", 2), 3);
  EXPECT_EQ(FindForward(lines, "<", 4), 0);
  EXPECT_EQ(FindForward(lines, "<", 99), 0);
  EXPECT_EQ(FindForward(lines, "<", -5), 1);
  EXPECT_EQ(FindBackward(lines, "<", 4), 3);
  EXPECT_EQ(FindBackward(lines, "<", 2), 1);
  EXPECT_EQ(FindBackward(lines, "<", 0), 0);
  EXPECT_EQ(FindBackward(lines, "<", 99), 3);
  EXPECT_EQ(FindForward(std::vector<std::string>(1), "", 1), 0) << "no lines";
}

// 40 lines in the default window (17 rows from row 6): "Line k" except the
// lines given.
std::vector<std::string> Text(std::map<int, std::string> special) {
  std::vector<std::string> lines = Numbered(40);
  for (auto& [k, text] : special) lines[k] = text;
  return lines;
}

TEST_F(WindowTest, TheSearchBoxStandsBelowTheFirstTextRowWithAnEmptyFieldAtFirst) {
  support::Cells withWindow;
  m.Then([&](pc::ScriptedMachine& sm) { withWindow = support::Snapshot(sm); });
  m.Type("\x1a").Then([&](pc::ScriptedMachine& sm) {
    std::string field(29, ' ');
    EXPECT_SCREEN(sm, 7, 8, 9, 48, legend,
                  {topLeft + Repeat(H, 39) + topRight, V + " Search: " + field + " " + V,
                   bottomLeft + Repeat(H, 39) + bottomRight},
                  {std::string(41, 'm'), "mmmmmmmmmm" + std::string(29, 'e') + "mm", std::string(41, 'm')});
    EXPECT_EQ(sm.Cursor().row, 7);  // 0-based: row 8, the field's first column
    EXPECT_EQ(sm.Cursor().column, 17);
  });
  m.Type("\x1b").Then([&](pc::ScriptedMachine& sm) {
    EXPECT_EQ(support::Snapshot(sm), withWindow) << "the cells under the box are back";
  });
  m.Type("\x1b");
  Call(windowMode::open, Text({}));
  EXPECT_EQ(windowState, 0);
}

TEST_F(WindowTest, AQuestionMarkSearchMovesTheViewToEachMatchAndFlashesItsRow) {
  auto after = [&](const char* firstLine, int lastMatch, std::size_t waits) {
    return [&, firstLine, lastMatch, waits](pc::ScriptedMachine&) {
      EXPECT_EQ(TopRowText(), firstLine);
      EXPECT_EQ(state.search.lastMatch, lastMatch);
      EXPECT_EQ(m.waits.size(), waits);
    };
  };
  std::uint64_t start = m.Now();
  m.Type("\x1a").Type("a?c\r").Then(after("Line 24", 25, 1));  // line 25 holds ABC; the view stops at the end
  m.Then([&](pc::ScriptedMachine& sm) {
    EXPECT_GE(sm.Now() - start, 1000000u) << "the flash lasts about a second";
    EXPECT_EQ(m.waits[0], (std::vector<WatchingMachine::LitRow>{{7, 70}}));
    EXPECT_EQ(sm.CellAttribute(7, 6), 23) << "the row is back in the text colour";
  });
  m.Type("\x0e").Then(after("Line 24", 30, 2));  // a-c on line 30
  m.Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(m.waits[1], (std::vector<WatchingMachine::LitRow>{{12, 70}}));
  });
  m.Type("\x0e").Then(after("Line 24", 0, 2));   // past the last match: nothing found, nothing changes
  m.Type("\x0e").Then(after("Line 24", 25, 3));  // and then from line 1 again
  m.Type("\x1b");
  Call(windowMode::open, Text({{25, "xx ABC yy"}, {30, "a-c"}}));
}

TEST_F(WindowTest, AfterAMatchOnTheLastNonEmptyLineCtrlNStartsAtLineOneAtOnce) {
  auto top = [&](const char* firstLine) {
    return [&, firstLine](pc::ScriptedMachine&) { EXPECT_EQ(TopRowText(), firstLine); };
  };
  m.Type("\x1a").Type("find\r").Then(top("find"));  // line 3: the view starts with it
  m.Type("\x0e").Then(top("Line 24"));              // line 40, the last
  m.Type("\x0e").Then(top("find"));                 // line 3 again, no empty search between
  m.Type("\x1b");
  std::vector<std::string> lines = Text({{3, "find"}, {40, "find"}});
  lines.resize(60);  // trailing empty lines are not searched into
  Call(windowMode::open, lines);
}

TEST_F(WindowTest, ANewSearchStartsWithTheLineJustAboveTheWindow) {
  for (int i = 0; i < 10; ++i) m.Extended(pc::scan::down);
  m.Then([&](pc::ScriptedMachine&) { EXPECT_EQ(TopRowText(), "Line 11"); });
  m.Type("\x1a").Type("line 1\r").Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(state.search.lastMatch, 10);  // "Line 10", the line above the window
    EXPECT_EQ(TopRowText(), "Line 10");
  });
  m.Type("\x1b");
  Call(windowMode::open, Text({}));
}

TEST_F(WindowTest, EscapeInTheSearchBoxKeepsTheWholeFieldAsTheSearchText) {
  const std::string field = "abc" + std::string(26, ' ');
  m.Type("\x1a").Type("abc\x1b").Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(state.search.searchText, field);
    EXPECT_EQ(TopRowText(), "Line 1") << "nothing is searched";
    EXPECT_TRUE(m.waits.empty());
  });
  // Ctrl+N looks for the 29 characters: line 12's "abc" alone is too short.
  m.Type("\x0e").Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(state.search.lastMatch, 20);
    EXPECT_EQ(TopRowText(), "abc");
  });
  m.Type("\x1a").Then([&](pc::ScriptedMachine& sm) {
    EXPECT_SCREEN(sm, 8, 18, 8, 46, legend, {field}, {std::string(29, 'e')});
  });
  m.Type("\r").Then([&](pc::ScriptedMachine&) {
    // "abc" now differs from the field as it was, so the search starts afresh
    // from the line above the window.
    EXPECT_EQ(state.search.searchText, "abc");
    EXPECT_EQ(state.search.lastMatch, 20);
  });
  m.Type("\x1b");
  Call(windowMode::open, Text({{12, "abc"}, {20, field + "!"}}));
}

TEST_F(WindowTest, EnterOnABlankFieldSearchesNothing) {
  m.Type("\x1a").Type("\r").Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(state.search.searchText, std::string(29, ' '));
    EXPECT_TRUE(m.waits.empty());
  });
  m.Type("\x1b");
  Call(windowMode::open, Text({}));
}

TEST_F(WindowTest, TheSearchStateCarriesOverToTheNextWindow) {
  m.Type("\x1a").Type("find\r\x1b");
  Call(windowMode::open, Text({{3, "find"}}));
  EXPECT_EQ(state.search.lastMatch, 3);
  m.Type("\x0e").Then([&](pc::ScriptedMachine&) { EXPECT_EQ(state.search.lastMatch, 5); });
  m.Type("\x1b");
  Call(windowMode::open, Text({{2, "find"}, {5, "find"}}));  // goes on after line 3
}

TEST_F(WindowTest, CtrlNBeforeAnySearchFindsTheFirstLineWithTheEmptyText) {
  m.Extended(pc::scan::pageDown).Type("\x0e").Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(state.search.lastMatch, 1);
    EXPECT_EQ(TopRowText(), "Line 1");
  });
  m.Type("\x1b");
  Call(windowMode::open, Text({}));
}

}  // namespace
}  // namespace helpwin::test
