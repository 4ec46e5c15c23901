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
#include "tests/support/check_output.h"
#include "tests/support/process.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

// Runs the viewer in check mode on a scripted machine and compares, line for line, what it prints
// and, in several tests, the code it ends with. One fixture owns the machine, makes \WORK its
// current folder and has the helpers that fill the folder, start a run and split the output; the
// parameterized suites derive from it and add tables of cases. Files, command tail and program
// path must be set before the run that is to see them. The machine's output grows from run to run,
// so a test that runs twice notes its length first and looks only at what follows.
std::vector<std::string> LinesOf(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream stream(output);
  // A newline at the very end starts no further line: "a\nb\n" gives two lines, not three, and an
  // empty output gives none. The tests count on this when they take the last element for the
  // summary.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// GoogleTest builds a new fixture object for each test and each case of a table, so no files or
// output carry over from one to the next. The members are protected because the tests are classes
// derived from this one.
class Check : public ::testing::Test {
 protected:
  // Bare names such as MENU.PRM are looked up from the current folder, and the expected messages
  // show that folder as "." in "looked in .". Without this step the files written under \WORK
  // would not be found by those names.
  void SetUp() override { m.SetCurrentDirectory("\\WORK"); }

  // Copies one level only: subfolders are passed over, and so are files whose name starts with a
  // dot. The names keep the spelling they have on the host, and the bytes go over unchanged, so
  // line ends and sizes such as the 16474 bytes of BROKEN.PRM stay as the messages report them.
  void CopyFolder(const std::string& folder, const std::string& dosFolder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
        m.WriteHostFile(dosFolder + "\\" + entry.path().filename().string(),
                        support::ReadWholeFile(entry.path().string()));
  }

  // Runs quilo --check with the command tail and the parameter file given.
  int RunCheck(const std::string& parameterFile, const std::string& commandTail = "", bool all = false,
               const std::string& format = "") {
    Options options;
    options.check = true;
    options.all = all;
    // Empty unless a test asks for a form; the expectations of the tests that leave it empty are
    // the plain text lines.
    options.format = format;
    options.fileArgument = parameterFile;
    // DOS switches such as /DC:\WORK\HELP reach the viewer through the machine's command tail, not
    // through Options. The tail is set on each call, also when it is empty, and has to be there
    // before Run starts the viewer.
    m.SetCommandTail(commandTail);
    // The result is the viewer's exit code: 1 when the check found an error, 0 when it found
    // nothing or only warnings. The printed lines are not returned; they stay in the machine for
    // Output() to read.
    return m.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode;
  }

  // Splits everything printed since the machine was made, not just the last run. After a second
  // run in the same test the first run's lines would still be at the front, so such tests cut
  // m.Output() themselves.
  std::vector<std::string> Output() const { return LinesOf(m.Output()); }

  // Holds the files, the settings and the printed output of one test.
  pc::ScriptedMachine m;
};

// One help set with every mistake: the lines are those an editor jumps to,
// the parameter file's first, by line and column (the heading of line 24,
// a topic only because its item line is malformed, after that line), then
// each help file's, in the order the menu names them.
const std::vector<std::string> brokenSetLines = {
    "BROKEN.PRM:1: error: the parameter file is 16474 bytes, more than the 16000 that the viewer reads",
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
    "BROKEN.PRM:19: warning: item \"Frames\" has the same hot letter \"F\" as item \"Fonts\" on line 18: "
    "the letter chooses whichever comes first after the highlight",
    "BROKEN.PRM:20: warning: item without a text: its pull-down ends before it, and does not show the "
    "1 item after it",
    "BROKEN.PRM:22:27: error: heading line: a blank follows the closing \">\"",
    "BROKEN.PRM:23:22: error: item line has 2 fields; it needs three: [text;title;hot]",
    "BROKEN.PRM:25:25: error: item line: a blank follows the closing \"]\"",
    "BROKEN.PRM:24: warning: no help file Help.HLP for heading \"Help\": looked in . and C:\\QUILO\\",
    "BROKEN.PRM:28: warning: item \"Scores table\" shows the same help file, GameScor.HLP, as item "
    "\"Scoring\" on line 27",
    "BROKEN.PRM:37: error: the menu bar is 88 columns wide, more than 78",
    "BROKEN.PRM:38: warning: the item \"Why?\" names its help file ToolWhy?.HLP",
    "BROKEN.PRM:39: error: 11 heading lines: the menu holds at most 10",
    "BROKEN.PRM:39: warning: hot letter place -1 is before the start of \"Quit\": it has no hot letter",
    "FILESAVE.HLP:2: warning: line is 82 characters, wider than the window's 68 columns: it can only "
    "be read sideways",
    "FILEPAGE.HLP:1: warning: page is 20 lines long; the window shows 17",
    "FILEPAGE.HLP:22: warning: page is 2 lines long, shorter than the window's 17: the window shows the next "
    "page's marker line under it and that page's text",
    "FILEBIG.HLP:1: warning: the help file is 16128 bytes; the viewer passes over a file of more than 16000",
    "FILEJUNK.HLP:2:5: warning: neither UTF-8 nor code page 437 text: control byte 02h",
    "FILEJUNK.HLP:3:3: warning: not UTF-8, and reads as Latin-1 text (byte EFh between letters): "
    "--encoding=latin1 shows it as written",
    "FILEEMPT.HLP:1: error: the help file cannot be read: the file is empty, or shorter than its length; "
    "choosing its item ends the viewer with exit code 1",
};

TEST_F(Check, ABrokenHelpSetGivesEveryProblemAtOnce) {
  CopyFolder(QUILO_BROKEN_HELP_SET, "\\WORK");
  EXPECT_EQ(RunCheck("BROKEN.PRM"), 1);
  std::vector<std::string> expected = brokenSetLines;
  expected.push_back("7 errors and 20 warnings in BROKEN.PRM and 10 help files");
  EXPECT_EQ(Output(), expected);
}

// The same findings as JSON objects, one a line, with the kind that each
// keeps however its words change; the summary last.
TEST_F(Check, ABrokenHelpSetInJson) {
  CopyFolder(QUILO_BROKEN_HELP_SET, "\\WORK");
  EXPECT_EQ(RunCheck("BROKEN.PRM", "", false, "json"), 1);
  std::vector<std::string> expected = {
      R"({"file":"BROKEN.PRM","line":1,"column":0,"severity":"error","kind":"parameter-file-too-large",)"
      R"("message":"the parameter file is 16474 bytes, more than the 16000 that the viewer reads"})",
      R"({"file":"BROKEN.PRM","line":2,"column":0,"severity":"warning","kind":"item-before-heading",)"
      R"("message":"item line before the first heading line is ignored"})",
      R"({"file":"BROKEN.PRM","line":3,"column":0,"severity":"warning","kind":"switch-line-fields",)"
      R"("message":"switch line has 3 fields; it needs four, so it is ignored"})",
      R"({"file":"BROKEN.PRM","line":7,"column":0,"severity":"warning","kind":"title-too-long",)"
      R"("message":"title \"Saving a file, under a title too long for the window\" is 52 characters, )"
      R"(longer than the 47 that the window shows"})",
      R"({"file":"BROKEN.PRM","line":8,"column":0,"severity":"warning","kind":"inactive-help-file",)"
      R"("message":"inactive item \"Print\" has a help file, FILEPRIN.HLP, which cannot be shown"})",
      R"({"file":"BROKEN.PRM","line":9,"column":0,"severity":"warning","kind":"hot-letter-outside",)"
      R"("message":"hot letter place 9 is past the end of \"Close\" (5 characters): it has no hot letter"})",
      R"({"file":"BROKEN.PRM","line":9,"column":0,"severity":"warning","kind":"missing-help-file",)"
      R"("message":"no help file FileClos.HLP for item \"Close\": looked in . and C:\\QUILO\\"})",
      R"({"file":"BROKEN.PRM","line":16,"column":0,"severity":"warning","kind":"too-many-items",)"
      R"("message":"item 11 of its heading is ignored: a heading holds at most 10 items"})",
      R"({"file":"BROKEN.PRM","line":17,"column":0,"severity":"warning","kind":"same-heading-letter",)"
      R"("message":"heading \"Format\" has the same hot letter \"F\" as heading \"File\" on line 5, )"
      R"(which Alt+F chooses"})",
      R"({"file":"BROKEN.PRM","line":19,"column":0,"severity":"warning","kind":"same-item-letter",)"
      R"("message":"item \"Frames\" has the same hot letter \"F\" as item \"Fonts\" on line 18: )"
      R"(the letter chooses whichever comes first after the highlight"})",
      R"({"file":"BROKEN.PRM","line":20,"column":0,"severity":"warning","kind":"empty-item-text",)"
      R"("message":"item without a text: its pull-down ends before it, and does not show the 1 item after it"})",
      R"({"file":"BROKEN.PRM","line":22,"column":27,"severity":"error","kind":"bad-line-end",)"
      R"("message":"heading line: a blank follows the closing \">\""})",
      R"({"file":"BROKEN.PRM","line":23,"column":22,"severity":"error","kind":"too-few-fields",)"
      R"("message":"item line has 2 fields; it needs three: [text;title;hot]"})",
      R"({"file":"BROKEN.PRM","line":25,"column":25,"severity":"error","kind":"bad-line-end",)"
      R"("message":"item line: a blank follows the closing \"]\""})",
      R"({"file":"BROKEN.PRM","line":24,"column":0,"severity":"warning","kind":"missing-help-file",)"
      R"("message":"no help file Help.HLP for heading \"Help\": looked in . and C:\\QUILO\\"})",
      R"({"file":"BROKEN.PRM","line":28,"column":0,"severity":"warning","kind":"same-help-file",)"
      R"("message":"item \"Scores table\" shows the same help file, GameScor.HLP, as item \"Scoring\" on line 27"})",
      R"({"file":"BROKEN.PRM","line":37,"column":0,"severity":"error","kind":"menu-bar-too-wide",)"
      R"("message":"the menu bar is 88 columns wide, more than 78"})",
      R"({"file":"BROKEN.PRM","line":38,"column":0,"severity":"warning","kind":"wildcard-in-name",)"
      R"("message":"the item \"Why?\" names its help file ToolWhy?.HLP"})",
      R"({"file":"BROKEN.PRM","line":39,"column":0,"severity":"error","kind":"too-many-headings",)"
      R"("message":"11 heading lines: the menu holds at most 10"})",
      R"({"file":"BROKEN.PRM","line":39,"column":0,"severity":"warning","kind":"hot-letter-outside",)"
      R"("message":"hot letter place -1 is before the start of \"Quit\": it has no hot letter"})",
      R"({"file":"FILESAVE.HLP","line":2,"column":0,"severity":"warning","kind":"line-too-wide",)"
      R"("message":"line is 82 characters, wider than the window's 68 columns: it can only be read sideways"})",
      R"({"file":"FILEPAGE.HLP","line":1,"column":0,"severity":"warning","kind":"page-too-long",)"
      R"("message":"page is 20 lines long; the window shows 17"})",
      R"({"file":"FILEPAGE.HLP","line":22,"column":0,"severity":"warning","kind":"page-too-short",)"
      R"("message":"page is 2 lines long, shorter than the window's 17: the window shows the next page's )"
      R"(marker line under it and that page's text"})",
      R"({"file":"FILEBIG.HLP","line":1,"column":0,"severity":"warning","kind":"help-file-too-large",)"
      R"("message":"the help file is 16128 bytes; the viewer passes over a file of more than 16000"})",
      R"({"file":"FILEJUNK.HLP","line":2,"column":5,"severity":"warning","kind":"not-text",)"
      R"("message":"neither UTF-8 nor code page 437 text: control byte 02h"})",
      R"({"file":"FILEJUNK.HLP","line":3,"column":3,"severity":"warning","kind":"looks-latin-1",)"
      R"("message":"not UTF-8, and reads as Latin-1 text (byte EFh between letters): )"
      R"(--encoding=latin1 shows it as written"})",
      R"({"file":"FILEEMPT.HLP","line":1,"column":0,"severity":"error","kind":"help-file-unreadable",)"
      R"("message":"the help file cannot be read: the file is empty, or shorter than its length; )"
      R"(choosing its item ends the viewer with exit code 1"})",
      R"({"errors":7,"warnings":20,"parameterFile":"BROKEN.PRM","helpFiles":10})",
  };
  EXPECT_EQ(Output(), expected);
  for (const std::string& line : Output()) EXPECT_TRUE(support::JsonValue(line)) << line;
}

