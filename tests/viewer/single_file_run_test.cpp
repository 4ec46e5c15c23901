// quilo /F over the scripted machine: the whole run from the command tail
// to the exit code, with the screen, the cursor and the mouse as it leaves them.
#include <gtest/gtest.h>

#include <string>

#include "pc/scan_codes.h"
#include "pc/scripted_machine.h"
#include "tests/support/screen_picture.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

using namespace std::string_literals;

// Runs the viewer on a scripted machine and compares what it leaves behind with what it found. A
// test writes its files and queues its keys and screen checks first, then starts the run, which
// works through that script in order. A check queued with Then therefore sees the screen while the
// viewer is still up. Afterwards ExpectAsFound compares the machine with the snapshot taken just
// before the run.
class SingleFileRun : public ::testing::Test {
 protected:
  SingleFileRun() {
    m.SetProgramPath("C:\\UTIL\\QUILO.COM");
    m.SetCurrentDirectory("\\WORK");
    // Neighbouring cells hold different letters, so a screen put back one row or one column off
    // shows up as a difference. Cell (2, 4) holds 'A' + 6, a 'G'.
    for (int row = 1; row <= m.Rows(); ++row)
      for (int column = 1; column <= 80; ++column)
        m.PokeCell(row, column, static_cast<std::uint8_t>('A' + (row + column) % 26), 0x07);
    // ExpectAsFound repeats this position and the shape below as literals, so change them
    // together.
    m.SetCursorPosition(0, 3, 7);
    m.SetCursorShape(6, 7);
  }
  int Run(const std::string& tail) {
    m.SetCommandTail(tail);
    // Taken anew for each run and before it starts; a test with two runs compares each with its
    // own beginning.
    before = support::Snapshot(m);
    return m.Run(RunViewer).exitCode;
  }
  // A run from the host's words: options, file argument and switches.
  int RunWith(const std::vector<std::string>& arguments) {
    // The options are read against the machine's disk, so a test writes its files before it calls
    // this.
    viewer::Options options = ReadOptions(arguments, m.Disk());
    before = support::Snapshot(m);
    return m.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode;
  }

  // Needs a run first, since that fills the snapshot. The cells, the text cursor's place and
  // shape, and the hidden mouse pointer must all match.
  void ExpectAsFound() {
    EXPECT_EQ(support::Snapshot(m), before) << support::Differences(before, support::Snapshot(m), 80);
    EXPECT_EQ(m.Cursor().row, 3);
    EXPECT_EQ(m.Cursor().column, 7);
    EXPECT_EQ(m.Cursor().startLine, 6);
    EXPECT_EQ(m.Cursor().endLine, 7);
    EXPECT_FALSE(m.Pointer().visible);
  }

  pc::ScriptedMachine m;
  support::Cells before;
};

TEST_F(SingleFileRun, ShowsTheFileUntilEscapeAndLeavesTheScreenAsItWas) {
  m.WriteHostFile("\\WORK\\TOPIC.HLP", "[A topic]\r\nFirst line\r\nSecond line\r\n");
  m.Then([](pc::ScriptedMachine& sm) {
    EXPECT_EQ(sm.CellCharacter(5, 5), 0xDA);
    EXPECT_EQ(sm.CellCharacter(6, 7), 'F');
    EXPECT_EQ(sm.CellCharacter(8, 7), '[');
    // This cell lies outside the window, so it still holds the constructor's 'G'.
    EXPECT_EQ(sm.CellCharacter(2, 4), 'A' + (2 + 4) % 26) << "no status line in single-file mode";
    EXPECT_TRUE(sm.Pointer().visible);
    // A text-mode mouse pointer ANDs the cell with the screen mask, then XORs it with the pointer
    // mask: 0741h stays 0741h and becomes 4041h, the same 'A' in black on red.
    EXPECT_EQ(sm.Pointer().screenMask, 0x07FF);
    EXPECT_EQ(sm.Pointer().pointerMask, 0x4700);
    EXPECT_EQ(sm.Pointer().x, 1);
    EXPECT_EQ(sm.Pointer().y, 1);
    // Bit 5 of the start line is the BIOS's way to turn the text cursor off.
    EXPECT_NE(sm.Cursor().startLine & 0x20, 0) << "the cursor is hidden meanwhile";
  });
  // Queued after the check, because Escape ends the run and takes the window away.
  m.Type("\x1b");
  EXPECT_EQ(Run("/ftopic"), 0);
  ExpectAsFound();
}

