/*
 * Drives the pull-down menus with scripted keys and mouse events and checks the screen cells, the
 * cursor and how each pull-down closed. A typical test queues its events on the scripted machine
 * and then calls RunMainLoop, which plays them, so a step passed to Then sees the screen as it
 * stands at that point of the script. The LoopRecord that comes back gives the heading, item and
 * key of each close. Expected screens are pairs of strings, characters and attribute letters,
 * where a dot means the cell keeps what it had before the menu. Screen positions and items count
 * from 1, headings from 0.
 */
#include "menu/pull_down.h"

#include <gtest/gtest.h>

#include <functional>

#include "menu/menu_bar.h"
#include "pc/scan_codes.h"
#include "tests/menu/menu_fixture.h"

namespace menu::testing {
namespace {

using Step = std::function<void(pc::ScriptedMachine&)>;

// Each \xC4 is one byte, the horizontal line of code page 437, so the string's length equals its
// width on the screen.
const std::string h7(7, '\xC4');  // the File box's inside width: a blank, 5, a blank

// The editor menu's File box, rows 1 to 9, columns 1 to 14: inside columns 3
// to 9, frame at 2 and 10, shadow at 11 and 12 and on row 8.
std::vector<std::string> FileBoxText() {
  // Every string holds 14 characters, one for each column that FileBox compares. The shadow
  // appears here as dots because it changes only the attributes and leaves the characters under it
  // alone.
  return {"   File  Edit ",
          " \xDA" + h7 + "\xBF    ",
          ".\xB3 Open  \xB3....",
          ".\xB3 Save  \xB3....",
          ".\xC3" + h7 + "\xB4....",
          ".\xB3 Print \xB3....",
          ".\xC0" + h7 + "\xD9....",
          "..............",
          ".............."};
}

// The File box's attributes with one item's row highlighted (0: none).
std::vector<std::string> FileBoxAttributes(int highlighted) {
  // The letter h falls on an item's hot letter, i on the inactive Print and s on the shadow. The
  // six b's in the first row are the highlighted heading, columns 3 to 8: the name and a blank on
  // each side.
  std::vector<std::string> rows{"mmbbbbbbmmmmmm", "mmmmmmmmmmmmmm", ".mmhmmmmmmss..", ".mmhmmmmmmss..",
                                ".mmmmmmmmmss..", ".miiiiiiimss..", ".mmmmmmmmmss..", "...sssssssss..",
                                ".............."};
  // An item's index is its number plus 1, because index 0 is the bar and index 1 the top frame:
  // Open, item 1, is rows[2] and Print, item 4, is rows[5]. The separator counts as item 3 but has
  // no case, since the highlight passes over it.
  if (highlighted == 1) rows[2] = ".mbHbbbbbmss..";
  if (highlighted == 2) rows[3] = ".mbHbbbbbmss..";
  // A highlighted inactive item has b across the whole inside and no H, so its hot letter does not
  // stand out.
  if (highlighted == 4) rows[5] = ".mbbbbbbbmss..";
  return rows;
}

// Returns a step instead of checking at once. The script calls it while the main loop runs, after
// FileBox has returned, so the number must be captured by value.
Step FileBox(int highlighted) {
  return [highlighted](pc::ScriptedMachine& machine) {
    // The four numbers are the top row, left column, bottom row and right column of the compared
    // area.
    EXPECT_SCREEN(machine, 1, 1, 9, 14, legend, FileBoxText(), FileBoxAttributes(highlighted));
  };
}

// The Edit box, rows 1 to 7, columns 7 to 20: inside 9 to 15, frame 8 and 16.
Step EditBox(bool highlighted) {
  // With false, Copy has its plain look, as it does while the mouse button is held on the bar.
  return [highlighted](pc::ScriptedMachine& machine) {
    // The compared area starts at column 7, so its first character is the last letter of File.
    // Paste has its h one place further right than Copy because its hot letter is the a.
    EXPECT_SCREEN(machine, 1, 7, 7, 20, legend,
                  {"e  Edit  Quit ", " \xDA" + h7 + "\xBF    ", ".\xB3 Copy  \xB3....",
                   ".\xB3 Paste \xB3....", ".\xC0" + h7 + "\xD9....", "..............", ".............."},
                  {"mmbbbbbbmmmmmm", "mmmmmmmmmmmmmm", highlighted ? ".mbHbbbbbmss.." : ".mmhmmmmmmss..",
                   ".mmmhmmmmmss..", ".mmmmmmmmmss..", "...sssssssss..", ".............."});
  };
}

// Draws the editor menu before each test body runs. Tests that need another menu derive from
// MenuTest directly, because they must replace the menu before they call StartMenu.
class PullDown : public MenuTest {
 protected:
  PullDown() { StartMenu(); }
};

// Esc chooses nothing, yet the close still reports the item that was highlighted, here item 1.
TEST_F(PullDown, OpensWithFrameItemsSeparatorInactiveItemAndShadow) {
  m.AltKey('f').Then(FileBox(1)).Type("\x1B").Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].heading, 0);
  EXPECT_EQ(run.closed[0].item, 1);
  EXPECT_EQ(run.closed[0].key, input::escapeKey);
  // Bit 0x20 of the cursor's start line turns the cursor off on PC video adapters; it must still
  // be set after the pull-down has closed.
  EXPECT_EQ(m.Cursor().startLine & 0x20, 0x20);
}

