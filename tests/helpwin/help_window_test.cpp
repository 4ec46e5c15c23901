// The help window's layout, keys and modes, in screen pictures.
#include <gtest/gtest.h>

#include "tests/helpwin/window_fixture.h"

namespace helpwin::test {
namespace {

using pc::scan::ctrlEnd;
using pc::scan::ctrlHome;
using pc::scan::down;
using pc::scan::end;
using pc::scan::home;
using pc::scan::left;
using pc::scan::pageDown;
using pc::scan::pageUp;
using pc::scan::right;
using pc::scan::up;

// A text row of the small window: the frame, the text area with the line
// cut or padded to 20 characters, the frame, two shadow cells.
std::string SmallRow(const std::string& line) {
  // A line over 20 characters is cut and a shorter one gets blanks, so the row is 26 cells
  // whatever comes in: frame, blank, 20 characters, blank, frame and two for the shadow.
  std::string text = line.substr(0, 20);
  text.resize(20, ' ');
  return V + " " + text + " " + V + "  ";
}
const std::string smallTop = topLeft + Repeat(H, 22) + topRight + "  ";
// One letter for each cell of SmallRow: the frame, 22 text cells (the 20 characters and the blank
// on either side), the frame, two shadow cells.
const std::string smallTextAttributes = "fttttttttttttttttttttttfss";

// Numbered lines whose last one is wider than any window.
std::vector<std::string> WithALongLine(int n) {
  // Element 0 of a line array is not a line, so back() is line n. For n = 40 it grows to 87
  // characters, more than the 80 columns of the screen.
  std::vector<std::string> lines = Numbered(n);
  lines.back() += std::string(80, '-');
  return lines;
}

TEST_F(WindowTest, ATextThatFitsHasNoMarksOnlyTheEscLabelAndPageKeysDoNothing) {
  UseSmallWindow();
  // Taken before the window opens, for the comparison at the end. The keys and Then steps below
  // are only queued here; they run in this order inside Call.
  support::Cells before = support::Snapshot(m);
  support::Cells open;
  m.Then([&](pc::ScriptedMachine& sm) {
    // The text starts in row 4, so three lines put the bottom frame in row 7 and the shadow in row
    // 8. Only the letters of Esc, columns 19 to 21, are highlighted; the brackets keep the frame's
    // colour.
    EXPECT_SCREEN(sm, 3, 1, 8, 26, legend,
                  {smallTop, SmallRow("One"), SmallRow("Two"), SmallRow("Three"),
                   bottomLeft + Repeat(H, 16) + "[Esc]" + H + bottomRight + "  ", Repeat(" ", 26)},
                  {"ffffffffffffffffffffffff..", smallTextAttributes, smallTextAttributes,
                   smallTextAttributes, "ffffffffffffffffffhhhfffss", "..ssssssssssssssssssssssss"});
    open = support::Snapshot(sm);
  });
  // Three lines fit in the window and none is wider than 20 characters, so there is nowhere to
  // scroll in either direction.
  for (std::uint8_t scanCode : {pageDown, pageUp, down, up, ctrlEnd, ctrlHome, end, right})
    m.Extended(scanCode);
  m.Then([&](pc::ScriptedMachine& sm) {
    EXPECT_EQ(support::Snapshot(sm), open) << support::Differences(open, support::Snapshot(sm), 80);
  });
  m.Type("\x1b");
  Call(windowMode::open, Lines({"One", "Two", "Three"}));
  // State 0 means that the window is gone, and key holds the character that closed it.
  EXPECT_EQ(windowState, 0);
  EXPECT_EQ(key, "\x1b");
  // Row 2 held the status line while the window ran in menu mode; the rest is as it was.
  support::Cells after = support::Snapshot(m);
  for (int column = 1; column <= 80; ++column) {
    // Two bytes a cell, the character and then the attribute: row 2 begins at byte 160 and ends at
    // byte 319. Copying these from the later snapshot takes the row out of the comparison.
    std::size_t at = static_cast<std::size_t>((80 + column - 1) * 2);
    before.bytes[at] = after.bytes[at];
    before.bytes[at + 1] = after.bytes[at + 1];
  }
  EXPECT_EQ(after, before) << support::Differences(before, after, 80);
}

TEST_F(WindowTest, SeventeenLinesFitBetweenRowSixAndTheBottomLimitAndEighteenScroll) {
  // Halt ends the run with the window still on the screen, so the checks can stand after Call; a
  // closing Esc would have taken the window away.
  m.Halt();
  Call(windowMode::open, Numbered(17));
  EXPECT_FALSE(state.view.layout.scrollable);
  EXPECT_SCREEN(m, 4, 74, 24, 78, legend,
                {"     ", H + H + topRight + "  ", "  " + V + "  ", "  " + V + "  ", "  " + V + "  ",
                 "  " + V + "  ", "  " + V + "  ", "  " + V + "  ", "  " + V + "  ", "  " + V + "  ",
                 "  " + V + "  ", "  " + V + "  ", "  " + V + "  ", "  " + V + "  ", "  " + V + "  ",
                 "  " + V + "  ", "  " + V + "  ", "  " + V + "  ", "  " + V + "  ", "]" + H + bottomRight + "  ",
                 "     "},
                {".....", "fff..", "ttfss", "ttfss", "ttfss", "ttfss", "ttfss", "ttfss", "ttfss", "ttfss",
                 "ttfss", "ttfss", "ttfss", "ttfss", "ttfss", "ttfss", "ttfss", "ttfss", "ttfss", "fffss",
                 "sssss"});
  EXPECT_SCREEN(m, 22, 5, 23, 12, legend, {V + " Line 1", bottomLeft + H + H + H + H + H + H + H},
                {"fttttttt", "ffffffff"});
  EXPECT_SCREEN(m, 23, 68, 23, 76, legend, {H + H + "[Esc]" + H + bottomRight}, {"fffhhhfff"});

  // The halted call left its window up. State 0 lets the second open start as if no window were on
  // the screen.
  windowState = 0;
  m.Halt();
  Call(windowMode::open, Numbered(18));
  EXPECT_TRUE(state.view.layout.scrollable);
  EXPECT_EQ(state.view.layout.pageHeight, 17);
  EXPECT_SCREEN(m, 5, 76, 6, 76, legend, {topRight, "\x18"}, {"f", "h"});
  EXPECT_SCREEN(m, 22, 5, 22, 12, legend, {V + " Line 1"}, {"fttttttt"});
  EXPECT_SCREEN(m, 22, 76, 23, 76, legend, {"\x19", bottomRight}, {"h", "f"});
  EXPECT_SCREEN(m, 23, 54, 23, 78, legend, {H + H + "[PgUp]" + H + "[PgDn]" + H + "[Esc]" + H + bottomRight + "  "},
                {"ffffffffffhhhhfffhhhfffss"});
}

TEST_F(WindowTest, TrailingEmptyLinesMakeTheWindowNeitherTallerNorScrollable) {
  UseSmallWindow();
  std::vector<std::string> lines = Lines({"A", "B"});
  // Elements 3 to 39 become empty lines, far more than the six text rows hold. The window must
  // still end right after "B", with its frame in row 6.
  lines.resize(40);
  m.Halt();
  Call(windowMode::open, lines);
  EXPECT_EQ(state.view.lineCount, 2);
  EXPECT_FALSE(state.view.layout.scrollable);
  EXPECT_SCREEN(m, 5, 1, 7, 26, legend,
                {SmallRow("B"), bottomLeft + Repeat(H, 16) + "[Esc]" + H + bottomRight + "  ", Repeat(" ", 26)},
                {smallTextAttributes, "ffffffffffffffffffhhhfffss", "..ssssssssssssssssssssssss"});
}

struct TitleCase {
  int frameType;
  int width;
  std::string title;
  std::string shown;  // on the bottom frame row from frameLeft + 2
  // GoogleTest calls PrintTo to name the parameter in its messages; without it the struct would
  // appear as raw bytes.
  friend void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << "frame type " << c.frameType << ", width " << c.width << ", title " << c.title;
  }
};

class Title : public WindowTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(Title, StandsOnTheBottomFrameRowCutToTheWidthLess19) {
  s.frameType = static_cast<std::int16_t>(GetParam().frameType);
  s.windowWidth = static_cast<std::int16_t>(GetParam().width);
  m.Halt();
  Call(windowMode::open, Lines({"text"}), GetParam().title);
  const std::string& shown = GetParam().shown;
  // The frame type decides which character fills the label row, so the cell after the title is
  // looked up and not written out as H.
  std::string fill(1, static_cast<char>(LabelFill(GetParam().frameType)));
  std::string expected = shown + fill;  // the frame goes on after the title
  // The one text line is in row 6, which puts the bottom frame in row 7. For "[Openi" the picture
  // covers columns 7 to 13, six cells of title and one of frame; for the empty title it is the
  // frame cell alone.
  EXPECT_SCREEN(m, 7, 7, 7, 7 + static_cast<int>(shown.size()), legend, {expected},
                {std::string(expected.size(), 'f')});
}

const std::string sixtyLetters = Repeat("ABCDEFGHIJ", 6);

// The cut falls on the title with its brackets on. Width 68 leaves 49 cells: the 16 of "[Opening a
// file]" fit whole, but the 62 of the sixty letters lose their end and the closing bracket with
// it. Type 177 has blanks in place of brackets.
INSTANTIATE_TEST_SUITE_P(
    Cases, Title,
    ::testing::Values(TitleCase{1, 68, sixtyLetters, "[" + sixtyLetters.substr(0, 48)},  // 49 with its bracket
                      TitleCase{2, 68, "Opening a file", "[Opening a file]"},
                      TitleCase{177, 68, "Opening a file", " Opening a file "},
                      TitleCase{1, 25, "Opening a file", "[Openi"},  // 25 - 19 = 6
                      TitleCase{1, 19, "Opening a file", ""}));      // no room: no title

struct EdgeCase {
  int left, width, bottom;
  friend void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << "left " << c.left << " width " << c.width << " bottom " << c.bottom;
  }
};