// The JSON that the tests hold the check's lines to: what a strict reader
// takes, and what it refuses.
TEST(JsonChecker, TakesJsonAndRefusesTheRest) {
  // These cover an escaped control character, a number with sign, fraction and exponent, a value
  // at top level that is no object, blanks around a value, and a letter beyond ASCII as plain
  // UTF-8 bytes.
  for (const char* json :
       {R"({"a":1,"b":[true,false,null],"c":"\u001b\"\\","d":-0.5e+3})", R"("x")", "[]", " {} ", "\"\xC3\xA9\""})
    EXPECT_TRUE(support::JsonValue(json)) << json;
  // In turn: a comma before the closing brace, a missing colon, a bare control byte in a string, a
  // byte that is not UTF-8, an escape that JSON does not have, a number with a leading zero, two
  // values in one text, a string without its end, and a misspelt null. The third holds the byte
  // 1Bh itself; the fifth is a raw literal, so it holds a backslash, an x and two digits.
  for (const char* json : {R"({"a":1,})", R"({"a" 1})", "{\"a\":\"\x1b\"}", "\"\xFF\"", R"("\x1b")", R"({"a":01})",
                           "{} {}", R"({"a":"b)", "nul"})
    EXPECT_FALSE(support::JsonValue(json)) << json;
}