TEST_F(PullDown, TheHiddenCursorFollowsTheHighlight) {
  m.AltKey('f').Extended(pc::scan::down)
      .Then([](pc::ScriptedMachine& machine) {
        // The machine counts cursor positions from 0, hence the 1 added. Down went from Open to
        // Save, which is on row 4 with its first letter in column 4.
        EXPECT_EQ(machine.Cursor().row + 1, 4);
        EXPECT_EQ(machine.Cursor().column + 1, 4);
      })
      .Type("\x1B").Halt();
  RunMainLoop();
}

// The scan codes go to the File menu just opened on item 1; item is where the highlight must be
// when Esc closes the box.
struct MoveCase {
  const char* name;
  std::vector<std::uint8_t> scans;
  int item;
  // GoogleTest finds this function by argument lookup and prints the name when a case fails,
  // instead of the struct's raw bytes.
  friend void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }
};

class Moves : public PullDown, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, GoRoundAndPassOverTheSeparator) {
  m.AltKey('f');
  // The keys are only queued here and take effect inside RunMainLoop.
  for (std::uint8_t scan : GetParam().scans) m.Extended(scan);
  m.Type("\x1B").Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].item, GetParam().item);
}

using namespace pc::scan;
// Down twice goes 1, 2, 4, as item 3 is the separator, and a third Down wraps to 1. Up goes from 1
// to 4 and then to 2. Home is sent after End, because from item 1 a Home that did nothing would
// give the same result.
INSTANTIATE_TEST_SUITE_P(
    Keys, Moves,
    ::testing::Values(MoveCase{"UpFromTheFirst", {up}, 4}, MoveCase{"Down", {down}, 2},
                      MoveCase{"DownOverTheSeparator", {down, down}, 4},
                      MoveCase{"DownFromTheLast", {down, down, down}, 1},
                      MoveCase{"UpOverTheSeparator", {up, up}, 2}, MoveCase{"End", {end}, 4},
                      MoveCase{"Home", {end, home}, 1}, MoveCase{"OtherKeysDoNothing", {f1, pageDown, del}, 1}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// The highlight may rest on an inactive item, but Enter there must not close the box. The step
// between the two Enters sees the box still open with Print highlighted, and the one close
// recorded carries the Esc key.
TEST_F(PullDown, EnterOnAnInactiveItemLeavesTheMenuOpen) {
  m.AltKey('f').Extended(pc::scan::end).Type("\r").Then(FileBox(4)).Type("\r").Type("\x1B").Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].item, 4);
  EXPECT_EQ(run.closed[0].key, input::escapeKey);
}

// Save is active, so the same Enter closes the box and is reported as the key.
TEST_F(PullDown, EnterChoosesTheHighlightedItem) {
  m.AltKey('f').Extended(pc::scan::down).Type("\r").Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].item, 2);
  EXPECT_EQ(run.closed[0].key, input::enterKey);
}

// Items are numbered from 1 with separators included, so in Alpha, dash, Beta, Able the last is
// item 4.
struct HotCase {
  const char* name;
  std::vector<ItemLine> items;
  std::function<void(pc::ScriptedMachine&)> keys;  // with item 1 highlighted
  int item;                                        // what closes, 0: stays open
  // Whether altLatch must be set in the record of the close, as it is when the choosing key came
  // with Alt held.
  bool latched;
  friend void PrintTo(const HotCase& c, std::ostream* out) { *out << c.name; }
};

