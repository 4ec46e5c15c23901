// quilo --check over help sets on the scripted machine: the lines it prints
// for a help set with every mistake it knows, a clean run over the demo set,
// and what it reads of files that are no help files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pc/scripted_machine.h"
#include "tests/support/process.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

std::vector<std::string> LinesOf(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream stream(output);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

class Check : public ::testing::Test {
 protected:
  void SetUp() override { m.SetCurrentDirectory("\\WORK"); }

  void CopyFolder(const std::string& folder, const std::string& dosFolder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
        m.WriteHostFile(dosFolder + "\\" + entry.path().filename().string(),
                        support::ReadWholeFile(entry.path().string()));
  }

  // Runs quilo --check with the command tail and the parameter file given.
  int RunCheck(const std::string& parameterFile, const std::string& commandTail = "", bool all = false) {
    Options options;
    options.check = true;
    options.all = all;
    options.fileArgument = parameterFile;
    m.SetCommandTail(commandTail);
    return m.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode;
  }

  std::vector<std::string> Output() const { return LinesOf(m.Output()); }

  pc::ScriptedMachine m;
};

// One help set with every mistake: the lines are those an editor jumps to,
// the parameter file's in the order of its lines, then each help file's.
const std::vector<std::string> brokenSetLines = {
    "BROKEN.PRM:1: error: the parameter file is 16151 bytes, more than the 16000 that the viewer reads",
    "BROKEN.PRM:2: warning: item line before the first heading line is ignored",
    "BROKEN.PRM:3: warning: switch line has 3 fields; it needs four, so it is ignored",
    "BROKEN.PRM:7: warning: title \"Saving a file, under a title too long for the window\" is 52 "
    "characters, longer than the 47 that the window shows",
    "BROKEN.PRM:8: warning: inactive item \"Print\" has a help file, FILEPRIN.HLP, which cannot be shown",
    "BROKEN.PRM:9: warning: hot letter place 9 is past the end of \"Close\" (5 characters): it has no "
    "hot letter",
    "BROKEN.PRM:9: warning: no help file FileClos.HLP for item \"Close\": looked in . and C:\\QUILO\\",
    "BROKEN.PRM:16: warning: item 11 of its heading is ignored: a heading holds at most 10 items",
    "BROKEN.PRM:17: warning: heading \"Format\" has the same hot letter \"F\" as heading \"File\" on "
    "line 5, which Alt+F chooses",
    "BROKEN.PRM:19:27: error: heading line does not end with \">\"",
    "BROKEN.PRM:20:22: error: item line has 2 fields; it needs three: [text;title;hot]",
    "BROKEN.PRM:28: error: 11 heading lines: the menu holds at most 10",
    "BROKEN.PRM:28: error: the menu bar is 82 columns wide, more than 78",
    "FILESAVE.HLP:2: warning: line is 82 characters, wider than the window's 68 columns: it can only "
    "be read sideways",
    "FILEPAGE.HLP:1: warning: page is 20 lines long; the window shows 17",
    "FILEBIG.HLP:1: warning: the help file is 16128 bytes; the viewer passes over a file of more than 16000",
    "FILEJUNK.HLP:2:5: warning: neither UTF-8 nor code page 437 text: control byte 02h",
    "FILEEMPT.HLP:1: error: the help file cannot be read: the file is empty, or shorter than its length; "
    "choosing its item ends the viewer with exit code 1",
};

TEST_F(Check, ABrokenHelpSetGivesEveryProblemAtOnce) {
  CopyFolder(QUILO_BROKEN_HELP_SET, "\\WORK");
  EXPECT_EQ(RunCheck("BROKEN.PRM"), 1);
  std::vector<std::string> expected = brokenSetLines;
  expected.push_back("6 errors and 12 warnings in BROKEN.PRM and 8 help files");
  EXPECT_EQ(Output(), expected);
}

// --all adds the help files that no item names; one whose first line is a
// window title is written for /F and is left out.
TEST_F(Check, AllNamesTheHelpFilesThatNoItemNames) {
  CopyFolder(QUILO_BROKEN_HELP_SET, "\\WORK");
  EXPECT_EQ(RunCheck("BROKEN.PRM", "", true), 1);
  std::vector<std::string> expected = brokenSetLines;
  expected.push_back("STRAY.HLP:1: warning: no item names this help file");
  expected.push_back("6 errors and 13 warnings in BROKEN.PRM and 8 help files");
  EXPECT_EQ(Output(), expected);
}

TEST_F(Check, TheDemoSetPassesClean) {
  CopyFolder(QUILO_DEMO_DIRECTORY, "\\WORK");
  for (bool all : {false, true}) {
    SCOPED_TRACE(all ? "--all" : "");
    std::size_t before = m.Output().size();
    EXPECT_EQ(RunCheck("QUILO.PRM", "", all), 0);
    EXPECT_EQ(LinesOf(m.Output().substr(before)),
              std::vector<std::string>{"0 errors and 0 warnings in QUILO.PRM and 17 help files"});
  }
}

// Parameter files that cannot be found: the one error names the file as the
// shell spells it, or the program when no file is named.
struct Unfound {
  const char* what;
  std::string parameterFile;
  std::string dir;
  bool programPathUnknown;
  std::string line;
};

class UnfoundMenus : public Check, public ::testing::WithParamInterface<Unfound> {};

TEST_P(UnfoundMenus, GiveOneErrorNamingTheFile) {
  const Unfound& unfound = GetParam();
  if (unfound.programPathUnknown) m.SetProgramPath("");
  Options options;
  options.check = true;
  options.fileArgument = unfound.parameterFile;
  options.dir = unfound.dir;
  EXPECT_EQ(m.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode, 1);
  EXPECT_EQ(Output(), (std::vector<std::string>{unfound.line, "1 error and 0 warnings"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnfoundMenus,
    ::testing::Values(
        Unfound{"Missing", "NOTHERE.PRM", "", false, "NOTHERE.PRM: error: no such file"},
        // A quoted name may hold ": " itself.
        Unfound{"NameWithAColon", "my: menu.prm", "", false, "'my: menu.prm': error: no such file"},
        Unfound{"DirOfNoFolder", "MENU.PRM", "d: x", false, "'d: x': error: no such folder (--dir)"},
        Unfound{"NoProgramFolder", "", "", true,
                "quilo: error: no parameter file named, and the program's own folder is unknown"}),
    [](const ::testing::TestParamInfo<Unfound>& info) { return std::string(info.param.what); });

// Small help sets, one thing each: what the check prints before its summary.
struct SmallSet {
  const char* what;
  std::string menu;
  std::vector<std::pair<std::string, std::string>> files;  // DOS name under \WORK, bytes
  std::string commandTail;
  std::vector<std::string> lines;
};

class SmallSets : public Check, public ::testing::WithParamInterface<SmallSet> {};

TEST_P(SmallSets, GiveTheirLines) {
  const SmallSet& set = GetParam();
  m.WriteHostFile("\\WORK\\MENU.PRM", set.menu);
  for (const auto& [name, bytes] : set.files) m.WriteHostFile("\\WORK\\" + name, bytes);
  RunCheck("MENU.PRM", set.commandTail);
  std::vector<std::string> lines = Output();
  ASSERT_FALSE(lines.empty());
  lines.pop_back();  // the summary
  EXPECT_EQ(lines, set.lines);
}

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

const std::string fileMenu = "<File;Files;0>\r\n[Open;Opening a file;0]\r\n<Quit;Leave;0>\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallSets,
    ::testing::Values(
        SmallSet{"NoHeading", "A comment only\r\n[Open;x;0]\r\n", {}, "",
                 {"MENU.PRM:1: error: no heading line: the menu needs at least one <text;hint;hot>",
                  "MENU.PRM:2: warning: item line before the first heading line is ignored"}},
        SmallSet{"HeadingWithoutItems", "<About;About it;0>\r\n<Quit;Leave;0>\r\n", {}, "",
                 {"MENU.PRM:1: warning: no help file Abou.HLP for heading \"About\": looked in . and C:\\QUILO\\"}},
        // A UTF-8 menu is read in code page 437; the lines speak the shell's UTF-8.
        SmallSet{"TextsBeyondAscii", "<Datei;Dateien;0>\r\n[\xC3\x96" "ffnen;\xC3\x96" "ffnen;0]\r\n<Ende;x;0>\r\n", {}, "",
                 {"MENU.PRM:2: warning: no help file Date\xC3\x96" "ffn.HLP for item \"\xC3\x96" "ffnen\": looked in . "
                  "and C:\\QUILO\\"}},
        // The items under a heading line of the wrong shape name no help file.
        SmallSet{"ItemsOfAMalformedHeading", "<File;Files;0> \r\n[Open;Opening;0]\r\n<Quit;Leave;0>\r\n", {}, "",
                 {"MENU.PRM:1:15: error: heading line does not end with \">\""}},
        SmallSet{"HelpFolderOfD", fileMenu, {{"HELP\\FILEOPEN.TXT", "Opening.\r\n"}}, "/DC:\\WORK\\HELP",
                 {"MENU.PRM:2: warning: no help file FileOpen.HLP for item \"Open\": looked in HELP"}},
        SmallSet{"ExtensionOfE", fileMenu, {{"HELP\\FILEOPEN.TXT", "Opening.\r\n"}}, "/DC:\\WORK\\HELP /ETXT", {}},
        SmallSet{"WindowOfTheSwitchLines", fileMenu + "/S6;5;23;40\r\n",
                 {{"FILEOPEN.HLP", std::string(41, 'x') + "\r\n"}}, "",
                 {"FILEOPEN.HLP:1: warning: line is 41 characters, wider than the window's 40 columns: it can "
                  "only be read sideways"}},
        SmallSet{"TooNarrowForATitle", fileMenu + "/S6;5;23;19\r\n", {{"FILEOPEN.HLP", "Opening.\r\n"}}, "",
                 {"MENU.PRM:2: warning: title \"Opening a file\" is not shown: the window is too narrow for one"}},
        SmallSet{"LowerWindowLongerPage", fileMenu + "/S6;5;13;68\r\n",
                 {{"FILEOPEN.HLP", "<\r\n" + Repeated("a\r\n", 8) + "<\r\n" + Repeated("b\r\n", 8)}},
                 "",
                 {"FILEOPEN.HLP:1: warning: page is 8 lines long; the window shows 7",
                  "FILEOPEN.HLP:10: warning: page is 8 lines long; the window shows 7"}}),
    [](const ::testing::TestParamInfo<SmallSet>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace viewer