class NoShadow : public WindowTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(NoShadow, AtColumn79Or80OrBottomLimit25AndForLaterWindowsToo) {
  s.windowLeft = static_cast<std::int16_t>(GetParam().left);
  s.windowWidth = static_cast<std::int16_t>(GetParam().width);
  s.windowBottom = static_cast<std::int16_t>(GetParam().bottom);
  m.Halt();
  Call(windowMode::open, Numbered(30));
  EXPECT_EQ(s.shadowFlag, 0);
  // The column of the right frame: 8 + 68 + 3 = 79, 9 + 68 + 3 = 80, and 5 + 68 + 3 = 76 for the
  // case that is about the bottom limit.
  int right = s.windowLeft + s.windowWidth + 3;
  int frameBottom = state.view.layout.textBottom + 1;
  // Looks at the two columns where a shadow would fall, as far as the screen reaches. With the
  // frame in column 79 that is column 80 alone; with the frame in column 80 the inner loop has
  // nothing to visit.
  for (int row = 6; row <= std::min(frameBottom + 1, 25); ++row)
    for (int column = right + 1; column <= std::min(right + 2, 80); ++column)
      EXPECT_EQ(m.CellAttribute(row, column), 0x07) << row << ", " << column;
  if (frameBottom < 25) {
    EXPECT_EQ(m.CellAttribute(frameBottom + 1, 40), 0x07);
  }

