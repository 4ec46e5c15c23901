// quilo --print over help sets on the scripted machine, and the plain
// output of a run that would take the full screen where there is no
// terminal: the topics in menu order, each under its line, what is passed
// over named as the check names it, and one topic by --item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/scan_codes.h"
#include "pc/scripted_machine.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

// Tests share one small help set, written afresh onto a scripted machine before each of them. A
// test may call Run several times on that one machine, and the output and error text of the runs
// pile up. A later run is therefore checked from the length noted before it, or from the last
// message.
class Print : public ::testing::Test {
 protected:
  void SetUp() override {
    m.SetCurrentDirectory("\\SET");
    m.WriteHostFile("\\SET\\MENU.PRM",
                    "A menu\r\n"
                    "<File;Files;0>\r\n"
                    "[Open;Opening a file;0]\r\n"
                    "[-;;0]\r\n"
                    "[Print;Not here;-1]\r\n"
                    "[Gone;A file that is not there;0]\r\n"
                    "[Read/Write;Both ways;0]\r\n"
                    "<About;About it;0>\r\n"
                    "<Quit;Leave;0>\r\n");
    // A help file is named by the first four letters of the heading and of the item: File and Open
    // give FILEOPEN. The two blank lines at its end are there to be dropped, since the expected
    // output has just one after the text.
    m.WriteHostFile("\\SET\\FILEOPEN.HLP", "To open a file\r\npress O.\r\n\r\n\r\n");
    // The file exists, so only the -1 in the menu can keep its text out of the output.
    m.WriteHostFile("\\SET\\FILEPRIN.HLP", "never shown\r\n");
    m.WriteHostFile("\\SET\\FILEREAD.HLP", "Reading and writing\n\xE2\x94\x80\xE2\x94\x80 in UTF-8\n");
    m.WriteHostFile("\\SET\\ABOU.HLP", "All about it\r\n");
  }

  // Words go through the same option reading as a command line, against this machine's disk, so
  // wrong usage comes back as an exit code too.
  int Run(const std::vector<std::string>& words) {
    Options options = ReadOptions(words, m.Disk());
    return m.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode;
  }

  pc::ScriptedMachine m;
};

TEST_F(Print, TheWholeSetInMenuOrderEachTopicUnderItsLine) {
  EXPECT_EQ(Run({"--print", "MENU.PRM"}), 0);
  EXPECT_EQ(m.Output(),
            "File > Open: Opening a file\n\nTo open a file\npress O.\n\n"
            "File > Read/Write: Both ways\n\nReading and writing\n\xE2\x94\x80\xE2\x94\x80 in UTF-8\n\n"
            "About\n\nAll about it\n\n");
  // A missing file is a warning only: the run still ends with 0. The separator and the inactive
  // item are passed over without a message.
  EXPECT_EQ(m.ErrorOutput(),
            "MENU.PRM:6: warning: no help file FileGone.HLP for item \"Gone\": looked in . and C:\\QUILO\\\n");
}

TEST_F(Print, AHelpFileThatCannotBeReadIsNamedAndEndsWith1) {
  // This replaces the text from SetUp. An empty file is there but unreadable, which is an error
  // and gives 1, unlike Gone, which is merely missing.
  m.WriteHostFile("\\SET\\FILEOPEN.HLP", "");
  EXPECT_EQ(Run({"--print", "MENU.PRM"}), 1);
  EXPECT_EQ(m.Output().substr(0, 18), "File > Read/Write:") << "the others are printed";
  EXPECT_NE(m.ErrorOutput().find("FILEOPEN.HLP:1: error: the help file cannot be read: the file is empty"),
            std::string::npos)
      << m.ErrorOutput();
}

struct ItemCase {
  const char* what;
  std::string item;
  int exitCode;
  std::string output;
  std::string errors;
};

// GoogleTest finds this by argument lookup and uses it to show the parameter; without it a failing
// case would be shown as raw bytes.
void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.what; }

// Print already derives from Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class Item : public Print, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(Item, PrintsTheOneTopicItNames) {
  const ItemCase& c = GetParam();
  EXPECT_EQ(Run({"--print", "--item=" + c.item, "MENU.PRM"}), c.exitCode) << c.what;
  EXPECT_EQ(m.Output(), c.output) << c.what;
  EXPECT_EQ(m.ErrorOutput(), c.errors) << c.what;
}