class HotLetters : public MenuTest, public ::testing::WithParamInterface<HotCase> {};

TEST_P(HotLetters, ChooseTheFirstMatchAfterTheHighlight) {
  // The menu must be in place before StartMenu draws it. The last heading, Quit, has no items and
  // serves as the exit.
  menu = MakeMenu({{"Test", "", 0, GetParam().items}, {"Quit", "", 0, {}}});
  StartMenu();
  // Opens Test through the bar, with a tap of Alt and Enter, so no Alt and letter pair comes
  // before the key under test. The cases with a plain key then expect altLatch to be false.
  m.AltTap().Type("\r");
  GetParam().keys(m);
  // A key that chooses nothing leaves the box open, so Esc has to close it before the script
  // halts; otherwise no close would be recorded.
  if (GetParam().item == 0) m.Type("\x1B");
  m.Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 1u);
  // When nothing was chosen, the close reports item 1, which also shows that the key did not move
  // the highlight.
  EXPECT_EQ(run.closed[0].item, GetParam().item == 0 ? 1 : GetParam().item);
  EXPECT_EQ(run.closed[0].key, GetParam().item == 0 ? input::escapeKey : input::enterKey);
  EXPECT_EQ(run.closed[0].altLatch, GetParam().latched);
}

// Two active items share the letter a, at 1 and 4, with the separator as item 2, so the result
// tells where the search began.
const std::vector<ItemLine> alphaBetaAble{{"Alpha"}, {"-"}, {"Beta"}, {"Able"}};

// The search starts below the highlight and tries the highlighted item last. From Alpha, a finds
// Able, item 4; from Able it wraps to Alpha, item 1; with only Alpha and Beta it comes back to
// Alpha after a full turn. Hot(1) counts from 0, so it makes the a of Paste the hot letter, and a
// case without Hot answers to its first character.
INSTANTIATE_TEST_SUITE_P(
    Items, HotLetters,
    ::testing::Values(
        HotCase{"LowerCaseAFindsAbleAfterAlpha", alphaBetaAble, [](auto& m) { m.Type("a"); }, 4, false},
        HotCase{"UpperCaseToo", alphaBetaAble, [](auto& m) { m.Type("A"); }, 4, false},
        HotCase{"BGoesDown", alphaBetaAble, [](auto& m) { m.Type("b"); }, 3, false},
        HotCase{"AfterAbleRoundToAlpha", alphaBetaAble, [](auto& m) { m.Extended(pc::scan::end).Type("a"); }, 1, false},
        HotCase{"TheHighlightedItemAfterAFullTurn", {{"Alpha"}, {"Beta"}}, [](auto& m) { m.Type("a"); }, 1, false},
        HotCase{"InactiveItemsAreSkipped", {{"Alpha"}, {"Apple", inactive}, {"Axe"}}, [](auto& m) { m.Type("a"); }, 3, false},
        HotCase{"ALetterNoItemHasChangesNothing", alphaBetaAble, [](auto& m) { m.Type("z"); }, 0, false},
        HotCase{"TheSeparatorsDashIsNoHotLetter", {{"Alpha"}, {"-"}, {"-x", Hot(0)}}, [](auto& m) { m.Type("-"); }, 0, false},
        HotCase{"AnOffsetIntoTheText", {{"Alpha"}, {"Paste", Hot(1)}}, [](auto& m) { m.Type("a"); }, 2, false},
        HotCase{"AltAndALetterActAsTheLetterAndLatchAlt", alphaBetaAble, [](auto& m) { m.AltKey('b'); }, 3, true},
        HotCase{"AltAndADigitActAsTheDigit", {{"Alpha"}, {"1st step"}}, [](auto& m) { m.AltKey('1'); }, 2, true},
        HotCase{"TheDigitItself", {{"Alpha"}, {"1st step"}}, [](auto& m) { m.Type("1"); }, 2, false}),
    [](const ::testing::TestParamInfo<HotCase>& info) { return std::string(info.param.name); });