// A file named by its path, with blanks and UTF-8 in its names, is shown as
// /F shows one, titled with its name in code page 437, the screen's.
TEST_F(SingleFileRun, AFileNamedByItsPathIsShownTitledWithItsName) {
  const std::string file = "\\Docs and more\\n\xC3\xB6tes f\xC3\xBCr me.txt";
  m.WriteHostFile(file, "Text\r\n");
  const std::string title = "[n\x94tes f\x81r me.txt]";
  // The title stands in the row under the text: one line of text in row 6 puts it in row 7, where
  // the two lines of the first test put it in row 8.
  auto titled = [title](pc::ScriptedMachine& sm) {
    std::string row;
    for (int column = 7; column < 7 + static_cast<int>(title.size()); ++column)
      row += static_cast<char>(sm.CellCharacter(7, column));
    EXPECT_EQ(row, title);
  };
  m.Then(titled).Type("\x1b");
  EXPECT_EQ(RunWith({"/Docs and more/n\xC3\xB6tes f\xC3\xBCr me.txt"}), 0);
  ExpectAsFound();
  // The first run has used up its script, so the second needs its own.
  m.Then(titled).Type("\x1b");
  EXPECT_EQ(RunWith({"--file", "../Docs and more/n\xC3\xB6tes f\xC3\xBCr me.txt", "--no-shadow"}), 0);
  ExpectAsFound();
}

TEST_F(SingleFileRun, TheDirectoryAndExtensionSwitchesNameTheFile) {
  m.WriteHostFile("\\DOCS\\TOPIC.TXT", "Text\r\n");
  m.Then([](pc::ScriptedMachine& sm) { EXPECT_EQ(sm.CellCharacter(6, 7), 'T'); });
  m.Type("\x1b");
  // The current directory \WORK holds no such file, so the 'T' can come only through the two
  // switches.
  EXPECT_EQ(Run("/FTOPIC /DC:\\DOCS /ETXT"), 0);
  ExpectAsFound();
}

// A file too large to show is a failure: nothing is shown, and the run
// ends with code 2 and says why.
TEST_F(SingleFileRun, AFileTooLargeToShowEndsTheRunWithCode2) {
  // One byte past the limit of 16000.
  m.WriteHostFile("\\WORK\\TOPIC.HLP", std::string(16001, 'x'));
  EXPECT_EQ(Run("/FTOPIC"), 2);
  ExpectAsFound();
  EXPECT_EQ(m.ErrorOutput(), "quilo: TOPIC.HLP: is too large: 16001 bytes, more than the 16000 that quilo reads\n");
  EXPECT_EQ(m.Output(), "");
}

TEST_F(SingleFileRun, AFileThatCannotBeLoadedEndsWithCodeOneDrawingNothing) {
  m.WriteHostFile("\\WORK\\TOPIC.HLP", "");
  EXPECT_EQ(Run("/FTOPIC"), 1);
  // The cells are compared without the cursor's row and column, which ExpectAsFound would check
  // too.
  EXPECT_EQ(support::Snapshot(m), before);
  EXPECT_EQ(m.Cursor().startLine, 6) << "the text cursor shows";
  EXPECT_FALSE(m.Pointer().visible);
}

TEST_F(SingleFileRun, AMissingFileEndsWithCodeTwoBeforeTheMouseIsTouched) {
  EXPECT_EQ(Run("/FTOPIC"), 2);
  ExpectAsFound();
  // A run that shows a file sets 07FFh here, so the old mask proves that it stopped earlier.
  EXPECT_EQ(m.Pointer().screenMask, 0x77FF) << "the driver was not set up";
}

// A line of tabs is read sideways to its end: End shows its last column at
// the window's right edge, however far the tabs took it, past 16000 columns
// too.
TEST_F(SingleFileRun, ALineOfTabsIsReadSidewaysToItsEnd) {
  // With the "x" the second file is exactly 16000 bytes, the largest that is still read.
  for (int tabs : {20, 15999}) {
    SCOPED_TRACE(std::to_string(tabs) + " tabs");
    m.WriteHostFile("\\WORK\\TOPIC.HLP", std::string(static_cast<std::size_t>(tabs), '\t') + "x");
    m.Then([](pc::ScriptedMachine& sm) {
      EXPECT_EQ(sm.CellCharacter(6, 7), ' ');
      EXPECT_EQ(sm.CellCharacter(6, 74), ' ');
    });
    m.Extended(pc::scan::end);
    m.Then([](pc::ScriptedMachine& sm) {
      EXPECT_EQ(sm.CellCharacter(6, 74), 'x') << "the line's last column at the right edge";
      EXPECT_EQ(sm.CellCharacter(6, 73), ' ');
    });
    m.Type("\x1b");
    EXPECT_EQ(Run("/FTOPIC"), 0);
    ExpectAsFound();
  }
}

