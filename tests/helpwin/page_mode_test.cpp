// Page mode: texts whose lines mark pages with a leading "<", shown page by
// page in the small window of 6 text rows.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "helpwin/window_keys.h"
#include "helpwin/window_lifecycle.h"
#include "helpwin/window_search.h"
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
               {pageDown, "P3 a"},  // the last page, which ends with the last line
               {pageDown, "P3 a"},
               {pageUp, "P2 a"},
               {pageUp, "P1 a"},
               {pageUp, "P1 a"},  // less than a page above: it stays
               {ctrlEnd, "P3 a"},
               {ctrlHome, "P1 a"}});  // the text from line 2
}

TEST_F(PageMode, PageDownGoesThroughAPageLongerThanTheWindowAWindowAtATime) {
  std::vector<std::string> lines = Lines({"<"});
  for (int k = 2; k <= 30; ++k) lines.push_back("Line " + std::to_string(k));
  ExpectSteps(lines, "Line 2",
              {{pageDown, "Line 8"},
               {pageDown, "Line 14"},
               {pageDown, "Line 20"},
               {pageDown, "Line 25"},  // the last line at the bottom, no further
               {pageDown, "Line 25"},
               {pageUp, "Line 2"},  // back to the page's start
               {ctrlEnd, "Line 25"}});
}

TEST_F(PageMode, PageDownReachesAShortLastPage) {
  // Pages of four lines after the markers at 1 and 6, and a last page of
  // two lines after the marker at 11.
  std::vector<std::string> lines = Lines({"<", "a", "b", "c", "d", "<", "e", "f", "g", "h", "<", "i", "j"});
    ExpectSteps(lines, "a", {{pageDown, "e"}, {pageDown, "i"}, {pageDown, "i"}, {ctrlHome, "a"}, {ctrlEnd, "i"}});
}

TEST_F(PageMode, AClosingMarkIsNoLineToShow) {
  // Pages of six lines, the window's height, and a mark after the last.
  std::vector<std::string> lines = ThreePages();
  lines.push_back("<");
  ExpectSteps(lines, "P1 a", {{pageDown, "P2 a"}, {pageDown, "P3 a"}, {pageDown, "P3 a"}, {ctrlHome, "P1 a"}, {ctrlEnd, "P3 a"}});
}

TEST_F(PageMode, ALastPageLongerThanTheWindowEndsWithItsLastLine) {
  std::vector<std::string> lines = ThreePages();
  for (char c = 'g'; c <= 'i'; ++c) lines.push_back(std::string("P3 ") + c);
  ExpectSteps(lines, "P1 a",
              {{ctrlEnd, "P3 d"}, {pageUp, "P3 a"}, {pageUp, "P2 a"}, {pageDown, "P3 a"}, {pageDown, "P3 d"}});
}

TEST_F(PageMode, PageUpWithNoMarkerAboveLeavesTheViewWhereItIs) {
  std::vector<std::string> lines(1);
  for (int k = 1; k <= 9; ++k) lines.push_back("Line " + std::to_string(k));
  lines.push_back("<");
  for (int k = 11; k <= 30; ++k) lines.push_back("Line " + std::to_string(k));
  // The text before the first marker is the top of the text.
  ExpectSteps(lines, "Line 11", {{pageUp, "Line 11"}, {ctrlHome, "Line 1"}, {pageDown, "Line 7"}, {pageDown, "Line 11"}});
}

TEST_F(PageMode, ALessThanSignNotInColumnOneFirstMeansNormalMode) {
  std::vector<std::string> lines = Lines({"a < b", "<", "<"});
  for (int k = 4; k <= 20; ++k) lines.push_back("Line " + std::to_string(k));
  ExpectSteps(lines, "a < b", {{down, "<"}, {ctrlHome, "a < b"}});
  EXPECT_FALSE(state.view.pageMode);
}

// The small window with a page of six lines in view: its frame, its text
// rows with the scroll marks, and the label line with Esc and the words
// given lit ('h') or dark ('f').
support::Picture SmallWindowShowing(const std::vector<std::string>& shown, bool pgUpLit, bool pgDnLit) {
  support::Picture picture;
  picture.text.push_back(topLeft + Repeat(H, 22) + topRight);
  picture.attributes.push_back(std::string(24, 'f'));
  for (std::size_t row = 0; row < shown.size(); ++row) {
    std::string mark = row == 0 ? "\x18" : row + 1 == shown.size() ? "\x19" : V;
    picture.text.push_back(V + " " + shown[row] + std::string(20 - shown[row].size(), ' ') + " " + mark);
    picture.attributes.push_back("f" + std::string(22, 't') + (mark == V ? "f" : "h"));
  }
  picture.text.push_back(bottomLeft + H + H + "[PgUp]" + H + "[PgDn]" + H + "[Esc]" + H + bottomRight);
  picture.attributes.push_back("ffff" + std::string(pgUpLit ? "hhhh" : "ffff") + "fff" + (pgDnLit ? "hhhh" : "ffff") +
                               "fffhhhfff");
  return picture;
}

