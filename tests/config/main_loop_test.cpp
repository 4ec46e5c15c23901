// quiloset's whole run over the scripted machine, from the file prompt to
// the exit dialog.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

#include "config/configurator.h"
#include "config/exit_dialog.h"
#include "pc/scan_codes.h"
#include "tests/config/configurator_fixture.h"
#include "tests/support/record_text.h"

namespace config {
namespace {

// The viewer's file of these tests: its records with ".." around each, the
// characters after each marker given.
std::string ViewerFile(const std::array<std::string_view, common::settingCount>& after) {
  return ".." + support::RecordsWith(after, "..") + "..";
}

// A file that equals this after a run was either left alone or put back to its built state.
const std::string builtRecords = ".." + support::BuiltRecords("..") + "..";
// The colours are those of the Blue test, so a menu bar of 23 in place of 63 tells that these
// records were read.
const std::string userRecords = ViewerFile({"*6;5;23;68*AXAYB", "*113;112;30;177*", "*23;49;30;63*AXA"});

std::string Padded(const std::string& text) { return text + Repeat(80 - static_cast<int>(text.size()), ' '); }

// Runs the program as a whole, with its own start and prompt, so this fixture does not build on
// ConfiguratorTest. The file and the Enter for the prompt are in place before a test adds its
// keys, and each test must script its way out to the end of the program.
class Quiloset : public ::testing::Test {
 protected:
  explicit Quiloset(const std::string& records = builtRecords) {
    m.WriteHostFile("C:\\QUILO", records);
    m.Type("\r");  // the prompt's QUILO
  }
  // The script must be used up: a check still waiting at the end would mean the program left
  // early, and it would have been skipped without notice.
  void Run(int exitCode = 0) {
    pc::ScriptedMachine::Result run = m.Run(RunConfigurator);
    EXPECT_FALSE(run.halted);
    EXPECT_EQ(run.exitCode, exitCode);
    EXPECT_EQ(m.EventsLeft(), 0u);
  }
  std::string File() const { return m.ReadHostFile("C:\\QUILO"); }
  // Checks stand in the script among the keys, so each sees the screen as the keys before it left
  // it.
  void Check(std::function<void(pc::ScriptedMachine&)> step) { m.Then(std::move(step)); }
  // The colour of row 1's first cell: the menu colour of the bar drawn.
  static int BarColour(const pc::ScriptedMachine& machine) { return machine.CellAttribute(1, 1); }