// Moving onto the exit heading takes the old box away and opens none: row 2 is blank and rows 3
// and 4 are back to what was there before. Only the six cells of Quit, columns 15 to 20, are
// highlighted. The headings form a ring, so Right from Quit gives File and Left from File gives
// Quit.
TEST_F(PullDown, LeftAndRightGoToTheNeighboursAndTheExitHeading) {
  m.AltKey('f')
      .Extended(pc::scan::right)
      .Then(EditBox(true))
      .Extended(pc::scan::right)  // Quit, the exit: only its bar highlight
      .Then([](pc::ScriptedMachine& machine) {
        EXPECT_SCREEN(machine, 1, 1, 4, 22, legend,
                      {Pad("   File  Edit  Quit", 22), Pad("", 22), Pad("", 22, '.'), Pad("", 22, '.')},
                      {Pad("mmmmmmmmmmmmmmbbbbbb", 22, 'm'), Pad("", 22, 'm'), Pad("", 22, '.'), Pad("", 22, '.')});
      })
      .Extended(pc::scan::right)  // round to File
      .Then(FileBox(1))
      .Extended(pc::scan::left)  // and back to Quit
      .Type("\r");
  LoopRecord run = RunMainLoop();
  // The script has no Halt, so the loop ended because Enter chose the exit heading.
  EXPECT_FALSE(run.halted);
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].heading, 2);
  EXPECT_EQ(run.closed[0].key, input::enterKey);
}

TEST_F(PullDown, TheExitHeadingReturnsAtOnceAndChangesNothing) {
  support::Cells before = support::Snapshot(m);
  // The counters are cleared after StartMenu has drawn the bar, so the count below covers
  // RunPullDown alone.
  m.ResetCounters();
  int heading = 2;
  // Heading, item and key are handed over as variables the call may change. The values 3 and "x"
  // are set beforehand to show that none of them is written.
  int chosen = 3;
  input::KeyString key = "x";
  RunPullDown(video, state, menu, heading, chosen, key, settings);
  EXPECT_EQ(heading, 2);
  EXPECT_EQ(chosen, 3);
  EXPECT_EQ(key, "x");
  EXPECT_EQ(m.Counters().videoWrites, 0u);
  EXPECT_EQ(support::Snapshot(m), before);
}

// The item is remembered for the heading closed last and not for each heading: File reopens on
// Save, but once Edit has been opened in between, File starts on item 1 again. Moving away and
// back inside one pull-down also starts over.
TEST_F(PullDown, TheSameHeadingOpensAgainOnTheItemItClosedOn) {
  m.AltKey('f').Extended(pc::scan::down).Type("\x1B");                // closes on Save
  m.AltKey('f').Then(FileBox(2)).Type("\x1B");                        // Save again
  m.AltKey('e').Type("\x1B");                                         // another heading: item 1
  m.AltKey('f').Then(FileBox(1)).Extended(pc::scan::right).Extended(pc::scan::left).Type("\x1B");
  m.Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 4u);
  EXPECT_EQ(run.closed[0].item, 2);
  EXPECT_EQ(run.closed[1].item, 2);
  EXPECT_EQ(run.closed[2].item, 1);
  EXPECT_EQ(run.closed[3].item, 1);  // Right and Left back start File on item 1
}

TEST_F(PullDown, APassWithoutKeyOrMouseActivityDrawsNothing) {
  // The counters are reset inside the script, once the box has been drawn, so only what happens
  // afterwards is counted. The Down at the end must draw, which shows that the zero before it is
  // not a counter standing still.
  m.AltKey('f')
      .Then([](pc::ScriptedMachine& machine) { machine.ResetCounters(); })
      .MouseTo(15, 40)  // moved with no button
      .Wait(100)
      .Then([](pc::ScriptedMachine& machine) { EXPECT_EQ(machine.Counters().videoWrites, 0u); })
      .Extended(pc::scan::down)
      .Then([](pc::ScriptedMachine& machine) { EXPECT_GT(machine.Counters().videoWrites, 0u); })
      .Type("\x1B")
      .Halt();
  RunMainLoop();
}

// --- The mouse ---

TEST_F(PullDown, PressingOnAHeadingOpensItAndReleasingThereLeavesItOpen) {
  // Row 1, column 5 lies on the File heading. The press opens the box without a highlight, and the
  // release on the same heading puts the highlight on item 1 instead of choosing or cancelling.
  m.MouseTo(1, 5).ButtonDown()
      .Then(FileBox(0))  // no highlight while the button is held
      .ButtonUp()
      .Then(FileBox(1))
      .Type("\x1B").Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].key, input::escapeKey);
}

