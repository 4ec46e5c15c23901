/*
 * Scripts keys and host files for a simulated PC, runs AskViewerFile or ReadViewerRecords on it
 * and compares the screen, the chosen name and the settings with what is expected. In the prompt
 * tests the keys and the Then checks are lined up before Ask, because Ask runs the prompt to its
 * end and the prompt can be looked at only while it is up. The reading tests skip the prompt and
 * set the file name themselves.
 */
#include "config/viewer_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "config/apply_settings.h"
#include "pc/scan_codes.h"
#include "screen/rectangles.h"
#include "tests/config/configurator_fixture.h"
#include "tests/support/record_text.h"

namespace config {
namespace {

constexpr std::uint8_t altC = 46;

const std::string keyLine =
    " Use Editing Keys. AltC-Clear Line AltR-Restore Previous Enter-Accept Esc-Exit  ";
// One letter for each of the 80 columns, in step with keyLine: 19 for " Use Editing Keys. ", 4 for
// "AltC", 12 for "-Clear Line " and so on. New wording needs the runs counted again.
const std::string keyLineColours =
    Repeat(19, 't') + "hhhh" + Repeat(12, 't') + "hhhh" + Repeat(18, 't') + "hhhhh" + Repeat(8, 't') + "hhh" + Repeat(7, 't');

// The prompt from row 5 to its shadow on row 10, columns 10 to 72, with
// the field holding `name` and the message line as given.
void ExpectPrompt(const pc::ScriptedMachine& m, const support::Legend& legend, const std::string& name,
                  const std::string& message, char messageColour) {
  // QUILO gets 40 blanks, so that its row is 14 + 45 + 4 = 63 columns wide, from 10 to 72.
  std::string field = name + Repeat(45 - static_cast<int>(name.size()), ' ');
  std::string messageRow = "\xB3 " + message + Repeat(58 - static_cast<int>(message.size()), ' ') + "\xB3  ";
  // With 't' the message has the colour of the frame; another value gives 'h' to the 59 columns
  // inside it. The last two columns are shadow.
  std::string messageColours = messageColour == 't' ? Repeat(61, 't') + "ss" : "t" + Repeat(59, 'h') + "tss";
  EXPECT_SCREEN(m, 1, 1, 1, 80, legend, {keyLine}, {keyLineColours});
  EXPECT_SCREEN(m, 5, 10, 10, 72, legend,
                {"\xDA" + Repeat(59, '\xC4') + "\xBF  ",
                 "\xB3 Configure:  " + field + " \xB3  ",
                 "\xC3" + Repeat(59, '\xC4') + "\xB4  ",
                 messageRow,
                 "\xC0" + Repeat(59, '\xC4') + "\xD9  ",
                 Repeat(63, ' ')},
                {Repeat(61, 't') + "..",
                 "tt" + Repeat(11, 'h') + "t" + Repeat(45, '.') + "ttss",
                 Repeat(61, 't') + "ss",
                 messageColours,
                 Repeat(61, 't') + "ss",
                 ".." + Repeat(61, 's')});
}

// A viewer's program file: the three records as built.
const std::string viewer = ".." + support::BuiltRecords("..") + "..";
const std::string firstMessage = "Enter Path to Quilo.com - New name if Quilo was renamed";
const std::string notFound = "File not found. Please enter file name";

class ViewerFilePrompt : public ConfiguratorTest {
 protected:
  bool Ask() {
    bool found = false;
    EXPECT_FALSE(RunPart([&] { found = AskViewerFile(c); }).halted);
    return found;
  }
};

TEST_F(ViewerFilePrompt, AsksForQuiloFirst) {
  m.Then([&](pc::ScriptedMachine& machine) {
    ExpectPrompt(machine, legend, "QUILO", firstMessage, 't');
    // The cursor counts from 0 and the screen from 1. Column 24 is the first of the field: 10 plus
    // the 14 columns of frame and label.
    EXPECT_EQ(machine.Cursor().row + 1, 6);
    EXPECT_EQ(machine.Cursor().column + 1, 24);
    EXPECT_EQ(machine.Cursor().startLine, 6);  // the editor's overtype cursor, shown
  });
  m.Type("\x1b");
  support::Cells background = support::Snapshot(m);
  EXPECT_FALSE(Ask());
  EXPECT_EQ(support::Snapshot(m), background);
}

TEST_F(ViewerFilePrompt, ANameNotFoundIsShownAgainForCorrection) {
  m.WriteHostFile("C:\\TOOLS\\quilo", viewer);
  m.Key(0, altC).Type("c:\\tools\\quilp\r");
  m.Then([&](pc::ScriptedMachine& machine) { ExpectPrompt(machine, legend, "C:\\TOOLS\\QUILP", notFound, 'h'); });
  // End goes behind the last letter, backspace takes the P, and the O makes QUILP into QUILO.
  m.Extended(pc::scan::end).Type("\bO\r");
  EXPECT_TRUE(Ask());
  EXPECT_EQ(c.viewerFile, "C:\\TOOLS\\QUILO");
}

// viewerFile keeps the code page byte 82 hex, while the look-up has to match the UTF-8 bytes C3
// A9. The slash comes back as a backslash and the plain letters as capitals.
TEST_F(ViewerFilePrompt, ANameBeyondAsciiFindsTheHostsUtf8Name) {
  m.WriteHostFile("C:\\caf\xC3\xA9\\quilo", viewer);  // cafe with e acute, in UTF-8
  m.Key(0, altC).Type("caf\x82/quilo\r");           // as typed: code page 437
  EXPECT_TRUE(Ask());
  EXPECT_EQ(c.viewerFile, "CAF\x82/QUILO");
}

TEST_F(ViewerFilePrompt, AnEmptyAnswerIsLookedUpAsBlanks) {
  // Enter on a cleared field is no way out: the prompt comes again, and Esc ends it with false.
  m.Key(0, altC).Type("\r");
  m.Then([&](pc::ScriptedMachine& machine) { ExpectPrompt(machine, legend, "", notFound, 'h'); });
  m.Type("\x1b");
  EXPECT_FALSE(Ask());
}

TEST_F(ViewerFilePrompt, TheDefaultNameIsFoundInTheCurrentDirectory) {
  m.WriteHostFile("C:\\WORK\\quilo", viewer);
  m.SetCurrentDirectory("\\WORK");
  m.Type("\r");
  EXPECT_TRUE(Ask());
  EXPECT_EQ(c.viewerFile, "QUILO");
}

TEST_F(ViewerFilePrompt, KeysThatEndAnEditWithoutAnsweringKeepEditing) {
  m.WriteHostFile("C:\\QUILO", viewer);
  // Up and F1 end the editor's call; Ctrl-A continues where it was.
  m.Extended(pc::scan::up).Extended(pc::scan::f1).Type("\x01").Type("\r");
  EXPECT_TRUE(Ask());
  EXPECT_EQ(c.viewerFile, "QUILO");
}

TEST_F(ViewerFilePrompt, EachAnswerTakesTheBackgroundBack) {
  m.WriteHostFile("C:\\QUILO", viewer);
  support::Cells before = support::Snapshot(m);
  m.Type("nothing\r");
  m.Then([&](pc::ScriptedMachine& machine) { ExpectPrompt(machine, legend, "NOTHING", notFound, 'h'); });
  // Alt-C comes first because the five letters of QUILO, typed over NOTHING, would not cover its
  // last two.
  m.Key(0, altC).Type("QUILO\r");
  EXPECT_TRUE(Ask());
  EXPECT_EQ(support::Snapshot(m), before);
}

// Files that are no viewer's program file are refused at the prompt, with
// the reason on its message line, and are never written.
TEST_F(ViewerFilePrompt, AFileWithoutTheRecordsIsNoViewer) {
  const std::string text = support::MarkersInMailAddresses();
  m.WriteHostFile("C:\\NOTES", text);
  m.Key(0, altC).Type("NOTES\r");
  m.Then([&](pc::ScriptedMachine& machine) {
    ExpectPrompt(machine, legend, "NOTES", "Not a Quilo program. Please enter file name", 'h');
  });
  m.Type("\x1b");
  EXPECT_FALSE(Ask());
  EXPECT_EQ(m.ReadHostFile("C:\\NOTES"), text);
}

TEST_F(ViewerFilePrompt, AFolderAndAFifoAreNotFound) {
  m.SetCurrentDirectory("\\WORK");
  // Opening a FIFO for reading blocks until a writer comes, so a prompt that did so would hang
  // here. ASSERT, because without the FIFO the name PIPE would merely be missing and the test
  // would prove nothing.
  ASSERT_EQ(::mkfifo(m.HostPathOf("C:\\WORK\\PIPE").c_str(), 0644), 0);
  m.Key(0, altC).Type("\\WORK\r");
  m.Then([&](pc::ScriptedMachine& machine) { ExpectPrompt(machine, legend, "\\WORK", notFound, 'h'); });
  m.Key(0, altC).Type("PIPE\r");
  m.Then([&](pc::ScriptedMachine& machine) { ExpectPrompt(machine, legend, "PIPE", notFound, 'h'); });
  m.Type("\x1b");
  EXPECT_FALSE(Ask());
}

// Where the current folder holds no QUILO, the viewer beside quiloset's own
// program file is offered; the prompt's words stay.
TEST_F(ViewerFilePrompt, TheViewerBesideQuilosetIsOffered) {
  m.SetProgramPath("C:\\OPT\\BIN\\QUILOSET");
  m.WriteHostFile("C:\\OPT\\BIN\\quilo", viewer);
  m.Then([&](pc::ScriptedMachine& machine) {
    ExpectPrompt(machine, legend, "C:\\OPT\\BIN\\QUILO", firstMessage, 't');
  });
  m.Type("\r");
  EXPECT_TRUE(Ask());
  EXPECT_EQ(c.viewerFile, "C:\\OPT\\BIN\\QUILO");
}

TEST_F(ViewerFilePrompt, QuiloInTheCurrentFolderComesFirst) {
  m.SetProgramPath("C:\\OPT\\BIN\\QUILOSET");
  m.WriteHostFile("C:\\OPT\\BIN\\quilo", viewer);
  // With both files there, the short name in the field shows which one was chosen.
  m.WriteHostFile("C:\\QUILO", viewer);
  m.Then([&](pc::ScriptedMachine& machine) { ExpectPrompt(machine, legend, "QUILO", firstMessage, 't'); });
  m.Type("\r");
  EXPECT_TRUE(Ask());
  EXPECT_EQ(c.viewerFile, "QUILO");
}

class ReadingRecords : public ConfiguratorTest {
 protected:
  // The file and c.viewerFile must both be in place before ReadViewerRecords runs; what it reads
  // shows in c.settings.
  void Read(const std::string& bytes) {
    m.WriteHostFile("C:\\QUILO", bytes);
    c.viewerFile = "QUILO";
    ReadViewerRecords(c);
  }
};

TEST_F(ReadingRecords, ShowTheReadingNotice) {
  Read("");
  EXPECT_SCREEN(m, 4, 10, 9, 71, legend,
                {Repeat(62, ' '),
                 "\xDA" + Repeat(59, '\xC4') + "\xBF ",
                 "\xB3" + Repeat(9, ' ') + "Reading current size and color parameters" + Repeat(9, ' ') + "\xB3 ",
                 "\xB3" + Repeat(23, ' ') + "Please Wait..." + Repeat(22, ' ') + "\xB3 ",
                 "\xC0" + Repeat(59, '\xC4') + "\xD9 ",
                 Repeat(62, ' ')},
                {Repeat(62, '.'), Repeat(61, 't') + ".", "t" + Repeat(59, 'h') + "t.", "t" + Repeat(59, 'h') + "t.",
                 Repeat(61, 't') + ".", Repeat(62, '.')});
}

TEST_F(ReadingRecords, ConfiguredRecordsReplaceTheBuiltInSet) {
  // The numbers between the asterisks become the S, B and T groups, in that order; the letters
  // behind the second asterisk do not reach the string.
  Read(".." + support::RecordsWith({"*6;10;23;60*AXAYB", "*113;112;30;177*", "*23;49;30;63*AXA"}, "..") + "..");
  EXPECT_EQ(BuildSettingsString(c.settings), "/S6;10;23;60/B113;112;30;177/T23;49;30;63");
  EXPECT_EQ(c.settings.inactiveColour, 24);
}

TEST_F(ReadingRecords, RecordsAsBuiltLeaveTheBuiltInSet) {
  // The last two records are those of the test before, yet the B and T groups stay built in:
  // filler in the first record is enough to keep the whole set.
  Read(".." + support::RecordsWith({common::recordFiller, "*113;112;30;177*", "*23;49;30;63*AXA"}, "..") + "..");
  EXPECT_EQ(BuildSettingsString(c.settings), "/S6;5;23;68/B23;31;30;1/T63;31;62;30");
}

TEST_F(ReadingRecords, AFileWithoutRecordsLeavesTheSettingsAsTheyWere) {
  // Neither 0 nor 71 occurs in the built-in string above, so a return to the built-in set would
  // show.
  c.settings.windowLeft = 0;
  c.settings.menuColour = 71;
  Read("no records in here");
  EXPECT_EQ(c.settings.windowLeft, 0);
  EXPECT_EQ(c.settings.menuColour, 71);
  EXPECT_EQ(c.settings.inactiveColour, 56);
}

}  // namespace
}  // namespace config
