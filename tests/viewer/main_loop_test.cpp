// quilo's menu run over the scripted machine: the bar, the pull-downs and
// the help window handing the keyboard to each other, the topics' files,
// the width check, and the screen as the run leaves it.
#include <gtest/gtest.h>

#include <string>

#include "pc/scan_codes.h"
#include "pc/scripted_machine.h"
#include "tests/support/screen_picture.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

const std::string menu =
    "Help menu of the tests\r\n"
    "<File;Working with files;0>\r\n"
    "[Open;Opening a file;0]\r\n"
    "[Save;Saving a file;0]\r\n"
    "[Gone;A topic without a file;0]\r\n"
    "<Empty;A heading without items;0>\r\n"
    "<Quit;Leave the help viewer;0>\r\n";

std::string NumberedText(const std::string& prefix, int lines) {
  std::string text;
  for (int k = 1; k <= lines; ++k) text += prefix + " " + std::to_string(k) + "\r\n";
  return text;
}

class MenuRun : public ::testing::Test {
 protected:
  explicit MenuRun(int rows = 25) : m(Options(rows)) {
    m.SetProgramPath("C:\\UTIL\\QUILO.COM");
    m.SetCurrentDirectory("\\WORK");
    for (int row = 1; row <= m.Rows(); ++row)
      for (int column = 1; column <= 80; ++column)
        m.PokeCell(row, column, static_cast<std::uint8_t>('a' + (row * 3 + column) % 26),
                   static_cast<std::uint8_t>(column % 2 ? 0x07 : 0x70));
    m.SetCursorPosition(0, 3, 7);
    m.SetCursorShape(6, 7);
    m.WriteHostFile("\\UTIL\\QUILO.PRM", menu);
    m.WriteHostFile("\\WORK\\FILEOPEN.HLP", NumberedText("Open", 40));
    m.WriteHostFile("\\UTIL\\FileSave.hlp", NumberedText("Save", 5));  // found in the program's directory
    m.WriteHostFile("\\WORK\\EMPT.HLP", "Empty heading\r\n");
  }
  static pc::ScriptedOptions Options(int rows) {
    pc::ScriptedOptions options;
    options.rows = rows;
    return options;
  }

  int Run(const std::string& tail = "") {
    m.SetCommandTail(tail);
    before = support::Snapshot(m);
    return m.Run(RunViewer).exitCode;
  }
  // A run from the host's words: options, file argument and switches.
  int RunWith(const std::vector<std::string>& arguments) {
    viewer::Options options = ReadOptions(arguments, m.Disk());
    m.SetCommandTail("");
    for (const std::string& word : options.dosWords) m.SetCommandTail(m.CommandTail() + " " + word);
    before = support::Snapshot(m);
    return m.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode;
  }

  // The screen and the cursor as the run found them, the pointer hidden.
  void ExpectAsFound() {
    support::Cells after = support::Snapshot(m);
    EXPECT_EQ(after, before) << support::Differences(before, after, 80);
    EXPECT_EQ(m.Cursor().row, 3);
    EXPECT_EQ(m.Cursor().column, 7);
    EXPECT_EQ(m.Cursor().startLine, 6);
    EXPECT_EQ(m.Cursor().endLine, 7);
    EXPECT_FALSE(m.Pointer().visible);
  }

  // The text of a row from a column on, trailing blanks cut.
  std::string RowText(int row, int column, int width) const {
    std::string text;
    for (int c = column; c < column + width; ++c) text += static_cast<char>(m.CellCharacter(row, c));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  // The help window's first text row (the default window: row 6 from column 7).
  std::function<void(pc::ScriptedMachine&)> WindowShows(const std::string& firstLine) {
    return [this, firstLine](pc::ScriptedMachine&) { EXPECT_EQ(RowText(6, 7, 20), firstLine); };
  }

  // The cells of the default window's frame and shadow are as they were.
  std::function<void(pc::ScriptedMachine&)> NoWindow() {
    return [this](pc::ScriptedMachine& sm) {
      for (int row = 5; row <= 24; ++row)
        for (int column = 5; column <= 78; ++column) {
          std::size_t at = static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2);
          if (sm.CellCharacter(row, column) != before.bytes[at] || sm.CellAttribute(row, column) != before.bytes[at + 1]) {
            ADD_FAILURE() << "the window's cell " << row << ", " << column << " is not back";
            return;
          }
        }
    };
  }

  pc::ScriptedMachine m;
  support::Cells before;
};

