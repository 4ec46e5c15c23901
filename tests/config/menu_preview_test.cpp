/*
 * Checks the menu preview by comparing regions of a scripted screen, both characters and colours,
 * with expected rows, where each colour is one letter looked up in a shared legend. Tests of
 * static drawing call the draw functions and compare straight away. Tests of the interactive part
 * first queue keys and screen checks on the machine, then call the fixture's run helper, which
 * plays them in queue order and gives back the key that ended the preview.
 */
#include "config/menu_preview.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/scan_codes.h"
#include "tests/config/configurator_fixture.h"

namespace config {
namespace {

// Fills a row out to the full 80 columns, so text passed here must not be longer than that.
std::string Padded(const std::string& text) { return text + Repeat(80 - static_cast<int>(text.size()), ' '); }

const std::string barRow = Padded("   TESTCOLORS   KEYBOARD   TREE   INFO   HELP   RETURN");

class MenuPreview : public ConfiguratorTest {
 protected:
  // Queue keys and checks before calling this. The sample bar is drawn first because the preview
  // is run on top of it. The result stays 0 unless RunMenuPreview returns; the tests expect 27 for
  // Escape and 13 for Enter.
  int RunPreview() {
    int result = 0;
    DrawSampleBar(c);
    EXPECT_FALSE(RunPart([&] { result = RunMenuPreview(c); }).halted);
    return result;
  }
};

TEST_F(MenuPreview, TheIdleBarAndItsHint) {
  DrawSampleBar(c);
  EXPECT_SCREEN(m, 1, 1, 3, 80, legend,
                {barRow, Padded("   Touch [Alt] key to activate menu. [F1]-Colors [F4]-Tests [Esc]-Exit"), Repeat(80, ' ')},
                {Repeat(80, 'm'), Repeat(80, 'm'), Repeat(80, '.')});
  // With this flag set the same call writes a different hint in row 2.
  c.windowShown = true;
  DrawSampleBar(c);
  EXPECT_SCREEN(m, 2, 1, 2, 80, legend, {Padded("   [F1]-Colors [F2]-Size [Esc]-Back")}, {Repeat(80, 'm')});
}

TEST_F(MenuPreview, TheActivatedBarShowsEveryHotLetterInTheHotLetterColour) {
  DrawActiveSampleBar(c);
  // One letter per column: k falls on columns 4, 17, 30, 35, 42 and 49. In TREE, which starts at
  // column 28, that is the first E and not the T, which TESTCOLORS already uses.
  EXPECT_SCREEN(m, 1, 1, 2, 80, legend,
                {barRow, Padded("   Press T or [Enter] to see pull down menu. [F1]-Colors [Esc]-Back")},
                {"mmfk" + Repeat(10, 'f') + "mmk" + Repeat(12, 'm') + "k" + Repeat(4, 'm') + "k" + Repeat(6, 'm') +
                     "k" + Repeat(6, 'm') + "k" + Repeat(31, 'm'),
                 Repeat(80, 'm')});
}

TEST_F(MenuPreview, TheSelectHint) {
  DrawSampleBar(c);
  ShowSelectHint(c);
  EXPECT_SCREEN(m, 1, 1, 2, 80, legend,
                {barRow, Padded("   Use cursor keys to move on desired selection. [Enter]-Select [Esc]-Back")},
                {Repeat(80, 'm'), Repeat(80, 'm')});
}

// Rows 5 to 7 of the pull-down, columns 1 to 30, with `highlighted` lit.
void ExpectLowerItems(const pc::ScriptedMachine& m, const support::Legend& legend, int highlighted,
                      char barHot = 'h') {
  // Builds 30 columns: the frame at 2 and 25, the item at 3 to 24 with its hot letter at 4, the
  // shadow at 26 and 27. Row 7 has no hot letter, so when lit it is f throughout.
  auto colours = [&](int row, char normal, bool hot) {
    if (row == highlighted)
      return ".mf" + std::string(1, row == 7 ? 'f' : barHot) + Repeat(20, 'f') + "mss...";
    return ".m" + std::string(1, normal) + std::string(1, hot ? 'k' : normal) + Repeat(20, normal) + "mss...";
  };
  EXPECT_SCREEN(m, 5, 1, 7, 30, legend,
                {" \xB3 Yet     Another One  \xB3     ", " \xB3 Third Pulldown Item  \xB3     ",
                 " \xB3 Inactive  Menu Item  \xB3     "},
                {colours(5, 'm', true), colours(6, 'm', true), colours(7, 'i', false)});
}

TEST_F(MenuPreview, ThePullDownHangsUnderTestcolorsWithItsShadow) {
  m.Then([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 1, 1, 4, 30, legend,
                  {"   TESTCOLORS   KEYBOARD   TRE", " \xDA" + Repeat(22, '\xC4') + "\xBF  [F1",
                   " \xB3 First Pulldown Item  \xB3     ", " \xC3" + Repeat(22, '\xC4') + "\xB4     "},
                  {"mm" + Repeat(12, 'f') + Repeat(16, 'm'), Repeat(30, 'm'), ".mmk" + Repeat(20, 'm') + "mss...",
                   "." + Repeat(24, 'm') + "ss..."});
    // The frame's top edge shares row 2 with the hint, which therefore starts at column 28 and is
    // cut to the 53 columns left up to 80.
    EXPECT_SCREEN(machine, 2, 28, 2, 80, legend, {Padded("[F1]-Colors [Enter]-Screen [Esc]-Back").substr(0, 53)},
                  {Repeat(53, 'm')});
    ExpectLowerItems(machine, legend, 5);
    // The shadow's last row covers columns 4 to 27, two to the right of the frame's 2 to 25 and
    // one row below it.
    EXPECT_SCREEN(machine, 8, 1, 10, 30, legend,
                  {" \xC0" + Repeat(22, '\xC4') + "\xD9     ", Repeat(30, ' '), Repeat(30, ' ')},
                  {"." + Repeat(24, 'm') + "ss...", "..." + Repeat(24, 's') + "...", Repeat(30, '.')});
  });
  m.Type("\x1b");
  EXPECT_EQ(RunPreview(), 27);
}

TEST_F(MenuPreview, UpFromTheFirstItemLightsTheInactiveOneWithoutAHotLetter) {
  m.Extended(pc::scan::up);
  m.Then([&](pc::ScriptedMachine& machine) { ExpectLowerItems(machine, legend, 7); });
  m.Extended(pc::scan::up);
  m.Then([&](pc::ScriptedMachine& machine) { ExpectLowerItems(machine, legend, 6); });
  // From row 6 the first Down reaches row 7 and the second wraps to row 5.
  m.Extended(pc::scan::down).Extended(pc::scan::down);
  m.Then([&](pc::ScriptedMachine& machine) { ExpectLowerItems(machine, legend, 5); });
  // The x does not end the preview; the Enter after it does, hence 13.
  m.Type("x\r");
  EXPECT_EQ(RunPreview(), 13);
}

TEST_F(MenuPreview, EnterAndEscapePutBackWhatWasUnderThePullDown) {
  DrawSampleBar(c);
  // Rows 3 to 9 take in the pull-down below the bar's two rows, including the shadow's last row.
  support::Picture before = support::Capture(m, 3, 1, 9, 80, legend);
  m.Type("\r");
  EXPECT_EQ(RunPreview(), 13);
  EXPECT_TRUE(support::SamePicture(before, support::Capture(m, 3, 1, 9, 80, legend)));
}

TEST_F(MenuPreview, AColourAcceptedInTheChooserShowsAtOnce) {
  m.Extended(pc::scan::f1);
  m.Then([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 2, 28, 2, 80, legend, {Padded("Use cursor keys. [Enter]-Select [Esc]-Back").substr(0, 53)},
                  {Repeat(53, 'm')});
    EXPECT_SCREEN(machine, 14, 63, 14, 80, legend, {"\xB3 PulDn H Letter \xB3"}, {".hhhhhhhhhhhhhhhh."});
  });
  // 30 becomes 31 and the highlighted item's hot letter shows it at once,
  // with the chooser drawn again for the next choice.
  m.Extended(pc::scan::right).Type("\r");
  m.Then([&](pc::ScriptedMachine& machine) {
    // At 31 the hot letter has the same colour as the rest of the lit item, so f replaces the
    // default h.
    ExpectLowerItems(machine, legend, 5, 'f');
    EXPECT_EQ(machine.CellCharacter(5, 64), 0xFE);
  });
  m.Type("\r");  // unchanged: nothing redrawn
  m.Type("\x1b");
  m.Then([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 2, 28, 2, 80, legend, {Padded("[F1]-Colors [Enter]-Screen [Esc]-Back").substr(0, 53)},
                  {Repeat(53, 'm')});
    // The chooser's area, 12 rows by 18 columns, must be blank again once Escape has closed it.
    EXPECT_SCREEN(machine, 4, 63, 15, 80, legend, std::vector<std::string>(12, Repeat(18, ' ')),
                  std::vector<std::string>(12, Repeat(18, '.')));
  });
  // The earlier Escape closed just the chooser, so a second is needed to end the preview.
  m.Type("\x1b");
  EXPECT_EQ(RunPreview(), 27);
  EXPECT_EQ(c.settings.barHotColour, 31);
}

TEST_F(MenuPreview, EscapeInTheChooserKeepsTheColour) {
  // Two moves left change the choice before Escape drops it, so the setting must still be 30 and
  // the lit hot letter still h.
  m.Extended(pc::scan::f1).Extended(pc::scan::left).Extended(pc::scan::left).Type("\x1b");
  m.Then([&](pc::ScriptedMachine& machine) { ExpectLowerItems(machine, legend, 5); });
  m.Type("\r");
  EXPECT_EQ(RunPreview(), 13);
  EXPECT_EQ(c.settings.barHotColour, 30);
}

}  // namespace
}  // namespace config
