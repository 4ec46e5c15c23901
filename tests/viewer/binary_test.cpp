// The built quilo, run as a user runs it, with no terminal attached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/letter_case.h"
#include "tests/support/process.h"

namespace {

const std::string quilo = QUILO_BINARY;
const char* const markers[] = {"A@B", "C@D", "E@F"};

int Occurrences(const std::string& haystack, const std::string& needle) {
  int count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
    ++count;
  return count;
}

// Stores a setting into the record after the first occurrence of its marker,
// as every writer of the records does: "*", the setting, "*" when it is
// shorter than 15 characters, then as much of the filler as fills 16.
void StoreSetting(std::string& program, const std::string& marker, const std::string& setting) {
  std::size_t at = common::UpperCased(program).find(marker);
  ASSERT_NE(at, std::string::npos);
  std::string out = "*" + setting;
  if (setting.size() < 15) out += "*";
  out += std::string("AXAYBXBYCXCYDXDY").substr(0, 16 - out.size());
  ASSERT_EQ(out.size(), 16u);
  program.replace(at + 3, 16, out);
}

TEST(QuiloBinary, EachMarkerOccursExactlyOnceInAnyLetterCase) {
  std::string program = common::UpperCased(support::ReadWholeFile(quilo));
  ASSERT_GT(program.size(), 1000u);
  for (const char* marker : markers) EXPECT_EQ(Occurrences(program, marker), 1) << marker;
}

class VersionLines : public ::testing::TestWithParam<std::string> {};

TEST_P(VersionLines, ArePrintedWithoutATerminal) {
  support::ProcessResult run = support::RunProgram(quilo, {GetParam()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "Quilo.com 2.1 7-04-92\r\nHelp viewer for the PC text screen, by the Quilo project\r\n");
}

INSTANTIATE_TEST_SUITE_P(Switches, VersionLines, ::testing::Values("/V", "/v", "/ V", "/VERBOSE"),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(QuiloBinary, ReportsTheDefaultConfiguration) {
  support::ProcessResult run = support::RunProgram(quilo, {"/C"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "Default configuration\r\nArgs Switch B:  23;31;30;1\r\nArgs Switch S:  6;5;23;68\r\n"
            "Args Switch T:  63;31;62;30\r\n");
  run = support::RunProgram(quilo, {"/C", "/M"});
  EXPECT_EQ(run.output,
            "Default configuration\r\nArgs Switch B:  112;112;127;1\r\nArgs Switch S:  6;5;23;68\r\n"
            "Args Switch T:  112;7;127;15\r\n");
}

TEST(QuiloBinary, ACopyWithRewrittenRecordsReportsThem) {
  support::TemporaryDirectory directory;
  std::string program = support::ReadWholeFile(quilo);
  StoreSetting(program, "A@B", "6;5;23;68");
  StoreSetting(program, "C@D", "113;112;127;219");
  StoreSetting(program, "E@F", "23;49;30;63");
  std::string copy = directory.path + "/quilo";
  support::WriteWholeFile(copy, program, true);
  support::ProcessResult run = support::RunProgram(copy, {"/C"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "User configuration\r\nArgs Switch B:  113;112;127;219\r\nArgs Switch S:  6;5;23;68\r\n"
            "Args Switch T:  23;49;30;63\r\n");
  run = support::RunProgram(copy, {"/C", "/R"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output.substr(0, 23), "Default configuration\r\n");
}

}  // namespace

namespace {

// A run that has to show something and wait for keys, with no terminal to
// show it on, ends at once instead of waiting for keys that cannot come.
TEST(QuiloBinary, ARunThatNeedsATerminalEndsWhenThereIsNone) {
  support::TemporaryDirectory directory;
  support::WriteWholeFile(directory.path + "/topic.hlp", "A help text\r\n");
  support::ProcessResult run = support::RunProgram(quilo, {"/FTOPIC"}, directory.path);
  EXPECT_EQ(run.exitCode, 129);
  EXPECT_EQ(run.output, "");
}

// The check of a help set needs no terminal: it reads files and writes its
// lines on standard output alone, with nothing on standard error.
TEST(QuiloBinary, ChecksAHelpSetWithoutATerminal) {
  support::ProcessResult clean = support::RunProgram(quilo, {"--check", "--all", "QUILO.PRM"}, QUILO_DEMO_DIRECTORY);
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.output, "0 errors and 0 warnings in QUILO.PRM and 16 help files\n");
  EXPECT_EQ(clean.errors, "");

  support::ProcessResult broken = support::RunProgram(quilo, {"--check", "BROKEN.PRM"}, QUILO_BROKEN_HELP_SET);
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_EQ(broken.output.substr(0, broken.output.find('\n')),
            "BROKEN.PRM:1: error: the parameter file is 16474 bytes, more than the 16000 that the viewer reads");
  EXPECT_NE(broken.output.find("\n7 errors and 17 warnings in BROKEN.PRM and 9 help files\n"), std::string::npos)
      << broken.output;
  EXPECT_EQ(broken.errors, "");
}

// What the check prints, read by Python, a reader of its own: the text is
// UTF-8 with no control character but the newlines, and each JSON line is
// an object of the six fields (the summary of its four), whose strings hold
// no control character either, whatever bytes the help set and the names
// on the command line hold.
const char* const readChecked = R"(
import json, sys, unicodedata
def clean(text):
    return not any(unicodedata.category(c) == 'Cc' for c in text)
lines = open(sys.argv[1], 'rb').read().decode('utf-8').split('\n')
assert lines.pop() == '', 'the last line ends'
assert all(clean(line) for line in lines), 'a control character'
if sys.argv[2] == 'json':
    objects = [json.loads(line) for line in lines]
    for finding in objects[:-1]:
        assert list(finding) == ['file', 'line', 'column', 'severity', 'kind', 'message'], finding
        assert clean(finding['file']) and clean(finding['message']), finding
    assert list(objects[-1]) == ['errors', 'warnings', 'parameterFile', 'helpFiles'], objects[-1]
print(len(lines))
)";

TEST(QuiloBinary, ChecksAHostileHelpSetIntoTextThatPythonReads) {
  if (std::string(QUILO_PYTHON3).ends_with("NOTFOUND")) GTEST_SKIP() << "python3 is not installed";
  support::TemporaryDirectory directory;
  std::string tenThousand;
  for (int k = 0; k < 2000; ++k) tenThousand += "\x1b[5m\x07";
  support::WriteWholeFile(directory.path + "/HOSTILE.PRM",
                          std::string("<\x1b[31mRed;hint ") + '\0' +
                              " \x7f;0>\r\n<File;x;0>\r\n[\x07Ring;\x1b[2J title;1]\r\n" +
                              "[\xff\xfe\xc3(;x;0]\r\n[Open;" + tenThousand + ";0]\r\n[\x1b]0;t\x07;;0] \r\n" +
                              "<Quit;\x9bJ;-1>\r\n");
  support::WriteWholeFile(directory.path + "/FILEOPEN.HLP", tenThousand + "\r\n");
  support::WriteWholeFile(directory.path + "/read_checked.py", readChecked);
  struct Run {
    std::vector<std::string> arguments;
    int findings;  // the lines before the summary
  };
  for (const Run& run : {Run{{"--check", "HOSTILE.PRM"}, 8}, Run{{"--check", "gone\x1b[2J\xff.prm"}, 1},
                         Run{{"--check", "--dir=\x1b]0;x\x07", "HOSTILE.PRM"}, 1}}) {
    for (const char* format : {"text", "json"}) {
      std::vector<std::string> arguments = run.arguments;
      arguments.push_back(std::string("--format=") + format);
      SCOPED_TRACE(arguments[1] + " " + format);
      support::ProcessResult check = support::RunProgram(quilo, arguments, directory.path);
      EXPECT_EQ(check.exitCode, 1);
      EXPECT_EQ(check.errors, "");
      support::WriteWholeFile(directory.path + "/output", check.output);
      support::ProcessResult read =
          support::RunProgram(QUILO_PYTHON3, {directory.path + "/read_checked.py", directory.path + "/output", format});
      EXPECT_EQ(read.errors, "") << check.output;
      EXPECT_EQ(read.output, std::to_string(run.findings + 1) + "\n") << check.output;
    }
  }
}

}  // namespace
