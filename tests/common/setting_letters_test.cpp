#include "common/setting_letters.h"

#include <gtest/gtest.h>

#include <set>

namespace common {
namespace {

TEST(SettingLetters, EachLetterPrintsItsFourWordsInFieldOrder) {
  EXPECT_EQ(SettingFields('B', colourSet), "23;31;30;1");
  EXPECT_EQ(SettingFields('S', colourSet), "6;5;23;68");
  EXPECT_EQ(SettingFields('T', colourSet), "63;31;62;30");
  EXPECT_EQ(SettingFields('T', monochromeSet), "112;7;127;15");
  Settings s = colourSet;
  s.windowTop = -3;
  EXPECT_EQ(SettingFields('S', s), "-3;5;23;68");
  EXPECT_EQ(SettingFields('X', s), "");
  EXPECT_EQ(FindSettingLetter('b'), nullptr) << "the letters are upper case";
}

// Every word of the settings block but the derived inactive colour, the
// shadow and the single-file flag belongs to exactly one letter.
TEST(SettingLetters, CoverTheSettableWordsOnceEach) {
  Settings s{};
  std::set<const std::int16_t*> seen;
  for (const SettingLetter& setting : settingLetters)
    for (std::int16_t Settings::*word : setting.words) EXPECT_TRUE(seen.insert(&(s.*word)).second) << setting.letter;
  EXPECT_EQ(seen.size(), 12u);
  for (const std::int16_t* left : {&s.inactiveColour, &s.shadowFlag, &s.singleFile}) EXPECT_EQ(seen.count(left), 0u);
}

}  // namespace
}  // namespace common