// --all adds the help files that no item names; one whose first line is a
// window title is written for /F and is left out.
TEST_F(Check, AllNamesTheHelpFilesThatNoItemNames) {
  CopyFolder(QUILO_BROKEN_HELP_SET, "\\WORK");
  EXPECT_EQ(RunCheck("BROKEN.PRM", "", true), 1);
  std::vector<std::string> expected = brokenSetLines;
  expected.push_back("STRAY.HLP:1: warning: no item names this help file");
  expected.push_back("7 errors and 21 warnings in BROKEN.PRM and 10 help files");
  EXPECT_EQ(Output(), expected);
}

// A clean run prints the summary and nothing else and ends with code 0. The number of help files
// must be 17 with and without --all, and --all must add no warning, so a help file put into the
// demo folder without an item to show it can fail this test.
TEST_F(Check, TheDemoSetPassesClean) {
  CopyFolder(QUILO_DEMO_DIRECTORY, "\\WORK");
  for (bool all : {false, true}) {
    // Both runs share one test body; the trace tells in a failure message which of them went
    // wrong.
    SCOPED_TRACE(all ? "--all" : "");
    // The second run prints after the first on the same machine. From this position on, the output
    // belongs to the current run alone.
    std::size_t before = m.Output().size();
    EXPECT_EQ(RunCheck("QUILO.PRM", "", all), 0);
    EXPECT_EQ(LinesOf(m.Output().substr(before)),
              std::vector<std::string>{"0 errors and 0 warnings in QUILO.PRM and 17 help files"});
  }
}

