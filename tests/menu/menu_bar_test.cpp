#include "menu/menu_bar.h"

#include <gtest/gtest.h>

#include <functional>

#include "menu/status_line.h"
#include "pc/scan_codes.h"
#include "screen/print.h"
#include "tests/menu/menu_fixture.h"

namespace menu::testing {
namespace {

// Rows 1 and 2 of the editor menu's bar: File at columns 4-7 (range 3-8),
// Edit at 10-13 (range 9-14), Quit at 16-19 (range 15-20).
const std::string barText = Pad("   File  Edit  Quit");
const std::string plainBar = Pad("", 80, 'm');
const std::string hotLetters = Pad("mmmhmmmmmhmmmmmh", 80, 'm');

class MenuBar : public MenuTest {
 protected:
  using MenuTest::MenuTest;

  // The bar drawn plain with the status line under it.
  std::function<void(pc::ScriptedMachine&)> Idle() {
    return [](pc::ScriptedMachine& machine) {
      EXPECT_SCREEN(machine, 1, 1, 2, 80, legend, {barText, StatusRow()}, {plainBar, plainBar});
    };
  }
  std::function<void(pc::ScriptedMachine&)> Bar(std::string attributes, std::string hint) {
    return [attributes, hint](pc::ScriptedMachine& machine) {
      EXPECT_SCREEN(machine, 1, 1, 2, 80, legend, {barText, Pad("   " + hint)},
                    {Pad(attributes, 80, 'm'), plainBar});
    };
  }
};

TEST_F(MenuBar, IdleAltHeldTapAndTheHighlightGoingRound) {
  StartMenu();
  m.Then(Idle())
      .AltDown()
      .Then(Bar(hotLetters, "Working with files"))
      .AltUp()
      .Then(Bar("mmbHbbbbmhmmmmmh", "Working with files"))
      .Extended(pc::scan::left)  // heading 0 round to the last heading
      .Then(Bar("mmmhmmmmmhmmmmbHbbbb", "Leave the help viewer"))
      .Extended(pc::scan::right)  // and back
      .Then(Bar("mmbHbbbbmhmmmmmh", "Working with files"))
      .Extended(pc::scan::right)
      .Then(Bar("mmmhmmmmbHbbbbmh", "Changing the text"))
      .Halt();
  LoopRecord run = RunMainLoop(false);
  EXPECT_TRUE(run.halted);
  EXPECT_TRUE(run.chosen.empty());
  EXPECT_TRUE(run.handed.empty());
}

TEST_F(MenuBar, AltDownShowsTheHintOfTheHeadingHighlightedLast) {
  StartMenu();
  m.AltTap().Extended(pc::scan::right).Type("\x1B").AltDown()
      .Then(Bar(hotLetters, "Changing the text"))
      .Halt();
  LoopRecord run = RunMainLoop(false);
  EXPECT_EQ(run.handed, std::vector<input::KeyString>{input::escapeKey});
}

// Esc with Alt held while a help window is on screen: the window takes the
// keyboard back, writes the status line on row 2 and returns at once since
// Alt is held; the bar then colours its hot letters and shows the hint again.
TEST_F(MenuBar, AKeyUnderAltIsFollowedByTheHintAgain) {
  StartMenu();
  onKey = [this](const input::KeyString& key) {
    if (key == input::escapeKey) ShowStatusLine(video, settings);
  };
  m.AltDown().Type("\x1B").Then(Bar(hotLetters, "Working with files")).AltUp().Then(Idle()).Halt();
  LoopRecord run = RunMainLoop(false);
  EXPECT_EQ(run.handed, (std::vector<input::KeyString>{input::escapeKey, input::escapeKey}));
}

TEST_F(MenuBar, AltWithALetterNoHeadingHasChoosesNothingAndHandsEscOnRelease) {
  StartMenu();
  m.AltDown()
      .Key(0, pc::AltScanCodeOf('x'))
      .Then(Bar(hotLetters, "Working with files"))  // coloured again on the pass after the key
      .AltUp()
      .Then(Idle())
      .Halt();
  LoopRecord run = RunMainLoop(false);
  EXPECT_TRUE(run.chosen.empty());
  EXPECT_EQ(run.handed, (std::vector<input::KeyString>{input::Extended(pc::AltScanCodeOf('x')), input::escapeKey}));
  EXPECT_FALSE(state.bar.barMode);
}

// Alt let go on the very pass after a key under it, before the bar coloured
// its hot letters again: the bar is put back all the same and the caller
// gets Esc, as for any key under Alt.
class MenuBarOnePassApart : public MenuBar {
 protected:
  MenuBarOnePassApart() : MenuBar(OnePassApart()) {}
  static pc::ScriptedOptions OnePassApart() {
    pc::ScriptedOptions options;
    options.settlePolls = 5;  // about one pass of the loop between two events
    return options;
  }
};

TEST_F(MenuBarOnePassApart, AltLetGoRightAfterAKeyUnderItPutsTheBarBack) {
  StartMenu();
  m.AltDown().Type("x").AltUp();
  for (int pass = 0; pass < 8; ++pass) m.Then([](pc::ScriptedMachine&) {});  // passes with nothing new
  m.Then(Idle()).Halt();
  LoopRecord run = RunMainLoop(false);
  EXPECT_TRUE(run.chosen.empty());
  EXPECT_EQ(run.handed, (std::vector<input::KeyString>{"x", input::escapeKey}));
}

// A key under Alt, then Alt and a hot letter: the choice ends that Alt, so
// its release in the pull-down leaves nothing for the bar, and the next lone
// tap enters bar mode.
TEST_F(MenuBar, AChoiceEndsTheAltThatAKeyCameUnder) {
  StartMenu();
  m.AltDown().Type("x").Key(0, pc::AltScanCodeOf('e')).AltUp().Type("\x1B");
  m.AltTap().Then(Bar("mmbHbbbbmhmmmmmh", "Working with files")).Halt();
  LoopRecord run = RunMainLoop();
  EXPECT_EQ(run.chosen, std::vector<int>{1});
  EXPECT_EQ(run.handed, (std::vector<input::KeyString>{"x", input::escapeKey}));
  EXPECT_TRUE(state.bar.barMode);
}

// A choice opens the heading's pull-down at once, which takes the Alt
// release; these run the whole loop and cancel each pull-down with Esc.
TEST_F(MenuBar, AltWithAHotLetterOrDigitChoosesAndPutsTheBarBack) {
  menu = MakeMenu({{"File", "", 0, {}}, {"2nd", "", 0, {}}, {"Edit", "", 0, {}}, {"Quit", "", 0, {}}});
  StartMenu();
  m.AltKey('e').Type("\x1B").AltKey('2').Type("\x1B")
      .Then([](pc::ScriptedMachine& machine) {
        EXPECT_SCREEN(machine, 1, 1, 2, 80, legend, {Pad("   File  2nd  Edit  Quit"), StatusRow()},
                      {plainBar, plainBar});
        EXPECT_EQ(machine.Cursor().startLine & 0x20, 0x20);  // the text cursor is hidden
      })
      .AltKeyLast('Q');
  LoopRecord run = RunMainLoop();
  EXPECT_FALSE(run.halted);  // the last heading ended the loop
  EXPECT_EQ(run.chosen, (std::vector<int>{2, 1, 3}));
  // The exit's pull-down returns at once and leaves the key as the bar left it.
  EXPECT_EQ(run.handed, (std::vector<input::KeyString>{input::escapeKey, input::escapeKey, input::Extended(pc::AltScanCodeOf('q'))}));
}

TEST_F(MenuBar, TwoHeadingsWithTheSameHotLetterGiveTheLowerOne) {
  menu = MakeMenu({{"Edit", "", 0, {}}, {"File", "", 0, {}}, {"Format", "", 0, {}}, {"Quit", "", 0, {}}});
  StartMenu();
  m.AltKey('f').Type("\x1B").AltTap().Type("f").Type("\x1B").Halt();
  LoopRecord run = RunMainLoop();
  EXPECT_EQ(run.chosen, (std::vector<int>{1, 1}));
}

struct BarModeCase {
  const char* name;
  std::function<void(pc::ScriptedMachine&)> keys;  // after the tap that enters bar mode
  std::vector<int> chosen;
  std::vector<input::KeyString> handed;
  friend void PrintTo(const BarModeCase& c, std::ostream* out) { *out << c.name; }
};

class BarModeKeys : public MenuBar, public ::testing::WithParamInterface<BarModeCase> {};

TEST_P(BarModeKeys, ChooseOrLeaveBarMode) {
  StartMenu();
  m.AltTap();
  GetParam().keys(m);
  m.Then(Idle()).Halt();
  LoopRecord run = RunMainLoop(false);
  EXPECT_EQ(run.chosen, GetParam().chosen);
  EXPECT_EQ(run.handed, GetParam().handed);
  EXPECT_FALSE(state.bar.barMode);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BarModeKeys,
    ::testing::Values(
        BarModeCase{"Enter", [](auto& m) { m.Type("\r"); }, {0}, {}},
        BarModeCase{"Up", [](auto& m) { m.Extended(pc::scan::right).Extended(pc::scan::up); }, {1}, {}},
        BarModeCase{"Down", [](auto& m) { m.Extended(pc::scan::left).Extended(pc::scan::down); }, {2}, {}},
        BarModeCase{"LowerCaseHotLetter", [](auto& m) { m.Type("q"); }, {2}, {}},
        BarModeCase{"LetterOfNoHeading", [](auto& m) { m.Type("x"); }, {}, {"X"}},
        BarModeCase{"Esc", [](auto& m) { m.Type("\x1B"); }, {}, {input::escapeKey}},
        BarModeCase{"Del", [](auto& m) { m.Extended(pc::scan::del); }, {}, {input::Extended(pc::scan::del)}},
        BarModeCase{"F1", [](auto& m) { m.Extended(pc::scan::f1); }, {}, {input::Extended(pc::scan::f1)}},
        BarModeCase{"Tab", [](auto& m) { m.Type("\t"); }, {}, {"\t"}},
        BarModeCase{"AnotherTapOfAlt", [](auto& m) { m.AltTap(); }, {}, {input::escapeKey}}),
    [](const ::testing::TestParamInfo<BarModeCase>& info) { return std::string(info.param.name); });

struct PressCase {
  int row, column, button;
  int heading;  // -1: none
  friend void PrintTo(const PressCase& c, std::ostream* out) {
    *out << "row " << c.row << " column " << c.column << " button " << c.button;
  }
};

class Presses : public MenuBar, public ::testing::WithParamInterface<PressCase> {};

TEST_P(Presses, OnARangeChooseItsHeading) {
  StartMenu();
  m.Click(GetParam().row, GetParam().column, GetParam().button).Then(Idle()).Halt();
  LoopRecord run = RunMainLoop(false);
  std::vector<int> expected;
  if (GetParam().heading >= 0) expected.push_back(GetParam().heading);
  EXPECT_EQ(run.chosen, expected);
  EXPECT_TRUE(run.handed.empty());
}

INSTANTIATE_TEST_SUITE_P(Columns, Presses,
                         ::testing::Values(PressCase{1, 1, 0, -1}, PressCase{1, 2, 0, -1},
                                           PressCase{1, 3, 0, 0},  // the blank before File
                                           PressCase{1, 8, 0, 0},  // the blank after it
                                           PressCase{1, 9, 0, 1}, PressCase{1, 14, 0, 1},
                                           PressCase{1, 15, 1, 2},  // any button
                                           PressCase{1, 20, 2, 2}, PressCase{1, 21, 0, -1},
                                           PressCase{1, 80, 0, -1}, PressCase{2, 4, 0, -1}));

TEST_F(MenuBar, ThePressTestOnRowOneAlwaysTakesEightPixelsARow) {
  StartMenu();
  m.MousePixels(3 * 8, 7).ButtonDown().ButtonUp().MousePixels(3 * 8, 8).ButtonDown().ButtonUp().Halt();
  LoopRecord run = RunMainLoop(false);
  EXPECT_EQ(run.chosen, std::vector<int>{0});
}

TEST_F(MenuBar, AnAltLatchedByAnItemChoiceIsIgnoredUntilReleased) {
  StartMenu();
  m.AltDown()
      .Key(0, pc::AltScanCodeOf('f'))
      .Key(0, pc::AltScanCodeOf('o'))  // Open, by its hot letter with Alt still held
      .Then([this](pc::ScriptedMachine& machine) {
        EXPECT_TRUE(state.altLatch);
        Idle()(machine);
      })
      .AltUp()
      .Then([this](pc::ScriptedMachine& machine) {
        EXPECT_FALSE(state.altLatch);
        EXPECT_FALSE(state.bar.barMode);
        Idle()(machine);
      })
      .AltDown()
      .Then(Bar(hotLetters, "Working with files"))
      .AltUp()
      .Then(Bar("mmbHbbbbmhmmmmmh", "Working with files"))
      .Halt();
  LoopRecord run = RunMainLoop(true);
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].heading, 0);
  EXPECT_EQ(run.closed[0].item, 1);
  EXPECT_EQ(run.closed[0].key, input::enterKey);
}