const std::string openTopic = "File > Open: Opening a file\n\nTo open a file\npress O.\n\n";
// File/Gone is listed although its file is missing: a topic is named by the menu, not by what is
// on the disk.
const std::string topics = "the topics are: File/Open, File/Gone, File/Read/Write, About\nTry 'quilo --help'.\n";

// Heading and item may each be shortened: "f/o" fits only File and Open, while "F" fits three
// topics and ends with 64. In "File/Read/W" the second slash belongs to the item's text. A missing
// file asked for by name ends with 2, though the whole set ends with 0.
INSTANTIATE_TEST_SUITE_P(
    Names, Item,
    ::testing::Values(
        ItemCase{"exactly", "File/Open", 0, openTopic, ""},
        ItemCase{"in any letter case", "file/OPEN", 0, openTopic, ""},
        ItemCase{"by beginnings", "f/o", 0, openTopic, ""},
        ItemCase{"a text that holds a slash", "File/Read/W", 0,
                 "File > Read/Write: Both ways\n\nReading and writing\n\xE2\x94\x80\xE2\x94\x80 in UTF-8\n\n", ""},
        ItemCase{"a heading of its own", "About", 0, "About\n\nAll about it\n\n", ""},
        ItemCase{"a heading of its own with a slash", "ab/", 0, "About\n\nAll about it\n\n", ""},
        ItemCase{"more than one", "F", 64, "",
                 "quilo: --item 'F' names more than one topic: File/Open, File/Gone, File/Read/Write\nTry 'quilo "
                 "--help'.\n"},
        ItemCase{"none", "File/Close", 64, "", "quilo: --item 'File/Close' names no topic; " + topics},
        ItemCase{"an inactive item", "File/Print", 64, "", "quilo: --item 'File/Print' names no topic; " + topics},
        ItemCase{"the last heading", "Quit", 64, "", "quilo: --item 'Quit' names no topic; " + topics},
        ItemCase{"a topic whose file is not there", "File/Gone", 2, "",
                 "MENU.PRM:6: warning: no help file FileGone.HLP for item \"Gone\": looked in . and C:\\QUILO\\\n"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Print, AHelpFileAloneIsItsTextAsTheWindowShowsIt) {
  m.WriteHostFile("\\SET\\ALONE.HLP",
                  "[Its title] /B23;31;30;2/S6;5;10;40\r\n<\r\none\r\ntwo\r\nthree\r\nfour\r\n<\r\nfive\r\n");
  EXPECT_EQ(Run({"--print", "ALONE.HLP"}), 0);
  // The mark that opens the text leaves no line; the one between "four" and "five" becomes the
  // blank line. A file alone gets no topic line and no closing blank line.
  EXPECT_EQ(m.Output(), "one\ntwo\nthree\nfour\n\nfive\n") << "the title line out, the marks as blank lines";
  EXPECT_EQ(Run({"--print", "--item=x", "ALONE.HLP"}), 64);
  EXPECT_EQ(Run({"--print", "NONE.HLP"}), 2);
  // The run before this one also wrote an error, so the last "quilo:" is looked for.
  EXPECT_EQ(m.ErrorOutput().substr(m.ErrorOutput().rfind("quilo:")), "quilo: NONE.HLP: no such file\n");
}

// A help file's tabs are expanded and its encoding read when it is loaded,
// so that what --print writes, what --search finds and what --html
// publishes are the text as the window shows it.
TEST_F(Print, TabsAndEncodingsAreTheWindowsTextInPrintSearchAndHtml) {
  m.WriteHostFile("\\SET\\FILEOPEN.HLP", "Name:\tQuilo\r\nCaf\xE9\t\xA9 2024\r\n");
  EXPECT_EQ(Run({"--print", "--encoding=latin1", "FILEOPEN.HLP"}), 0);
  EXPECT_EQ(m.Output(), "Name:   Quilo\nCaf\xC3\xA9    (C) 2024\n");
  std::size_t printed = m.Output().size();
  EXPECT_EQ(Run({"--print", "FILEOPEN.HLP"}), 0);
  EXPECT_EQ(m.Output().substr(printed), "Name:   Quilo\nCaf\xCE\x98    \xE2\x8C\x90 2024\n")
      << "without the encoding, Latin-1 bytes are code page 437's glyphs";
  std::size_t before = m.Output().size();
  // The three blanks in the pattern match only if the tab was expanded before the search.
  EXPECT_EQ(Run({"--search=name:   q", "--encoding=latin1", "MENU.PRM"}), 0);
  EXPECT_EQ(m.Output().substr(before), "FILEOPEN.HLP:1: File > Open: Name:   Quilo\n");
  EXPECT_EQ(Run({"--html=site", "--encoding=latin1", "MENU.PRM"}), 0);
  std::string page = m.ReadHostFile("\\SET\\site\\01-file-open.html");
  EXPECT_NE(page.find("Name:   Quilo"), std::string::npos);
  EXPECT_NE(page.find("Caf\xC3\xA9    (C) 2024"), std::string::npos);
}

// A run that would open the full screen prints where standard output is
// no terminal, or where there is no terminal; with neither a terminal nor
// a standard output it says so; with a terminal and a closed standard
// output it takes the full screen.
struct PlaceCase {
  // The errors field holds just the beginning of the expected error text.
  const char* what;
  pc::StandardOutput output;
  bool terminal;
  int exitCode;
  bool printed;
  std::string errors;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.what; }

class Place : public Print, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Place, TheHelpSetIsShownWhereItCanBe) {
  const PlaceCase& c = GetParam();
  m.SetStandardOutput(c.output);
  m.SetTerminal(c.terminal);
  // A closed output still allows the full screen; only output to a file, or the lack of a
  // terminal, rules it out.
  bool fullScreen = c.output != pc::StandardOutput::file && c.terminal;
  // Keys are scripted before Run, which would otherwise have no input to end it. Alt+Q chooses
  // Quit after the menu bar has been checked.
  if (fullScreen) {
    m.Then([&](pc::ScriptedMachine&) { EXPECT_EQ(m.CellCharacter(1, 4), 'F') << "the menu bar is drawn"; });
    m.AltDown().Key(0, pc::AltScanCodeOf('Q'));
  }
  EXPECT_EQ(Run({"MENU.PRM"}), c.exitCode) << c.what;
  EXPECT_EQ(m.Output().starts_with("File > Open: Opening a file\n\nTo open a file\n"), c.printed) << c.what;
  EXPECT_EQ(m.ErrorOutput().starts_with(c.errors), true) << c.what << ": " << m.ErrorOutput();
  if (!fullScreen) {
    // Printing must leave the screen memory untouched, even where a terminal is present.
    EXPECT_EQ(m.Counters().videoWrites, 0u) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, Place,
    ::testing::Values(PlaceCase{"on a terminal", pc::StandardOutput::console, true, 0, false, ""},
                      PlaceCase{"into a pipe", pc::StandardOutput::file, true, 0, true, "MENU.PRM:6: warning:"},
                      PlaceCase{"with no terminal", pc::StandardOutput::console, false, 0, true, "MENU.PRM:6:"},
                      PlaceCase{"into a pipe with no terminal", pc::StandardOutput::file, false, 0, true, "MENU.PRM:"},
                      PlaceCase{"closed, with a terminal", pc::StandardOutput::closed, true, 0, false, ""},
                      PlaceCase{"closed, with no terminal", pc::StandardOutput::closed, false, 2, false,
                                "quilo: no terminal: /dev/tty: No such device or address, and standard output is "
                                "closed\n"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A help set the viewer refuses is refused as the viewer refuses it.
TEST_F(Print, AMenuTheViewerRefusesEndsAsTheViewerEnds) {
  m.WriteHostFile("\\SET\\BAD.PRM", "<File;Files;0>\r\n[Open;Opening]\r\n<Quit;;0>\r\n");
  EXPECT_EQ(Run({"--print", "BAD.PRM"}), 4);
  EXPECT_EQ(m.ErrorOutput(),
            "quilo: BAD.PRM: line 2: an item line needs three fields (text;title;hot letter): '[Open;Opening]'\n");
  EXPECT_EQ(m.Output(), "");
}

}  // namespace
}  // namespace viewer
