/*
 * Checks how the values of the three records change a settings block and how the block is written
 * back as one string. Each table case starts from the colour set and compares that string, so a
 * single text covers the twelve words that the letters S, B and T name, with the derived inactive
 * colour checked beside it.
 */
#include "config/apply_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace config {
namespace {

using namespace std::string_literals;

struct ApplyCase {
  const char* what;
  RecordValues values;
  std::string settings;  // the settings string of the block afterwards
  int inactiveColour;
  friend void PrintTo(const ApplyCase& c, std::ostream* out) { *out << c.what; }
};

class ApplySettingsCases : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplySettingsCases, GiveTheWordsTheRulesGive) {
  common::Settings s = common::colourSet;
  ApplySettings(GetParam().values, s);
  EXPECT_EQ(BuildSettingsString(s), GetParam().settings);
  EXPECT_EQ(s.inactiveColour, GetParam().inactiveColour);
  // No letter sets these two, so they keep the colour set's values in every case.
  EXPECT_EQ(s.shadowFlag, -1);
  EXPECT_EQ(s.singleFile, 0);
}

const std::string colourSetString = "/S6;5;23;68/B23;31;30;1/T63;31;62;30";

// A record with its letter sets all four words, missing or empty fields becoming 0, and the window
// and frame checks follow. Numbers wrap to 16 bits: 2331301 leaves 37541, which is -27995 as a
// signed word; 123456 leaves -7616, which the check then raises to top row 4. The inactive colour
// uses the menu colour's low byte without the blink bit: -1039 ends in F1h, background 7, so 112 +
// 8 = 120. Strings with NULs need the s suffix, as a plain literal would end at the first one.
INSTANTIATE_TEST_SUITE_P(
    Records, ApplySettingsCases,
    ::testing::Values(
        ApplyCase{"the built-in set", {"S6;5;23;68", "B23;31;30;1", "T63;31;62;30"}, colourSetString, 56},
        ApplyCase{"nothing read", {"", "", ""}, colourSetString, 56},
        ApplyCase{"a scheme", {"S6;5;23;68", "B113;112;30;177", "T23;49;30;63"},
                  "/S6;5;23;68/B113;112;30;177/T23;49;30;63", 24},
        ApplyCase{"two fields set the rest to 0", {"B23;31", "", ""}, "/S6;5;23;68/B23;31;0;0/T63;31;62;30", 56},
        ApplyCase{"an empty field reads as 0", {"B;31;30;1", "", ""}, "/S6;5;23;68/B0;31;30;1/T63;31;62;30", 56},
        ApplyCase{"no \";\" at all", {"B2331301", "", ""}, "/S6;5;23;68/B-27995;0;0;0/T63;31;62;30", 56},
        ApplyCase{"a fifth field is ignored", {"B1;2;3;4;5", "", ""}, "/S6;5;23;68/B1;2;3;4/T63;31;62;30", 56},
        ApplyCase{"six digits wrap to a word", {"S123456;5;23;68", "T654321;7;8;9", ""},
                  "/S4;5;23;68/B23;31;30;1/T-1039;7;8;9", 120},
        ApplyCase{"negative values", {"S6;-3;23;68", "B-1;-2;-3;-4", "T-16;1;2;3"},
                  "/S6;1;23;68/B-1;-2;-3;1/T-16;1;2;3", 120},
        ApplyCase{"NUL bytes end a number", {"B23\0;31;30\0\0;1"s, "S\0\0\0"s, ""},
                  "/S6;5;23;68/B23;31;30;1/T63;31;62;30", 56},
        ApplyCase{"blanks", {"T 7; 1 2;-1; 63 ", "", ""}, "/S6;5;23;68/B23;31;30;1/T7;12;-1;63", 8},
        ApplyCase{"a plus sign reads as 0", {"T+5;31;62;30", "", ""}, "/S6;5;23;68/B23;31;30;1/T0;31;62;30", 8},
        ApplyCase{"a lower-case letter sets nothing", {"b1;2;3;4", "s1;2;3;4", "X1;2;3;4"}, colourSetString, 56},
        ApplyCase{"a window too wide for 80 columns", {"S6;10;23;70", "", ""}, colourSetString, 56},
        ApplyCase{"a window with no width", {"S9;9;20;0", "", ""}, colourSetString, 56},
        ApplyCase{"a window with no bottom", {"S9;9;0;40", "", ""}, colourSetString, 56},
        ApplyCase{"the top and left corrected", {"S2;0;23;68", "", ""}, "/S4;1;23;68/B23;31;30;1/T63;31;62;30", 56},
        ApplyCase{"frame type 5", {"B23;31;30;5", "", ""}, "/S6;5;23;68/B23;31;30;1/T63;31;62;30", 56},
        ApplyCase{"frame type 200", {"B23;31;30;200", "", ""}, "/S6;5;23;68/B23;31;30;1/T63;31;62;30", 56},
        ApplyCase{"frame type 0", {"B23;31;30;0", "", ""}, "/S6;5;23;68/B23;31;30;0/T63;31;62;30", 56},
        ApplyCase{"frame type 219", {"B23;31;30;219", "", ""}, "/S6;5;23;68/B23;31;30;219/T63;31;62;30", 56}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// No record is given, yet the colour is worked out anew: 71 is 4 * 16 + 7, and 64 + 8 = 72.
TEST(ApplySettings, DerivesTheInactiveColourFromTheMenuColourInForce) {
  common::Settings s = common::colourSet;
  s.menuColour = 71;  // light grey on red
  ApplySettings({"", "", ""}, s);
  EXPECT_EQ(s.inactiveColour, 72);
}

TEST(BuildSettingsString, WritesNegativeNumbersWithAMinus) {
  common::Settings s = common::colourSet;
  s.textColour = -5;
  s.windowWidth = -32768;
  EXPECT_EQ(BuildSettingsString(s), "/S6;5;23;-32768/B-5;31;30;1/T63;31;62;30");
}

}  // namespace
}  // namespace config
