// Menus at and past the limits the parameter file and the viewer set: they
// draw inside the screen and never read outside a text.
#include <gtest/gtest.h>

#include <climits>

#include "menu/item_moves.h"
#include "menu/menu_bar.h"
#include "menu/pull_down.h"
#include "pc/scan_codes.h"
#include "tests/menu/menu_fixture.h"

namespace menu::testing {
namespace {

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string R(int count, char c) { return std::string(static_cast<std::size_t>(count), c); }

using MenuLimits = MenuTest;

// Ten headings whose bar is exactly 78 columns wide: the last range ends at 76.
TEST_F(MenuLimits, TenHeadingsOnAFullBar) {
  // The texts have 54 letters in all, and each range adds a blank on either side: 54 + 20 = 74
  // columns from column 3, which ends at 76.
  menu = MakeMenu({{"Files", "1", 0, {{"Open"}}}, {"Edit", "2", 0, {}}, {"Search", "3", 0, {}},
                   {"View", "4", 0, {}}, {"Window", "5", 0, {}}, {"Options", "6", 0, {}},
                   {"Tools", "7", 0, {}}, {"Macros", "8", 0, {}}, {"Help", "9", 0, {}},
                   {"Goodbye", "10", 0, {}}});
  StartMenu();
  const std::string bar = Pad("   Files  Edit  Search  View  Window  Options  Tools  Macros  Help  Goodbye");
  // This covers columns 1 to 68, up to the blank before Goodbye. The tests below add the last
  // heading's colours, with its hot letter at column 69.
  const std::string hot = "mmmhmmmmmmhmmmmmhmmmmmmmhmmmmmhmmmmmmmhmmmmmmmmhmmmmmmhmmmmmmmhmmmmm";
  m.AltDown()
      .Then([&](pc::ScriptedMachine& machine) {
        EXPECT_SCREEN(machine, 1, 1, 1, 80, legend, {bar}, {Pad(hot + "h", 80, 'm')});
      })
      .AltUp()
      .Extended(pc::scan::left)
      .Then([&](pc::ScriptedMachine& machine) {
        // Left from the first heading goes round to the last. Its range is 68 to 76, so the first
        // 67 columns keep their colours and nine highlighted ones follow.
        EXPECT_SCREEN(machine, 1, 1, 2, 80, legend, {bar, Pad("   10")},
                      {Pad(hot.substr(0, 67) + "bHbbbbbbb", 80, 'm'), Pad("", 80, 'm')});
      })
      .Type("\x1B")
      .Click(1, 76)
      .Click(1, 77)
      .Halt();
  // Column 76 is the last one of Goodbye's range and column 77 lies past it, so the two clicks
  // give a single choice.
  LoopRecord run = RunMainLoop(false);
  EXPECT_EQ(run.chosen, std::vector<int>{9});
}

// The parameter is the length of every item's text.
class WidestItems : public MenuTest, public ::testing::WithParamInterface<int> {};

// Ten items 76 characters wide fill the screen from column 1 to 80; longer
// ones are cut to 76, and a hot offset past the part shown colours nothing
// and chooses nothing.
TEST_P(WidestItems, FillTheScreenAndNoMore) {
  std::vector<ItemLine> items;
  for (int i = 0; i < 10; ++i) items.push_back({std::string(1, static_cast<char>('A' + i)) + R(GetParam() - 1, '=')});
  // Only the 200 character text reaches offset 100. There the hot letter Z does exist but lies
  // past the 76 shown, so typing z must still find nothing; in the shorter texts the offset is
  // past the end.
  if (GetParam() > 100) items[9].text[100] = 'Z';
  items[9].info = Hot(100);
  menu = MakeMenu({{"File", "", 0, items}, {"Quit", "", 0, {}}});
  StartMenu();
  std::vector<std::string> text{Pad("   File  Quit"), "\xDA" + R(78, '\xC4') + "\xBF"};
  // Row 1 has File highlighted over columns 3 to 8, row 2 is the top of the frame, and row 3 is
  // the first item, highlighted between the borders. The loop below therefore adds attributes only
  // from the second item on.
  std::vector<std::string> attributes{"mmbbbbbb" + R(72, 'm'), R(80, 'm'), "mbH" + R(76, 'b') + "m"};
  for (int i = 0; i < 10; ++i) {
    // A row is a border, a blank, 76 characters, a blank and a border, which makes 80. The letter
    // and 75 signs are what is left of the text whatever its full length.
    std::string shown = std::string(1, static_cast<char>('A' + i)) + R(75, '=');
    text.push_back("\xB3 " + shown + " \xB3");
    if (i > 0) attributes.push_back(i == 9 ? R(80, 'm') : "mmh" + R(77, 'm'));
  }
  text.push_back("\xC0" + R(78, '\xC4') + "\xD9");
  attributes.push_back(R(80, 'm'));
  // The shadow recolours the cells under the box and keeps their characters, so the text is still
  // dots. It starts two columns in from the box's left edge, at column 3, and the box leaves no
  // room for one on its right.
  text.push_back(R(80, '.'));
  attributes.push_back(".." + R(78, 's'));
  text.push_back(R(80, '.'));
  attributes.push_back(R(80, '.'));
  m.AltKey('f')
      .Then([&](pc::ScriptedMachine& machine) { EXPECT_SCREEN(machine, 1, 1, 15, 80, legend, text, attributes); })
      .Type("z")
      .Type("\x1B")
      .Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].key, input::escapeKey);
}