  pc::ScriptedMachine m;
  support::Legend legend{{112, '.'}, {63, 'm'}, {31, 'f'}, {23, 't'}, {30, 'h'},
                         {8, 's'},   {7, '-'},  {62, 'k'}, {56, 'i'}};
};

class ConfiguredQuiloset : public Quiloset {
 protected:
  ConfiguredQuiloset() : Quiloset(userRecords) {}
};

TEST_F(Quiloset, TheIdleScreenAndItsHint) {
  Check([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 1, 1, 4, 80, legend,
                  {Padded("   TESTCOLORS   KEYBOARD   TREE   INFO   HELP   RETURN"),
                   Padded("   Touch [Alt] key to activate menu. [F1]-Colors [F4]-Tests [Esc]-Exit"), Repeat(80, ' '),
                   Repeat(80, ' ')},
                  {Repeat(80, 'm'), Repeat(80, 'm'), Repeat(80, '.'), Repeat(80, '.')});
    // Bit 0x20 of the cursor's start line hides it.
    EXPECT_NE(machine.Cursor().startLine & 0x20, 0) << "the cursor shows";
  });
  // The first Esc opens the exit dialog, the second quits from it without saving.
  m.Type("\x1b\x1b");
  Run();
  EXPECT_EQ(File(), builtRecords);
}

// Where the terminal keeps F10 and F1 for itself (xfce4-terminal), the key
// line names F12 for the menu and F5 for the colours, and F5 opens them;
// elsewhere F5 does nothing. A line drawn before the terminal said so is
// drawn again.
TEST_F(Quiloset, WhereF1AndF10AreTakenTheKeyLineNamesF5AndF12) {
  const std::string named = "   Touch [F12] key to activate menu. [F5]-Colors [F4]-Tests [Esc]-Exit";
  // With the first flag off the line names F10 in place of Alt, and still F1 for the colours.
  m.SetKeysReached({false, true, true});
  Check([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 2, 1, 2, 80, legend,
                  {Padded("   Touch [F10] key to activate menu. [F1]-Colors [F4]-Tests [Esc]-Exit")},
                  {Repeat(80, 'm')});
  });
  // The line still offers F1 here, so F5 must open nothing. The chooser's Menus Color entry would
  // put its M in column 65 of row 14.
  m.Extended(pc::scan::f5).Wait(10).Then([&](pc::ScriptedMachine& machine) {
    EXPECT_NE(machine.CellCharacter(14, 65), 'M') << "no chooser";
    machine.SetKeysReached({false, false, false});
  });
  // No key follows the change of the flags; the wait alone must be enough for the line to be drawn
  // again.
  m.Wait(10).Then([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 1, 1, 2, 80, legend,
                  {Padded("   TESTCOLORS   KEYBOARD   TREE   INFO   HELP   RETURN"), Padded(named)},
                  {Repeat(80, 'm'), Repeat(80, 'm')});
  });
  m.Extended(pc::scan::f5).Wait(10).Then([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 14, 64, 14, 79, legend, {" Menus Color    "}, {Repeat(16, 'm')});
  });
  m.Type("\x1b").Wait(10).Then([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 2, 1, 2, 80, legend, {Padded(named)}, {Repeat(80, 'm')});
  });
  m.Type("\x1b\x1b");
  Run();
}

TEST_F(Quiloset, AltHeldActivatesTheSampleBar) {
  m.AltDown();
  Check([&](pc::ScriptedMachine& machine) {
    // The lit item covers columns 3 to 14, its name with a blank on each side. Its hot letter T
    // keeps 62, the colour of the other hot letters.
    EXPECT_SCREEN(machine, 1, 1, 2, 20, legend,
                  {"   TESTCOLORS   KEYB", "   Press T or [Enter"}, {"mmfkffffffffffmmkmmm", Repeat(20, 'm')});
  });
  m.AltUp();
  m.Type("\x1b");  // back to the idle bar
  Check([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 1, 1, 2, 8, legend, {"   TESTC", "   Touch"}, {Repeat(8, 'm'), Repeat(8, 'm')});
  });
  m.Type("\x1b\x1b");
  Run();
}

TEST_F(Quiloset, FromTheBarToThePullDownToTheHelpWindowAndBack) {
  m.AltDown().AltUp().Type("t");
  Check([&](pc::ScriptedMachine& machine) {
    EXPECT_EQ(machine.CellCharacter(3, 4), 'F');
    EXPECT_EQ(machine.CellAttribute(5, 3), 31) << "the first lower item is highlighted";
  });
  m.Type("\r");
  Check([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 1, 1, 2, 36, legend, {"   TESTCOLORS   KEYBOARD   TREE   IN", "   [F1]-Colors [F2]-Size [Esc]-Back "},
                  {Repeat(36, 'm'), Repeat(36, 'm')});
    EXPECT_EQ(machine.CellCharacter(5, 5), 0xDA) << "the sample help window";
    EXPECT_EQ(machine.CellAttribute(3, 2), 112) << "the pull-down is gone";
  });
  m.AltDown();  // does nothing while the window is up
  // An activated bar would show 31 in column 3, where its first item starts.
  Check([&](pc::ScriptedMachine& machine) { EXPECT_EQ(machine.CellAttribute(1, 3), 63); });
  m.AltUp();
  m.Type("\x1b");  // the window goes, the idle screen again
  Check([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 2, 1, 6, 10, legend, {"   Touch [", Repeat(10, ' '), Repeat(10, ' '), Repeat(10, ' '), Repeat(10, ' ')},
                  {Repeat(10, 'm'), Repeat(10, '.'), Repeat(10, '.'), Repeat(10, '.'), Repeat(10, '.')});
  });
  m.Type("\x1b\x1b");
  Run();
}

