// The built quilo finding and reading its parameter file, run as a user runs
// it with no terminal attached. Each test copies the program into a fresh
// directory, so that the file next to the program is the test's own. A file
// that is found and read but refused shows by its exit code; a usable one
// goes on to show the menu, which with no terminal is printed, so the runs
// on the screen are tested over the scripted machine and on a terminal.
#include <gtest/gtest.h>

#include <sys/stat.h>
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
  // The exit code; standard output stays empty on every way out, and
  // standard error is kept.
  int Run(const std::vector<std::string>& arguments = {}, const std::string& in = "") {
    support::ProcessResult run =
        support::RunProgram(program, arguments, in.empty() ? directory.path : directory.path + "/" + in);
    EXPECT_EQ(run.output, "");
    errors = run.errors;
    return run.exitCode;
  }
  // A message with "@" for the test's directory.
  std::string Message(const std::string& text) const {
    std::string message = "quilo: ";
    for (char c : text) message += c == '@' ? directory.path : std::string(1, c);
    return message + "\n";
  }
  support::TemporaryDirectory directory;
  std::string program;
  std::string errors;
};

const std::string& menu = support::fileAndQuitMenu;
using support::Headings;

class ParameterFileRun : public QuiloRun, public ::testing::WithParamInterface<support::ParameterFileCase> {};

TEST_P(ParameterFileRun, EndsWithItsExitCodeAndSaysWhy) {
  Write("QUILO.PRM", GetParam().text);
  EXPECT_EQ(Run(), GetParam().code) << GetParam().what;
  EXPECT_EQ(errors, Message("@/QUILO.PRM: " + GetParam().message)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Files, ParameterFileRun, ::testing::ValuesIn(support::RefusedParameterFiles()));

TEST_F(QuiloRun, WithoutAParameterFileEndsWithCode2AndNamesTheFoldersTried) {
  EXPECT_EQ(Run({}, "work"), 2);
  std::string above = std::filesystem::path(directory.path).parent_path().string();
  EXPECT_EQ(errors, Message("QUILO.PRM: no such file in @/ or " + above + "/share/quilo/"));
}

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
  EXPECT_EQ(errors, Message("@/QUILO.PRM: cannot be read: access denied"));
}

TEST_F(QuiloRun, SingleFileModeNeedsItsHelpFileAndNoParameterFile) {
  EXPECT_EQ(Run({"/FTOPIC"}, "work"), 2);
  Write("work/topic.hlp", "");
  EXPECT_EQ(Run({"/FTOPIC"}, "work"), 1);  // found, and empty
  EXPECT_EQ(Run({"/FTOPIC", "/ETXT"}, "work"), 2);
}

// Files named on the command line that cannot be shown, each with its code
// and its line on standard error; none of them needs a terminal, and none
// blocks (a pipe with no writer is never opened).
struct FailureCase {
  const char* what;
  std::vector<std::string> arguments;  // "@" stands for the test's directory
  int code;
  std::string message;
  friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }
};

class FailureRun : public QuiloRun, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void SetUp() override {
    QuiloRun::SetUp();
    Write("work/empty.hlp", "");
    Write("work/big.hlp", std::string(16001, 'x'));
    Write("work/notes.txt", "Notes\r\n");
    std::filesystem::create_directory(directory.path + "/work/folder.prm");
    ASSERT_EQ(::mkfifo((directory.path + "/work/pipe.hlp").c_str(), 0600), 0);
    std::filesystem::create_symlink("loop2.hlp", directory.path + "/work/loop.hlp");
    std::filesystem::create_symlink("loop.hlp", directory.path + "/work/loop2.hlp");
  }
};

TEST_P(FailureRun, EndsWithItsCodeAndMessage) {
  std::vector<std::string> arguments;
  for (const std::string& word : GetParam().arguments) {
    std::string argument;
    for (char c : word) argument += c == '@' ? directory.path : std::string(1, c);
    arguments.push_back(argument);
  }
  EXPECT_EQ(Run(arguments, "work"), GetParam().code) << GetParam().what;
  EXPECT_EQ(errors, Message(GetParam().message)) << GetParam().what;
}

const std::string longName(10000, 'n');

