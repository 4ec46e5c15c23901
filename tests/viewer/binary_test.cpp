// The built quilo, run as a user runs it, with no terminal attached.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/letter_case.h"
#include "tests/support/process.h"
#include "tests/support/record_text.h"

namespace {

const std::string quilo = QUILO_BINARY;

// The section headers of an ELF program file; none for another file.
std::vector<Elf64_Shdr> SectionsOf(const std::string& program) {
  Elf64_Ehdr header;
  if (program.size() < sizeof header || program.compare(0, SELFMAG, ELFMAG) != 0 || program[EI_CLASS] != ELFCLASS64)
    return {};
  std::memcpy(&header, program.data(), sizeof header);
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    std::size_t at = header.e_shoff + i * header.e_shentsize;
    if (at + sizeof(Elf64_Shdr) > program.size()) return {};
    std::memcpy(&sections[i], program.data() + at, sizeof(Elf64_Shdr));
  }
  return sections;
}

// The section that holds the byte at the file offset; nullptr for none.
const Elf64_Shdr* SectionAt(const std::vector<Elf64_Shdr>& sections, std::size_t offset) {
  for (const Elf64_Shdr& section : sections)
    if (section.sh_type != SHT_NOBITS && offset >= section.sh_offset && offset < section.sh_offset + section.sh_size)
      return &section;
  return nullptr;
}

// The file offsets at which an address stands: the addend of each
// relocation and the word that the relocation fills in, which the linker
// fills with the same address. An address is a number, and any number may
// happen to spell a marker in its low bytes (in a large program, such as
// the sanitizer's, 0x424041 is "A@B"); that is no copy of the marker, and
// quiloset passes it over, as no record follows it.
std::set<std::size_t> AddressPlaces(const std::string& program, const std::vector<Elf64_Shdr>& sections) {
  std::set<std::size_t> places;
  for (const Elf64_Shdr& table : sections) {
    if (table.sh_type != SHT_RELA) continue;
    for (std::size_t at = table.sh_offset; at + sizeof(Elf64_Rela) <= table.sh_offset + table.sh_size;
         at += sizeof(Elf64_Rela)) {
      Elf64_Rela relocation;
      std::memcpy(&relocation, program.data() + at, sizeof relocation);
      places.insert(at + offsetof(Elf64_Rela, r_addend));
      for (const Elf64_Shdr& section : sections)
        if (section.sh_type != SHT_NOBITS && section.sh_addr != 0 && relocation.r_offset >= section.sh_addr &&
            relocation.r_offset < section.sh_addr + section.sh_size)
          places.insert(section.sh_offset + (relocation.r_offset - section.sh_addr));
    }
  }
  return places;
}

// Whether the file offset lies in the debug data's numbers: a section that
// no program loads and that holds no strings (.debug_info, .debug_line,
// .debug_loclists and the like). There the bytes are offsets from section
// to section, abbreviation codes and sizes, packed without alignment, so
// that in a large program, such as the sanitizer's, "C@D" or "E@F" may be
// an abbreviation code and the first bytes of a string's offset. The
// debug data's strings (.debug_str, .debug_line_str), the names of the
// program's things, are never taken for numbers.
bool InDebugNumbers(const std::vector<Elf64_Shdr>& sections, std::size_t at) {
  const Elf64_Shdr* section = SectionAt(sections, at);
  return section != nullptr && section->sh_type == SHT_PROGBITS &&
         (section->sh_flags & (SHF_ALLOC | SHF_STRINGS)) == 0 && at + 3 <= section->sh_offset + section->sh_size;
}

// Where the record of a letter stands as built, its marker and the filler.
std::size_t RecordPlace(const std::string& program, char letter) {
  return program.find(support::BuiltRecordOf(letter));
}