TEST_F(Quiloset, EscapeInThePullDownGoesBackToTheIdleBar) {
  m.AltDown().AltUp().Type("\r").Type("\x1b");
  // One Esc is enough to leave both the pull-down and the activated bar.
  Check([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 1, 1, 3, 8, legend, {"   TESTC", "   Touch", "        "},
                  {Repeat(8, 'm'), Repeat(8, 'm'), Repeat(8, '.')});
  });
  m.Type("\x1b\x1b");
  Run();
}

TEST_F(Quiloset, TheExitDialog) {
  m.Type("\x1b");
  Check([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 1, 1, 1, 4, legend, {"    "}, {"...."});  // the background snapshot
    EXPECT_SCREEN(machine, 5, 10, 9, 72, legend,
                  {"\xDA" + Repeat(59, '\xC4') + "\xBF  ",
                   "\xB3" + Repeat(18, ' ') + "Please Select an Options" + Repeat(17, ' ') + "\xB3  ",
                   "\xB3  S-Save Settings R-Restore Default N-Don't Exit Esc-Quit  \xB3  ",
                   "\xC0" + Repeat(59, '\xC4') + "\xD9  ",
                   Repeat(63, ' ')},
                  {Repeat(61, 't') + "..",
                   Repeat(61, 't') + "ss",
                   "ttth" + Repeat(15, 't') + "h" + Repeat(17, 't') + "h" + Repeat(12, 't') + "hhh" + Repeat(8, 't') + "ss",
                   Repeat(61, 't') + "ss",
                   ".." + Repeat(61, 's')});
  });
  // The q is no answer and the dialog waits on; the Esc then quits.
  m.Type("q\x1b");
  Run();
  EXPECT_EQ(File(), builtRecords);
}

TEST_F(Quiloset, KeysTypedBeforeTheExitDialogAreIgnored) {
  // The Esc opens the dialog with S and R already waiting. An S taken as the answer would write
  // the current settings, and the file would no longer equal the built records.
  m.TypeAhead("\x1bSR");
  m.Type("x\x1b");
  Run();
  EXPECT_EQ(File(), builtRecords);
}

// F4 and a scheme's letter typed together: the letter was typed before the
// question, and the box waits for an answer of its own.
TEST_F(Quiloset, KeysTypedWithF4DoNotAnswerTheSchemeTest) {
  // An extended key has character 0 and is known by its scan code; 0x30 is the scan code of B.
  m.TypeAhead({{0, pc::scan::f4}, {'b', 0x30}});
  Check([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 6, 34, 6, 52, legend, {"Test a Color Scheme"}, {Repeat(19, 't')});
  });
  m.Type("\x1b");  // No Test
  Check([&](pc::ScriptedMachine& machine) { EXPECT_EQ(BarColour(machine), 63) << "a scheme was applied"; });
  m.Type("\x1b\x1b");
  Run();
  EXPECT_EQ(File(), builtRecords);
}

// The message box of a save that could not write the file: its name and
// the host's reason.
void ExpectWriteFailure(const pc::ScriptedMachine& m, const support::Legend& legend, const std::string& reason) {
  // A border, a blank, 58 cells of text and the other border make each row 61 wide, the width of
  // the exit dialog.
  auto row = [](const std::string& text) { return "\xB3 " + text + Repeat(58 - static_cast<int>(text.size()), ' ') + "\xB3"; };
  EXPECT_SCREEN(m, 5, 10, 10, 70, legend,
                {"\xDA" + Repeat(59, '\xC4') + "\xBF", row("The settings could not be written into"), row("QUILO"),
                 row(reason), row("Press any key to go back"), "\xC0" + Repeat(59, '\xC4') + "\xD9"},
                {Repeat(61, 't'), "tt" + Repeat(38, 'h') + Repeat(21, 't'), Repeat(61, 't'),
                 "tt" + Repeat(static_cast<int>(reason.size()), 'h') + Repeat(59 - static_cast<int>(reason.size()), 't'),
                 Repeat(61, 't'), Repeat(61, 't')});
}