TEST_F(MenuRun, TheLastHeadingEndsTheRunWithTheScreenAndCursorAsFound) {
  m.Then([this](pc::ScriptedMachine& sm) {
    EXPECT_EQ(RowText(1, 1, 30), "   File  Empty  Quit");
    EXPECT_EQ(sm.CellAttribute(1, 1), 63);
    EXPECT_EQ(RowText(2, 4, 20), "To activate Help Men");
    EXPECT_TRUE(sm.Pointer().visible);
  });
  m.AltKeyLast('Q');
  EXPECT_EQ(Run(), 0);
  ExpectAsFound();
}

TEST_F(MenuRun, CancellingAPullDownMovedOntoTheLastHeadingGoesBackToTheMenu) {
  bool stillRunning = false;
  // From File, Left goes round to Quit; Esc cancels there.
  m.AltKey('F').Extended(pc::scan::left).Type("\x1b").Then([&](pc::ScriptedMachine&) {
    stillRunning = true;
    EXPECT_EQ(RowText(2, 4, 20), "To activate Help Men");
  });
  // The right button cancels too.
  m.AltKey('F').Extended(pc::scan::left).ButtonDown(1).ButtonUp(1).Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(RowText(2, 4, 20), "To activate Help Men");
  });
  // Enter there chooses it.
  m.AltKey('F').Extended(pc::scan::left).Type("\r");
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(stillRunning);
  EXPECT_EQ(m.EventsLeft(), 0u);
  ExpectAsFound();
}

TEST_F(MenuRun, ATopicOpensInTheWindowWithItsTitleAndEscapeClosesIt) {
  m.AltKey('F').Type("\r").Then([this](pc::ScriptedMachine& sm) {
    EXPECT_EQ(RowText(6, 7, 20), "Open 1");
    EXPECT_EQ(RowText(23, 7, 16), "[Opening a file]");
    EXPECT_EQ(sm.CellAttribute(2, 4), 63);
    EXPECT_EQ(RowText(2, 4, 20), "To activate Help Men") << "the window's status line";
  });
  m.Extended(pc::scan::pageDown).Then(WindowShows("Open 18"));
  m.Type("\x1b").Then(NoWindow());
  m.AltKeyLast('Q');
  EXPECT_EQ(Run(), 0);
  ExpectAsFound();
}

TEST_F(MenuRun, EscapeAfterALoneAltTapGivesTheKeyboardBackToTheWindow) {
  m.AltKey('F').Type("\r").Extended(pc::scan::pageDown).Then(WindowShows("Open 18"));
  // Alt takes the keyboard to the bar, and the lone tap puts it in bar mode.
  m.AltTap().Then([this](pc::ScriptedMachine& sm) {
    EXPECT_EQ(sm.CellAttribute(1, 3), 31) << "heading 0 highlighted";
    EXPECT_EQ(RowText(6, 7, 20), "Open 18") << "the window stays";
  });
  m.Type("\x1b").Extended(pc::scan::down).Then(WindowShows("Open 19"));
  m.Type("\x1b").Then(NoWindow());
  m.AltKeyLast('Q');
  EXPECT_EQ(Run(), 0);
  ExpectAsFound();
}

TEST_F(MenuRun, ASecondLoneAltTapGivesTheKeyboardBackToTheWindowToo) {
  m.AltKey('F').Type("\r");
  m.AltTap().AltTap().Extended(pc::scan::pageDown).Then(WindowShows("Open 18"));
  m.Type("\x1b").AltKeyLast('Q');
  EXPECT_EQ(Run(), 0);
  ExpectAsFound();
}

TEST_F(MenuRun, AnotherTopicReplacesTheWindowAndAMissingOneTakesItDown) {
  m.AltKey('F').Type("\r").Then(WindowShows("Open 1"));
  m.AltKey('F').Extended(pc::scan::down).Type("\r").Then([this](pc::ScriptedMachine&) {
    EXPECT_EQ(RowText(6, 7, 20), "Save 1");
    EXPECT_EQ(RowText(11, 5, 20), "\xC0\xC4[Saving a file]\xC4\xC4\xC4") << "a window of five lines";
    std::size_t at = static_cast<std::size_t>(((15 - 1) * 80 + 30 - 1) * 2);
    EXPECT_EQ(m.CellCharacter(15, 30), before.bytes[at]) << "the taller window's cells are back";
  });
  m.AltKey('F').Extended(pc::scan::down).Type("\r").Then(NoWindow());  // Gone, after Save
  m.AltKeyLast('Q');
  EXPECT_EQ(Run(), 0);
  ExpectAsFound();
}