// Stores a setting into the record of its letter, as every writer of the
// records does: "*", the setting, "*" when it is shorter than 15
// characters, then as much of the filler as fills 16.
void StoreSetting(std::string& program, char letter, const std::string& setting) {
  std::size_t at = RecordPlace(program, letter);
  ASSERT_NE(at, std::string::npos);
  std::string out = "*" + setting;
  if (setting.size() < 15) out += "*";
  out += common::recordFiller.substr(0, 16 - out.size());
  ASSERT_EQ(out.size(), 16u);
  program.replace(at + 3, 16, out);
}

// The marker stands in the program file once, in its record as built, and
// nowhere else in any letter case: not in the code, the read-only data,
// the symbols or the debug data's strings. Only a number may spell it by
// chance: an address, or the debug data's numbers.
TEST(QuiloBinary, EachMarkerStandsOnceInAnyLetterCaseInItsRecordAndNowhereElse) {
  std::string program = support::ReadWholeFile(quilo);
  std::string upper = common::UpperCased(program);
  ASSERT_GT(program.size(), 1000u);
  std::vector<Elf64_Shdr> sections = SectionsOf(program);
  ASSERT_FALSE(sections.empty());
  std::set<std::size_t> addresses = AddressPlaces(program, sections);
  for (const common::SettingLetter& setting : common::settingLetters) {
    std::string marker = support::MarkerOf(setting.letter);
    std::string record = support::BuiltRecordOf(setting.letter);
    int records = 0;
    for (std::size_t at = upper.find(marker); at != std::string::npos; at = upper.find(marker, at + 1)) {
      if (program.compare(at, record.size(), record) == 0) {
        ++records;
        continue;
      }
      const Elf64_Shdr* section = SectionAt(sections, at);
      EXPECT_TRUE(addresses.count(at) != 0 || InDebugNumbers(sections, at))
          << marker << " at byte " << at << " in section type " << (section ? section->sh_type : 0u)
          << ", which is no address and not in the debug data's numbers";
    }
    EXPECT_EQ(records, 1) << marker;
  }
}

// The records are initialised data that the program may write, which the
// loader maps from the file as it stands: not code, not read-only data.
TEST(QuiloBinary, TheRecordsAreInitialisedWritableData) {
  std::string program = support::ReadWholeFile(quilo);
  std::vector<Elf64_Shdr> sections = SectionsOf(program);
  for (const common::SettingLetter& setting : common::settingLetters) {
    std::size_t at = RecordPlace(program, setting.letter);
    ASSERT_NE(at, std::string::npos) << setting.letter;
    const Elf64_Shdr* section = SectionAt(sections, at);
    ASSERT_NE(section, nullptr) << setting.letter;
    EXPECT_EQ(section->sh_type, static_cast<std::uint32_t>(SHT_PROGBITS)) << setting.letter;
    EXPECT_TRUE(section->sh_flags & SHF_WRITE) << setting.letter;
    EXPECT_FALSE(section->sh_flags & SHF_EXECINSTR) << setting.letter;
  }
}