TEST_F(Quiloset, AFailedSaveIsSaidAndLeavingThenEndsWithOne) {
  m.Type("\x1b");
  m.Then([](pc::ScriptedMachine& machine) { machine.FailFileWrite(2, ENOSPC); });
  m.Type("S");
  Check([&](pc::ScriptedMachine& machine) { ExpectWriteFailure(machine, legend, "No space left on device"); });
  m.Type(" ");
  Check([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 6, 29, 6, 52, legend, {"Please Select an Options"}, {Repeat(24, 't')});
  });
  m.Type("\x1b");
  // Quitting after a failed save gives exit code 1, and the viewer's file still holds its old
  // contents.
  Run(1);
  EXPECT_EQ(File(), builtRecords);
}

TEST_F(Quiloset, AFailedSaveCanBeTriedAgain) {
  m.Type("\x1b");
  m.Then([](pc::ScriptedMachine& machine) { machine.FailFileWrite(1, ETXTBSY); });
  m.Type("s");
  Check([&](pc::ScriptedMachine& machine) { ExpectWriteFailure(machine, legend, "Text file busy"); });
  // The x answers the message box and leads back to the dialog; the S there is the second try,
  // which succeeds, so the exit code is 0 again.
  m.Type("xS");
  Run();
  EXPECT_EQ(File(), ViewerFile({"*6;5;23;68*AXAYB", "*23;31;30;1*AXAY", "*63;31;62;30*AXA"}));
}

TEST_F(ConfiguredQuiloset, AFailedRestoreIsSaidToo) {
  m.Type("\x1b");
  m.Then([](pc::ScriptedMachine& machine) { machine.FailFileWrite(3, EROFS); });
  m.Type("R");
  Check([&](pc::ScriptedMachine& machine) { ExpectWriteFailure(machine, legend, "Read-only file system"); });
  m.Type("\rn\x1b\x1b");  // back, don't exit, then leave without writing
  // Going back to the idle screen does not forget the failure: the exit code is still 1 when the
  // program is left later.
  Run(1);
  EXPECT_EQ(File(), userRecords);
}

// A save killed before its rename may have left its new file, named,
// beside the viewer's: quiloset's start removes it, with nothing saved.
TEST_F(Quiloset, ItsStartRemovesWhatAKilledSaveLeft) {
  // The child ends at once and is waited for, which leaves the number of a process that no longer
  // runs. _exit keeps it from running the test program's exit handlers and flushing its copy of
  // the output buffers.
  pid_t killed = ::fork();
  if (killed == 0) ::_exit(0);
  ::waitpid(killed, nullptr, 0);
  std::string left = "C:\\.QUILO." + std::to_string(killed) + "-0";
  m.WriteHostFile(left, builtRecords);
  // This check stands before the test's first Esc, so the file has to be gone by the idle screen
  // and not just at the end.
  m.Then([&](pc::ScriptedMachine& machine) {
    EXPECT_FALSE(std::filesystem::exists(machine.HostPathOf(left))) << "still there once the file is named";
  });
  m.Type("\x1b\x1b");
  Run();
  EXPECT_EQ(File(), builtRecords);
}