// Two pages of six lines, each with a "<" inside a line.
std::vector<std::string> PagesWithSignsInside() {
  return Lines({"<", "Welcome", "Press <Enter> now", "a", "b", "c", "d", "<", "Page two", "e", "f <", "g", "h", "i"});
}

// A "<" inside a line is text: PgDn turns from page one to page two over
// the line that holds one, and PgUp turns back to page one.
TEST_F(PageMode, ALessThanSignInsideALineIsTextThatPgDnAndPgUpTurnOver) {
  const std::vector<std::string> pageOne = {"Welcome", "Press <Enter> now", "a", "b", "c", "d"};
  const std::vector<std::string> pageTwo = {"Page two", "e", "f <", "g", "h", "i"};
  auto expectPicture = [&](const std::vector<std::string>& shown, bool pgUpLit, bool pgDnLit) {
    support::Picture expected = SmallWindowShowing(shown, pgUpLit, pgDnLit);
    EXPECT_SCREEN(m, 3, 1, 10, 24, legend, expected.text, expected.attributes);
  };
  m.Then([&](pc::ScriptedMachine&) { expectPicture(pageOne, false, true); });
  m.Extended(pageDown).Then([&](pc::ScriptedMachine&) { expectPicture(pageTwo, true, false); });
  m.Extended(pageDown).Then([&](pc::ScriptedMachine&) { expectPicture(pageTwo, true, false); });
  m.Extended(pageUp).Then([&](pc::ScriptedMachine&) { expectPicture(pageOne, false, true); });
  m.Type("\x1b");
  Call(windowMode::open, PagesWithSignsInside());
  EXPECT_EQ(windowState, 0);
}

// Ctrl+End shows the last page from its marker line, and a search the page
// of the match, however many lines between hold a "<".
TEST_F(PageMode, CtrlEndAndASearchGoByTheMarkerLinesToo) {
  m.Type("\x1a").Type("d\r").Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(TopRowText(), "Welcome");
    ASSERT_EQ(m.waits.size(), 1u);
    EXPECT_EQ(m.waits[0], (std::vector<WatchingMachine::LitRow>{{9, 22}}));
  });
  m.Extended(ctrlEnd).Then([&](pc::ScriptedMachine&) { EXPECT_EQ(TopRowText(), "Page two"); });
  m.Type("\x1b");
  Call(windowMode::open, PagesWithSignsInside());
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

TEST_F(PageMode, AMatchBelowTheWindowOrOnAMarkerLineIsShownAndFlashed) {
  m.Type("\x1a").Type("long 9\r").Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(state.search.lastMatch, 10);
    EXPECT_EQ(TopRowText(), "Long 7");  // the page's second window
    ASSERT_EQ(m.waits.size(), 1u);
    EXPECT_EQ(m.waits[0], (std::vector<WatchingMachine::LitRow>{{6, 22}}));
  });
  m.Type("\x1a").Extended(altC).Type("<\r").Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(state.search.lastMatch, 12);  // the marker of the last page, at the end of the one before
    EXPECT_EQ(TopRowText(), "Long 7");
    ASSERT_EQ(m.waits.size(), 2u);
    EXPECT_EQ(m.waits[1], (std::vector<WatchingMachine::LitRow>{{8, 22}}));
  });
  m.Type("\x0e\x0e").Then([&](pc::ScriptedMachine&) {
    // Nothing after the last match, then from the top again: the first marker.
    EXPECT_EQ(state.search.lastMatch, 1);
    EXPECT_EQ(state.view.viewTop, 0);
    ASSERT_EQ(m.waits.size(), 3u);
    EXPECT_EQ(m.waits[2], (std::vector<WatchingMachine::LitRow>{{4, 22}}));
  });
  m.Type("\x1b");
  Call(windowMode::open, LongAndShortPages());
}

// A match in the last window of a long last page shows the view that
// Ctrl+End shows, not the page's next window with only the match in it.
TEST_F(PageMode, AMatchNearTheEndShowsTheLastView) {
  std::vector<std::string> lines = Lines({"<"});
  for (int k = 1; k <= 7; ++k) lines.push_back("Line " + std::to_string(k));
  m.Type("\x1a").Type("line 7\r").Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(TopRowText(), "Line 2");
    ASSERT_EQ(m.waits.size(), 1u);
    EXPECT_EQ(m.waits[0], (std::vector<WatchingMachine::LitRow>{{9, 22}}));
  });
  m.Extended(pageDown).Then([&](pc::ScriptedMachine&) { EXPECT_EQ(TopRowText(), "Line 2"); });
  m.Type("\x1b");
  Call(windowMode::open, std::move(lines));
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
  m.Extended(pageDown).Then([&](pc::ScriptedMachine&) { EXPECT_EQ(TopRowText(), "end"); });
  m.Type("\x1b");
  Call(windowMode::open, LongAndShortPages());
}

