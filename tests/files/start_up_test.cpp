// quilo's start-up over the scripted machine, from the command tail to the
// exit code: the parameter file located next to the program or by /P, read,
// and every way out leaving the screen and the cursor as they were.
#include <gtest/gtest.h>

#include <string>

#include "pc/scan_codes.h"
#include "tests/files/faulty_machine.h"
#include "tests/support/parameter_file_cases.h"
#include "tests/support/screen_picture.h"
#include "viewer/viewer.h"

namespace {

const std::string& menu = support::fileAndQuitMenu;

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

class StartUpWithFile : public StartUp, public ::testing::WithParamInterface<support::ParameterFileCase> {};

TEST_P(StartUpWithFile, EndsWithTheCodeOfItsParameterFile) {
  m.WriteHostFile("\\UTIL\\QUILO.PRM", GetParam().text);
  // A usable menu runs until its last heading is chosen: a lone tap of Alt
  // for bar mode on the first heading, Left round to the last, Enter.
  if (GetParam().code == 0) m.AltTap().Extended(pc::scan::left).Key(pc::character::enter, pc::scan::enter);
  EXPECT_EQ(Run(), GetParam().code) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Files, StartUpWithFile, ::testing::ValuesIn(support::ParameterFileCases()));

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
