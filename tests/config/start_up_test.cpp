/*
 * Runs the configurator against a scripted machine: a test sets the display, files and keys first,
 * runs it to its end, then checks the exit code, the text written, the cells and the cursor. The
 * tests go from start-up on different displays, through StartConfigurator called by itself, to
 * files and switches that ReadOptions takes from a command line. Keys must be queued before Run,
 * and the number left over shows how far a run got. Options pass from ReadOptions to
 * RunConfiguratorWith through a lambda, since Run hands over the machine alone.
 */
#include "config/start_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "pc/scripted_machine.h"
#include "pc/shown_text.h"
#include "tests/support/record_text.h"
#include "tests/support/screen_picture.h"

namespace config {
namespace {

// A viewer's program file with the colour set saved into its records.
const std::string colourRecords =
    support::RecordsWith({"*6;5;23;68*AXAYB", "*23;31;30;1*AXAY", "*63;31;62;30*AXA"}, " ");

// Compared with the whole output, so the CR LF after each line counts as well as the words.
const std::string monochromeLines =
    "Forced Monochrome with switch /M or Monochrome video adapter detected.\r\n"
    "Set size and frame type (switches /S, /B) in parameter file please.\r\n"
    "Colors are set for monochrome (attributes: 7, 15, 112)\r\n";

pc::ScriptedOptions On(int monitorType, const std::string& tail) {
  pc::ScriptedOptions options;
  options.monitorType = monitorType;
  options.commandTail = tail;
  return options;
}

// Every cell a blank in the attribute.
bool ClearedIn(const pc::ScriptedMachine& m, std::uint8_t attribute) {
  // Cells are counted from 1 here, while the position Cursor() gives starts at 0.
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      if (m.CellCharacter(row, column) != ' ' || m.CellAttribute(row, column) != attribute) return false;
  return true;
}

// PrintTo is found by gtest through the argument's type, so a failed case is named by its display
// and tail.
struct Refusal {
  int monitorType;
  std::string tail;
  friend void PrintTo(const Refusal& r, std::ostream* out) {
    *out << "type " << r.monitorType << " tail \"" << r.tail << "\"";
  }
};

class MonochromeRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(MonochromeRefusal, PrintsThreeLinesAndEnds) {
  pc::ScriptedMachine m(On(GetParam().monitorType, GetParam().tail));
  // A foreign cell: ClearedIn fails if the refusal leaves the old screen in place.
  m.PokeCell(3, 3, 'x', 0x1F);
  // No key is queued, so the refusal has to end without waiting for one.
  pc::ScriptedMachine::Result run = m.Run(RunConfigurator);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(m.Output(), monochromeLines);
  EXPECT_TRUE(ClearedIn(m, 7));
  // Bit 0x20 of the start line is what hides a text cursor.
  EXPECT_EQ(m.Cursor().startLine & 0x20, 0) << "the cursor is left hidden";
}

// Types 3 and 7 are refused only for the switch, which counts in either case, after another
// switch, and inside other text as in x/my. Types 1, 2, 4 and 10 are refused with an empty tail.
INSTANTIATE_TEST_SUITE_P(Displays, MonochromeRefusal,
                         ::testing::Values(Refusal{7, "/M"}, Refusal{7, "/m"}, Refusal{3, "x/my"},
                                           Refusal{7, "/S /M"}, Refusal{1, ""}, Refusal{2, ""},
                                           Refusal{4, ""}, Refusal{10, ""}));

class ColourStart : public ::testing::TestWithParam<int> {};

// Escape at the file prompt ends the run on a cleared screen, with the
// cursor shown at row 1, column 1 in the shape it had at start-up.
TEST_P(ColourStart, ClearsTheScreenAsksAndEndsAsFound) {
  pc::ScriptedMachine m(On(GetParam(), "/X"));
  // A shape other than the 6 and 7 a plain scripted machine starts with, so that putting back a
  // fixed shape would not pass.
  m.SetCursorShape(11, 13);
  m.SetCursorPosition(0, 9, 19);
  // Looks at the screen while the prompt is up, since by the end it is cleared to attribute 7.
  // Rows 12 to 25 make the 14 strings in each picture; the first holds characters, the second
  // attributes, with '.' for 112.
  m.Then([](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 12, 1, 25, 80, {{112, '.'}}, std::vector<std::string>(14, std::string(80, ' ')),
                  std::vector<std::string>(14, std::string(80, '.')));
  });
  m.Type("\x1b");
  pc::ScriptedMachine::Result run = m.Run(RunConfigurator);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(run.halted);
  EXPECT_EQ(m.Output(), "");
  EXPECT_TRUE(ClearedIn(m, 7));
  EXPECT_EQ(m.Cursor().row, 0);
  EXPECT_EQ(m.Cursor().column, 0);
  // An exact match also proves the cursor visible: 11 is 0x0B, without the hiding bit 0x20.
  EXPECT_EQ(m.Cursor().startLine, 11);
  EXPECT_EQ(m.Cursor().endLine, 13);
}

// With the refused types 1, 2, 4 and 10 these cover 1 to 11. Types 3 and 7 stand in both lists,
// and there /M decides.
INSTANTIATE_TEST_SUITE_P(Displays, ColourStart, ::testing::Values(3, 5, 6, 7, 8, 9, 11));

TEST(StartConfigurator, KeepsTheClearedScreenAsTheBackground) {
  pc::ScriptedMachine m;
  // The last cell of the screen, so clearing must reach the corner and the background must be
  // taken after it.
  m.PokeCell(25, 80, 'z', 0x4E);
  Configurator c(m);
  ASSERT_TRUE(StartConfigurator(c));
  // 25 rows of 80 cells. Checked first, because the loop below would pass on an empty background.
  ASSERT_EQ(c.background.size(), 2000u);
  // The high byte is the attribute, 0x70 or 112, and the low byte 0x20 is the blank.
  for (std::uint16_t cell : c.background) ASSERT_EQ(cell, 0x7020);
  EXPECT_NE(m.Cursor().startLine & 0x20, 0) << "the cursor is not hidden";
  // The shape must be saved before the cursor is hidden, or the start line would carry the bit
  // 0x20.
  EXPECT_EQ(c.startShape.startLine, 6);
  EXPECT_EQ(c.startShape.endLine, 7);
  EXPECT_EQ(c.settings.menuColour, 63);
  EXPECT_EQ(c.settings.shadowFlag, -1);
}

TEST(RunConfigurator, ReadingTheRecordsLeavesTheFileAsItWas) {
  pc::ScriptedMachine m;
  m.WriteHostFile("C:\\QUILO", colourRecords);
  m.Type("\r\x1b\x1b");  // the prompt, the idle screen, the exit dialog
  EXPECT_EQ(m.Run(RunConfigurator).exitCode, 0);
  EXPECT_TRUE(ClearedIn(m, 7));
  EXPECT_EQ(m.ReadHostFile("C:\\QUILO"), colourRecords);
}

}  // namespace
}  // namespace config