// Random page layouts: a few lines before the first marker or none, pages
// of any length after markers, empty lines among them, windows of any
// height. Every line that is not a marker line comes into view by some
// sequence of the keys, and a search for any line, marker lines included,
// shows it and flashes its row.
class RandomLayouts : public WindowTest {
 protected:
  std::vector<std::string> RandomText(std::mt19937& random) {
    std::vector<std::string> lines(1);
    auto add = [&](int count) {
      for (int i = 0; i < count; ++i) {
        std::string text = "T" + std::to_string(lines.size()) + ";";
        lines.push_back(random() % 8 == 0 ? std::string() : text);
      }
    };
    add(random() % 3 == 0 ? static_cast<int>(random() % 6) : 0);
    int pages = 1 + static_cast<int>(random() % 6);
    for (int page = 0; page < pages; ++page) {
      lines.push_back("<M" + std::to_string(lines.size()) + ";");
      add(static_cast<int>(random() % 16));
    }
    if (random() % 2 == 0) lines.push_back("T" + std::to_string(lines.size()) + ";");
    return lines;
  }

  // The lines in view for each view top that the keys reach from the opening.
  std::set<int> ShownLines(const ViewState& opened) {
    std::set<int> shown;
    std::set<int> seen{opened.viewTop};
    std::vector<int> todo{opened.viewTop};
    const std::uint8_t keys[] = {pc::scan::up, pc::scan::down, pc::scan::pageUp,
                                 pc::scan::pageDown, pc::scan::ctrlHome, pc::scan::ctrlEnd};
    while (!todo.empty()) {
      ViewState view = opened;
      view.viewTop = todo.back();
      todo.pop_back();
      EXPECT_GE(view.viewTop, 0);
      EXPECT_LT(view.viewTop, std::max(view.lineCount, 1));
      for (int k = view.viewTop + 1; k <= view.viewTop + view.layout.pageHeight; ++k) shown.insert(k);
      for (std::uint8_t key : keys) {
        ViewState moved = view;
        MoveView(moved, key);
        if (seen.insert(moved.viewTop).second) todo.push_back(moved.viewTop);
      }
    }
    return shown;
  }
};

TEST_F(RandomLayouts, EveryLineComesIntoViewByTheKeysAndByASearch) {
  std::mt19937 random(1302);
  int pageModeTexts = 0;
  for (int layout = 0; layout < 400; ++layout) {
    std::vector<std::string> lines = RandomText(random);
    const std::vector<std::string> text = lines;
    s = common::colourSet;
    UseSmallWindow();
    s.windowBottom = static_cast<std::int16_t>(6 + random() % 14);
    HelpState opened;
    OpenWindow(video, opened.view, "", lines, s.windowWidth, s.windowBottom, s);
    const ViewState& view = opened.view;
    SCOPED_TRACE("layout " + std::to_string(layout) + ": " + std::to_string(view.lineCount) +
                 " lines, window of " + std::to_string(view.layout.pageHeight));
    pageModeTexts += view.pageMode;
    std::set<int> shown = ShownLines(view);
    for (int k = 1; k <= view.lineCount; ++k) {
      bool markerLine = text[k].find('<') != std::string::npos;
      EXPECT_TRUE(markerLine || shown.count(k)) << "line " << k << " never in view";
    }
    int lastTextLine = view.lineCount;
    while (lastTextLine > 0 && text[lastTextLine].find('<') != std::string::npos) --lastTextLine;
    for (int k = 1; k <= view.lineCount; ++k) {
      if (text[k].empty()) continue;
      HelpState searching = opened;
      searching.search.searchText = text[k];
      searching.view.viewTop = 0;  // from the top: every line is found
      Search(searching);
      ASSERT_EQ(searching.search.lastMatch, k);
      const ViewState& after = searching.view;
      EXPECT_GT(k, after.viewTop) << "line " << k << " found above the window";
      EXPECT_LE(k, after.viewTop + after.layout.pageHeight) << "line " << k << " found below the window";
      EXPECT_TRUE(searching.search.flashRequested);
      EXPECT_EQ(searching.search.flashRow, after.layout.textTop + k - after.viewTop - 1);
      // Only a closing mark, below every line of text, is shown past the
      // last view that PgDn goes to.
      ViewState paged = after;
      MoveView(paged, pc::scan::pageDown);
      if (k <= lastTextLine) {
        EXPECT_GE(paged.viewTop, after.viewTop) << "PgDn after finding line " << k << " goes back up";
      }
    }
    CloseWindow(video, opened.view);
  }
  EXPECT_GT(pageModeTexts, 200);  // most of the layouts are texts in page mode
}