TEST_F(PullDown, DraggingToAnotherHeadingSwitchesAndReleasingThereLeavesItOpen) {
  m.MouseTo(1, 5).ButtonDown().MouseTo(1, 9)
      .Then(EditBox(false))
      .ButtonUp()
      .Then(EditBox(true))
      .Type("\x1B").Halt();
  LoopRecord run = RunMainLoop();
  // The main loop opened heading 0 once and the close reports heading 1, so the change to Edit
  // took place within a single pull-down.
  ASSERT_EQ(run.chosen, std::vector<int>{0});
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].heading, 1);
  EXPECT_EQ(run.closed[0].item, 1);
  EXPECT_EQ(run.closed[0].key, input::escapeKey);
}

// The three expected values are what the close must report. For a cancel, item is still the item
// highlighted at the time.
struct ReleaseCase {
  const char* name;
  std::function<void(pc::ScriptedMachine&)> mouse;  // the File menu open, item 1 highlighted
  int heading, item;
  input::KeyString key;
  friend void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }
};

class Releases : public PullDown, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(Releases, ChooseOrCancel) {
  m.AltKey('f');
  GetParam().mouse(m);
  // Choosing the exit heading ends the loop; after any other close the
  // script halts it.
  if (GetParam().heading != menu.LastHeading() || GetParam().key == input::escapeKey) m.Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].heading, GetParam().heading);
  EXPECT_EQ(run.closed[0].item, GetParam().item);
  EXPECT_EQ(run.closed[0].key, GetParam().key);
}

// In the File box rows 3, 4 and 6 are items, row 5 is the separator, columns 3 to 9 are inside,
// and 2 and 10 are the frame. So (4, 3) chooses Save on its blank column, while (4, 10) hits the
// frame and cancels. A click on Print chooses nothing but leaves it highlighted, hence item 4 with
// Esc. A click on the separator leaves item 1. Button numbers are 1 for the right and 2 for the
// middle one.
INSTANTIATE_TEST_SUITE_P(
    Mouse, Releases,
    ::testing::Values(
        ReleaseCase{"OnAnItem", [](auto& m) { m.Click(4, 7); }, 0, 2, input::enterKey},
        ReleaseCase{"DraggedFromItemToItem", [](auto& m) { m.MouseTo(3, 3).ButtonDown().MouseTo(4, 9).ButtonUp(); }, 0, 2, input::enterKey},
        ReleaseCase{"OnTheInsideBlankColumns", [](auto& m) { m.Click(4, 3); }, 0, 2, input::enterKey},
        ReleaseCase{"OnTheInactiveItemDoesNothing", [](auto& m) { m.Click(6, 5).Type("\x1B"); }, 0, 4, input::escapeKey},
        ReleaseCase{"OnTheSeparatorDoesNothing", [](auto& m) { m.Click(5, 5).Type("\x1B"); }, 0, 1, input::escapeKey},
        ReleaseCase{"OnTheFrameCancels", [](auto& m) { m.Click(4, 10); }, 0, 1, input::escapeKey},
        ReleaseCase{"OutsideCancels", [](auto& m) { m.Click(15, 40); }, 0, 1, input::escapeKey},
        ReleaseCase{"DraggedOutsideCancels", [](auto& m) { m.MouseTo(3, 5).ButtonDown().MouseTo(20, 5).ButtonUp(); }, 0, 1, input::escapeKey},
        ReleaseCase{"OnTheBarKeepsTheMenu", [](auto& m) { m.Click(1, 30).Type("\x1B"); }, 0, 1, input::escapeKey},
        ReleaseCase{"OnAHeadingWithoutItemsChoosesIt", [](auto& m) { m.Click(1, 17); }, 2, 1, input::enterKey},
        ReleaseCase{"TheRightButtonCancels", [](auto& m) { m.MouseTo(4, 5).ButtonDown(1).ButtonUp(1); }, 0, 1, input::escapeKey},
        ReleaseCase{"TheMiddleButtonDoesNothing", [](auto& m) { m.Click(4, 5, 2).Type("\x1B"); }, 0, 1, input::escapeKey}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

// The press alone does nothing to the box: after the wait it is still there, with item 1
// highlighted although the pointer is on Save. The release closes it.
TEST_F(PullDown, TheBoxStaysUntilTheRightButtonIsUp) {
  m.AltKey('f').MouseTo(4, 5).ButtonDown(1).Wait(10).Then(FileBox(1)).ButtonUp(1).Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].key, input::escapeKey);
}