// The 16000 bytes count the file as stored: one whose encoding triples it
// is shown all the same, and a bad sequence of UTF-8 is one "?".
TEST_F(SingleFileRun, AnEncodingThatGrowsTheFilePastTheLimitStillShowsIt) {
  m.WriteHostFile("\\WORK\\TOPIC.HLP", std::string(16000, '\xA9'));
  m.Then([](pc::ScriptedMachine& sm) {
    std::string shown;
    for (int column = 7; column <= 12; ++column) shown += static_cast<char>(sm.CellCharacter(6, column));
    EXPECT_EQ(shown, "(C)(C)");
  });
  m.Type("\x1b");
  EXPECT_EQ(RunWith({"--encoding=latin1", "TOPIC.HLP"}), 0);
  ExpectAsFound();
  EXPECT_EQ(m.ErrorOutput(), "");

  // The suffix s keeps the zero byte inside the string. E2 82 is one sequence cut short and gives
  // one "?"; C0, AF and FF can each start nothing and give one apiece, while the zero byte stays
  // as it is.
  m.WriteHostFile("\\WORK\\TOPIC.HLP", "a\xE2\x82 b\xC0\xAF\0\xFF\r\n"s);
  m.Then([](pc::ScriptedMachine& sm) {
    std::string shown;
    for (int column = 7; column <= 14; ++column) shown += static_cast<char>(sm.CellCharacter(6, column));
    EXPECT_EQ(shown, "a? b??\0?"s);
  });
  m.Type("\x1b");
  EXPECT_EQ(RunWith({"--encoding=utf-8", "TOPIC.HLP"}), 0);
  ExpectAsFound();
}

struct BadFile {
  const char* what;
  std::string bytes;
  // GoogleTest finds this by its name and prints the label in place of the raw bytes.
  friend void PrintTo(const BadFile& c, std::ostream* out) { *out << c.what; }
};

std::string EveryByte() {
  std::string bytes;
  // Four rounds make 1024 bytes. Line feed comes before carriage return in each, so the two never
  // form a line end together.
  for (int round = 0; round < 4; ++round)
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  return bytes;
}

class BadHelpFile : public SingleFileRun, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadHelpFile, IsShownOrPassedOverAndTheRunEndsAsItBegan) {
  m.WriteHostFile("\\WORK\\TOPIC.HLP", GetParam().bytes);
  // The keys go in before Escape, so the viewer has to move through the odd text and not just draw
  // it once.
  for (std::uint8_t key : {pc::scan::pageDown, pc::scan::end, pc::scan::ctrlEnd, pc::scan::down})
    m.Extended(key);
  m.Type("\x0e\x1b");
  EXPECT_EQ(Run("/FTOPIC"), 0);
  ExpectAsFound();
}

// Every file must stay within 16000 bytes and not be empty, or the run would end with code 2 or 1
// instead of 0. Tests are named by index because GoogleTest allows no blanks in a name.
INSTANTIATE_TEST_SUITE_P(
    Files, BadHelpFile,
    ::testing::Values(BadFile{"every byte value", EveryByte()},
                      BadFile{"8000 empty lines",
                              [] {
                                std::string text;
                                // Two bytes a line, 16000 in all: the most lines that CR LF ends
                                // allow.
                                for (int k = 0; k < 8000; ++k) text += "\r\n";
                                return text;
                              }()},
                      BadFile{"lines of 10000 characters", std::string(10000, 'x') + "\r\n" + std::string(5990, 'y')},
                      BadFile{"less-than signs everywhere",
                              [] {
                                std::string text;
                                for (int k = 0; k < 2000; ++k) text += "<<<\r\n";
                                return text;
                              }()},
                      BadFile{"zero bytes and tabs",
                              [] {
                                std::string text;
                                // The length 4 is needed: without it the string would end at its
                                // first zero byte and the file would be empty.
                                for (int k = 0; k < 4000; ++k) text += std::string("\0\t\0\t", 4);
                                return text;
                              }()},
                      BadFile{"a first line of slashes", "//////\r\n/B-1;-1;-1;-1/S-1;-1;-1;-1\r\n"},
                      BadFile{"switches that make no sense", "/B-1;-300;99999;2/S4;1;2;1\r\ntext\r\n"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace viewer
