// The built quilo finding and reading its parameter file, run as a user runs
// it with no terminal attached. Each test copies the program into a fresh
// directory, so that the file next to the program is the test's own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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

const std::string menu = "<File;Working with files;0>\r\n[Open;Opening a file;0]\r\n<Quit;Leave;0>\r\n";

// A valid menu of exactly `size` bytes: the menu, then one comment line.
std::string MenuOfSize(std::size_t size) {
  return menu + "x" + std::string(size - menu.size() - 1, '.');
}

std::string Headings(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "<H" + std::to_string(i) + ";hint;0>\r\n";
  return text;
}

struct RunCase {
  const char* what;
  std::string file;
  int code;
  friend void PrintTo(const RunCase& c, std::ostream* out) { *out << c.what; }
};

class ParameterFileRun : public QuiloRun, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ParameterFileRun, EndsWithItsExitCode) {
  Write("QUILO.PRM", GetParam().file);
  EXPECT_EQ(Run(), GetParam().code) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ParameterFileRun,
    ::testing::Values(RunCase{"a valid menu", menu, 0},
                      RunCase{"exactly 16000 bytes", MenuOfSize(16000), 0},
                      RunCase{"16001 bytes", MenuOfSize(16001), 2},
                      RunCase{"an empty file", "", 1},
                      RunCase{"comments only", "Help menu\r\n  <File;x;0>\r\n\r\n", 3},
                      RunCase{"ten headings", Headings(10), 0},
                      RunCase{"eleven headings", Headings(11), 3},
                      RunCase{"a heading of two fields", "<File;Working with files>\r\n", 4},
                      RunCase{"a blank after the heading's >", "<File;x;0> \r\n", 4},
                      RunCase{"an item without its ]", "<File;x;0>\r\n[Open;y;0\r\n", 4}));

TEST_F(QuiloRun, WithoutAParameterFileEndsWithCode2) { EXPECT_EQ(Run(), 2); }

TEST_F(QuiloRun, TheDefaultNameIsFoundInAnyLetterCase) {
  Write("quilo.prm", menu);
  EXPECT_EQ(Run(), 0);
  Write("quilo.prm", "");
  EXPECT_EQ(Run(), 1);  // the same file was read
}

TEST_F(QuiloRun, TheDefaultFileIsTheOneNextToTheProgram) {
  Write("work/QUILO.PRM", menu);
  EXPECT_EQ(Run({}, "work"), 2);
  Write("QUILO.PRM", menu);
  EXPECT_EQ(Run({}, "work"), 0);
}

TEST_F(QuiloRun, PNamesAFileInTheCurrentDirectory) {
  Write("QUILO.PRM", "");  // not read with /P
  EXPECT_EQ(Run({"/PMYMENU"}, "work"), 2);
  Write("work/mymenu.prm", menu);
  EXPECT_EQ(Run({"/PMYMENU"}, "work"), 0);
  EXPECT_EQ(Run({"/pmymenu"}, "work"), 0);
  Write("work/mymenu.prm", Headings(11));
  EXPECT_EQ(Run({"/PMYMENU"}, "work"), 3);
}

TEST_F(QuiloRun, AReadOnlyParameterFileIsRead) {
  Write("QUILO.PRM", menu);
  std::filesystem::permissions(directory.path + "/QUILO.PRM", std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::group_read |
                                                                  std::filesystem::perms::others_read);
  EXPECT_EQ(Run(), 0);
}

TEST_F(QuiloRun, AnUnreadableParameterFileEndsWithCode1) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  Write("QUILO.PRM", menu);
  std::filesystem::permissions(directory.path + "/QUILO.PRM", std::filesystem::perms::none);
  EXPECT_EQ(Run(), 1);
}

TEST_F(QuiloRun, SingleFileModeNeedsItsHelpFileAndNoParameterFile) {
  EXPECT_EQ(Run({"/FTOPIC"}, "work"), 2);
  Write("work/topic.hlp", "Some help\r\n");
  EXPECT_EQ(Run({"/FTOPIC"}, "work"), 0);
  EXPECT_EQ(Run({"/FTOPIC", "/ETXT"}, "work"), 2);
}

}  // namespace