TEST_F(MenuBar, AltCodesAreRebuiltByEveryDraw) {
  DrawMenuBar(video, state, menu, settings);
  EXPECT_EQ(state.bar.AltCodes, (std::string{33, 18, 16}));  // F, E, Q
  menu = MakeMenu({{"x1", "", Hot(1), {}}, {"Past", "", Hot(4), {}}, {"", "", 0, {}}, {"a-b", "", Hot(1), {}}});
  DrawMenuBar(video, state, menu, settings);
  EXPECT_EQ(state.bar.AltCodes, std::string({'\x78', '\0', '\0', '\0'}));  // Alt+1; none; none; "-" none
}

TEST_F(MenuBar, APassWithoutKeyAltChangeOrClickDrawsNothing) {
  StartMenu();
  auto reset = [](pc::ScriptedMachine& machine) { machine.ResetCounters(); };
  auto nothing = [](pc::ScriptedMachine& machine) { EXPECT_EQ(machine.Counters().videoWrites, 0u); };
  auto something = [](pc::ScriptedMachine& machine) { EXPECT_GT(machine.Counters().videoWrites, 0u); };
  m.Then(reset).MouseTo(5, 30).MouseTo(1, 5).ButtonDown(0).Then(something);  // idle; a press chooses
  m.ButtonUp(0).Then(reset).MouseTo(6, 6).ButtonDown(0).ButtonUp(0).Then(nothing);  // a press off the bar
  m.AltDown().Then(reset).MouseTo(1, 30).Then(nothing);                      // Alt held
  m.AltUp().Then(reset).MouseTo(3, 3).Then(nothing);                         // bar mode
  m.Extended(pc::scan::right).Then(something).Halt();
  LoopRecord run = RunMainLoop(false);
  EXPECT_EQ(run.chosen, std::vector<int>{0});
}

