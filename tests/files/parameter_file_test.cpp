// Reading the parameter file into the menu model: the tables, the switch
// lines and the settings, and every way the file can be unusable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/settings.h"
#include "files/parameter_file.h"
#include "tests/files/faulty_machine.h"
#include "tests/support/parameter_file_cases.h"

namespace files {
namespace {

using namespace std::string_literals;

using support::Headings;
using support::Lines;

// The settings start as a copy of the built-in colour set, so a test sees exactly what the file
// and the typed switches changed. The machine stands before the state that is built from it.
class ParameterFile : public ::testing::Test {
 protected:
  // The text replaces \MENU.PRM at every call, while the menu, the switch list and the settings
  // carry over from one call to the next. With configured set, the switch list is input and must
  // be filled beforehand; typed holds the switches of the command line.
  int Read(const std::string& text, bool configured = false, std::string_view typed = "") {
    m.WriteHostFile("\\MENU.PRM", text);
    return ReadParameterFile(state, menu, switchList, configured, "\\MENU.PRM", settings, typed);
  }
  test::FaultyMachine m;
  FileState state{m};
  common::MenuModel menu;
  std::vector<std::string> switchList;
  common::Settings settings = common::colourSet;
};

// The fields are compared one by one, so a field added to Settings has to be added here too, or a
// difference in it goes unnoticed.
bool SameSettings(const common::Settings& a, const common::Settings& b) {
  return a.menuColour == b.menuColour && a.barColour == b.barColour && a.hotColour == b.hotColour &&
         a.barHotColour == b.barHotColour && a.inactiveColour == b.inactiveColour &&
         a.frameType == b.frameType && a.frameColour == b.frameColour &&
         a.textColour == b.textColour && a.highlightColour == b.highlightColour &&
         a.windowTop == b.windowTop && a.windowLeft == b.windowLeft &&
         a.windowBottom == b.windowBottom && a.windowWidth == b.windowWidth &&
         a.shadowFlag == b.shadowFlag && a.singleFile == b.singleFile;
}

// The first index is the heading, the second the item: 0 is the heading itself, and items start at
// 1. A heading's second field goes to HeadingHint, an item's to ItemTitle. The first line of the
// text starts with none of the marks for a heading, an item or a switch and is passed over.
TEST_F(ParameterFile, TheEditorsMenuFillsTheFourTables) {
  ASSERT_EQ(Read(Lines({"Help menu for the editor", "/T63;31;62;30", "/B23;31;30;2",
                        "/S6;5;23;68", "<File;Working with files;0>", "[Open;Opening a file;0]",
                        "[Save;Saving a file;0]", "[-;;0]",
                        "[Print;Printing is not possible here;-1]", "<Edit;Changing the text;0>",
                        "[Copy;Copying a block;0]", "[Paste;Pasting a block;1]",
                        "<Quit;Leave the help viewer;0>"})),
            0);
  // This is the index of the last heading, not their number: three headings give 2.
  ASSERT_EQ(menu.LastHeading(), 2);
  EXPECT_EQ(menu.MenuText[0][0], "File");
  EXPECT_EQ(menu.HeadingHint[0][0], "Working with files");
  EXPECT_EQ(menu.MenuInfo[0][0], 0);
  EXPECT_EQ(menu.MenuText[0][1], "Open");
  EXPECT_EQ(menu.ItemTitle[0][1], "Opening a file");
  EXPECT_EQ(menu.MenuText[0][2], "Save");
  EXPECT_EQ(menu.MenuText[0][3], "-");
  EXPECT_EQ(menu.ItemTitle[0][3], "");
  EXPECT_EQ(menu.MenuText[0][4], "Print");
  EXPECT_EQ(menu.ItemTitle[0][4], "Printing is not possible here");
  // An item with a negative number is stored as 1, which has an empty high byte and so cannot be
  // taken for a hot letter's offset.
  EXPECT_EQ(menu.MenuInfo[0][4], 1);
  EXPECT_EQ(menu.MenuText[0][5], "");
  EXPECT_EQ(menu.MenuText[1][0], "Edit");
  EXPECT_EQ(menu.HeadingHint[1][0], "Changing the text");
  EXPECT_EQ(menu.MenuText[1][1], "Copy");
  EXPECT_EQ(menu.MenuText[1][2], "Paste");
  EXPECT_EQ(menu.ItemTitle[1][2], "Pasting a block");
  // The offset of the hot letter is kept in the high byte: 1 times 256.
  EXPECT_EQ(menu.MenuInfo[1][2], 256);
  EXPECT_EQ(menu.MenuText[1][3], "");
  EXPECT_EQ(menu.MenuText[2][0], "Quit");
  EXPECT_EQ(menu.HeadingHint[2][0], "Leave the help viewer");
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(menu.MenuText[2][i], "") << "item " << i;
  // The list keeps the order of the file and drops the slash.
  EXPECT_EQ(switchList, (std::vector<std::string>{"T63;31;62;30", "B23;31;30;2", "S6;5;23;68"}));
  common::Settings expected = common::colourSet;
  // The other numbers in the switch lines are those of the built-in set already, so the frame type
  // is the one field that differs.
  expected.frameType = 2;
  EXPECT_TRUE(SameSettings(settings, expected));
}

// WithParamInterface is used because TestWithParam would bring in a second ::testing::Test beside
// the one from ParameterFile.
class ParameterFileExits : public ParameterFile,
                           public ::testing::WithParamInterface<support::ParameterFileCase> {};

TEST_P(ParameterFileExits, EndWithTheirCode) {
  EXPECT_EQ(Read(GetParam().text), GetParam().code) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ParameterFileExits, ::testing::ValuesIn(support::ReaderCases()));

// One code stands for a missing file, a refused open, a failed read and a lack of memory. The
// faults fire once and are then spent, but the memory budget stays in force, so that case comes
// last.
TEST_F(ParameterFile, AMissingOrUnreadableFileEndsWithCode1) {
  EXPECT_EQ(ReadParameterFile(state, menu, switchList, false, "\\NONE.PRM", settings, ""), 1);
  m.FailService(test::Service::open, pc::dosError::accessDenied);
  EXPECT_EQ(Read(Headings(1)), 1);
  m.CriticalErrorOnService(test::Service::read, pc::criticalError::readFault);
  EXPECT_EQ(Read(Headings(1)), 1);
  // 1000 bytes of string memory is below the 1280 that a load keeps free, whatever the size of the
  // file.
  m.SetMemoryBudget(400000, 1000);
  EXPECT_EQ(Read(Headings(1)), 1);
}

TEST_F(ParameterFile, AReadOnlyFileIsRead) {
  m.WriteHostFile("\\RO.PRM", Headings(2));
  std::filesystem::permissions(m.HostPathOf("\\RO.PRM"), std::filesystem::perms::owner_read);
  EXPECT_EQ(ReadParameterFile(state, menu, switchList, false, "\\RO.PRM", settings, ""), 0);
  EXPECT_EQ(menu.LastHeading(), 1);
}

// Blanks and tabs before a field are skipped. A third field that is empty or no number counts as
// 0, and " 2" gives 2 times 256 = 512. 40000 becomes 40000 - 65536 = -25536, and so the item is
// stored like one marked -1. A separator's number is treated like that of the other items: 3 gives
// 768.
TEST_F(ParameterFile, FieldsFollowTheFieldAndNumberRules) {
  ASSERT_EQ(Read(Lines({"<  Edit  ;\tChanging; x>", "[Open;;0]", "[;Title;0]", "[Print;Printing;-1]",
                        "[Paste;Pasting;1]", "[Go;Run; 2]", "[Up;Down;]", "[Big;Num;40000]",
                        "[-;;3]"})),
            0);
  EXPECT_EQ(menu.MenuText[0][0], "Edit  ");  // leading blanks go, trailing ones stay
  EXPECT_EQ(menu.HeadingHint[0][0], "Changing");
  EXPECT_EQ(menu.MenuInfo[0][0], 0);  // not a number
  EXPECT_EQ(menu.MenuText[0][1], "Open");
  EXPECT_EQ(menu.ItemTitle[0][1], "");
  EXPECT_EQ(menu.MenuText[0][2], "");  // ends the heading's item list on screen
  EXPECT_EQ(menu.ItemTitle[0][2], "Title");
  EXPECT_EQ(menu.MenuInfo[0][3], 1);
  EXPECT_EQ(menu.MenuInfo[0][4], 256);
  EXPECT_EQ(menu.MenuInfo[0][5], 512);
  EXPECT_EQ(menu.MenuInfo[0][6], 0);
  EXPECT_EQ(menu.MenuInfo[0][7], 1);  // 40000 is negative as a 16-bit word
  EXPECT_EQ(menu.MenuInfo[0][8], 768);
}

// Headings do not follow the items' rule for negative numbers: -1 is multiplied like any other
// offset, where an item would be stored as 1.
TEST_F(ParameterFile, HeadingHotLettersAreWordsOfTheirOffset) {
  ASSERT_EQ(Read(Lines({"<Edit;Changing;0>", "<Quit;Leave;3>", "<Neg;x;-1>"})), 0);
  EXPECT_EQ(menu.MenuInfo[0][0], 0);
  EXPECT_EQ(menu.MenuInfo[1][0], 768);
  EXPECT_EQ(menu.MenuInfo[2][0], -256);  // FFFFh times 256, as a word
}

// A row has places for the heading and ten items. The eleventh item is dropped, and the next
// heading starts counting at 1 again, so "S1" must land in its first place.
TEST_F(ParameterFile, AnEleventhItemOverwritesNothing) {
  std::vector<std::string> lines = {"<First;x;0>"};
  for (int i = 1; i <= 11; ++i) lines.push_back("[I" + std::to_string(i) + ";T" + std::to_string(i) + ";0]");
  lines.push_back("<Second;y;0>");
  lines.push_back("[S1;U1;1]");
  ASSERT_EQ(Read(Lines(lines)), 0);
  ASSERT_EQ(menu.LastHeading(), 1);
  EXPECT_EQ(menu.MenuText[0][0], "First");
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(menu.MenuText[0][i], "I" + std::to_string(i));
    EXPECT_EQ(menu.ItemTitle[0][i], "T" + std::to_string(i));
  }
  EXPECT_EQ(menu.MenuText[1][0], "Second");
  EXPECT_EQ(menu.HeadingHint[1][0], "y");
  EXPECT_EQ(menu.ItemTitle[1][0], "");  // where an eleventh title would land
  EXPECT_EQ(menu.MenuText[1][1], "S1");
  EXPECT_EQ(menu.MenuInfo[1][1], 256);
  EXPECT_EQ(menu.MenuText[1][2], "");
}

// An item needs a heading to belong to. The two stray ones must not move the count either: "Open"
// is item 1, not item 3.
TEST_F(ParameterFile, ItemsBeforeTheFirstHeadingAreSkipped) {
  ASSERT_EQ(Read(Lines({"[Stray;Stray title;1]", "[Other;Other title;2]", "<File;x;0>",
                        "[Open;y;0]"})),
            0);
  EXPECT_EQ(menu.MenuText[0][0], "File");
  EXPECT_EQ(menu.HeadingHint[0][0], "x");
  EXPECT_EQ(menu.ItemTitle[0][0], "");  // where a stray item's title would stay
  EXPECT_EQ(menu.MenuInfo[0][0], 0);
  EXPECT_EQ(menu.MenuText[0][1], "Open");
  EXPECT_EQ(menu.ItemTitle[0][1], "y");
  EXPECT_EQ(menu.MenuText[0][2], "");
  EXPECT_EQ(menu.ItemTitle[0][2], "");
}

// The second file has fewer headings than the first, so the tables must shrink to one row, and the
// text planted in row 4 must go with the old rows.
TEST_F(ParameterFile, TheTablesAreMadeAnewForEachFile) {
  ASSERT_EQ(Read(Headings(5)), 0);
  menu.MenuText[4][3] = "left over";
  ASSERT_EQ(Read(Lines({"<Only;x;0>"})), 0);
  EXPECT_EQ(menu.LastHeading(), 0);
  for (const auto* table : {&menu.MenuText, &menu.HeadingHint, &menu.ItemTitle})
    EXPECT_EQ(table->size(), 1u);
  EXPECT_EQ(menu.MenuInfo.size(), 1u);
}

// The letter of a switch is raised to upper case in the list. A switch line between a heading and
// its items does not end the heading: "Open" still belongs to "File".
TEST_F(ParameterFile, SwitchLinesInEitherCaseStandAnywhere) {
  ASSERT_EQ(Read(Lines({"/s7;6;20;60", "<File;x;0>", "/t23;49;30;63", "[Open;y;0]", "<Quit;z;0>",
                        "/b113;112;127;219"})),
            0);
  EXPECT_EQ(switchList, (std::vector<std::string>{"S7;6;20;60", "T23;49;30;63", "B113;112;127;219"}));
  EXPECT_EQ(settings.windowTop, 7);
  EXPECT_EQ(settings.windowLeft, 6);
  EXPECT_EQ(settings.windowBottom, 20);
  EXPECT_EQ(settings.windowWidth, 60);
  EXPECT_EQ(settings.menuColour, 23);
  // 24 is in none of the lines but follows from the menu colour: 23 is 17h and 24 is 18h, the same
  // background with foreground 8.
  EXPECT_EQ(settings.inactiveColour, 24);
  EXPECT_EQ(settings.frameType, 219);
  EXPECT_EQ(menu.MenuText[0][1], "Open");
  EXPECT_EQ(menu.MenuText[1][0], "Quit");
}

// The lines are applied in the order of the file, and an empty field leaves what is there. The
// second line has only its third field, so 30 becomes 40 while 23, 31 and 2 stay.
TEST_F(ParameterFile, TheLaterOfTwoSwitchLinesWinsItsNonEmptyFields) {
  ASSERT_EQ(Read(Lines({"<File;x;0>", "/B23;31;30;2", "/B;;40;"})), 0);
  EXPECT_EQ(settings.textColour, 23);
  EXPECT_EQ(settings.frameColour, 31);
  EXPECT_EQ(settings.highlightColour, 40);
  EXPECT_EQ(settings.frameType, 2);
}

// Line ends of a single LF count as well as CR LF. Every accented letter shrinks from two bytes to
// one, and the line-drawing character from three to C4h, so offsets and widths count characters on
// screen.
TEST_F(ParameterFile, AUtf8FileWithLfLineEndsGivesItsTextsInCodePage437) {
  ASSERT_EQ(Read("# Men\xC3\xBC\n/S6;5;23;68\n<\xC3\x9C" "ber;F\xC3\xBCr alle \xE2\x94\x80;1>\n"
                 "[Caf\xC3\xA9;Caf\xC3\xA9 \xE2\x82\xAC;0]\n<Ende;;0>\n"),
            0);
  // The literal is split because "b" and "e" are hexadecimal digits and would be read as part of
  // the escape.
  EXPECT_EQ(menu.MenuText[0][0], "\x9A" "ber");
  EXPECT_EQ(menu.HeadingHint[0][0], "F\x81r alle \xC4");
  EXPECT_EQ(menu.MenuText[0][1], "Caf\x82");
  EXPECT_EQ(menu.ItemTitle[0][1], "Caf\x82 EUR");  // no euro sign in the code page
  EXPECT_EQ(menu.MenuInfo[0][0], 256);
  EXPECT_EQ(menu.MenuText[1][0], "Ende");
  EXPECT_EQ(switchList, std::vector<std::string>{"S6;5;23;68"});
}

TEST_F(ParameterFile, WithoutSwitchLinesTheBuiltInSetStays) {
  ASSERT_EQ(Read(Lines({"<File;x;0>", "[Open;y;0]"})), 0);
  EXPECT_TRUE(SameSettings(settings, common::colourSet));
  // Without switch lines the list holds one empty string; it is not an empty list.
  EXPECT_EQ(switchList, std::vector<std::string>{""});
}

// /O and /M take the shadow away in every run: with switch lines or
// without, with configured records or without.
struct ShadowCase {
  const char* what;
  std::vector<std::string> lines;
  // True stands for a run with stored records, which the test puts into the switch list itself.
  bool configured;
  std::string typed;
  // -1 draws the shadow, 0 leaves it out.
  std::int16_t shadowFlag;
  friend void PrintTo(const ShadowCase& c, std::ostream* out) { *out << c.what; }
};

class Shadow : public ParameterFile, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(Shadow, IsTakenAwayByOAndM) {
  const ShadowCase& c = GetParam();
  // The records have to be in the list before the read, since the reader takes them from there.
  if (c.configured) switchList = {"S6;5;23;68", "B23;31;30;2", "T63;31;62;30"};
  ASSERT_EQ(Read(Lines(c.lines), c.configured, c.typed), 0);
  EXPECT_EQ(settings.shadowFlag, c.shadowFlag);
  common::Settings expected = common::colourSet;
  expected.shadowFlag = c.shadowFlag;
  // The whole set is compared only where neither the file nor the records bring switches, for
  // those may change other fields, such as the frame type.
  if (!c.configured && c.lines.size() == 1) {
    EXPECT_TRUE(SameSettings(settings, expected)) << "nothing else changes";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Shadow,
    ::testing::Values(ShadowCase{"no switch lines", {"<File;x;0>"}, false, "", -1},
                      ShadowCase{"no switch lines, /O", {"<File;x;0>"}, false, "/O", 0},
                      ShadowCase{"no switch lines, /M", {"<File;x;0>"}, false, "/M", 0},
                      ShadowCase{"a switch line", {"<File;x;0>", "/S6;5;23;68"}, false, "", -1},
                      ShadowCase{"a switch line, /O", {"<File;x;0>", "/S6;5;23;68"}, false, "/O", 0},
                      ShadowCase{"records", {"<File;x;0>"}, true, "", -1},
                      ShadowCase{"records, /O", {"<File;x;0>", "/S6;5;23;68"}, true, "/O", 0}));

// The frame type shows that /B was ignored: it is 1 and not the 2 of the line. The /S line still
// counts, but its top row 2 and left column 0 come out as 4 and 1.
TEST_F(ParameterFile, MonochromeIgnoresTheFilesColours) {
  ASSERT_EQ(Read(Lines({"<File;x;0>", "/B23;31;30;2", "/S2;0;23;68"}), false, "/M"), 0);
  EXPECT_EQ(settings.frameType, 1);
  EXPECT_EQ(settings.textColour, 23);  // the colour set's own, unchanged
  EXPECT_EQ(settings.windowTop, 4);
  EXPECT_EQ(settings.windowLeft, 1);
  EXPECT_EQ(settings.shadowFlag, 0);
}

// The file's own switch lines are neither applied nor added to the list: the top row is 8 from the
// record, not 6 from the file, and the list comes back in the order it went in.
TEST_F(ParameterFile, ConfiguredRecordsTakeThePlaceOfTheSwitchLines) {
  switchList = {"S8;4;22;70", "B113;112;127;219", "T23;49;30;63"};
  ASSERT_EQ(Read(Lines({"<File;x;0>", "/S6;5;23;68", "/B23;31;30;2"}), true), 0);
  EXPECT_EQ(switchList, (std::vector<std::string>{"S8;4;22;70", "B113;112;127;219", "T23;49;30;63"}));
  EXPECT_EQ(settings.windowTop, 8);
  EXPECT_EQ(settings.windowWidth, 70);
  EXPECT_EQ(settings.frameType, 219);
  EXPECT_EQ(settings.menuColour, 23);
}

// The file gives no cause to apply switches, yet the frame type 2 of the B record must arrive. The
// typed /O still takes the shadow away in the same run.
TEST_F(ParameterFile, ConfiguredRecordsApplyAlsoWithoutSwitchLines) {
  switchList = {"SXAYBXBYCXCYDXDY", "B23;31;30;2", "T63;31;62;30"};
  ASSERT_EQ(Read(Lines({"<File;x;0>"}), true, "/O"), 0);
  EXPECT_EQ(settings.frameType, 2);
  EXPECT_EQ(settings.shadowFlag, 0);
}

}  // namespace
}  // namespace files
