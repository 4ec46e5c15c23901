/*
 * Checks the reading of one setting string in its stages: splitting at semicolons, turning a field
 * into a 16-bit word, and storing four fields through the words a letter names. The way back, from
 * a word to decimal text, comes last.
 */
#include "common/setting_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

struct NumberCase {
  std::string field;
  std::int16_t value;
  friend void PrintTo(const NumberCase& c, std::ostream* out) { *out << '"' << c.field << '"'; }
};

class NumberRule : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRule, ReadsTheField) { EXPECT_EQ(NumberOf(GetParam().field), GetParam().value); }

// Blanks are skipped even inside a number, but a tab or another stray character ends it. Values
// wrap to 16 bits: 70000 - 65536 = 4464, and 32768 becomes -32768.
INSTANTIATE_TEST_SUITE_P(
    Fields, NumberRule,
    ::testing::Values(NumberCase{"23", 23}, NumberCase{" 7", 7}, NumberCase{"1 2", 12},
                      NumberCase{"-1", -1}, NumberCase{"- 1", -1}, NumberCase{"+5", 0},
                      NumberCase{"abc", 0}, NumberCase{"", 0}, NumberCase{"   ", 0},
                      NumberCase{"12x34", 12}, NumberCase{"1.5", 1}, NumberCase{"65535", -1},
                      NumberCase{"65536", 0}, NumberCase{"70000", 4464},
                      NumberCase{"-70000", -4464}, NumberCase{"32768", -32768},
                      NumberCase{"999999999999999999999", -1},
                      NumberCase{"7\t8", 7}, NumberCase{"--3", 0}, NumberCase{"0023", 23}));

TEST(FieldRule, SkipsLeadingBlanksAndTabsAndKeepsTrailingOnes) {
  EXPECT_EQ(SplitFields(" \t23 ;31;  30\t; 1"),
            (std::vector<std::string>{"23 ", "31", "30\t", "1"}));
  // Three semicolons make four fields, and by the same rule the empty string is one empty field.
  EXPECT_EQ(SplitFields(";;;"), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(SplitFields(""), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitFields("  "), (std::vector<std::string>{""}));
}

TEST(FieldRule, HundredsOfSemicolonsGiveAFieldEach) {
  std::string text(500, ';');
  EXPECT_EQ(SplitFields(text).size(), 501u);
  EXPECT_EQ(CountSemicolons(text), 500);
}

// Looked up while globals are initialised, before the tests run; a letter not found would be a
// null dereference there and not a failed expectation.
const SettingLetter& bLetter = *FindSettingLetter('B');
const SettingLetter& sLetter = *FindSettingLetter('S');

TEST(ApplyFourFields, NeedsExactlyThreeSemicolons) {
  Settings s = colourSet;
  ApplyFourFields("1;2;3", WordsOf(bLetter, s));
  ApplyFourFields("1;2;3;4;5", WordsOf(bLetter, s));
  ApplyFourFields("no digits at all", WordsOf(bLetter, s));
  EXPECT_EQ(s.textColour, 23);
  EXPECT_EQ(s.frameType, 1);
  ApplyFourFields("113;;  ;219", WordsOf(bLetter, s));
  EXPECT_EQ(s.textColour, 113);
  EXPECT_EQ(s.frameColour, 31);  // empty field: unchanged
  EXPECT_EQ(s.highlightColour, 30);  // blanks only: unchanged
  EXPECT_EQ(s.frameType, 219);
}

TEST(ApplyFourFields, AnyBytesNeverCrash) {
  Settings s = colourSet;
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  ApplyFourFields(bytes, WordsOf(sLetter, s));  // one ";" only: ignored
  EXPECT_EQ(s.windowTop, 6);
  // The length 7 is given because the text begins with a NUL. Fields without digits read as 0, but
  // the tab is dropped as leading space, which leaves the third field empty and the bottom at 23.
  ApplyFourFields(std::string("\0;\xff;\t;-", 7), WordsOf(sLetter, s));
  EXPECT_EQ(s.windowTop, 0);
  EXPECT_EQ(s.windowLeft, 0);
  EXPECT_EQ(s.windowBottom, 23);
  EXPECT_EQ(s.windowWidth, 0);
}

TEST(Decimal, PrintsSignedWords) {
  EXPECT_EQ(Decimal(23), "23");
  EXPECT_EQ(Decimal(-1), "-1");
  EXPECT_EQ(Decimal(-32768), "-32768");
}

}  // namespace
}  // namespace common