TEST_F(Quiloset, SaveWritesTheSettingsIntoTheViewersFile) {
  m.Extended(pc::scan::f1).Extended(pc::scan::down).Type("\r\x1b");  // Menus Color 63 to 79
  m.AltDown().AltUp().Type("\r\r");                                    // the help window
  m.Extended(pc::scan::f2).Extended(pc::scan::up).Extended(pc::scan::left).Type("\r");  // moved up and left
  // The first Esc takes the window away, the second opens the dialog.
  m.Type("\x1b\x1bS");
  Run();
  // One step up and left moves the whole window, 6;5;23 to 5;4;22 with the width kept. Down in the
  // colour chooser adds 16, the next background: 63 is 0x3F and 79 is 0x4F.
  EXPECT_EQ(File(), ViewerFile({"*5;4;22;68*AXAYB", "*23;31;30;1*AXAY", "*79;31;62;30*AXA"}));
}

TEST_F(ConfiguredQuiloset, RestoreDefaultPutsTheRecordsBackAsBuilt) {
  Check([&](pc::ScriptedMachine& machine) { EXPECT_EQ(BarColour(machine), 23) << "the records were read"; });
  m.Type("\x1br");
  Run();
  EXPECT_EQ(File(), builtRecords);
}

TEST_F(ConfiguredQuiloset, DontExitReadsTheConfiguredRecordsAgain) {
  m.Extended(pc::scan::f4).Type("G");  // Green: T 47;15;32;14
  Check([&](pc::ScriptedMachine& machine) { EXPECT_EQ(BarColour(machine), 47); });
  m.Type("\x1bn");
  Check([&](pc::ScriptedMachine& machine) { EXPECT_EQ(BarColour(machine), 23) << "the change was kept"; });
  m.Type("\x1bS");
  Run();
  // S writes the settings just read again, so the file comes out as it was, without a trace of
  // Green.
  EXPECT_EQ(File(), userRecords);
}

TEST_F(Quiloset, DontExitKeepsTheChangesWhenTheRecordsAreNotConfigured) {
  m.Extended(pc::scan::f4).Type("G");
  m.Type("\x1bN");
  // Built records give N no settings to go back to, so Green stays on the screen; quitting then
  // drops it unsaved.
  Check([&](pc::ScriptedMachine& machine) { EXPECT_EQ(BarColour(machine), 47); });
  m.Type("\x1b\x1b");
  Run();
  EXPECT_EQ(File(), builtRecords);
}

TEST_F(Quiloset, ABlueTestSavedReachesTheFile) {
  m.Extended(pc::scan::f4).Type("b");
  m.Type("\x1bs");
  Run();
  // The window is still the start's; the colours and frame type 177 come from Blue.
  EXPECT_EQ(File(), ViewerFile({"*6;5;23;68*AXAYB", "*113;112;30;177*", "*23;49;30;63*AXA"}));
}

TEST_F(Quiloset, ColoursOfTheActivatedBarAreEditedOverIt) {
  m.AltDown().AltUp().Extended(pc::scan::f1);
  m.Extended(pc::scan::down).Type("\r");  // HighLite Bar 31 to 47
  m.Type("\x1b");                         // in MainM H Letter
  Check([&](pc::ScriptedMachine& machine) {
    // The activated bar is back with its lit item in the new 47, while the hot letter keeps 62.
    EXPECT_SCREEN(machine, 1, 1, 2, 6, {{63, 'm'}, {47, 'B'}, {62, 'k'}}, {"   TES", "   Pre"},
                  {"mmBkBB", "mmmmmm"});
  });
  m.Type("\x1b\x1b\x1b");  // the bar, the idle screen, the exit dialog
  Run();
}

TEST_F(Quiloset, CornerModeEndsWithTheCursorHiddenAndTheWindowHint) {
  m.AltDown().AltUp().Type("\r\r").Extended(pc::scan::f2);
  Check([&](pc::ScriptedMachine& machine) { EXPECT_EQ(machine.Cursor().startLine, 0) << "the block cursor"; });
  m.Extended(pc::scan::right).Type("\x1b");
  // Esc in corner mode leaves just that mode. The window stays up with its own hint, hence the
  // three further Esc below: window, dialog, quit.
  Check([&](pc::ScriptedMachine& machine) {
    EXPECT_NE(machine.Cursor().startLine & 0x20, 0);
    EXPECT_SCREEN(machine, 2, 1, 2, 14, legend, {"   [F1]-Colors"}, {Repeat(14, 'm')});
  });
  m.Type("\x1b\x1b\x1b");
  Run();
}