// quiloset writes records that lie within one page of 4096 bytes in one
// write, which a kill cannot split: the build keeps them so.
TEST(QuiloBinary, TheThreeRecordsLieWithinOnePage) {
  std::string program = support::ReadWholeFile(quilo);
  std::size_t first = std::string::npos, end = 0;
  for (const common::SettingLetter& setting : common::settingLetters) {
    std::size_t at = RecordPlace(program, setting.letter);
    ASSERT_NE(at, std::string::npos) << setting.letter;
    first = std::min(first, at);
    end = std::max(end, at + common::recordLength);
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

// A word that is no path is DOS switch text, read by DOS's rules, in which
// text that names no switch is ignored: a run beside its menu with no
// terminal prints the menu's help set, /V's lines or /C's report.
TEST(QuiloBinary, WordsThatAreNoPathsAreSwitchText) {
  support::TemporaryDirectory directory;
  std::string program = directory.path + "/quilo";
  support::WriteWholeFile(program, support::ReadWholeFile(quilo), true);
  support::WriteWholeFile(directory.path + "/QUILO.PRM", "<File;Files;0>\r\n[Open;Opening;0]\r\n<Quit;Leave;0>\r\n");
  support::WriteWholeFile(directory.path + "/FILEOPEN.HLP", "Opened\r\n");
  std::filesystem::create_directory(directory.path + "/HELP");
  support::WriteWholeFile(directory.path + "/HELP/X.HLP", "In help\r\n");
  std::filesystem::create_directory(directory.path + "/work");
  support::WriteWholeFile(directory.path + "/work/QUICK.HLP", "Quick\r\n");
  const std::string menu = "File > Open: Opening\n\nOpened\n\n";
  const std::string version = "Quilo.com 2.1 7-04-92\r\nHelp viewer for the PC text screen, by the Quilo project\r\n";
  const std::string report = "Default configuration\r\n";
  struct WordsCase {
    std::vector<std::string> words;
    std::string output;  // its start
    std::string errors = "";
  };
  const WordsCase cases[] = {
      {{"/?"}, menu},
      {{"/H"}, menu},
      {{"/XC"}, menu},
      {{"nodocs/x.txt"}, menu},
      {{"/VAR"}, version},
      {{"X/C"}, report},
      {{"/C", "/M"}, report},
      {{"/FQUICK"}, "Quick\n"},
      {{"/FQUICK.HLP"}, "", "quilo: QUICK.HLP.HLP: no such file in " + directory.path + "/work/\n"},
      {{"/FX", "/D..\\HELP"}, "In help\n"},
      {{"/M", "/O", "/FQUICK"}, "Quick\n"},
  };
  for (const WordsCase& c : cases) {
    std::string shown;
    for (const std::string& word : c.words) shown += " " + word;
    support::ProcessResult run = support::RunProgram(program, c.words, directory.path + "/work");
    EXPECT_EQ(run.exitCode, c.errors.empty() ? 0 : 2) << shown << ": " << run.errors;
    EXPECT_EQ(run.output.substr(0, c.output.size()), c.output) << shown;
    EXPECT_EQ(run.errors, c.errors) << shown;
  }
}

// A run that would show the full screen with no terminal prints instead,
// as man does; with standard output closed too nothing can show it, and it
// says so.
TEST(QuiloBinary, ARunWithNoTerminalPrintsAndOneWithNowhereToPrintSaysSo) {
  support::TemporaryDirectory directory;
  support::WriteWholeFile(directory.path + "/topic.hlp", "[A title]\r\nA help text\r\n");
  support::ProcessResult run = support::RunProgram(quilo, {"/FTOPIC"}, directory.path);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "A help text\n");
  EXPECT_EQ(run.errors, "");
  run = support::RunProgram("/bin/sh", {"-c", "exec \"$0\" /FTOPIC >&-", quilo}, directory.path);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.errors, "quilo: no terminal: /dev/tty: No such device or address, and standard output is closed\n");
}

// The check of a help set needs no terminal: it reads files and writes its
// lines on standard output alone, with nothing on standard error.
TEST(QuiloBinary, ChecksAHelpSetWithoutATerminal) {
  support::ProcessResult clean = support::RunProgram(quilo, {"--check", "--all", "QUILO.PRM"}, QUILO_DEMO_DIRECTORY);
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.output, "0 errors and 0 warnings in QUILO.PRM and 17 help files\n");
  EXPECT_EQ(clean.errors, "");

  support::ProcessResult broken = support::RunProgram(quilo, {"--check", "BROKEN.PRM"}, QUILO_BROKEN_HELP_SET);
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_EQ(broken.output.substr(0, broken.output.find('\n')),
            "BROKEN.PRM:1: error: the parameter file is 16474 bytes, more than the 16000 that the viewer reads");
  EXPECT_NE(broken.output.find("\n7 errors and 20 warnings in BROKEN.PRM and 10 help files\n"), std::string::npos)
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
