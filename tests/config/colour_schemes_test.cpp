/*
 * Runs the colour scheme box over scripted keys and compares the settings it leaves behind, mostly
 * as one settings string. Keys go into the script first and the box then runs over them. The
 * settings live in the fixture's configurator, so a second run starts from what the first one
 * left. The viewer's file is put in place beforehand because Restore Initial reads its values from
 * there.
 */
#include "config/colour_schemes.h"

#include <gtest/gtest.h>

#include <string>

#include "config/apply_settings.h"
#include "pc/scan_codes.h"
#include "tests/config/configurator_fixture.h"
#include "tests/support/record_text.h"

namespace config {
namespace {

// The start settings: S is top, left, bottom and width, B is text, frame and highlight colour with
// the frame type, T is menu, bar, hot letter and bar hot letter.
const std::string colourSetString = "/S6;5;23;68/B23;31;30;1/T63;31;62;30";

class SchemeTest : public ConfiguratorTest {
 protected:
  SchemeTest() {
    m.WriteHostFile("C:\\QUILO", ".." + support::BuiltRecords("..") + "..");
    c.viewerFile = "QUILO";
  }
  void Test(const std::string& keys) {
    m.Type(keys);
    EXPECT_FALSE(RunPart([&] { TestColourScheme(c); }).halted);
  }
  std::string Now() const { return BuildSettingsString(c.settings); }
};

struct SchemeCase {
  std::string key;
  std::string settings;
  // The menu colour's background with foreground 8: menu 63 is 0x3F and gives 0x38, which is 56;
  // menu 23 is 0x17 and gives 24.
  int inactiveColour;
  friend void PrintTo(const SchemeCase& s, std::ostream* out) { *out << "key " << s.key; }
};

class Schemes : public SchemeTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(Schemes, ApplyAtOnceAndKeepTheWindow) {
  // Neither value is the start's 6 or 68, so a scheme that also reset the window would show up in
  // the S part.
  c.settings.windowTop = 8;
  c.settings.windowWidth = 60;
  Test(GetParam().key);
  EXPECT_EQ(Now(), GetParam().settings);
  EXPECT_EQ(c.settings.inactiveColour, GetParam().inactiveColour);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Schemes,
    ::testing::Values(SchemeCase{"B", "/S8;5;23;60/B113;112;30;177/T23;49;30;63", 24},
                      SchemeCase{"b", "/S8;5;23;60/B113;112;30;177/T23;49;30;63", 24},
                      SchemeCase{"C", "/S8;5;23;60/B48;49;63;178/T23;49;30;63", 24},
                      SchemeCase{"g", "/S8;5;23;60/B112;32;46;176/T47;15;32;14", 40},
                      SchemeCase{"E", "/S8;5;23;60/B31;112;78;177/T71;15;79;14", 72},
                      SchemeCase{"\x1b", "/S8;5;23;60/B23;31;30;1/T63;31;62;30", 56}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SchemeTest, ShowsItsBoxOverTheScreen) {
  m.Then([&](pc::ScriptedMachine& machine) {
    // The box takes columns 5 to 76; its shadow lies one row lower and two columns to the right.
    EXPECT_SCREEN(machine, 5, 5, 9, 78, legend,
                  {"\xDA" + Repeat(70, '\xC4') + "\xBF  ",
                   "\xB3" + Repeat(28, ' ') + "Test a Color Scheme" + Repeat(23, ' ') + "\xB3  ",
                   "\xB3 B-Blue C-Cyan/Blue G-Green R-Red/Blue R-Restore Initial Esc-No Test  \xB3  ",
                   "\xC0" + Repeat(70, '\xC4') + "\xD9  ",
                   Repeat(74, ' ')},
                  {Repeat(72, 't') + "..",
                   Repeat(72, 't') + "ss",
                   "tth" + Repeat(6, 't') + "h" + Repeat(11, 't') + "h" + Repeat(10, 't') + "h" + Repeat(7, 't') +
                       "h" + Repeat(17, 't') + "hhh" + Repeat(11, 't') + "ss",
                   Repeat(72, 't') + "ss",
                   ".." + Repeat(72, 's')});
  });
  Test("\x1b");
  // The background and the idle sample bar again.
  EXPECT_SCREEN(m, 1, 1, 7, 8, legend,
                {"   TESTC", "   Touch", Repeat(8, ' '), Repeat(8, ' '), Repeat(8, ' '), Repeat(8, ' '),
                 Repeat(8, ' ')},
                {Repeat(8, 'm'), Repeat(8, 'm'), Repeat(8, '.'), Repeat(8, '.'), Repeat(8, '.'),
                 Repeat(8, '.'), Repeat(8, '.')});
}

TEST_F(SchemeTest, AnotherKeyRightAfterStartUpAppliesOnlyTheCorrections) {
  c.settings.windowLeft = 0;
  c.settings.menuColour = 71;
  Test("X");
  // Left 0 is raised to 1, and the inactive colour follows the menu colour: 71 is 0x47 and gives
  // 0x48, which is 72.
  EXPECT_EQ(Now(), "/S6;1;23;68/B23;31;30;1/T71;31;62;30");
  EXPECT_EQ(c.settings.inactiveColour, 72);
}

TEST_F(SchemeTest, AnotherKeyAfterABlueTestAppliesBlueAgainWithItsWindow) {
  Test("B");
  c.settings.windowTop = 10;
  c.settings.windowWidth = 40;
  c.settings.textColour = 99;
  c.settings.frameType = 2;
  Test("X");
  // Top 10, width 40, text 99 and frame type 2 are all replaced by what the B run left.
  EXPECT_EQ(Now(), "/S6;5;23;68/B113;112;30;177/T23;49;30;63");
  m.Extended(pc::scan::f1);
  RunPart([&] { TestColourScheme(c); });
  EXPECT_EQ(Now(), "/S6;5;23;68/B113;112;30;177/T23;49;30;63");
}

TEST_F(SchemeTest, RestoreInitialOnABuiltViewerFileBringsBackTheColourSet) {
  Test("G");
  c.settings.windowTop = 9;
  c.settings.windowLeft = 2;
  c.settings.windowBottom = 25;
  c.settings.windowWidth = 75;
  c.settings.shadowFlag = 0;
  Test("r");
  EXPECT_EQ(Now(), colourSetString);
  EXPECT_EQ(c.settings.inactiveColour, 56);
  EXPECT_EQ(c.settings.shadowFlag, 0) << "the shadow is no setting of the records";
}

TEST_F(SchemeTest, RestoreInitialReadsConfiguredRecords) {
  // This replaces the constructor's file; the numbers between the asterisks are the ones R must
  // bring back. E comes first so that the current colours differ from them.
  m.WriteHostFile("C:\\QUILO", support::RecordsWith({"*7;3;22;60*AXAYB", "*48;49;63;178*AX", "*47;15;32;14*AXA"}, " "));
  Test("E");
  Test("R");
  EXPECT_EQ(Now(), "/S7;3;22;60/B48;49;63;178/T47;15;32;14");
  EXPECT_EQ(c.settings.inactiveColour, 40);
}

TEST_F(SchemeTest, KeysTypedBeforeTheBoxAreNotTakenAsAnswers) {
  m.Type("G").Type("\x1b");
  // The G arrives while the main screen is still up.
  RunPart([&] {
    // Waits until the G is in the keyboard buffer. Taken as an answer it would apply the green
    // scheme and leave the Esc unread, and both checks below would show it.
    while (!c.pc.PeekKey()) {
    }
    TestColourScheme(c);
  });
  EXPECT_EQ(Now(), colourSetString);
  EXPECT_EQ(m.EventsLeft(), 0u);
}

}  // namespace
}  // namespace config
