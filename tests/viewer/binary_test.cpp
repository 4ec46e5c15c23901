// The built quilo, run as a user runs it, with no terminal attached.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

// quiloset writes records that lie within one page of 4096 bytes in one
// write, which a kill cannot split: the build keeps them so.
TEST(QuiloBinary, TheThreeRecordsLieWithinOnePage) {
  std::string program = common::UpperCased(support::ReadWholeFile(quilo));
  std::size_t first = std::string::npos, end = 0;
  for (const char* marker : markers) {
    std::size_t at = program.find(marker);
    ASSERT_NE(at, std::string::npos) << marker;
    first = std::min(first, at);
    end = std::max(end, at + 19);
  }
  EXPECT_EQ(first / 4096, (end - 1) / 4096) << "the records run from " << first << " to " << end;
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
            "BROKEN.PRM:1: error: the parameter file is 16151 bytes, more than the 16000 that the viewer reads");
  EXPECT_NE(broken.output.find("\n6 errors and 12 warnings in BROKEN.PRM and 8 help files\n"), std::string::npos)
      << broken.output;
  EXPECT_EQ(broken.errors, "");
}

}  // namespace