TEST_F(Quiloset, TheEndClearsTheScreenAndShowsTheCursorAsItWas) {
  // The configurator hides the cursor while it runs, so the shape from before has to be kept and
  // put back at the end.
  m.SetCursorShape(12, 13);
  m.Type("\x1b\x1b");
  Run();
  EXPECT_SCREEN(m, 1, 1, 25, 80, {{7, '-'}}, std::vector<std::string>(25, Repeat(80, ' ')),
                std::vector<std::string>(25, Repeat(80, '-')));
  EXPECT_EQ(m.Cursor().row, 0);
  EXPECT_EQ(m.Cursor().column, 0);
  EXPECT_EQ(m.Cursor().startLine, 12);
  EXPECT_EQ(m.Cursor().endLine, 13);
}

// Runs the dialog alone, so the tests name the viewer's file in c themselves instead of going
// through the prompt.
class ExitDialog : public ConfiguratorTest {};

TEST_F(ExitDialog, ShowsTheWritingNoticeWhileItWrites) {
  m.WriteHostFile("C:\\QUILO", builtRecords);
  c.viewerFile = "QUILO";
  m.Type("S");
  ExitChoice choice = ExitChoice::quit;
  RunPart([&] { choice = RunExitDialog(c); });
  EXPECT_EQ(choice, ExitChoice::save);
  // Looked at after the dialog has returned: the notice is left standing in the dialog's place, in
  // the same columns.
  EXPECT_SCREEN(m, 5, 10, 8, 70, legend,
                {"\xDA" + Repeat(59, '\xC4') + "\xBF",
                 "\xB3" + Repeat(11, ' ') + "Writing new size and color parameters" + Repeat(11, ' ') + "\xB3",
                 "\xB3" + Repeat(23, ' ') + "Please Wait..." + Repeat(22, ' ') + "\xB3",
                 "\xC0" + Repeat(59, '\xC4') + "\xD9"},
                {Repeat(61, 't'), "t" + Repeat(59, 'h') + "t", "t" + Repeat(59, 'h') + "t", Repeat(61, 't')});
  EXPECT_EQ(m.ReadHostFile("C:\\QUILO"), ViewerFile({"*6;5;23;68*AXAYB", "*23;31;30;1*AXAY", "*63;31;62;30*AXA"}));
}

struct AnswerCase {
  std::string keys;
  ExitChoice choice;
  friend void PrintTo(const AnswerCase& a, std::ostream* out) { *out << a.keys.size() << " keys"; }
};

class ExitAnswers : public ExitDialog, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ExitAnswers, AreTheFourLettersInEitherCase) {
  m.WriteHostFile("C:\\QUILO", userRecords);
  c.viewerFile = "QUILO";
  m.Type(GetParam().keys);
  ExitChoice choice = ExitChoice::quit;
  RunPart([&] { choice = RunExitDialog(c); });
  EXPECT_EQ(choice, GetParam().choice);
  // Keys that are no answer must have been read and dropped: of x, y, z, Enter and n just the n
  // counts.
  EXPECT_EQ(m.EventsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, ExitAnswers,
                         ::testing::Values(AnswerCase{"s", ExitChoice::save}, AnswerCase{"R", ExitChoice::restoreDefault},
                                           AnswerCase{"xyz\rn", ExitChoice::back},
                                           AnswerCase{"N", ExitChoice::back}, AnswerCase{" \x1b", ExitChoice::quit}));

}  // namespace
}  // namespace config