TEST_F(MenuBar, WithoutAMouseDriverPressesNeverChoose) {
  pc::ScriptedOptions options;
  options.mouseDriver = false;
  pc::ScriptedMachine mouseless(options);
  screen::Video mouselessVideo(mouseless);
  DrawMenuBar(mouselessVideo, state, menu, settings);
  mouseless.Click(1, 5).AltKey('e').Halt();
  std::vector<int> chosen;
  mouseless.Run([&](pc::Machine&) {
    for (;;) {
      input::KeyString key = input::ReadKey(mouselessVideo);
      if (int heading = PollMenuBar(mouselessVideo, state, menu, key, settings); heading >= 0)
        chosen.push_back(heading);
    }
    return 0;
  });
  EXPECT_EQ(chosen, std::vector<int>{1});
}

// The status line names the key that opens the menu on this keyboard: Alt
// where a tap of Alt alone can be read, F10 where it cannot, F12 where
// F10 does not reach the program either.
TEST(StatusLine, NamesTheKeyThatOpensTheMenu) {
  struct Case {
    pc::KeyboardReach reach;
    std::string text;
  };
  const std::string before = "To activate Help Menu press ";
  const std::string after = " key then select a topic, or click mouse";
  for (const Case& c : std::vector<Case>{{{true, true, true}, before + "[Alt]" + after},
                                         {{true, false, false}, before + "[Alt]" + after},
                                         {{false, true, true}, before + "[F10]" + after},
                                         {{false, true, false}, before + "[F10]" + after},
                                         {{false, false, true}, before + "[F12]" + after}})
    EXPECT_EQ(StatusLineText(c.reach), c.text);
}