// 76 just fits, 77 is the first length that gets cut, and 200 puts a real letter at the hot offset
// in the hidden part.
INSTANTIATE_TEST_SUITE_P(Widths, WidestItems, ::testing::Values(76, 77, 200));

TEST_F(MenuLimits, EmptyHeadingTextsTakeTwoColumnsAndHaveNoHotLetter) {
  // The ranges are 3-4, 5-10, 11-12 and 13-18: an empty text still has the blank on either side,
  // so it can be highlighted and clicked.
  menu = MakeMenu({{"", "first", 0, {{"Open"}}}, {"Edit", "", 0, {}}, {"", "third", 0, {}}, {"Quit", "", 0, {}}});
  StartMenu();
  auto bar = [](std::string attributes) {
    return [attributes](pc::ScriptedMachine& machine) {
      EXPECT_SCREEN(machine, 1, 1, 1, 20, legend, {Pad("     Edit    Quit", 20)}, {Pad(attributes, 20, 'm')});
    };
  };
  m.AltDown().Then(bar("mmmmmhmmmmmmmh")).AltUp().Then(bar("mmbbmhmmmmmmmh"));
  m.Extended(pc::scan::right).Then(bar("mmmmbHbbbbmmmh"));
  m.Extended(pc::scan::right).Then(bar("mmmmmhmmmmbbmh"));
  // Columns 4 and 5 are the end of the first range and the start of the second, and 12 is the end
  // of the third, so the clicks give headings 0, 1 and 2.
  m.Type("\x1B").Click(1, 4).Click(1, 5).Click(1, 12).Halt();
  LoopRecord run = RunMainLoop(false);
  EXPECT_EQ(run.chosen, (std::vector<int>{0, 1, 2}));
  // The string is built from a list of characters because a literal would end at the first zero.
  // The zeros keep their places, so that a code's index is still its heading's number.
  EXPECT_EQ(state.bar.AltCodes, (std::string{'\0', 18, '\0', 16}));
}

TEST_F(MenuLimits, AnEmptyHeadingTextOpensItsBox) {
  menu = MakeMenu({{"", "", 0, {{"Open"}}}, {"Quit", "", 0, {}}});
  StartMenu();
  m.AltTap().Type("\r")
      .Then([](pc::ScriptedMachine& machine) {
        // The box is 8 columns wide: Open, two blanks and two borders, from column 2 to 9. Row 2
        // is blank beside it because the heading's empty hint has replaced the status line. The
        // shadow takes columns 10 and 11 beside rows 3 and 4, then row 5 from column 4.
        EXPECT_SCREEN(machine, 1, 1, 6, 11, legend,
                      {"     Quit  ", " \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF  ", ".\xB3 Open \xB3..",
                       ".\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9..", "...........", "..........."},
                      {"mmbbmmmmmmm", "mmmmmmmmmmm", ".mbHbbbbmss", ".mmmmmmmmss", "...ssssssss",
                       "..........."});
      })
      .Type("o")
      .Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].item, 1);
  EXPECT_EQ(run.closed[0].key, input::enterKey);
}