// Keys typed while the right button is held fill the keyboard buffer; those
// beyond its 15 places are dropped with a beep. The release still closes
// the box, the keys kept reach the main loop after it, and the next key
// opens the next pull-down.
struct HeldButtonCase {
  const char* name;
  std::string typed;
  int beeps;
  friend void PrintTo(const HeldButtonCase& c, std::ostream* out) { *out << c.name; }
};

class KeysWhileTheRightButtonIsHeld : public PullDown, public ::testing::WithParamInterface<HeldButtonCase> {};

// The typed keys wait in the buffer while the button is held. The release closes File with Esc,
// the waiting keys then come out in the main loop, and Alt+E opens Edit, which the last Esc
// closes.
TEST_P(KeysWhileTheRightButtonIsHeld, BeepBeyondTheBufferAndTheReleaseStillCloses) {
  const HeldButtonCase& c = GetParam();
  m.AltKey('f')
      .MouseTo(4, 5)
      .ButtonDown(1)
      .Type(c.typed)
      .ButtonUp(1)
      .AltKey('e')
      .Then(EditBox(true))
      .Type("\x1B")
      .Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 2u);
  EXPECT_EQ(run.closed[0].heading, 0);
  EXPECT_EQ(run.closed[0].key, input::escapeKey);
  EXPECT_EQ(run.closed[1].heading, 1);
  // The expected list is the Esc of the first close, the first 15 typed characters one by one, and
  // the Esc of the second close. With 20 characters typed, the last 5 are missing and each has
  // given a beep.
  std::vector<input::KeyString> handed{input::escapeKey};
  for (char key : c.typed.substr(0, 15)) handed.push_back(std::string(1, key));
  handed.push_back(input::escapeKey);
  EXPECT_EQ(run.handed, handed);
  EXPECT_EQ(m.Beeps(), c.beeps);
}

// The three strings have 15, 16 and 20 characters, which gives 0, 1 and 5 beeps.
INSTANTIATE_TEST_SUITE_P(Buffer, KeysWhileTheRightButtonIsHeld,
                         ::testing::Values(HeldButtonCase{"FifteenKeysFit", "abcdfghijklmnot", 0},
                                           HeldButtonCase{"TheSixteenthBeeps", "abcdfghijklmnotu", 1},
                                           HeldButtonCase{"TwentyKeysBeepFiveTimes", "abcdfghijklmnotuvwyz", 5}),
                         [](const ::testing::TestParamInfo<HeldButtonCase>& info) {
                           return std::string(info.param.name);
                         });

// --- Where the box goes ---

std::string R(int count, char c) { return std::string(static_cast<std::size_t>(count), c); }

// The longest item sets the width of the box: its length plus a blank on each side is the inside
// width.
struct EdgeCase {
  const char* name;
  std::string longest;  // the second item of Help, whose range is columns 65 to 70
  std::vector<std::string> text, attributes;  // rows 2 to 6, columns 51 to 80
  friend void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }
};

class RightEdge : public MenuTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(RightEdge, TakesTheRightShadowAwayWhereItDoesNotFit) {
  // The 60 letters of the first heading push Help to the right, so that its box comes close to
  // column 80.
  menu = MakeMenu({{R(60, 'x'), "", 0, {{"a"}}}, {"Help", "", 0, {{"Keys"}, {GetParam().longest}}}, {"Quit", "", 0, {}}});
  StartMenu();
  // The area starts at column 51: 13 letters reach column 63, and the 14 plain attributes reach
  // column 64. The highlight of Help then covers 65 to 70.
  std::vector<std::string> text{R(13, 'x') + "  Help  Quit     "};
  std::vector<std::string> attributes{R(14, 'm') + R(6, 'b') + R(10, 'm')};
  text.insert(text.end(), GetParam().text.begin(), GetParam().text.end());
  attributes.insert(attributes.end(), GetParam().attributes.begin(), GetParam().attributes.end());
  // Row 7 lies below the shadow and must be untouched.
  text.push_back(R(30, '.'));
  attributes.push_back(R(30, '.'));
  m.AltKey('h')
      .Then([&](pc::ScriptedMachine& machine) { EXPECT_SCREEN(machine, 1, 51, 7, 80, legend, text, attributes); })
      .Type("\x1B")
      .Halt();
  RunMainLoop();
}

