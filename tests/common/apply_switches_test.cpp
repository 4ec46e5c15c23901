/*
 * Checks ApplySwitches by what a list of setting strings and a typed command line leave in a
 * settings block. Applied runs it on a copy of a built-in set, so words that a string leaves alone
 * show that set's values. Many expectations rest on this: the colour set has the window 6;5;23;68
 * and frame type 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/setting_strings.h"

namespace common {
namespace {

std::vector<std::int16_t> Words(const Settings& s) {
  return {s.menuColour, s.barColour, s.hotColour, s.barHotColour, s.inactiveColour,
          s.frameType, s.frameColour, s.textColour, s.highlightColour, s.windowTop,
          s.windowLeft, s.windowBottom, s.windowWidth, s.shadowFlag, s.singleFile};
}

Settings Applied(std::vector<std::string> list, std::string typed = "",
                 Settings start = colourSet) {
  ApplySwitches(list, start, typed);
  return start;
}

TEST(ApplySwitches, BuiltInSetsAlreadySatisfyTheChecks) {
  EXPECT_EQ(Words(Applied({"S6;5;23;68"})), Words(colourSet));
  EXPECT_EQ(Words(Applied({"S6;5;23;68"}, "", monochromeSet)), Words(monochromeSet));
}

TEST(ApplySwitches, SetsTheWordsOfEachLetter) {
  Settings s = Applied({"B113;112;127;219", "S7;2;20;60", "T23;49;30;63"});
  EXPECT_EQ(s.textColour, 113);
  EXPECT_EQ(s.frameColour, 112);
  EXPECT_EQ(s.highlightColour, 127);
  EXPECT_EQ(s.frameType, 219);
  EXPECT_EQ(s.windowTop, 7);
  EXPECT_EQ(s.windowLeft, 2);
  EXPECT_EQ(s.windowBottom, 20);
  EXPECT_EQ(s.windowWidth, 60);
  EXPECT_EQ(s.menuColour, 23);
  EXPECT_EQ(s.barColour, 49);
  EXPECT_EQ(s.hotColour, 30);
  EXPECT_EQ(s.barHotColour, 63);
  // The menu colour 23 is 1 * 16 + 7; the background stays and the foreground becomes 8, giving 16
  // + 8 = 24.
  EXPECT_EQ(s.inactiveColour, 24);  // dark grey on blue
}

TEST(ApplySwitches, MonochromeIgnoresColoursButNotTheWindow) {
  Settings s = Applied({"B23;31;30;2", "S2;0;23;68", "T1;2;3;4"}, "/M");
  EXPECT_EQ(s.textColour, 23);
  // This shows that the B string was ignored, since it asks for 2; the text colour 23 is the same
  // in the string and in the set.
  EXPECT_EQ(s.frameType, 1);
  EXPECT_EQ(s.menuColour, 63);
  EXPECT_EQ(s.windowTop, 4);
  EXPECT_EQ(s.windowLeft, 1);
  EXPECT_EQ(s.shadowFlag, 0);
}

TEST(ApplySwitches, NoShadowWithO) {
  EXPECT_EQ(Applied({"S6;5;23;68"}, "/O").shadowFlag, 0);
  EXPECT_EQ(Applied({"S6;5;23;68"}, "").shadowFlag, -1);
}

struct Correction {
  std::string setting;
  std::vector<std::int16_t> window;  // top, left, bottom, width
  friend void PrintTo(const Correction& c, std::ostream* out) { *out << c.setting; }
};

class WindowCorrections : public ::testing::TestWithParam<Correction> {};

TEST_P(WindowCorrections, GiveTheCorrectedWindow) {
  Settings s = Applied({GetParam().setting});
  EXPECT_EQ((std::vector<std::int16_t>{s.windowTop, s.windowLeft, s.windowBottom, s.windowWidth}),
            GetParam().window);
}

// Left + width + 3 may be at most 80; beyond that, or with a bottom or width of 0, the result is
// the built-in window. A width of -40 gets through, as 5 - 40 + 3 stays below 80. Empty or blank
// fields keep the word they stand for, and blanks within a number are skipped, so the last string
// gives left 12 and leaves the bottom at 23.
INSTANTIATE_TEST_SUITE_P(
    Settings, WindowCorrections,
    ::testing::Values(Correction{"S6;10;23;70", {6, 5, 23, 68}},  // 10 + 70 + 3 > 80
                      Correction{"S6;9;23;68", {6, 9, 23, 68}},   // 9 + 68 + 3 = 80 fits
                      Correction{"S2;0;23;68", {4, 1, 23, 68}},
                      Correction{"S-5;-5;23;68", {4, 1, 23, 68}},
                      Correction{"S6;5;0;68", {6, 5, 23, 68}},
                      Correction{"S6;5;23;0", {6, 5, 23, 68}},
                      Correction{"S6;5;23;-40", {6, 5, 23, -40}},  // passes the checks
                      Correction{"S;;;", {6, 5, 23, 68}},
                      Correction{"S 7; 1 2 ;  ;50", {7, 12, 23, 50}}));

struct FrameCase {
  std::int16_t given;
  std::int16_t kept;
  friend void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.given; }
};

class FrameTypes : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTypes, UnknownOnesBecomeSingle) {
  // The three colours repeat the built-in ones, so the frame type is all that can differ.
  Settings s = Applied({"B23;31;30;" + std::to_string(GetParam().given)});
  EXPECT_EQ(s.frameType, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Settings, FrameTypes,
                         ::testing::Values(FrameCase{0, 0}, FrameCase{1, 1}, FrameCase{4, 4},
                                           FrameCase{5, 1}, FrameCase{176, 176},
                                           FrameCase{178, 178}, FrameCase{200, 1},
                                           FrameCase{219, 219}, FrameCase{-1, 1}));

// Each string fails in its own way: no semicolons, no letter, a letter that is not a setting,
// three fields, five fields.
TEST(ApplySwitches, DamagedOrForeignStringsAreIgnored) {
  // A B record still as built, read beside a configured S record.
  Settings s = Applied({"BXAYBXBYCXCYDXDY", "", "X1;2;3;4", "T1;2;3", "S6;5;23;68;99"});
  EXPECT_EQ(Words(s), Words(colourSet));
}

// The empty fields of the second string leave 1 and 4 from the first in place.
TEST(ApplySwitches, LaterStringsOfTheSameLetterWinFieldByField) {
  Settings s = Applied({"B1;2;3;4", "B;9;;"});
  EXPECT_EQ(s.textColour, 1);
  EXPECT_EQ(s.frameColour, 9);
  EXPECT_EQ(s.frameType, 4);
}

}  // namespace
}  // namespace common