  // A later window that would cast one gets none either.
  s.windowLeft = 5;
  s.windowWidth = 68;
  s.windowBottom = 20;
  m.Halt();
  Call(windowMode::open, Numbered(30));
  EXPECT_EQ(s.shadowFlag, 0);
  EXPECT_EQ(m.CellAttribute(10, 77), 0x07);
  EXPECT_EQ(m.CellAttribute(21, 40), 0x07);
}

INSTANTIATE_TEST_SUITE_P(Edges, NoShadow,
                         ::testing::Values(EdgeCase{8, 68, 23}, EdgeCase{9, 68, 23}, EdgeCase{5, 68, 25}));

TEST_F(WindowTest, RightStopsAtTheLongestLinesEndWhichEndJumpsToAndHomeAndLeftReturn) {
  UseSmallWindow();
  const std::string longest = "0123456789ABCDEFGHIJKLMNOPQRST";  // 30 characters, 20 shown
  // The returned step runs later, inside Call, when the strings passed here are gone, so it keeps
  // its own copies of them.
  auto shows = [&](const std::string& first, const std::string& second) {
    return [&, first, second](pc::ScriptedMachine& sm) {
      EXPECT_SCREEN(sm, 4, 3, 5, 22, legend, {first, second},
                    {std::string(20, 't'), std::string(20, 't')});
    };
  };
  // The last column to scroll to is 30 - 20 + 1 = 11. Ten presses go there from column 1, showing
  // characters 11 to 30, and "short" is then wholly off to the left. The eleventh press changes
  // nothing.
  for (int i = 0; i < 10; ++i) m.Extended(right);
  m.Then(shows("                    ", "ABCDEFGHIJKLMNOPQRST"));
  m.Extended(right).Then(shows("                    ", "ABCDEFGHIJKLMNOPQRST"));
  m.Extended(home).Then(shows("short               ", "0123456789ABCDEFGHIJ"));
  m.Extended(left).Then(shows("short               ", "0123456789ABCDEFGHIJ"));
  m.Extended(end).Then(shows("                    ", "ABCDEFGHIJKLMNOPQRST"));
  // One step back from column 11 shows the text from column 10, the "9". This proves that End went
  // no further than the last useful column.
  m.Extended(left).Then(shows("                    ", "9ABCDEFGHIJKLMNOPQRS"));
  m.Type("\x1b");
  Call(windowMode::open, Lines({"short", longest}));
  EXPECT_EQ(windowState, 0);
}

