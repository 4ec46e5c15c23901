// The built quilo, run as a user runs it, with no terminal attached.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "common/letter_case.h"
#include "tests/support/process.h"
#include "tests/support/record_text.h"

namespace {

const std::string quilo = QUILO_BINARY;

int Occurrences(const std::string& haystack, const std::string& needle) {
  int count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
    ++count;
  return count;
}

// The section of an ELF program file that holds the byte at the offset, as
// the program file's section headers say.
struct Section {
  bool found = false;
  std::uint32_t type = 0;
  std::uint64_t flags = 0;
};

Section SectionAt(const std::string& program, std::size_t offset) {
  Elf64_Ehdr header;
  if (program.size() < sizeof header || program.compare(0, SELFMAG, ELFMAG) != 0 ||
      program[EI_CLASS] != ELFCLASS64)
    return {};
  std::memcpy(&header, program.data(), sizeof header);
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section;
    std::size_t at = header.e_shoff + i * header.e_shentsize;
    if (at + sizeof section > program.size()) return {};
    std::memcpy(&section, program.data() + at, sizeof section);
    if (section.sh_type != SHT_NOBITS && offset >= section.sh_offset && offset < section.sh_offset + section.sh_size)
      return {true, section.sh_type, section.sh_flags};
  }
  return {};
}

// Stores a setting into the record after the first occurrence of its marker,
// as every writer of the records does: "*", the setting, "*" when it is
// shorter than 15 characters, then as much of the filler as fills 16.
void StoreSetting(std::string& program, char letter, const std::string& setting) {
  std::size_t at = common::UpperCased(program).find(support::MarkerOf(letter));
  ASSERT_NE(at, std::string::npos);
  std::string out = "*" + setting;
  if (setting.size() < 15) out += "*";
  out += common::recordFiller.substr(0, 16 - out.size());
  ASSERT_EQ(out.size(), 16u);
  program.replace(at + 3, 16, out);
}

// The marker stands in the program file once, in its record as built, and
// nowhere else: not in the code, the symbols or the debug data.
TEST(QuiloBinary, EachMarkerOccursExactlyOnceInAnyLetterCaseInItsRecord) {
  std::string program = support::ReadWholeFile(quilo);
  std::string upper = common::UpperCased(program);
  ASSERT_GT(program.size(), 1000u);
  for (const common::SettingLetter& setting : common::settingLetters) {
    std::string marker = support::MarkerOf(setting.letter);
    EXPECT_EQ(Occurrences(upper, marker), 1) << marker;
    std::size_t at = upper.find(marker);
    ASSERT_NE(at, std::string::npos) << marker;
    EXPECT_EQ(program.substr(at, 19), support::BuiltRecordOf(setting.letter));
  }
}

// The records are initialised data that the program may write, which the
// loader maps from the file as it stands: not code, not read-only data.
TEST(QuiloBinary, TheRecordsAreInitialisedWritableData) {
  std::string program = support::ReadWholeFile(quilo);
  std::string upper = common::UpperCased(program);
  for (const common::SettingLetter& setting : common::settingLetters) {
    std::string marker = support::MarkerOf(setting.letter);
    std::size_t at = upper.find(marker);
    ASSERT_NE(at, std::string::npos) << marker;
    Section section = SectionAt(program, at);
    ASSERT_TRUE(section.found) << marker;
    EXPECT_EQ(section.type, static_cast<std::uint32_t>(SHT_PROGBITS)) << marker;
    EXPECT_TRUE(section.flags & SHF_WRITE) << marker;
    EXPECT_FALSE(section.flags & SHF_EXECINSTR) << marker;
  }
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
  StoreSetting(program, 'S', "6;5;23;68");
  StoreSetting(program, 'B', "113;112;127;219");
  StoreSetting(program, 'T', "23;49;30;63");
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