// Parameter files that cannot be found: the one error names the file as the
// shell spells it, or the program when no file is named.
struct Unfound {
  // Becomes the last part of the test's name, where GoogleTest takes only letters, digits and
  // underscores, and has to differ from case to case.
  const char* what;
  // Goes into Options as the file argument; empty stands for a command line that names no file.
  std::string parameterFile;
  // The folder given with --dir, or empty for none.
  std::string dir;
  // Takes the machine's program path away. It goes together with an empty parameterFile: with
  // neither a name nor a program folder, the check has nowhere to look and says so.
  bool programPathUnknown;
  // The one line expected before the summary.
  std::string line;
};

// Check is already a GoogleTest fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base beside the one that Check has.
class UnfoundMenus : public Check, public ::testing::WithParamInterface<Unfound> {};

// Fills its own Options, since RunCheck has no argument for --dir.
TEST_P(UnfoundMenus, GiveOneErrorNamingTheFile) {
  const Unfound& unfound = GetParam();
  // Has to come before the run, which is when the viewer would look for its own folder.
  if (unfound.programPathUnknown) m.SetProgramPath("");
  Options options;
  options.check = true;
  options.fileArgument = unfound.parameterFile;
  options.dir = unfound.dir;
  EXPECT_EQ(m.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode, 1);
  // The summary stops after the counts, without "in MENU.PRM and 9 help files", because no
  // parameter file was read. It also shows the singular: "1 error", but "0 warnings".
  EXPECT_EQ(Output(), (std::vector<std::string>{unfound.line, "1 error and 0 warnings"}));
}

// A name with a blank or a colon is put in single quotes, so that the colon after the name can be
// told from one within it; NOTHERE.PRM needs none. When --dir names no folder, the error is about
// the folder and MENU.PRM is not mentioned. The function at the end names each case by its what
// field.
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
  // The name of the case in the test's name: letters, digits and underscores only, and no two
  // alike.
  const char* what;
  // The bytes of MENU.PRM, line ends included. Lines and columns in the findings count from 1: in
  // "<File;Files;0> " the closing character is the 14th, so the blank after it is reported at
  // 1:15.
  std::string menu;
  std::vector<std::pair<std::string, std::string>> files;  // DOS name under \WORK, bytes
  // DOS switches for the run, such as /D for the help folder and /E for the extension; empty for
  // none.
  std::string commandTail;
  // The findings in order, without the summary. An empty list means that the check must find
  // nothing.
  std::vector<std::string> lines;
};

// Takes the machine and the helpers from Check and adds the parameter, in the same way as
// UnfoundMenus.
class SmallSets : public Check, public ::testing::WithParamInterface<SmallSet> {};

TEST_P(SmallSets, GiveTheirLines) {
  const SmallSet& set = GetParam();
  m.WriteHostFile("\\WORK\\MENU.PRM", set.menu);
  for (const auto& [name, bytes] : set.files) m.WriteHostFile("\\WORK\\" + name, bytes);
  // The exit code is left aside: the table mixes cases with errors and cases with warnings only,
  // and the words "error" and "warning" in the lines tell them apart.
  RunCheck("MENU.PRM", set.commandTail);
  std::vector<std::string> lines = Output();
  // Taking the last element from an empty vector is undefined behavior, so a run that printed
  // nothing has to end the test here. An EXPECT would go on to pop_back.
  ASSERT_FALSE(lines.empty());
  lines.pop_back();  // the summary
  EXPECT_EQ(lines, set.lines);
}

// Joins the given number of copies; zero or fewer gives an empty string. It is for texts of
// several characters, which std::string's own count and character constructor cannot repeat.
std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