TEST_F(WindowTest, EndWithNoLineWiderThanTheWindowStaysInColumnOne) {
  UseSmallWindow();
  m.Extended(end).Then([&](pc::ScriptedMachine&) { EXPECT_EQ(state.view.scrollColumn, 1); });
  m.Extended(right).Then([&](pc::ScriptedMachine&) { EXPECT_EQ(state.view.scrollColumn, 1); });
  m.Type("\x1b");
  // A line of exactly 20 characters is the limit case: 20 - 20 + 1 = 1, so column 1 is also the
  // last.
  Call(windowMode::open, Lines({std::string(20, 'x')}));
}

// The view's first line after each key, in a window of 6 text rows over 40 lines.
struct Step {
  std::uint8_t scanCode;
  const char* firstLine;
};

TEST_F(WindowTest, LinePageAndEndKeysMoveTheViewWithinTheText) {
  UseSmallWindow();
  const Step steps[] = {{down, "Line 2"},    {up, "Line 1"},      {up, "Line 1"},      {pageUp, "Line 1"},
                        {pageDown, "Line 7"}, {pageDown, "Line 13"}, {pageUp, "Line 7"},  {ctrlEnd, "Line 35"},
                        {down, "Line 35"},   {pageDown, "Line 35"}, {pageUp, "Line 29"}, {up, "Line 28"},
                        {ctrlHome, "Line 1"}, {ctrlEnd, "Line 35"}, {pageUp, "Line 29"}, {pageUp, "Line 23"},
                        {pageUp, "Line 17"}, {pageUp, "Line 11"}, {pageUp, "Line 5"},  {pageUp, "Line 1"}};
  for (const Step& step : steps) {
    m.Extended(step.scanCode);
    m.Then([&, step](pc::ScriptedMachine&) {
      EXPECT_EQ(TopRowText(), step.firstLine) << "after scan code " << int(step.scanCode);
    });
  }
  // Esc comes last in the script because it is what makes Call return.
  m.Type("\x1b");
  Call(windowMode::open, Numbered(40));
}

TEST_F(WindowTest, PageDownNearTheEndStopsWithTheLastLineAtTheBottom) {
  UseSmallWindow();
  m.Extended(pageDown).Extended(pageDown).Extended(pageDown).Extended(pageDown);
  m.Then([&](pc::ScriptedMachine&) { EXPECT_EQ(TopRowText(), "Line 25"); });
  m.Extended(pageDown).Then([&](pc::ScriptedMachine&) { EXPECT_EQ(TopRowText(), "Line 31"); });
  m.Extended(pageDown).Then([&](pc::ScriptedMachine& sm) {
    EXPECT_EQ(TopRowText(), "Line 35");
    EXPECT_SCREEN(sm, 9, 3, 9, 9, legend, {"Line 40"}, {"ttttttt"});
  });
  m.Type("\x1b");
  Call(windowMode::open, Numbered(40));
}

