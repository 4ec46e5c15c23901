// quilo's start-up over the scripted machine, from the command tail to the
// exit code: the parameter file located next to the program or by /P, read,
// and every way out leaving the screen and the cursor as they were.
#include <gtest/gtest.h>

#include <string>

#include "tests/files/faulty_machine.h"
#include "tests/support/screen_picture.h"
#include "viewer/viewer.h"

namespace {

const std::string menu = "<File;Working with files;0>\r\n[Open;Opening a file;0]\r\n<Quit;Leave;0>\r\n";

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    m.SetProgramPath("C:\\UTIL\\QUILO.COM");
    m.SetCurrentDirectory("\\WORK");
    m.PokeCell(12, 40, 'Q', 0x1F);
    m.SetCursorPosition(0, 3, 7);
    m.SetCursorShape(6, 7);
  }
  int Run(const std::string& tail = "") {
    m.SetCommandTail(tail);
    support::Cells before = support::Snapshot(m);
    int code = m.Run(viewer::RunViewer).exitCode;
    EXPECT_EQ(support::Snapshot(m), before) << "the screen changed";
    EXPECT_EQ(m.Cursor().row, 3);
    EXPECT_EQ(m.Cursor().column, 7);
    EXPECT_EQ(m.Cursor().startLine, 6) << "the cursor is left hidden";
    EXPECT_EQ(m.Output(), "");
    return code;
  }
  files::test::FaultyMachine m;
};

// Ten headings with the hot letters A to J, the last being the exit.
std::string TenHeadings() {
  std::string text;
  for (char letter = 'A'; letter <= 'J'; ++letter) text += std::string("<") + letter + "x;hint;0>\r\n";
  return text;
}

struct FileCase {
  const char* what;
  std::string file;
  int code;
  friend void PrintTo(const FileCase& c, std::ostream* out) { *out << c.what; }
};

class StartUpWithFile : public StartUp, public ::testing::WithParamInterface<FileCase> {};

TEST_P(StartUpWithFile, EndsWithTheCodeOfItsParameterFile) {
  m.WriteHostFile("\\UTIL\\QUILO.PRM", GetParam().file);
  // The menu runs until its last heading is chosen: Quit, or J of ten.
  if (GetParam().code == 0) m.AltKeyLast(GetParam().file == TenHeadings() ? 'J' : 'Q');
  EXPECT_EQ(Run(), GetParam().code) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartUpWithFile,
    ::testing::Values(FileCase{"a valid menu", menu, 0},
                      FileCase{"16000 bytes", menu + std::string(16000 - menu.size(), 'x'), 0},
                      FileCase{"16001 bytes", menu + std::string(16001 - menu.size(), 'x'), 2},
                      FileCase{"ten headings", TenHeadings(), 0},
                      FileCase{"an empty file", "", 1},
                      FileCase{"comments only", "Menu\r\n", 3},
                      FileCase{"a malformed heading", "<File;x>\r\n", 4}));

TEST_F(StartUp, WithoutAParameterFileEndsWithCode2) { EXPECT_EQ(Run(), 2); }

TEST_F(StartUp, AFileThatExistsButCannotBeReadEndsWithCode1) {
  m.WriteHostFile("\\UTIL\\QUILO.PRM", menu);
  m.FailService(files::test::Service::open, pc::dosError::accessDenied);
  EXPECT_EQ(Run(), 1);
  m.CriticalErrorOnService(files::test::Service::read, pc::criticalError::readFault);
  EXPECT_EQ(Run(), 1);
  m.SetMemoryBudget(400000, 1000);
  EXPECT_EQ(Run(), 1);
}

TEST_F(StartUp, PTakesTheFileFromTheCurrentDirectory) {
  m.WriteHostFile("\\WORK\\MYMENU.PRM", menu);
  m.AltKeyLast('Q');
  EXPECT_EQ(Run("/PMYMENU"), 0);
  m.AltKeyLast('Q');
  EXPECT_EQ(Run("/pmymenu"), 0);
  EXPECT_EQ(Run("/POTHER"), 2);
}

TEST_F(StartUp, BeforeDos3OnlyPFindsAParameterFile) {
  m.SetDos({2, 11});
  m.WriteHostFile("\\UTIL\\QUILO.PRM", menu);
  m.WriteHostFile("\\WORK\\MYMENU.PRM", menu);
  EXPECT_EQ(Run(), 2);
  m.AltKeyLast('Q');
  EXPECT_EQ(Run("/PMYMENU"), 0);
}

TEST_F(StartUp, TheDefaultFileIsTheOneNextToTheProgramAndIsOpenedForReading) {
  m.WriteHostFile("\\WORK\\QUILO.PRM", "<File;x>\r\n");  // in the current directory: not looked at
  m.WriteHostFile("\\UTIL\\quilo.prm", menu);
  m.AltKeyLast('Q');
  EXPECT_EQ(Run(), 0);
  ASSERT_FALSE(m.opened.empty());
  EXPECT_EQ(m.opened.front(), pc::OpenAccess::read);
}

TEST_F(StartUp, AProgramWithoutExtensionGetsPrm) {
  m.SetProgramPath("C:\\USR\\BIN\\quilo");
  m.WriteHostFile("\\usr\\bin\\quilo.prm", menu);
  m.AltKeyLast('Q');
  EXPECT_EQ(Run(), 0);
}

TEST_F(StartUp, SingleFileModeLooksForItsHelpFileOnly) {
  EXPECT_EQ(Run("/FTOPIC"), 2);
  m.WriteHostFile("\\WORK\\TOPIC.HLP", "Help\r\n");
  m.Type("\x1b");  // the file is shown until Escape
  EXPECT_EQ(Run("/FTOPIC"), 0);
  EXPECT_EQ(Run("/FTOPIC /DC:\\UTIL"), 2);
  m.WriteHostFile("\\UTIL\\TOPIC.TXT", "Help\r\n");
  m.Type("\x1b");
  EXPECT_EQ(Run("/FTOPIC /DC:\\UTIL /ETXT"), 0);
}

}  // namespace