// Offsets at the end of the text, and MenuInfo words whose high byte is 255,
// 128 or 127, point past every text: nothing is coloured, no key finds them.
TEST_F(MenuLimits, HotOffsetsPastTheTextColourNothingAndChooseNothing) {
  // Hot(4) is one past the last letter of a four letter text, whose offsets run from 0 to 3. The
  // -1 on Save also has its low byte set, so Save is drawn inactive as well, while Copy and Cut
  // have a low byte of 0 and look like ordinary items.
  menu = MakeMenu({{"File", "", Hot(4), {{"Open", Hot(4)}, {"Save", -1}, {"Copy", INT16_MIN}, {"Cut", 0x7F00}}},
                   {"Edit", "", -1, {}}, {"View", "", INT16_MIN, {}}, {"Quit", "", 0x7FFF, {}}});
  StartMenu();
  EXPECT_EQ(state.bar.AltCodes, std::string(4, '\0'));
  const std::string bar = Pad("   File  Edit  View  Quit");
  m.AltDown()
      .Then([&](pc::ScriptedMachine& machine) { EXPECT_SCREEN(machine, 1, 1, 1, 80, legend, {bar}, {R(80, 'm')}); })
      .AltUp()
      .Then([&](pc::ScriptedMachine& machine) {
        EXPECT_SCREEN(machine, 1, 1, 1, 80, legend, {bar}, {"mmbbbbbb" + R(72, 'm')});
      })
      .Type("f")  // no heading has it: bar mode ends with the key
      .Extended(pc::scan::f1)
      .AltTap()
      .Type("\r")
      .Then([](pc::ScriptedMachine& machine) {
        EXPECT_SCREEN(machine, 3, 1, 6, 12, legend,
                      {".\xB3 Open \xB3...", ".\xB3 Save \xB3...", ".\xB3 Copy \xB3...", ".\xB3 Cut  \xB3..."},
                      {".mbbbbbbmss.", ".miiiiiimss.", ".mmmmmmmmss.", ".mmmmmmmmss."});
      })
      .Type("o").Type("s").Type("c").Type("\x1B")
      .Halt();
  LoopRecord run = RunMainLoop();
  // The f comes back as a capital because it was typed in bar mode. F1 follows with the bar idle
  // again, and the last Esc is the one that closed the pull-down.
  EXPECT_EQ(run.handed, (std::vector<input::KeyString>{"F", input::Extended(pc::scan::f1), input::escapeKey}));
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].item, 1);
}

// A heading without a hot letter has the Alt code 0, which no key stands
// for: an extended key with scan code 0 chooses nothing.
TEST_F(MenuLimits, AScanCodeOfZeroChoosesNoHeadingWithoutAHotLetter) {
  // The first heading has no text and the second has an offset past its four letters, so both ways
  // of having no hot letter are tried.
  menu = MakeMenu({{"", "", 0, {}}, {"Edit", "", Hot(9), {}}, {"Quit", "", 0, {}}});
  StartMenu();
  m.Key(0, 0).Halt();
  LoopRecord run = RunMainLoop(false);
  EXPECT_TRUE(run.chosen.empty());
  EXPECT_EQ(run.handed, std::vector<input::KeyString>{input::Extended(0)});
}

// Separators together and at the end: Up and Down pass over all of them;
// End still goes to the last item, where Enter chooses nothing.
TEST_F(MenuLimits, SeparatorsInARowAndAtTheEnd) {
  menu = MakeMenu({{"File", "", 0, {{"One"}, {"-"}, {"-"}, {"Two"}, {"-"}}}, {"Quit", "", 0, {}}});
  StartMenu();
  const std::string rule = "\xC3\xC4\xC4\xC4\xC4\xC4\xB4";
  auto box = [&](std::vector<std::string> attributes) {
    // The attributes are copied because the parameter is gone by the time the script calls this.
    // The rule is held by reference, which works because the run takes place before the test
    // returns.
    return [&, attributes](pc::ScriptedMachine& machine) {
      EXPECT_SCREEN(machine, 2, 2, 9, 8, legend,
                    {"\xDA\xC4\xC4\xC4\xC4\xC4\xBF", "\xB3 One \xB3", rule, rule, "\xB3 Two \xB3", rule,
                     "\xC0\xC4\xC4\xC4\xC4\xC4\xD9", ".......",},
                    attributes);
    };
  };
  const std::string frame = R(7, 'm');
  // Down goes from One (item 1) over items 2 and 3 to Two (item 4), then over item 5 and round to
  // One. Up goes back the same way.
  m.AltKey('f').Extended(pc::scan::down)
      .Then(box({frame, "mmhmmmm", frame, frame, "mbHbbbm", frame, frame, "..sssss"}))
      .Extended(pc::scan::down)
      .Then(box({frame, "mbHbbbm", frame, frame, "mmhmmmm", frame, frame, "..sssss"}))
      .Extended(pc::scan::up)
      .Then(box({frame, "mmhmmmm", frame, frame, "mbHbbbm", frame, frame, "..sssss"}))
      .Extended(pc::scan::end)
      .Then(box({frame, "mmhmmmm", frame, frame, "mmhmmmm", "mbbbbbm", frame, "..sssss"}))
      .Type("\r")
      .Extended(pc::scan::up)
      .Type("\r")
      .Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].item, 4);
  EXPECT_EQ(run.closed[0].key, input::enterKey);
}