TEST_F(WindowTest, TheLabelWordsThatApplyAreHighlightedAfterEachKey) {
  UseSmallWindow();
  // In the label row PgUp takes columns 5 to 8, PgDn 12 to 15 and Esc 19 to 21. The words stay
  // printed in every state; only their attributes change.
  const std::string label = bottomLeft + H + H + "[PgUp]" + H + "[PgDn]" + H + "[Esc]" + H + bottomRight;
  auto labels = [&](const char* attributes) {
    return [&, attributes](pc::ScriptedMachine& sm) { EXPECT_SCREEN(sm, 10, 1, 10, 24, legend, {label}, {attributes}); };
  };
  m.Then(labels("fffffffffffhhhhfffhhhfff"));    // at the top: PgDn and Esc
  m.Extended(pageDown).Then(labels("ffffhhhhfffhhhhfffhhhfff"));  // inside: all three
  m.Extended(ctrlEnd).Then(labels("ffffhhhhffffffffffhhhfff"));   // at the end: PgUp and Esc
  m.Extended(ctrlHome).Then(labels("fffffffffffhhhhfffhhhfff"));  // at the top again
  m.Extended(down).Then(labels("ffffhhhhfffhhhhfffhhhfff"));      // line 2 on top: PgUp goes up to line 1
  m.Type("\x1b");
  Call(windowMode::open, Numbered(40));
}

TEST_F(WindowTest, AnyOtherCharacterRedrawsAndAnyOtherExtendedKeyDoesNothing) {
  UseSmallWindow();
  // Right moves the view to column 2 first, so the check below can tell that a redraw keeps the
  // column. The counters are reset inside the step, after that scroll has been drawn.
  m.Extended(right).Then([&](pc::ScriptedMachine&) {
    m.ResetCounters();
  });
  m.Extended(pc::scan::f1).Then([&](pc::ScriptedMachine& sm) { EXPECT_EQ(sm.Counters().videoWrites, 0u); });
  m.Type("q").Then([&](pc::ScriptedMachine& sm) {
    // Characters only in the text area (6 rows of 20 cells); the label line
    // is printed again (19 cells) and its PgDn and Esc repainted.
    EXPECT_EQ(sm.Counters().videoWrites, 6u * 20u + 19u * 2u + 3u + 4u);
    EXPECT_EQ(state.view.scrollColumn, 2);
  });
  m.Type("\x1b");
  // The long last line gives Right somewhere to go; numbered lines alone would fit in the window's
  // width.
  Call(windowMode::open, WithALongLine(40));
}

TEST_F(WindowTest, WhileNoKeyComesTheLoopDrawsNothing) {
  // Resets the count after the opening has drawn the window, so that only writes made while
  // waiting are counted.
  m.Then([&](pc::ScriptedMachine& sm) { sm.ResetCounters(); });
  // The mouse rests on a text row, on the PgDn label and on the lower scroll mark with no button
  // pressed, so even these places must not cause drawing.
  m.Wait(500).MouseTo(10, 10).MouseTo(23, 64).MouseTo(22, 76).Wait(500);
  m.Then([&](pc::ScriptedMachine& sm) { EXPECT_EQ(sm.Counters().videoWrites, 0u); });
  m.Type("\x1b");
  Call(windowMode::open, Numbered(40));
}

TEST_F(WindowTest, InMenuModeTheStatusLineShowsAndAltOrTheBarHandsTheKeyboardBack) {
  UseSmallWindow();
  FillScreen(m);
  support::Cells before = support::Snapshot(m);
  m.Then([&](pc::ScriptedMachine& sm) {
    EXPECT_SCREEN(sm, 2, 1, 2, 12, legend, {"pqrTo activa"}, {"mmmmmmmmmmmm"});
  });
  m.Extended(pageDown).Extended(right).AltDown();
  Call(windowMode::open, WithALongLine(40));
  // State -1 with an empty key tells the caller that the window is still up and no key closed it,
  // so it can be resumed.
  EXPECT_EQ(windowState, -1);
  EXPECT_EQ(key, "");
  EXPECT_FALSE(menuState.altLatch);
  EXPECT_EQ(TopRowText(), "ine 7") << "the window stays on the screen as it was";

  // The menu has the keyboard until Alt goes up.
  m.AltUp();
  // Polls until the queued release has arrived. Alt still being down at the resume could hand the
  // keyboard straight back.
  m.Run([&](pc::Machine&) {
    while (input::AltKeyDown(video)) {
    }
    return 0;
  });

  // Resumed: the view is kept, the lines show from their first column again.
  m.Then([&](pc::ScriptedMachine&) { EXPECT_EQ(TopRowText(), "Line 7"); });
  // Row 1 is the menu bar. A press there ends the call as Alt does, with the window left up and
  // state -1.
  m.MouseTo(1, 30).ButtonDown();
  Call(windowMode::resume);
  EXPECT_EQ(windowState, -1);
  EXPECT_EQ(TopRowText(), "Line 7");

  m.ButtonUp();
  m.Run([&](pc::Machine&) {
    while (input::MouseRead(video).buttons != 0) {
    }
    return 0;
  });
  m.Type("\x1b");
  Call(windowMode::resume);
  EXPECT_EQ(windowState, 0);
  EXPECT_EQ(key, "\x1b");
  support::Cells after = support::Snapshot(m);
  for (int column = 1; column <= 80; ++column) {  // row 2 keeps the status line
    std::size_t at = static_cast<std::size_t>((80 + column - 1) * 2);
    before.bytes[at] = after.bytes[at];
    before.bytes[at + 1] = after.bytes[at + 1];
  }
  EXPECT_EQ(after, before) << support::Differences(before, after, 80);
}