TEST_F(MenuRun, AHeadingWithoutItemsShowsTheFileNamedAfterItAloneWithNoTitle) {
  m.AltKey('E').Type("\r").Then([this](pc::ScriptedMachine&) {
    EXPECT_EQ(RowText(6, 7, 20), "Empty heading");
    EXPECT_EQ(RowText(7, 5, 10), "\xC0" + std::string(9, '\xC4')) << "no title";
  });
  m.Type("\x1b").AltKeyLast('Q');
  EXPECT_EQ(Run(), 0);
  ExpectAsFound();
}

TEST_F(MenuRun, AHelpFileTooLargeToShowIsPassedOverAndTheWindowStays) {
  m.WriteHostFile("\\UTIL\\FileSave.hlp", std::string(16001, 'x'));
  m.AltKey('F').Type("\r");
  m.AltKey('F').Extended(pc::scan::down).Type("\r").Then(WindowShows("Open 1"));
  m.Type("\x1b").Extended(pc::scan::pageDown).Then(WindowShows("Open 18"));
  m.Type("\x1b").AltKeyLast('Q');
  EXPECT_EQ(Run(), 0);
  ExpectAsFound();
}

TEST_F(MenuRun, AHelpFileThatCannotBeLoadedEndsWithCodeOneAndTheScreenBack) {
  m.WriteHostFile("\\WORK\\FILEOPEN.HLP", "");
  m.AltKey('F').Type("\r");
  EXPECT_EQ(Run(), 1);
  ExpectAsFound();
  EXPECT_EQ(m.ErrorOutput(), "quilo: /WORK/FileOpen.HLP: cannot be read: the file is empty, or shorter than its length\n");
  EXPECT_EQ(m.Output(), "");
}

// A parameter file named by its path, with a blank and UTF-8 in its folder:
// its help files are looked for there first, then as always.
TEST_F(MenuRun, AMenuNamedByItsPathFindsItsHelpFilesBesideItFirst) {
  const std::string folder = "\\Hilfe f\xC3\xBCr mich";
  m.WriteHostFile(folder + "\\MINE.PRM", menu);
  m.WriteHostFile(folder + "\\FileOpen.hlp", NumberedText("Mine", 3));
  m.AltKey('F').Type("\r").Then(WindowShows("Mine 1"));
  m.Type("\x1b").AltKey('F').Extended(pc::scan::down).Type("\r").Then(WindowShows("Save 1"));
  m.Type("\x1b").AltKeyLast('Q');
  EXPECT_EQ(RunWith({"/Hilfe f\xC3\xBCr mich/MINE.PRM"}), 0);
  ExpectAsFound();
  EXPECT_EQ(m.ErrorOutput(), "");
}

// --menu=PATH looks beside the menu first too; a menu named without its
// extension is found in any letter case, in a folder spelt as the host
// spells it.
TEST_F(MenuRun, AMenuNamedByMenuFindsItsHelpFilesBesideItFirst) {
  const std::string folder = "\\Hilfe f\xC3\xBCr mich";
  m.WriteHostFile(folder + "\\MINE.PRM", menu);
  m.WriteHostFile(folder + "\\FileOpen.hlp", NumberedText("Mine", 3));
  for (const char* named : {"--menu=/Hilfe f\xC3\xBCr mich/MINE.PRM", "--menu=../Hilfe f\xC3\xBCr mich/mine"}) {
    m.AltKey('F').Type("\r").Then(WindowShows("Mine 1"));
    m.Type("\x1b").AltKeyLast('Q');
    EXPECT_EQ(RunWith({named}), 0) << named;
    ExpectAsFound();
    EXPECT_EQ(m.ErrorOutput(), "") << named;
  }
}

// The help file's name is the texts' characters as they stand: a "?" is no
// wildcard, so the file of that very name shows, not the one beside it that
// the wildcard would match first; and the accented letters of code page 437
// fold with their capitals, as DOS folds them in file names.
TEST_F(MenuRun, AHelpFileIsNamedLiterallyAndFoundInAnyLetterCase) {
  m.WriteHostFile("\\UTIL\\QUILO.PRM",
                  "<Game;Games;0>\r\n[Why?;Asked often;0]\r\n<Datei;Dateien;0>\r\n[\xC3\x96"
                  "ffnen;Offen;0]\r\n"
                  "<Quit;Leave;0>\r\n");
  m.WriteHostFile("\\WORK\\GAMEWHYA.HLP", NumberedText("Wildcard", 3));
  m.WriteHostFile("\\WORK\\GameWhy?.HLP", NumberedText("Literal", 3));
  m.WriteHostFile(
      "\\WORK\\date\xC3\xB6"
      "ffn.hlp",
      NumberedText("Offen", 3));
  m.AltKey('G').Type("\r").Then(WindowShows("Literal 1"));
  m.Type("\x1b").AltKey('D').Type("\r").Then(WindowShows("Offen 1"));
  m.Type("\x1b").AltKeyLast('Q');
  EXPECT_EQ(Run(), 0);
  ExpectAsFound();
  EXPECT_EQ(m.ErrorOutput(), "");
}