// The left frame would stand at column 64. With 11 letters the inside is 13 wide, the right frame
// is at 78 and the shadow takes 79 and 80. With 12 the frame is at 79, and as one column is too
// little for the shadow at the right, it is dropped entirely. With 22 the box would end at 89, so
// it moves left to columns 55 to 80. The shadow below the box remains in all three.
INSTANTIATE_TEST_SUITE_P(
    Boxes, RightEdge,
    ::testing::Values(
        EdgeCase{"RightFrameAt78",
                 "Quick start",
                 {R(13, ' ') + "\xDA" + R(13, '\xC4') + "\xBF  ", R(13, '.') + "\xB3 Keys" + R(8, ' ') + "\xB3..",
                  R(13, '.') + "\xB3 Quick start \xB3..", R(13, '.') + "\xC0" + R(13, '\xC4') + "\xD9..", R(30, '.')},
                 {R(30, 'm'), R(13, '.') + "mbH" + R(11, 'b') + "mss", R(13, '.') + "mmh" + R(11, 'm') + "mss",
                  R(13, '.') + R(15, 'm') + "ss", R(15, '.') + R(15, 's')}},
        EdgeCase{"RightFrameAt79",
                 "Introduction",
                 {R(13, ' ') + "\xDA" + R(14, '\xC4') + "\xBF ", R(13, '.') + "\xB3 Keys" + R(9, ' ') + "\xB3.",
                  R(13, '.') + "\xB3 Introduction \xB3.", R(13, '.') + "\xC0" + R(14, '\xC4') + "\xD9.", R(30, '.')},
                 {R(30, 'm'), R(13, '.') + "mbH" + R(12, 'b') + "m.", R(13, '.') + "mmh" + R(12, 'm') + "m.",
                  R(13, '.') + R(16, 'm') + ".", R(15, '.') + R(14, 's') + "."}},
        EdgeCase{"PushedLeftToColumn80",
                 "Keyboard and the mouse",
                 {R(4, ' ') + "\xDA" + R(24, '\xC4') + "\xBF", R(4, '.') + "\xB3 Keys" + R(19, ' ') + "\xB3",
                  R(4, '.') + "\xB3 Keyboard and the mouse \xB3", R(4, '.') + "\xC0" + R(24, '\xC4') + "\xD9",
                  R(30, '.')},
                 {R(30, 'm'), R(4, '.') + "mbH" + R(22, 'b') + "m", R(4, '.') + "mmh" + R(22, 'm') + "m",
                  R(4, '.') + R(26, 'm'), R(6, '.') + R(24, 's')}}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// --- The pointer's rows ---

struct RowHeightCase {
  int monitorType, rows;
  pc::DosVersion dos;
  int item;  // the item under pixel row 21
  friend void PrintTo(const RowHeightCase& c, std::ostream* out) {
    *out << "type " << c.monitorType << ", " << c.rows << " rows, DOS " << int(c.dos.major) << "." << int(c.dos.minor);
  }
};

// Runs on a machine built from the case, where the other fixtures take the default one.
class RowHeight : public ::testing::WithParamInterface<RowHeightCase>, public MenuTest {
 protected:
  // Static, because it is called to make the argument of the MenuTest constructor, before the
  // object exists. GetParam is static too and can be used that early.
  static pc::ScriptedOptions Options() {
    pc::ScriptedOptions options;
    options.monitorType = GetParam().monitorType;
    options.rows = GetParam().rows;
    options.dos = GetParam().dos;
    return options;
  }
  RowHeight() : MenuTest(Options()) {}
};

TEST_P(RowHeight, IsSevenPixelsOnMoreThan43RowsUnderDos10) {
  StartMenu();
  // With 8 pixels a row, 21 / 8 = 2, counted from 0, which is screen row 3 and Open. With 7
  // pixels, 21 / 7 = 3, which is row 4 and Save. The x value 32 gives column 5, inside the box.
  m.AltKey('f').MousePixels(4 * 8, 21).ButtonDown().ButtonUp().Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].item, GetParam().item);
  EXPECT_EQ(run.closed[0].key, input::enterKey);
}