namespace config {
namespace {

// quiloset PROGRAM: the file named on the command line is read without the
// prompt, so Esc on the idle screen and Esc in the exit dialog end the run.
TEST(RunConfigurator, AFileNamedOnTheCommandLineIsReadWithoutThePrompt) {
  pc::ScriptedMachine m;
  m.WriteHostFile("C:\\MY BIN\\QU\xC3\xAFLO", colourRecords);
  Options options = ReadOptions({"/MY BIN/QU\xC3\xAFLO"}, m.Disk());
  ASSERT_EQ(options.viewerFile, "/MY BIN/QU\xC3\xAFLO");
  m.Type("\x1b\x1b");
  EXPECT_EQ(m.Run([&](pc::Machine& pc) { return RunConfiguratorWith(pc, options); }).exitCode, 0);
  // This proves the prompt was skipped: there the first Esc would have ended the run and left the
  // second unread.
  EXPECT_EQ(m.EventsLeft(), 0u);
  EXPECT_TRUE(ClearedIn(m, 7));
  EXPECT_EQ(m.ReadHostFile("C:\\MY BIN\\QU\xC3\xAFLO"), colourRecords);
}

// The file is named by its host path in any script, and a message names it
// as typed (quoted where it holds a blank).
TEST(RunConfigurator, AFileIsNamedByItsHostPathInAnyScript) {
  // The names mix characters of two, three and four UTF-8 bytes, and the second also holds a
  // blank.
  for (const std::string& name :
       {std::string("/\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3/\xD0\xBA\xD0\xB2\xD0\xB8\xD0\xBB\xD0\xBE"),
        std::string("/\xE6\x97\xA5\xE6\x9C\xAC/\xF0\x9F\x98\x80 quilo")}) {
    pc::ScriptedMachine m;
    m.WriteHostFile(name, colourRecords);  // the host's name, below the disk's root
    Options options = ReadOptions({name}, m.Disk());
    ASSERT_EQ(options.viewerFile, name);
    m.Type("\x1b\x1b");
    EXPECT_EQ(m.Run([&](pc::Machine& pc) { return RunConfiguratorWith(pc, options); }).exitCode, 0) << name;
    EXPECT_EQ(m.EventsLeft(), 0u);
    // One letter more names a file that does not exist, and the run must end with status 2 without
    // any key.
    options = ReadOptions({name + "x"}, m.Disk());
    EXPECT_EQ(m.Run([&](pc::Machine& pc) { return RunConfiguratorWith(pc, options); }).exitCode, 2);
    EXPECT_EQ(m.ErrorOutput(), "quiloset: " + pc::ShownName(name + "x") + ": no such file\n");
  }
}

// A word that is no path is switch text, and text that names no switch is
// ignored: quiloset /X shows its prompt, where Esc ends the run.
TEST(RunConfigurator, SwitchTextThatNamesNoSwitchIsIgnored) {
  pc::ScriptedMachine m;
  // A leading slash does not settle it: /X is switch text, while /HOME/NONE in the cases below is
  // a missing file.
  Options options = ReadOptions({"/X"}, m.Disk());
  EXPECT_EQ(options.usageError, "");
  EXPECT_EQ(options.viewerFile, "");
  m.Type("\x1b");
  EXPECT_EQ(m.Run([&](pc::Machine& pc) { return RunConfiguratorWith(pc, options); }).exitCode, 0);
  EXPECT_EQ(m.EventsLeft(), 0u);
  EXPECT_EQ(m.ErrorOutput(), "");
}

// The field output is only the beginning of what is expected, errors is the whole text.
struct CommandCase {
  const char* what;
  std::vector<std::string> arguments;
  int code;
  std::string output;
  std::string errors;
  friend void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.what; }
};

class CommandLines : public ::testing::TestWithParam<CommandCase> {};

// Each ends before the machine is touched: the screen stays as it was.
TEST_P(CommandLines, EndBeforeTheScreenIsTouched) {
  pc::ScriptedMachine m;
  m.WriteHostFile("C:\\HOME\\QUILO", "x");
  // Each link points to the other, so following either never reaches a file. The targets are
  // relative and resolve inside HOME, which must exist before the links are made.
  std::filesystem::create_symlink("LOOP2", m.HostPathOf("C:\\HOME\\LOOP"));
  std::filesystem::create_symlink("LOOP", m.HostPathOf("C:\\HOME\\LOOP2"));
  m.PokeCell(3, 3, 'x', 0x1F);
  Options options = ReadOptions(GetParam().arguments, m.Disk());
  // Set-up may write to the screen too, so counting starts after it.
  m.ResetCounters();
  EXPECT_EQ(m.Run([&](pc::Machine& pc) { return RunConfiguratorWith(pc, options); }).exitCode, GetParam().code);
  EXPECT_EQ(m.Output().substr(0, GetParam().output.size()), GetParam().output);
  EXPECT_EQ(m.ErrorOutput(), GetParam().errors);
  EXPECT_EQ(m.Counters().videoWrites, 0u);
  EXPECT_EQ(m.CellCharacter(3, 3), 'x');
}

// Test names in gtest allow no blanks or dashes, which the descriptions hold, so the index names
// them: --help is case0, and a case put in the middle renumbers those after it. In the case of two
// files b does not exist, yet the count is reported, not the missing file.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLines,
    ::testing::Values(
        CommandCase{"--help", {"--help"}, 0, "Usage: quiloset [OPTION]... [PROGRAM]\n", ""},
        CommandCase{"-h", {"-h"}, 0, "Usage: quiloset", ""},
        CommandCase{"--version",
                    {"--version"},
                    0,
                    "Quiloset 2.1 7-04-92\r\nConfigurator of the Quilo help viewer, by the Quilo project\r\n",
                    ""},
        CommandCase{
            "an unknown option", {"--mono"}, 64, "", "quiloset: unknown option '--mono'\nTry 'quiloset --help'.\n"},
        CommandCase{"two files",
                    {"/HOME/QUILO", "b"},
                    64,
                    "",
                    "quiloset: two files named: /HOME/QUILO and b\nTry 'quiloset --help'.\n"},
        CommandCase{"no such file", {"/HOME/NONE"}, 2, "", "quiloset: /HOME/NONE: no such file\n"},
        CommandCase{"not a viewer", {"/HOME/QUILO"}, 2, "", "quiloset: /HOME/QUILO: Not a Quilo program\n"},
        CommandCase{"a folder", {"/HOME"}, 2, "", "quiloset: /HOME: is a folder, not a file\n"},
        CommandCase{"a folder named with a slash", {"/HOME/"}, 2, "", "quiloset: /HOME/: is a folder, not a file\n"},
        CommandCase{"the root", {"/"}, 2, "", "quiloset: /: is a folder, not a file\n"},
        CommandCase{"the current folder", {"."}, 2, "", "quiloset: .: is a folder, not a file\n"},
        CommandCase{"the folder above", {"/HOME/.."}, 2, "", "quiloset: /HOME/..: is a folder, not a file\n"},
        CommandCase{"a loop of symbolic links",
                    {"/HOME/LOOP"},
                    2,
                    "",
                    "quiloset: /HOME/LOOP: Too many levels of symbolic links\n"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// --help names each exit status the configurator ends with, in lines no
// wider than the terminal.
TEST(Help, NamesEveryExitStatusInLinesThatFitTheTerminal) {
  pc::ScriptedMachine m;
  Options options = ReadOptions({"--help"}, m.Disk());
  EXPECT_EQ(m.Run([&](pc::Machine& pc) { return RunConfiguratorWith(pc, options); }).exitCode, 0);
  ASSERT_EQ(m.Output(), UsageText());
  std::string flowing = m.Output();
  // The usage text may break a sentence anywhere between words; with line ends turned into blanks
  // each status is found wherever it wraps.
  std::replace(flowing.begin(), flowing.end(), '\n', ' ');
  for (const char* status : {"Exit status: 0, also when the settings were not saved;",
                             "1 when it ends after a save or restore that could not write PROGRAM;",
                             "2 when PROGRAM is missing, no file, unreadable or not a Quilo program;", "64 when the command line is wrong."})
    EXPECT_NE(flowing.find(status), std::string::npos) << status;
  // Measures each line without its line end: in "ab\ncd\n" the ends are at 2 and 5, the starts at
  // 0 and 3, so both lengths are 2, and the search from 6 finds nothing and stops.
  std::size_t start = 0;
  for (std::size_t end = m.Output().find('\n'); end != std::string::npos; end = m.Output().find('\n', start)) {
    EXPECT_LE(end - start, 80u) << "a line wider than the terminal: " << m.Output().substr(start, end - start);
    start = end + 1;
  }
}

}  // namespace
}  // namespace config