// Random page layouts with a "<" inside some lines and pages shorter and
// longer than the window, and random keys: after the opening and after
// each key, PgUp's and PgDn's labels are lit exactly when the key would
// move the view, as pressing it on a copy of the window's view shows.
class RandomLabels : public WindowTest {
 protected:
  std::vector<std::string> RandomText(std::mt19937& random, int pageHeight) {
    std::vector<std::string> lines(1);
    auto add = [&](int count) {
      for (int i = 0; i < count; ++i) {
        std::string text = "T" + std::to_string(lines.size());
        if (random() % 5 == 0) text += " <" + std::string(random() % 2 == 0 ? "Enter>" : "");
        lines.push_back(random() % 10 == 0 ? std::string() : text);
      }
    };
    if (random() % 4 == 0) add(1 + static_cast<int>(random() % 8));  // lines before the first mark
    int pages = 1 + static_cast<int>(random() % 5);
    for (int page = 0; page < pages; ++page) {
      lines.push_back("<" + std::to_string(lines.size()));
      add(static_cast<int>(random() % (2 * pageHeight + 3)));
    }
    if (random() % 4 == 0) lines.push_back("<");  // a closing mark
    return lines;
  }

  bool Lit(LabelWord word) const {
    const WindowLayout& layout = state.view.layout;
    for (int column = LabelWordFirst(layout, word); column <= LabelWordLast(layout, word); ++column)
      if (m.CellAttribute(layout.textBottom + 1, column) != s.highlightColour) return false;
    return true;
  }

  bool Moves(std::uint8_t scanCode) const {
    ViewState pressed = state.view;
    MoveView(pressed, scanCode);
    return pressed.viewTop != state.view.viewTop;
  }
};

TEST_F(RandomLabels, PgUpAndPgDnAreLitExactlyWhenTheyMoveTheView) {
  std::mt19937 random(2127);
  struct NamedKey {
    std::uint8_t scanCode;
    const char* name;
  };
  const NamedKey keys[] = {{pageDown, "PgDn"},    {pageUp, "PgUp"}, {ctrlHome, "Ctrl+Home"},
                           {ctrlEnd, "Ctrl+End"}, {up, "Up"},       {down, "Down"}};
  int scrollable = 0, pageModeTexts = 0, litUp = 0, litDown = 0;
  for (int layout = 0; layout < 300; ++layout) {
    s = common::colourSet;
    UseSmallWindow();
    s.windowBottom = static_cast<std::int16_t>(6 + random() % 10);
    std::vector<std::string> lines = RandomText(random, s.windowBottom - s.windowTop);
    OpenWindow(video, state.view, "", lines, s.windowWidth, s.windowBottom, s);
    const ViewState& view = state.view;
    SCOPED_TRACE("layout " + std::to_string(layout) + ": " + std::to_string(view.lineCount) + " lines, window of " +
                 std::to_string(view.layout.pageHeight));
    pageModeTexts += view.pageMode;
    // A window that is not scrollable shows no PgUp or PgDn label.
    if (view.layout.scrollable) {
      ++scrollable;
      std::string keysPressed = "opened";
      for (int step = 0; step <= 30; ++step) {
        if (step > 0) {
          const NamedKey& key = keys[random() % std::size(keys)];
          keysPressed += std::string(", ") + key.name;
          ActOnKey(video, state, input::Extended(key.scanCode), windowState, s);
        }
        SCOPED_TRACE("keys " + keysPressed + ", view top " + std::to_string(view.viewTop));
        EXPECT_EQ(Lit(LabelWord::pgUp), Moves(pageUp));
        EXPECT_EQ(Lit(LabelWord::pgDn), Moves(pageDown));
        EXPECT_TRUE(Lit(LabelWord::esc));
        litUp += Lit(LabelWord::pgUp);
        litDown += Lit(LabelWord::pgDn);
      }
    }
    CloseWindow(video, state.view);
  }
  // Most layouts are scrollable texts in page mode, and both labels are
  // seen lit and dark.
  EXPECT_GT(scrollable, 200);
  EXPECT_GT(pageModeTexts, 200);
  EXPECT_GT(litUp, 1000);
  EXPECT_GT(litDown, 1000);
  EXPECT_LT(litUp, scrollable * 31 - 1000);
  EXPECT_LT(litDown, scrollable * 31 - 1000);
}

}  // namespace
}  // namespace helpwin::test