// When the keyboard learns after the first frame which key opens the menu
// (the terminal's answers), the key's name on the status line is written
// again, in the line's colour; a row 2 that shows anything else is left
// alone.
TEST_F(MenuBar, TheStatusLineNamesTheKeyTheKeyboardLearnt) {
  auto statusWith = [](std::string_view name) {
    std::string text = StatusRow();
    return text.replace(31, 5, name);
  };
  m.SetKeysReached({false, true, true});
  m.Then([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 2, 1, 2, 80, legend, {statusWith("[F10]")}, {Pad("", 80, 'm')});
    machine.SetKeysReached({false, false, true});
  });
  m.Wait(10).Then([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 2, 1, 2, 80, legend, {statusWith("[F12]")}, {Pad("", 80, 'm')});
    machine.SetKeysReached({true, false, true});
  });
  m.Wait(10).Then([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 2, 1, 2, 80, legend, {statusWith("[Alt]")}, {Pad("", 80, 'm')});
  });
  m.Type("h").Then([&](pc::ScriptedMachine& machine) { machine.SetKeysReached({false, true, true}); });
  m.Wait(10).Then([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 2, 1, 2, 10, legend, {"   A hint "}, {Pad("", 10, 'm')});
  });
  m.Type("q");
  pc::ScriptedMachine::Result result = m.Run([&](pc::Machine&) {
    StartMenu();
    for (;;) {
      RefreshStatusLine(video, settings);
      input::KeyString key = input::ReadKey(video);
      if (key == "h") screen::PrintAt(video, Pad("   A hint"), 2, 1, settings.menuColour);
      if (key == "q") return 0;
    }
  });
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(m.EventsLeft(), 0u);
}

}  // namespace
}  // namespace menu::testing