const std::string fileMenu = "<File;Files;0>\r\n[Open;Opening a file;0]\r\n<Quit;Leave;0>\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallSets,
    ::testing::Values(
        SmallSet{"NoHeading",
                 "A comment only\r\n[Open;x;0]\r\n",
                 {},
                 "",
                 {"MENU.PRM:1: error: no heading line: the menu needs at least one <text;hint;hot>",
                  "MENU.PRM:2: warning: item line before the first heading line is ignored"}},
        SmallSet{"HeadingWithoutItems",
                 "<About;About it;0>\r\n<Quit;Leave;0>\r\n",
                 {},
                 "",
                 {"MENU.PRM:1: warning: no help file Abou.HLP for heading \"About\": looked in . and C:\\QUILO\\"}},
        // A UTF-8 menu is read in code page 437; the lines speak the shell's UTF-8.
        SmallSet{"TextsBeyondAscii",
                 "<Datei;Dateien;0>\r\n[\u00D6ffnen;\u00D6ffnen;0]\r\n<Ende;x;0>\r\n",
                 {},
                 "",
                 {"MENU.PRM:2: warning: no help file Date\u00D6ffn.HLP for item \"\u00D6ffnen\": looked in . and "
                  "C:\\QUILO\\"}},
        // DOS folds the code page's accented letters in file names: the
        // item's help file is found under its small letters.
        SmallSet{"AccentedLettersFoldInFileNames",
                 "<Datei;Dateien;0>\r\n[\u00D6ffnen;\u00D6ffnen;0]\r\n<Ende;x;0>\r\n",
                 {{"date\u00F6ffn.hlp", "Offen.\r\n"}},
                 "",
                 {}},
        // A "?" of an item's text is a character of its help file's name:
        // the file of that name is found, not the one the wildcard matches
        // first, and the name is one DOS would take for a wildcard.
        SmallSet{"WildcardInAHelpFileName",
                 "<Game;Games;0>\r\n[Why?;Asked often;0]\r\n<Quit;Leave;0>\r\n",
                 {{"GAMEWHYA.HLP", "\x01 no text\r\n"}, {"GameWhy?.HLP", "Because.\r\n"}},
                 "",
                 {"MENU.PRM:2: warning: the item \"Why?\" names its help file GameWhy?.HLP"}},
        // The items under a heading line of the wrong shape name no help file.
        SmallSet{"ItemsOfAMalformedHeading",
                 "<File;Files;0> \r\n[Open;Opening;0]\r\n<Quit;Leave;0>\r\n",
                 {},
                 "",
                 {"MENU.PRM:1:15: error: heading line: a blank follows the closing \">\""}},
        SmallSet{"HelpFolderOfD",
                 fileMenu,
                 {{"HELP\\FILEOPEN.TXT", "Opening.\r\n"}},
                 "/DC:\\WORK\\HELP",
                 {"MENU.PRM:2: warning: no help file FileOpen.HLP for item \"Open\": looked in HELP"}},
        SmallSet{"ExtensionOfE", fileMenu, {{"HELP\\FILEOPEN.TXT", "Opening.\r\n"}}, "/DC:\\WORK\\HELP /ETXT", {}},
        SmallSet{"WindowOfTheSwitchLines",
                 fileMenu + "/S6;5;23;40\r\n",
                 {{"FILEOPEN.HLP", std::string(41, 'x') + "\r\n"}},
                 "",
                 {"FILEOPEN.HLP:1: warning: line is 41 characters, wider than the window's 40 columns: it can "
                  "only be read sideways"}},
        // A help file's lines are measured with their tabs expanded: nine
        // tabs and a letter take 73 columns.
        SmallSet{"TabsMeasuredAsShown",
                 fileMenu,
                 {{"FILEOPEN.HLP", std::string(9, '\t') + "x\r\n\t\t\t\t\t\t\t\t\r\n"}},
                 "",
                 {"FILEOPEN.HLP:1: warning: line is 73 characters, wider than the window's 68 columns: it can "
                  "only be read sideways"}},
        // A lone accented letter of Latin-1 between ASCII letters; code page
        // 437's own letters, its box drawing and UTF-8 are no such text.
        SmallSet{"Latin1HelpFile",
                 fileMenu,
                 {{"FILEOPEN.HLP", "Opening\r\n\xC4\xC4 Un caf\xE9 cr\xE8me\r\n"}},
                 "",
                 {"FILEOPEN.HLP:2:14: warning: not UTF-8, and reads as Latin-1 text (byte E8h between letters): "
                  "--encoding=latin1 shows it as written"}},
        SmallSet{"Latin1ParameterFile",
                 "<Fichier;Fichiers;0>\r\n[Ouvrir;Ouvrir un fichier \xE0 lire;0]\r\n<Quitter;Fin;0>\r\n"
                 "; Cr\xE9"
                 "ation\r\n",
                 {{"FICHOUVR.HLP", "Ouvrir.\r\n"}},
                 "",
                 {"MENU.PRM:4:5: warning: not UTF-8, and reads as Latin-1 text (byte E9h between letters): "
                  "--encoding=latin1 shows it as written"}},
        SmallSet{"CodePage437AndUtf8AreNoLatin1",
                 "<File;Files;0>\r\n[Open;x;0]\r\n[Save;x;0]\r\n<Quit;Leave;0>\r\n",
                 {{"FILEOPEN.HLP", "Caf\x82 cr\x8Ame \xDA\xC4\xBF x\xB3y \xE0\xE1\r\n"},
                  {"FILESAVE.HLP", "Caf\xC3\xA9 cr\xC3\xA8me\r\n"}},
                 "",
                 {}},
        SmallSet{"TooNarrowForATitle",
                 fileMenu + "/S6;5;23;19\r\n",
                 {{"FILEOPEN.HLP", "Opening.\r\n"}},
                 "",
                 {"MENU.PRM:2: warning: title \"Opening a file\" is not shown: the window is too narrow for one"}},
        // What follows a line's closing character: what the eye does not
        // see is named.
        SmallSet{"TextAfterTheClosing",
                 "<File;Files;0> x\r\n<Quit;Leave;0>\r\n",
                 {},
                 "",
                 {"MENU.PRM:1:15: error: heading line must end with \">\" as its last character"}},
        SmallSet{"NoClosingAtAll",
                 "<File;Files;0>\r\n[Open;x;0\r\n<Quit;Leave;0>\r\n",
                 {},
                 "",
                 {"MENU.PRM:2:10: error: item line does not end with \"]\"",
                  "MENU.PRM:1: warning: no help file File.HLP for heading \"File\": looked in . and C:\\QUILO\\"}},
        SmallSet{"BlanksAndTabsAfterTheClosing",
                 "<File;Files;0>\t\t\r\n<Edit;Edits;0>  \r\n<Help;Help;0> \t\r\n<Quit;x;0>\t\r\n",
                 {},
                 "",
                 {"MENU.PRM:1:15: error: heading line: 2 tabs follow the closing \">\"",
                  "MENU.PRM:2:15: error: heading line: 2 blanks follow the closing \">\"",
                  "MENU.PRM:3:14: error: heading line: 2 blanks and tabs follow the closing \">\"",
                  "MENU.PRM:4:11: error: heading line: a tab follows the closing \">\""}},
        // A heading is a topic of its own when its first item line gives the
        // pull-down no item: what is said of it follows what is said of that
        // line.
        SmallSet{"AFirstItemWithoutAText",
                 "<File;Files;0>\r\n[;No text;0]\r\n[Open;Opening;0]\r\n<Quit;x;0>\r\n",
                 {{"FILEOPEN.HLP", "Opening.\r\n"}},
                 "",
                 {"MENU.PRM:2: warning: item without a text: its pull-down ends before it, and does not show the "
                  "1 item after it",
                  "MENU.PRM:1: warning: no help file File.HLP for heading \"File\": looked in . and C:\\QUILO\\"}},
        SmallSet{"AHeadingWithoutItemLinesIsNoConsequence",
                 "<About;x;0>\r\n<File;Files;0>\r\n[Open;Opening;0] \r\n<Quit;x;0>\r\n",
                 {},
                 "",
                 {"MENU.PRM:1: warning: no help file Abou.HLP for heading \"About\": looked in . and C:\\QUILO\\",
                  "MENU.PRM:3:17: error: item line: a blank follows the closing \"]\"",
                  "MENU.PRM:2: warning: no help file File.HLP for heading \"File\": looked in . and C:\\QUILO\\"}},
        // The parameter file's findings come first, though a help file's was
        // found on the way.
        SmallSet{"TheParameterFileFirst",
                 "<File;Files;0>\r\n[Open;Opening;0]\r\n[Save;Saving;0]\r\n<Quit;x;0>\r\n",
                 {{"FILEOPEN.HLP", std::string(70, 'x') + "\r\n"}},
                 "",
                 {"MENU.PRM:3: warning: no help file FileSave.HLP for item \"Save\": looked in . and C:\\QUILO\\",
                  "FILEOPEN.HLP:1: warning: line is 70 characters, wider than the window's 68 columns: it can "
                  "only be read sideways"}},
        // Hot letters: a place as written; one letter twice in one pull-down,
        // letter case aside, but not in two pull-downs, nor for an inactive
        // item or one that the pull-down does not show.
        SmallSet{"HotLetterPlaces",
                 "<File;Files;-3>\r\n[Open;Opening;300]\r\n<Quit;x;0>\r\n",
                 {{"FILEOPEN.HLP", "Opening.\r\n"}},
                 "",
                 {"MENU.PRM:1: warning: hot letter place -3 is before the start of \"File\": it has no hot letter",
                  "MENU.PRM:2: warning: hot letter place 300 is past the end of \"Open\" (4 characters): it has no "
                  "hot letter"}},
        SmallSet{"HotLettersOfOnePullDown",
                 "<File;Files;0>\r\n[Open;Opening;0]\r\n[Other;Others;-1]\r\n[-;;0]\r\n[Shut;Shutting;3]\r\n"
                 "[Copy;Copying;1]\r\n[Tabs;Tabs;0]\r\n[;x;0]\r\n[Octal;Octal;0]\r\n<Edit;Edits;0>\r\n"
                 "[Options;Options;0]\r\n<Quit;x;0>\r\n",
                 {{"FILEOPEN.HLP", "x\r\n"},
                  {"FILESHUT.HLP", "x\r\n"},
                  {"FILECOPY.HLP", "x\r\n"},
                  {"FILETABS.HLP", "x\r\n"},
                  {"EDITOPTI.HLP", "x\r\n"}},
                 "",
                 {"MENU.PRM:6: warning: item \"Copy\" has the same hot letter \"O\" as item \"Open\" on line 2: the "
                  "letter chooses whichever comes first after the highlight",
                  "MENU.PRM:7: warning: item \"Tabs\" has the same hot letter \"T\" as item \"Shut\" on line 5: the "
                  "letter chooses whichever comes first after the highlight",
                  "MENU.PRM:8: warning: item without a text: its pull-down ends before it, and does not show the "
                  "1 item after it"}},
        // Topics that show one help file: DOS matches its name whatever the
        // letter case, across pull-downs and for headings without items.
        SmallSet{"TopicsOfOneHelpFile",
                 "<Game;Playing;0>\r\n[Scoring;Scores;0]\r\n[SCORES;Scores;1]\r\n<Games;More;1>\r\n"
                 "[Scorers;Who scored;2]\r\n<Help;Getting help;0>\r\n<Helpers;Who helps;4>\r\n<Quit;x;0>\r\n",
                 {{"GAMESCOR.HLP", "Scores.\r\n"}, {"HELP.HLP", "Help.\r\n"}},
                 "",
                 {"MENU.PRM:3: warning: item \"SCORES\" shows the same help file, GameSCOR.HLP, as item "
                  "\"Scoring\" on line 2",
                  "MENU.PRM:5: warning: item \"Scorers\" shows the same help file, GameScor.HLP, as item "
                  "\"Scoring\" on line 2",
                  "MENU.PRM:7: warning: heading \"Helpers\" shows the same help file, Help.HLP, as heading "
                  "\"Help\" on line 6"}},
        SmallSet{"LowerWindowLongerPage",
                 fileMenu + "/S6;5;13;68\r\n",
                 {{"FILEOPEN.HLP", "<\r\n" + Repeated("a\r\n", 8) + "<\r\n" + Repeated("b\r\n", 8)}},
                 "",
                 {"FILEOPEN.HLP:1: warning: page is 8 lines long; the window shows 7",
                  "FILEOPEN.HLP:10: warning: page is 8 lines long; the window shows 7"}},
        // Pages shorter than the window of 7 rows: one of 3 lines, one of 6
        // that leaves a row for the next marker line alone; one of 7 with a
        // "<" inside a line, which is text; a last one before a closing
        // mark, which the window shows with blank rows under it.
        SmallSet{"LowerWindowShorterPages",
                 fileMenu + "/S6;5;13;68\r\n",
                 {{"FILEOPEN.HLP", "<\r\n" + Repeated("a\r\n", 3) + "<\r\n" + Repeated("b\r\n", 6) + "<\r\n" +
                                       Repeated("c\r\n", 2) + "c < d\r\n" + Repeated("c\r\n", 4) + "<\r\n" +
                                       Repeated("e\r\n", 2) + "<\r\n"}},
                 "",
                 {"FILEOPEN.HLP:1: warning: page is 3 lines long, shorter than the window's 7: the window shows the "
                  "next page's marker line under it and that page's text",
                  "FILEOPEN.HLP:5: warning: page is 6 lines long, shorter than the window's 7: the window shows the "
                  "next page's marker line under it"}},
        SmallSet{"LowerWindowShortLastPage",
                 fileMenu + "/S6;5;13;68\r\n",
                 {{"FILEOPEN.HLP", "<\r\n" + Repeated("a\r\n", 7) + "<\r\nb\r\n"}},
                 "",
                 {}}),
    [](const ::testing::TestParamInfo<SmallSet>& info) { return std::string(info.param.what); });

