/*
 * Checks how three fixed records, S, B and T, decode into setting texts and a list of switches.
 * Each test builds the records, passes them through Decoded in that order, and looks at the
 * configured flag, the texts or the switch list. The S record alone settles whether the settings
 * count as configured.
 */
#include "viewer/settings_records.h"

#include <gtest/gtest.h>

#include "common/record_layout.h"
#include "tests/support/record_text.h"

namespace viewer {
namespace {

using support::RecordOf;

const std::string builtS = support::BuiltRecordOf('S');
const std::string builtB = support::BuiltRecordOf('B');
const std::string builtT = support::BuiltRecordOf('T');

// The records in their order: S, B, T.
RecordSettings Decoded(std::string_view s, std::string_view b, std::string_view t) { return DecodeRecords({s, b, t}); }

TEST(SettingsRecords, AsBuiltTheyHoldNoSettings) {
  RecordSettings records = Decoded(builtS, builtB, builtT);
  EXPECT_FALSE(records.configured);
  EXPECT_EQ(records.texts, common::SettingTexts{});
  EXPECT_TRUE(records.switchList.empty());
}

TEST(SettingsRecords, ConfiguredRecordsGiveTheirTexts) {
  RecordSettings records =
      Decoded(RecordOf('S', "*6;5;23;68*AXAYB"), RecordOf('B', "*113;112;127;219"), RecordOf('T', "*23;49;30;63*AXA"));
  // A second "*" ends the text, so the "AXAYB" after it in S is dropped.
  EXPECT_TRUE(records.configured);
  // 15 characters of B, no closing "*"
  EXPECT_EQ(records.texts, (common::SettingTexts{"6;5;23;68", "113;112;127;219", "23;49;30;63"}));
  EXPECT_EQ(records.switchList,
            (std::vector<std::string>{"S6;5;23;68", "B113;112;127;219", "T23;49;30;63"}));
}

TEST(SettingsRecords, OnlyTheSRecordDecides) {
  RecordSettings records = Decoded(RecordOf('S', "*6;5;23;68*AXAYB"), builtB, builtT);
  EXPECT_TRUE(records.configured);
  // B is still as built, yet its text is taken as it stands, without the first character, where a
  // configured record has its "*".
  EXPECT_EQ(records.texts[1], common::recordFiller.substr(1));
  EXPECT_FALSE(Decoded(builtS, RecordOf('B', "*113;112;127;219"), builtT).configured);
}

TEST(SettingsRecords, AStarAmongTheFirstFourCharactersBelongsToTheText) {
  // The stars at places 2 and 4 of the text are kept; the one at place 12 closes it.
  RecordSettings records = Decoded(RecordOf('S', "*1*2*3;4;5;6*AX"), builtB, builtT);
  EXPECT_EQ(records.texts[0], "1*2*3;4;5;6");
}

TEST(SettingsRecords, TextsAreTrimmedOfBlanksAndNulsForTheSwitchList) {
  std::string s = RecordOf('S', "* 6;5;23;68 *AXA");
  // The lengths 3 and 6 are given because a NUL would otherwise end the literal early.
  std::string b = RecordOf('B', std::string("*\0\0", 3) + "1;2;3;4" + std::string("\0*AXAY", 6));
  ASSERT_EQ(b.size(), 19u);
  RecordSettings records = Decoded(s, b, builtT);
  // The blanks stay in texts and are trimmed only in the switch list.
  EXPECT_EQ(records.texts[0], " 6;5;23;68 ");
  EXPECT_EQ(records.switchList[0], "S6;5;23;68");
  EXPECT_EQ(records.switchList[1], "B1;2;3;4");
}

}  // namespace
}  // namespace viewer
