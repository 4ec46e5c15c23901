// The built quilo finding and reading its parameter file, run as a user runs
// it with no terminal attached. Each test copies the program into a fresh
// directory, so that the file next to the program is the test's own. A file
// that is found and read but refused shows by its exit code; a usable one
// goes on to draw the menu, which needs a terminal, so those runs are tested
// over the scripted machine and on a terminal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/parameter_file_cases.h"
#include "tests/support/process.h"

namespace {

class QuiloRun : public ::testing::Test {
 protected:
  void SetUp() override {
    program = directory.path + "/quilo";
    support::WriteWholeFile(program, support::ReadWholeFile(QUILO_BINARY), true);
    std::filesystem::create_directory(directory.path + "/work");  // where the user works
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::filesystem::path path = directory.path + "/" + name;
    std::filesystem::create_directories(path.parent_path());
    support::WriteWholeFile(path.string(), bytes);
  }
  // The exit code; the viewer prints nothing on any of these ways out.
  int Run(const std::vector<std::string>& arguments = {}, const std::string& in = "") {
    support::ProcessResult run =
        support::RunProgram(program, arguments, in.empty() ? directory.path : directory.path + "/" + in);
    EXPECT_EQ(run.output, "");
    return run.exitCode;
  }
  support::TemporaryDirectory directory;
  std::string program;
};

const std::string& menu = support::fileAndQuitMenu;
using support::Headings;

class ParameterFileRun : public QuiloRun, public ::testing::WithParamInterface<support::ParameterFileCase> {};

TEST_P(ParameterFileRun, EndsWithItsExitCode) {
  Write("QUILO.PRM", GetParam().text);
  EXPECT_EQ(Run(), GetParam().code) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Files, ParameterFileRun, ::testing::ValuesIn(support::RefusedParameterFiles()));

TEST_F(QuiloRun, WithoutAParameterFileEndsWithCode2) { EXPECT_EQ(Run(), 2); }

TEST_F(QuiloRun, TheDefaultNameIsFoundInAnyLetterCase) {
  Write("quilo.prm", Headings(11));
  EXPECT_EQ(Run(), 3);
  Write("quilo.prm", "");
  EXPECT_EQ(Run(), 1);  // the same file was read
}

TEST_F(QuiloRun, TheDefaultFileIsTheOneNextToTheProgram) {
  Write("work/QUILO.PRM", menu);
  EXPECT_EQ(Run({}, "work"), 2);
  Write("QUILO.PRM", Headings(11));
  EXPECT_EQ(Run({}, "work"), 3);
}

TEST_F(QuiloRun, PNamesAFileInTheCurrentDirectory) {
  Write("QUILO.PRM", "");  // not read with /P
  EXPECT_EQ(Run({"/PMYMENU"}, "work"), 2);
  Write("work/mymenu.prm", "<File;x>\r\n");
  EXPECT_EQ(Run({"/PMYMENU"}, "work"), 4);
  EXPECT_EQ(Run({"/pmymenu"}, "work"), 4);
  Write("work/mymenu.prm", Headings(11));
  EXPECT_EQ(Run({"/PMYMENU"}, "work"), 3);
}

TEST_F(QuiloRun, AReadOnlyParameterFileIsRead) {
  Write("QUILO.PRM", Headings(11));
  std::filesystem::permissions(directory.path + "/QUILO.PRM", std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::group_read |
                                                                  std::filesystem::perms::others_read);
  EXPECT_EQ(Run(), 3);  // read, and refused for its headings only
}

TEST_F(QuiloRun, AnUnreadableParameterFileEndsWithCode1) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  Write("QUILO.PRM", menu);
  std::filesystem::permissions(directory.path + "/QUILO.PRM", std::filesystem::perms::none);
  EXPECT_EQ(Run(), 1);
}

TEST_F(QuiloRun, SingleFileModeNeedsItsHelpFileAndNoParameterFile) {
  EXPECT_EQ(Run({"/FTOPIC"}, "work"), 2);
  Write("work/topic.hlp", "");
  EXPECT_EQ(Run({"/FTOPIC"}, "work"), 1);  // found, and empty
  EXPECT_EQ(Run({"/FTOPIC", "/ETXT"}, "work"), 2);
}

}  // namespace