// A help set said to be Latin-1 is no Latin-1 text that the check warns
// about; the lines it measures are decoded.
TEST_F(Check, ANamedEncodingIsTheOneTheFilesAreReadIn) {
  m.WriteHostFile("\\WORK\\MENU.PRM", fileMenu + "/S6;5;23;40\r\n");
  m.WriteHostFile("\\WORK\\FILEOPEN.HLP", "Un caf\xE9 cr\xE8me \xA9 2024 na\xEFvement et toute\r\n");
  Options options;
  options.check = true;
  options.fileArgument = "MENU.PRM";
  options.encoding = "latin1";
  EXPECT_EQ(m.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode, 0);
  EXPECT_EQ(Output(), (std::vector<std::string>{
                          "FILEOPEN.HLP:1: warning: line is 41 characters, wider than the window's 40 columns: it "
                          "can only be read sideways",
                          "0 errors and 1 warning in MENU.PRM and 1 help file"}));
}

// Bytes that a terminal acts on, in every text that a finding can quote or
// name: nothing but printable text and newlines reaches the output, in
// either form, and the JSON lines are JSON. Control bytes show as escapes,
// code page 437's characters as themselves.
struct Hostile {
  // The name of the case, under the same limits as in the other tables.
  const char* what;
  // Bytes of the parameter file; when empty, none is written. A text with a NUL has to be put
  // together from a std::string and a '\0' character, since building it from a plain literal would
  // stop at the NUL.
  std::string menu;
  std::vector<std::pair<std::string, std::string>> files;  // DOS name under \WORK, bytes
  // Used twice: as the name under which the menu is written and as the argument the viewer gets.
  // In AParameterFileNamedWithEscapes the file is therefore written under that very name, and the
  // check must still report that there is no such file.
  std::string parameterFile = "MENU.PRM";                  // as the command line names it
  // These last members have defaults, so a case may leave them out of its braces, as
  // NulAndDelInAHint does.
  std::string dir = "";
  // Text form only; for JSON the test checks the number of lines and their syntax, not the words.
  std::vector<std::string> lines = {};  // before the summary
};