// The first two cases meet all the conditions for 7 pixels. Each of the others misses one: the DOS
// version, more than 43 rows, or a monitor type that can show 50 rows.
INSTANTIATE_TEST_SUITE_P(Screens, RowHeight,
                         ::testing::Values(RowHeightCase{7, 50, {10, 0}, 2},   // row 4
                                           RowHeightCase{6, 50, {10, 0}, 2},   // a monochrome VGA too
                                           RowHeightCase{7, 50, {6, 22}, 1},   // row 3
                                           RowHeightCase{7, 43, {10, 0}, 1},
                                           RowHeightCase{7, 25, {10, 0}, 1},
                                           RowHeightCase{9, 50, {10, 0}, 1}));  // MCGA: 25 rows

// Calls RunPullDown directly instead of going through the fixture's main loop, so the machine, the
// video and the menu state are set up by hand.
TEST(RowHeightOf50Rows, PutsPixelRowSevenOnRowTwo) {
  pc::ScriptedOptions options;
  options.rows = 50;
  options.dos = {10, 0};
  pc::ScriptedMachine m(options);
  screen::Video video(m);
  MenuState state;
  common::MenuModel menu = EditorMenu();
  common::Settings settings = common::colourSet;
  input::MouseReset(video);
  DrawMenuBar(video, state, menu, settings);
  // Row 2 is the frame: pressing and releasing there is outside every item
  // and off the bar, so it cancels; with 8 pixels it would be row 1, the bar.
  m.MousePixels(4 * 8, 7).ButtonDown().ButtonUp();
  // The key starts out empty, so the Esc found at the end was put there by the pull-down.
  int heading = 0, item = 0;
  input::KeyString key;
  // Queued events play while the machine runs, so the pull-down has to be called from within Run.
  m.Run([&](pc::Machine&) {
    RunPullDown(video, state, menu, heading, item, key, settings);
    return 0;
  });
  EXPECT_EQ(key, input::escapeKey);
}

// --- Everything back ---

struct CloseCase {
  const char* name;
  std::function<void(pc::ScriptedMachine&)> script;
  friend void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }
};

class EveryClose : public MenuTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(EveryClose, PutsTheWholeScreenBack) {
  // Fills the screen before the bar is drawn, so that the cells under a box differ and a cell put
  // back in the wrong place shows.
  VariedScreen();
  StartMenu();
  // Taken after StartMenu, so the bar is part of the comparison and a heading left highlighted
  // would count as a difference.
  support::Cells started = support::Snapshot(m);
  GetParam().script(m);
  m.Halt();
  LoopRecord run = RunMainLoop();  // compares the whole screen before and after each pull-down
  EXPECT_EQ(run.closed.size(), 1u);
  support::Cells now = support::Snapshot(m);
  EXPECT_EQ(started, now) << support::Differences(started, now, 80);
}

// AfterGoingRound goes from File to Quit, Edit and Quit again, so boxes are opened and removed
// before the Esc. ReleaseOutside presses on Edit, drags to File and lets go at row 20, so two
// boxes have to be undone.
INSTANTIATE_TEST_SUITE_P(
    Ways, EveryClose,
    ::testing::Values(
        CloseCase{"Esc", [](auto& m) { m.AltKey('f').Type("\x1B"); }},
        CloseCase{"Enter", [](auto& m) { m.AltKey('e').Type("\r"); }},
        CloseCase{"HotLetter", [](auto& m) { m.AltKey('f').Type("s"); }},
        CloseCase{"AfterGoingRound", [](auto& m) { m.AltKey('f').Extended(pc::scan::left).Extended(pc::scan::left).Extended(pc::scan::right).Type("\x1B"); }},
        CloseCase{"OnTheExitHeading", [](auto& m) { m.AltKey('e').Extended(pc::scan::right).Type("\x1B"); }},
        CloseCase{"ReleaseOnAnItem", [](auto& m) { m.MouseTo(1, 4).ButtonDown().MouseTo(4, 5).ButtonUp(); }},
        CloseCase{"ReleaseOutside", [](auto& m) { m.MouseTo(1, 11).ButtonDown().MouseTo(1, 5).MouseTo(20, 70).ButtonUp(); }},
        CloseCase{"RightButton", [](auto& m) { m.AltKey('e').MouseTo(3, 30).ButtonDown(1).ButtonUp(1); }}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menu::testing