// With no parameter file beside the program, the installed help set in
// share/quilo beside the program's folder, whose help files are looked for
// there first.
TEST_F(MenuRun, WithoutAParameterFileBesideTheProgramTheInstalledSetShows) {
  m.SetProgramPath("C:\\opt\\quilo\\bin\\quilo");
  m.WriteHostFile("\\opt\\quilo\\share\\quilo\\QUILO.PRM", menu);
  m.WriteHostFile("\\opt\\quilo\\share\\quilo\\FILEOPEN.HLP", NumberedText("Installed", 3));
  m.AltKey('F').Type("\r").Then(WindowShows("Installed 1"));
  m.Type("\x1b").AltKeyLast('Q');
  EXPECT_EQ(Run(), 0);
  ExpectAsFound();
}

TEST_F(MenuRun, DirNamesTheOnlyFolderOfTheHelpFilesAsDDoes) {
  m.WriteHostFile("\\My Help\\FileOpen.hlp", NumberedText("Dir", 3));
  m.AltKey('F').Type("\r").Then(WindowShows("Dir 1"));
  m.Type("\x1b").AltKey('F').Extended(pc::scan::down).Type("\r").Then(NoWindow());
  m.Type("\x1b").AltKeyLast('Q');
  EXPECT_EQ(RunWith({"--dir", "/My Help", "--mono"}), 0);
  ExpectAsFound();
}

TEST_F(MenuRun, TheBarOnRowOneTakesAClickWhileTheWindowIsOpen) {
  m.AltKey('F').Type("\r").Then(WindowShows("Open 1"));
  m.MouseTo(1, 18).ButtonDown();  // "Quit" from column 17: chosen while the button is held
  EXPECT_EQ(Run(), 0);
  ExpectAsFound();
}

TEST_F(MenuRun, EndingWithTheWindowOnTheScreenPutsTheScreenBack) {
  m.AltKey('F').Type("\r").Then(WindowShows("Open 1"));
  m.AltKeyLast('Q');
  EXPECT_EQ(Run(), 0);
  ExpectAsFound();
}

// Two headings whose bar is `width` columns wide: 4, then each text with a
// blank on either side.
std::string MenuOfWidth(int width) {
  int texts = width - 4 - 4;
  std::string first(static_cast<std::size_t>(texts / 2), 'A');
  std::string last = "Q" + std::string(static_cast<std::size_t>(texts - texts / 2 - 1), 'z');
  return "<" + first + ";hint;0>\r\n[Item;Title;0]\r\n<" + last + ";hint;0>\r\n";
}

TEST_F(MenuRun, ABarOf78ColumnsIsAccepted) {
  m.WriteHostFile("\\UTIL\\QUILO.PRM", MenuOfWidth(78));
  m.Then([this](pc::ScriptedMachine&) { EXPECT_EQ(m.CellCharacter(1, 75), 'z'); });
  m.AltKeyLast('Q');
  EXPECT_EQ(Run(), 0);
  ExpectAsFound();
}

TEST_F(MenuRun, ABarOf79ColumnsEndsWithCodeThreeBeforeAnythingIsDrawn) {
  m.WriteHostFile("\\UTIL\\QUILO.PRM", MenuOfWidth(79));
  EXPECT_EQ(Run(), 3);
  ExpectAsFound();
}

class TallScreenRun : public MenuRun {
 protected:
  TallScreenRun() : MenuRun(50) {}
};

TEST_F(TallScreenRun, OnlyRowsOneTo25AreSavedAndRestored) {
  m.WriteHostFile("\\UTIL\\QUILO.PRM", "/S20;5;45;68\r\n" + menu);
  m.AltKey('F').Type("\r").Then([this](pc::ScriptedMachine&) { EXPECT_EQ(RowText(30, 7, 10), "Open 11"); });
  m.AltKeyLast('Q');  // with the window on the screen
  EXPECT_EQ(Run(), 0);
  support::Cells after = support::Snapshot(m);
  std::size_t rowBytes = 80 * 2;
  EXPECT_TRUE(std::equal(before.bytes.begin(), before.bytes.begin() + 25 * rowBytes, after.bytes.begin()))
      << "rows 1 to 25 are back";
  EXPECT_EQ(RowText(30, 7, 10), "Open 11") << "row 30 keeps what the window left there";
}

}  // namespace
}  // namespace viewer