// Adds to Check a run that takes its file and folder from the case, so that the test can do the
// same check once in each form.
class HostileBytes : public Check, public ::testing::WithParamInterface<Hostile> {
 protected:
  // Returns what this one run printed, in the form asked for. The exit code is dropped, as the
  // cases include both errors and warnings.
  std::string CheckOutput(const std::string& format) {
    const Hostile& hostile = GetParam();
    Options options;
    options.check = true;
    options.format = format;
    options.fileArgument = hostile.parameterFile;
    options.dir = hostile.dir;
    // The JSON run follows the text run on the same machine, so its output starts here and not at
    // the beginning.
    std::size_t before = m.Output().size();
    m.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); });
    return m.Output().substr(before);
  }
};

TEST_P(HostileBytes, ReachTheOutputOnlyAsPrintableText) {
  const Hostile& hostile = GetParam();
  if (!hostile.menu.empty()) m.WriteHostFile("\\WORK\\" + hostile.parameterFile, hostile.menu);
  for (const auto& [name, bytes] : hostile.files) m.WriteHostFile("\\WORK\\" + name, bytes);
  std::string text = CheckOutput("text");
  // Looks at the raw output before it is split, so that a control byte in any place fails the
  // test, the summary included.
  EXPECT_TRUE(support::PrintableText(text)) << text;
  std::vector<std::string> lines = LinesOf(text);
  ASSERT_FALSE(lines.empty());
  lines.pop_back();  // the summary
  // The comparison shows that the bytes are spelled out and not dropped: 1Bh must appear as the
  // four characters \x1b.
  EXPECT_EQ(lines, hostile.lines);
  std::string json = CheckOutput("json");
  EXPECT_TRUE(support::PrintableText(json)) << json;
  // The summary was taken off the text lines, hence the one more. A line break let through from a
  // quoted text would raise the count on the JSON side.
  EXPECT_EQ(LinesOf(json).size(), lines.size() + 1);
  for (const std::string& line : LinesOf(json)) EXPECT_TRUE(support::JsonValue(line)) << line;
}