INSTANTIATE_TEST_SUITE_P(
    Files, FailureRun,
    ::testing::Values(
        FailureCase{"/F and no such file", {"/Fnotes"}, 2, "NOTES.HLP: no such file in @/work/"},
        FailureCase{"--file and no such file", {"--file=none", "--ext=txt"}, 2, "none.txt: no such file in @/work/"},
        FailureCase{"a bare file that is not there", {"none.hlp"}, 2, "none.hlp: no such file"},
        FailureCase{"a file named as a folder", {"notes.txt/"}, 2, "notes.txt/: is not a folder"},
        FailureCase{"--file naming a file as a folder", {"--file=notes.txt/"}, 2, "notes.txt/: is not a folder"},
        FailureCase{"a folder", {"@/work"}, 2, "@/work: is a folder, not a file"},
        FailureCase{"a pipe", {"pipe.hlp"}, 2, "pipe.hlp: is not a regular file"},
        FailureCase{"a pipe by --file", {"--file", "./pipe.hlp"}, 2, "./pipe.hlp: is not a regular file"},
        FailureCase{"/dev/zero", {"/dev/zero"}, 2, "/dev/zero: is not a regular file"},
        FailureCase{"an empty help file",
                    {"empty.hlp"},
                    1,
                    "empty.hlp: cannot be read: the file is empty, or shorter than its length"},
        FailureCase{"a help file too large",
                    {"big.hlp"},
                    2,
                    "big.hlp: is too large: 16001 bytes, more than the 16000 that quilo reads"},
        FailureCase{"--menu naming a folder", {"--menu", "folder.prm"}, 2, "folder.prm: is a folder, not a file"},
        FailureCase{"--menu naming a folder without .prm", {"--menu=@/work"}, 2, "@/work: is a folder, not a file"},
        FailureCase{"a bare .prm that is a folder", {"folder.prm"}, 2, "folder.prm: is a folder, not a file"},
        FailureCase{"--menu and no such file", {"-m", "menu"}, 2, "menu.prm: no such file"},
        FailureCase{"--dir naming a file", {"--dir=notes.txt", "/Fx"}, 2, "notes.txt: is not a folder (--dir)"},
        FailureCase{"--dir naming nothing", {"-d", "none", "notes.txt"}, 2, "none: no such folder (--dir)"},
        FailureCase{"a loop of symbolic links", {"loop.hlp"}, 2, "loop.hlp: too many levels of symbolic links"},
        FailureCase{"--menu naming a loop", {"--menu=loop.hlp"}, 2, "loop.hlp: too many levels of symbolic links"},
        FailureCase{"--dir naming a loop",
                    {"--dir=loop.hlp", "/Fx"},
                    2,
                    "loop.hlp: too many levels of symbolic links (--dir)"},
        FailureCase{"a name with a newline", {"new\nline.hlp"}, 2, "'new\\nline.hlp': no such file"},
        FailureCase{"a name with a blank", {"my notes.hlp"}, 2, "'my notes.hlp': no such file"},
        FailureCase{"a name of 10000 bytes", {longName}, 2, longName + ": no such file"},
        FailureCase{"a folder of 10000 bytes", {"--dir", longName, "/Fx"}, 2, longName + ": no such folder (--dir)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Paths named by the options and the file argument reach the host's files
// as the shell gives them, with blanks and UTF-8. A run that finds its file
// goes on to show it; with no terminal it prints it instead, where a file
// not found names the file.
struct FoundCase {
  const char* what;
  std::vector<std::string> arguments;  // "@" stands for the test's folder of help files
  const char* printed;
  friend void PrintTo(const FoundCase& c, std::ostream* out) { *out << c.what; }
};

class FoundRun : public QuiloRun, public ::testing::WithParamInterface<FoundCase> {
 protected:
  void SetUp() override {
    QuiloRun::SetUp();
    folder = directory.path + "/Hilfe f\xC3\xBCr mich";
    Write(folder.substr(directory.path.size() + 1) + "/n\xC3\xB6tes.txt", "Notes\r\n");
    Write(folder.substr(directory.path.size() + 1) + "/Men\xC3\xBC.prm", menu);
    Write(folder.substr(directory.path.size() + 1) + "/topic.hlp", "Topic\r\n");
    Write("FileOpen.hlp", "Opened\r\n");  // beside the program, where every look-up ends
    Write("work/here.hlp", "Here\r\n");
    Write("work/MINE.PRM", menu);
    Write("above.hlp", "Above\r\n");
  }
  std::string folder;
};

TEST_P(FoundRun, FindsTheFileTheShellNamed) {
  std::vector<std::string> arguments;
  for (const std::string& word : GetParam().arguments) {
    std::string argument;
    for (char c : word) argument += c == '@' ? folder : std::string(1, c);
    arguments.push_back(argument);
  }
  support::ProcessResult run = support::RunProgram(program, arguments, directory.path + "/work");
  EXPECT_EQ(run.exitCode, 0) << GetParam().what << ": " << run.errors;
  EXPECT_EQ(run.output, GetParam().printed) << GetParam().what;
  EXPECT_EQ(run.errors, "") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FoundRun,
    ::testing::Values(
        FoundCase{"a bare help file", {"@/n\xC3\xB6tes.txt"}, "Notes\n"},
        FoundCase{"--file with its path", {"--file", "@/n\xC3\xB6tes.txt"}, "Notes\n"},
        FoundCase{"--file with a topic and --dir", {"--file=topic", "--dir=@"}, "Topic\n"},
        FoundCase{"a bare menu", {"@/Men\xC3\xBC.prm"}, "File > Open: Opening a file\n\nOpened\n\n"},
        FoundCase{"--menu without its extension", {"-m", "@/Men\xC3\xBC"}, "File > Open: Opening a file\n\nOpened\n\n"},
        // Found with ".prm" in any letter case, accented letters too, as
        // cd demo && quilo --menu=quilo finds QUILO.PRM.
        FoundCase{"--menu without its extension in other letters",
                  {"-m", "@/MEN\xC3\x9C"},
                  "File > Open: Opening a file\n\nOpened\n\n"},
        FoundCase{"--menu=NAME in the current folder", {"--menu=mine"}, "File > Open: Opening a file\n\nOpened\n\n"},
        // The run's folder (work) and the one above it, as /D. and /D.. name them.
        FoundCase{"--dir=.", {"--file=here", "--dir=."}, "Here\n"},
        FoundCase{"--dir=./", {"--file=here", "--dir=./"}, "Here\n"},
        FoundCase{"--dir=..", {"--file=above", "--dir=.."}, "Above\n"},
        FoundCase{"--dir=../", {"--file=above", "--dir=../"}, "Above\n"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A path of the command line is opened as the host spells it, in any
// script: each file is written under its name in the run's folder, found by
// the words that name it, and printed (there is no terminal).
struct HostNameCase {
  const char* what;
  std::string file;  // below the run's folder
  std::vector<std::string> arguments;
  friend void PrintTo(const HostNameCase& c, std::ostream* out) { *out << c.what; }
};

class HostNameRun : public QuiloRun, public ::testing::WithParamInterface<HostNameCase> {};

TEST_P(HostNameRun, FindsTheFileWhateverItsCharacters) {
  Write("work/" + GetParam().file, "Found\r\n");
  Write("work/fXY.txt", "Matched as a wildcard\r\n");
  support::ProcessResult run = support::RunProgram(program, GetParam().arguments, directory.path + "/work");
  EXPECT_EQ(run.exitCode, 0) << GetParam().what << ": " << run.errors;
  EXPECT_EQ(run.output, "Found\n") << GetParam().what;
  EXPECT_EQ(run.errors, "") << GetParam().what;
}

// 63 characters of four bytes and "txt": 255 bytes, the longest name Linux
// holds (a name of 300 bytes cannot exist there: see the failures).
std::string Emoji(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) text += "\xF0\x9F\x98\x80";
  return text;
}
const std::string longestName = Emoji(63) + "txt";

INSTANTIATE_TEST_SUITE_P(
    Names, HostNameRun,
    ::testing::Values(HostNameCase{"Cyrillic", "Кириллица/файл.txt", {"Кириллица/файл.txt"}},
                      HostNameCase{"Polish", "żółw.txt", {"żółw.txt"}},
                      HostNameCase{"CJK", "日本語/帮助.txt", {"日本語/帮助.txt"}},
                      HostNameCase{"emoji and blanks", "my notes/😀 a b.txt", {"my notes/😀 a b.txt"}},
                      HostNameCase{"the longest name", longestName, {longestName}},
                      HostNameCase{"? and * are characters", "f?*.txt", {"f?*.txt"}},
                      HostNameCase{"--file with Cyrillic", "Справка/файл.hlp", {"--file=Справка/файл.hlp"}},
                      HostNameCase{"--file=TOPIC, spelt in code page 437, and --dir of a CJK folder",
                                   "帮助/café.hlp",
                                   {"--file=CAFÉ", "--dir=帮助"}},
                      HostNameCase{"--file=TOPIC with ? and *", "f?*.hlp", {"--file=F?*"}},
                      HostNameCase{"--file=TOPIC in CJK and --dir", "帮助/主题.hlp", {"--file=主题", "--dir=帮助"}},
                      HostNameCase{"--file=TOPIC in CJK, --ext", "主题.Txt", {"--file=主题", "--ext=TXT"}},
                      HostNameCase{"a folder with a backslash", "a\\b/x.txt", {"a\\b/x.txt"}},
                      HostNameCase{"an absolute path", "Ωmega/x.txt", {"../work/Ωmega/x.txt"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The failures name the path as typed, in UTF-8.
TEST_F(QuiloRun, PathsThatNameNothingAreNamedAsTyped) {
  std::filesystem::create_symlink("nowhere.txt", directory.path + "/work/broken.txt");
  Write("work/Справка/mygame.prm", menu);
  std::filesystem::create_directory(directory.path + "/work/Кириллица");
  struct Missing {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::string tooLong = Emoji(75);  // 300 bytes: ENAMETOOLONG on Linux
  const Missing cases[] = {
      {{"/etc/nothere.txt"}, "/etc/nothere.txt: no such file"},
      {{"/usr/share/nothere/x"}, "/usr/share/nothere/x: no such file"},
      {{"broken.txt"}, "broken.txt: no such file"},
      {{"Кириллица/нет.txt"}, "Кириллица/нет.txt: no such file"},
      {{"--menu=Справка/другое"}, "Справка/другое.prm: no such file"},
      {{tooLong}, tooLong + ": no such file"},
      {{"--file=主题", "--dir=Справка"}, "主题.HLP: no such file in Справка/"},
  };
  for (const Missing& c : cases) {
    EXPECT_EQ(Run(c.arguments, "work"), 2) << c.message;
    EXPECT_EQ(errors, Message(c.message));
  }
  EXPECT_NE(::mkdir((directory.path + "/work/" + tooLong).c_str(), 0700), 0) << "a 300-byte name exists";
  EXPECT_EQ(errno, ENAMETOOLONG);
}

}  // namespace