// Items are counted from 1 here, as in the model, where index 0 is the heading. above and below
// are the items expected after one move from the item given.
struct MoveCase {
  std::vector<std::string> items;
  int from, above, below;
  friend void PrintTo(const MoveCase& c, std::ostream* out) {
    for (const std::string& item : c.items) *out << item << ' ';
    *out << "from " << c.from;
  }
};

class SeparatorMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SeparatorMoves, NeverLandOnASeparatorWhileAnyOtherItemIsLeft) {
  std::vector<ItemLine> items;
  for (const std::string& text : GetParam().items) items.push_back({text});
  common::MenuModel model = MakeMenu({{"H", "", 0, items}, {"Quit", "", 0, {}}});
  int count = static_cast<int>(items.size());
  EXPECT_EQ(ItemAbove(model, 0, count, GetParam().from), GetParam().above);
  EXPECT_EQ(ItemBelow(model, 0, count, GetParam().from), GetParam().below);
}

// With A, -, -, B, - a move up from 4 passes 3 and 2 and lands on 1, and a move down passes 5 and
// goes round to 1. Where no other item can take the highlight, as in -, A from 2 or -, - from 1,
// the result is the starting item.
INSTANTIATE_TEST_SUITE_P(
    Menus, SeparatorMoves,
    ::testing::Values(MoveCase{{"A", "B", "C"}, 1, 3, 2}, MoveCase{{"A", "B", "C"}, 3, 2, 1},
                      MoveCase{{"A", "-", "B"}, 1, 3, 3}, MoveCase{{"A", "-", "-", "B", "-"}, 1, 4, 4},
                      MoveCase{{"A", "-", "-", "B", "-"}, 4, 1, 1}, MoveCase{{"A", "-", "-", "B", "-"}, 5, 4, 1},
                      MoveCase{{"-", "A", "B"}, 2, 3, 3}, MoveCase{{"-", "A"}, 2, 2, 2},
                      MoveCase{{"-", "-"}, 1, 1, 1}, MoveCase{{"A"}, 1, 1, 1}));

TEST_F(MenuLimits, OnlySeparatorsDrawAndChooseNothing) {
  menu = MakeMenu({{"File", "", 0, {{"-"}, {"-"}}}, {"Quit", "", 0, {}}});
  StartMenu();
  // Each of these would choose or move in an ordinary menu: Down, Enter, the separator's own
  // character and a click on the first item's row. The box stays open through them all until Esc,
  // with the highlight on item 1.
  m.AltKey('f').Extended(pc::scan::down).Type("\r").Type("-").Click(3, 5).Type("\x1B").Halt();
  LoopRecord run = RunMainLoop();
  ASSERT_EQ(run.closed.size(), 1u);
  EXPECT_EQ(run.closed[0].item, 1);
  EXPECT_EQ(run.closed[0].key, input::escapeKey);
}

// A hint runs on past row 2 as far as the screen goes and no further; the
// page memory after the last row keeps what it held.
TEST_F(MenuLimits, AHintLongerThanTheScreenStopsAtItsEnd) {
  std::string hint;
  for (int i = 0; i < 3000; ++i) hint += static_cast<char>('a' + i % 26);
  menu = MakeMenu({{"File", hint, 0, {}}, {"Quit", "", 0, {}}});
  StartMenu();
  std::vector<std::uint8_t> beyond;
  // 25 rows of 80 cells at two bytes each take 4000 bytes, so this offset is the first one after
  // the screen.
  for (std::uint16_t offset = 4000; offset < m.PageBytes(); ++offset)
    beyond.push_back(m.ReadVideo(pc::colourSegment, offset));
  // Without any bytes past the screen the comparison at the end would hold whatever was written.
  ASSERT_FALSE(beyond.empty());
  m.AltDown()
      .Then([&](pc::ScriptedMachine& machine) {
        // The hint starts at column 4 of row 2, which leaves 77 cells there and 23 x 80 = 1840 in
        // rows 3 to 25, 1917 in all. The last six cells of the screen therefore show letters 1911
        // to 1916.
        EXPECT_SCREEN(machine, 25, 75, 25, 80, legend, {hint.substr(1917 - 6, 6)}, {"mmmmmm"});
        EXPECT_SCREEN(machine, 2, 1, 2, 6, legend, {"   abc"}, {"mmmmmm"});
      })
      .Halt();
  RunMainLoop(false);
  std::vector<std::uint8_t> after;
  for (std::uint16_t offset = 4000; offset < m.PageBytes(); ++offset)
    after.push_back(m.ReadVideo(pc::colourSegment, offset));
  EXPECT_EQ(after, beyond);
}

