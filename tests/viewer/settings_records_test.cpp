#include "viewer/settings_records.h"

#include <gtest/gtest.h>

namespace viewer {
namespace {

const char* const builtS = "A@BAXAYBXBYCXCYDXDY";
const char* const builtB = "C@DAXAYBXBYCXCYDXDY";
const char* const builtT = "E@FAXAYBXBYCXCYDXDY";

TEST(SettingsRecords, AsBuiltTheyHoldNoSettings) {
  RecordSettings records = DecodeRecords(builtS, builtB, builtT);
  EXPECT_FALSE(records.configured);
  EXPECT_TRUE(records.sText.empty());
  EXPECT_TRUE(records.switchList.empty());
}

TEST(SettingsRecords, ConfiguredRecordsGiveTheirTexts) {
  RecordSettings records =
      DecodeRecords("A@B*6;5;23;68*AXAYB", "C@D*113;112;127;219", "E@F*23;49;30;63*AXA");
  EXPECT_TRUE(records.configured);
  EXPECT_EQ(records.sText, "6;5;23;68");
  EXPECT_EQ(records.bText, "113;112;127;219");  // 15 characters, no closing "*"
  EXPECT_EQ(records.tText, "23;49;30;63");
  EXPECT_EQ(records.switchList,
            (std::vector<std::string>{"S6;5;23;68", "B113;112;127;219", "T23;49;30;63"}));
}

TEST(SettingsRecords, OnlyTheSRecordDecides) {
  RecordSettings records = DecodeRecords("A@B*6;5;23;68*AXAYB", builtB, builtT);
  EXPECT_TRUE(records.configured);
  EXPECT_EQ(records.bText, "XAYBXBYCXCYDXDY");
  EXPECT_FALSE(DecodeRecords(builtS, "C@D*113;112;127;219", builtT).configured);
}

TEST(SettingsRecords, AStarAmongTheFirstFourCharactersBelongsToTheText) {
  RecordSettings records = DecodeRecords("A@B*1*2*3;4;5;6*AX", builtB, builtT);
  EXPECT_EQ(records.sText, "1*2*3;4;5;6");
}

TEST(SettingsRecords, TextsAreTrimmedOfBlanksAndNulsForTheSwitchList) {
  std::string s = "A@B* 6;5;23;68 *AXA";
  std::string b = std::string("C@D*\0\0", 6) + "1;2;3;4" + std::string("\0*AXAY", 6);
  ASSERT_EQ(b.size(), 19u);
  RecordSettings records = DecodeRecords(s, b, builtT);
  EXPECT_EQ(records.sText, " 6;5;23;68 ");
  EXPECT_EQ(records.switchList[0], "S6;5;23;68");
  EXPECT_EQ(records.switchList[1], "B1;2;3;4");
}

}  // namespace
}  // namespace viewer