// Five bytes a time: the escape byte, "[5m" and the bell byte.
const std::string escapeLine = Repeated("\x1b[5m\x07", 2000);  // 10 000 bytes
// The same line as the output must show it, with each control byte spelled in four characters, so
// 11 characters a time and 22,000 in all. The message quotes the title in full, but the length it
// gives is that of the title itself, 10000.
const std::string escapeLineShown = Repeated("\\x1b[5m\\x07", 2000);

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileBytes,
    ::testing::Values(
        Hostile{"EscapeSequencesInAHeading",
                "<\x1b[31mRed;Red;0>\r\n<Quit;x;0>\r\n",
                {},
                "MENU.PRM",
                "",
                {"MENU.PRM:1: warning: no help file \\x1b[31.HLP for heading \"\\x1b[31mRed\": looked in . and "
                 "C:\\QUILO\\"}},
        Hostile{"ABellInAnItem",
                "<File;x;0>\r\n[\x07Ring;Ringing;1]\r\n<Quit;x;0>\r\n",
                {},
                "MENU.PRM",
                "",
                {"MENU.PRM:2: warning: no help file File\\x07Rin.HLP for item \"\\x07Ring\": looked in . and "
                 "C:\\QUILO\\"}},
        Hostile{"NulAndDelInAHint",
                std::string("<File;a hint ") + '\0' + " and \x7f;0>\r\n[Open;x;0]\r\n<Quit;x;0>\r\n",
                {{"FILEOPEN.HLP", "Opening.\r\n"}}},
        Hostile{"EscapesInAWindowTitle",
                "<File;x;0>\r\n[Open;\x1b[2J\x1b[H\x1b[8m hidden \x07 and a title longer than the window;0]\r\n"
                "<Quit;x;0>\r\n",
                {{"FILEOPEN.HLP", "Opening.\r\n"}},
                "MENU.PRM",
                "",
                {"MENU.PRM:2: warning: title \"\\x1b[2J\\x1b[H\\x1b[8m hidden \\x07 and a title longer than the "
                 "window\" is 55 characters, longer than the 47 that the window shows"}},
        Hostile{"BytesThatAreNoUtf8",
                "<File;x;0>\r\n[\xff\xfe\xc3(;x;0]\r\n<Quit;x;0>\r\n",
                {},
                "MENU.PRM",
                "",
                {"MENU.PRM:2: warning: no help file File\xC2\xA0\xE2\x96\xA0\xE2\x94\x9C(.HLP for item "
                 "\"\xC2\xA0\xE2\x96\xA0\xE2\x94\x9C(\": looked in . and C:\\QUILO\\"}},
        Hostile{"ALineOf10000Bytes",
                "<File;x;0>\r\n[Open;" + escapeLine + ";0]\r\n<Quit;x;0>\r\n",
                {{"FILEOPEN.HLP", escapeLine + "\r\n"}},
                "MENU.PRM",
                "",
                {"MENU.PRM:2: warning: title \"" + escapeLineShown +
                     "\" is 10000 characters, longer than the 47 that the window shows",
                 "FILEOPEN.HLP:1: warning: line is 10000 characters, wider than the window's 68 columns: it can "
                 "only be read sideways"}},
        // A name of the command line is the host's whatever its bytes: the
        // file is found, and its name is shown in each finding.
        Hostile{"AParameterFileNamedWithEscapes",
                "<File;x;0>\r\n<Quit;x;0>\r\n",
                {},
                "menu\x1b[2J\x07.prm",
                "",
                {"'menu\\x1b[2J\\x07.prm':1: warning: no help file File.HLP for heading \"File\": looked in . and "
                 "C:\\QUILO\\"}},
        Hostile{"AHelpFileNamedWithEscapes",
                "<File;x;0>\r\n[\x1b[1m;x;0]\r\n<Quit;x;0>\r\n",
                {{"File\x1b[1m.HLP", "Bold.\r\n"}},
                "MENU.PRM",
                "",
                {"MENU.PRM:2: warning: no help file File\\x1b[1m.HLP for item \"\\x1b[1m\": looked in . and "
                 "C:\\QUILO\\"}},
        Hostile{"AFolderOfDirWithControls",
                "<File;x;0>\r\n<Quit;x;0>\r\n",
                {},
                "MENU.PRM",
                "help\x1b[2J\x07",
                {"'help\\x1b[2J\\x07': error: no such folder (--dir)"}}),
    [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace viewer