// On a screen of 50 rows the hint stops where row 25 ends: the viewer puts
// back rows 1 to 25 alone, and a hint on row 26 would stay when it ends.
class TallScreenMenu : public MenuTest {
 protected:
  // Options is static because it is called before the base class, and with it the machine, has
  // been built.
  TallScreenMenu() : MenuTest(Options()) {}
  static pc::ScriptedOptions Options() {
    pc::ScriptedOptions options;
    options.rows = 50;
    return options;
  }
};

TEST_F(TallScreenMenu, AHintLongerThan25RowsStopsAtRow25) {
  std::string hint;
  for (int i = 0; i < 3000; ++i) hint += static_cast<char>('a' + i % 26);
  menu = MakeMenu({{"File", hint, 0, {}}, {"Quit", "", 0, {}}});
  StartMenu();
  m.AltDown()
      .Then([&](pc::ScriptedMachine& machine) {
        // Row 25 ends with the same letters as on a screen of 25 rows, and the dots on row 26 show
        // that the hint went no further.
        EXPECT_SCREEN(machine, 25, 75, 26, 80, legend, {hint.substr(1917 - 6, 6), "......"},
                      {"mmmmmm", "......"});
        EXPECT_SCREEN(machine, 50, 1, 50, 6, legend, {"......"}, {"......"});
      })
      .Halt();
  RunMainLoop(false);
}

// A bar wider than the screen, which the viewer refuses to start with, is
// still drawn within row 1: texts past column 80 are dropped, highlights cut.
TEST_F(MenuLimits, HeadingsPastColumn80AreCutOff) {
  // The first range is 3 to 74. Beyond would take 75 to 82 but ends at 80 with its last letter
  // missing, and Quit lies wholly off the screen.
  menu = MakeMenu({{R(70, 'A'), "", 0, {}}, {"Beyond", "", 0, {{"Far right"}}}, {"Quit", "q", 0, {}}});
  StartMenu();
  const std::string bar = "   " + R(70, 'A') + "  Beyon";
  auto screen = [&](std::string row1, std::string hint) {
    return [&, row1, hint](pc::ScriptedMachine& machine) {
      EXPECT_SCREEN(machine, 1, 1, 3, 80, legend, {bar, Pad("   " + hint), R(80, '.')},
                    {row1, R(80, 'm'), R(80, '.')});
    };
  };
  m.AltDown().Then(screen("mmmh" + R(71, 'm') + "hmmmm", "")).AltUp();
  m.Extended(pc::scan::right).Then(screen("mmmh" + R(70, 'm') + "bHbbbb", ""));
  // Quit can still be reached with the keys: no highlight shows on row 1, but its hint appears on
  // row 2.
  m.Extended(pc::scan::right).Then(screen("mmmh" + R(71, 'm') + "hmmmm", "q"));
  // Column 80 belongs to the visible part of Beyond's range, so the click chooses heading 1.
  m.Type("\x1B").Click(1, 80).Halt();
  LoopRecord run = RunMainLoop(false);
  EXPECT_EQ(run.chosen, std::vector<int>{1});
}

TEST_F(MenuLimits, AMenuWithoutHeadingsOffersNothing) {
  common::CreateMenuTables(menu, 0);
  StartMenu();
  // The bar is still drawn as a blank row in the menu colour, with the status line under it.
  EXPECT_SCREEN(m, 1, 1, 2, 80, legend, {R(80, ' '), StatusRow()}, {R(80, 'm'), R(80, 'm')});
  m.AltTap().Click(1, 4).Halt();
  LoopRecord run = RunMainLoop(false);
  EXPECT_TRUE(run.chosen.empty());
  EXPECT_TRUE(run.handed.empty());
  int heading = 0, item = 0;
  input::KeyString key;
  // This call is made outside the script, with no key waiting, so it has to return by itself; the
  // item keeps the 0 it was given.
  RunPullDown(video, state, menu, heading, item, key, settings);
  EXPECT_EQ(item, 0);
}

}  // namespace
}  // namespace menu::testing