TEST_F(WindowTest, InSingleFileModeAltAndRowOneMeanNothingAndNoStatusLineShows) {
  UseSmallWindow();
  s.singleFile = -1;
  support::Cells before = support::Snapshot(m);
  // State -1 holds both for a running window and for one that has handed the keyboard back, so
  // this check alone does not tell them apart. The state 0 after the same Call does: the loop was
  // still there to read Esc.
  m.AltDown().Then([&](pc::ScriptedMachine&) { EXPECT_EQ(windowState, -1); }).AltUp();
  m.Click(1, 10).Then([&](pc::ScriptedMachine& sm) {
    EXPECT_EQ(windowState, -1);
    EXPECT_SCREEN(sm, 2, 1, 2, 10, legend, {"          "}, {".........."});
  });
  m.Type("\x1b");
  Call(windowMode::open, Numbered(40));
  EXPECT_EQ(windowState, 0);
  // With no status line drawn, row 2 needs no exception and the whole screen must match.
  EXPECT_EQ(support::Snapshot(m), before);
}

TEST_F(WindowTest, OpeningOverAWindowPutsTheOldOnesCellsBackAndCloseRestoresTheScreen) {
  UseSmallWindow();
  s.singleFile = -1;
  FillScreen(m);
  support::Cells before = support::Snapshot(m);
  m.Halt();
  Call(windowMode::open, Numbered(3));
  EXPECT_EQ(windowState, -1);
  // The new window starts at column 40, clear of the old one's 24 columns and its shadow in
  // columns 25 and 26. What is in columns 1 to 26 afterwards can therefore only come from putting
  // the old cells back.
  s.windowLeft = 40;
  m.Halt();
  Call(windowMode::open, Numbered(50));
  EXPECT_EQ(windowState, -1);
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 26; ++column) {
      EXPECT_EQ(m.CellCharacter(row, column), before.bytes[((row - 1) * 80 + column - 1) * 2]);
      EXPECT_EQ(m.CellAttribute(row, column), before.bytes[((row - 1) * 80 + column - 1) * 2 + 1]);
    }
  Call(windowMode::close);
  EXPECT_EQ(windowState, 0);
  EXPECT_EQ(support::Snapshot(m), before) << support::Differences(before, support::Snapshot(m), 80);
  EXPECT_TRUE(state.view.lines.empty()) << "the line array is freed";
  EXPECT_TRUE(state.view.saved.cells.empty()) << "the save buffer is freed";
}

TEST_F(WindowTest, ResumingOrClosingWithNoWindowOnTheScreenDoesNothing) {
  FillScreen(m);
  support::Cells before = support::Snapshot(m);
  for (int mode : {windowMode::resume, windowMode::close}) {
    // No key is queued, so a mode that went on to wait for one would have no input to end it.
    pc::ScriptedMachine::Result result = Call(mode);
    EXPECT_EQ(result.exitCode, 0) << "returns at once, reading no key";
    EXPECT_EQ(windowState, 0);
    EXPECT_EQ(support::Snapshot(m), before);
  }
}

TEST_F(WindowTest, TheWindowTakesTheLineArrayOver) {
  std::vector<std::string> lines = Numbered(5);
  m.Halt();
  m.Run([&](pc::Machine&) {
    // Calls HelpWindow directly, so that the test's own array is the one handed over and can be
    // looked at afterwards.
    HelpWindow(video, state, menuState, "", lines, s.windowWidth, s.windowBottom, key, windowMode::open,
               windowState, s);
    return 0;
  });
  EXPECT_TRUE(lines.empty());
  // Five lines and the unused element 0.
  EXPECT_EQ(state.view.lines.size(), 6u);
}

}  // namespace
}  // namespace helpwin::test
