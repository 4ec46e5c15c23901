// quilo's options: what each sets, as the switch it stands for would, the
// file argument, the words left for the DOS command tail, and the usage
// errors.
#include "viewer/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pc/scripted_machine.h"
#include "tests/support/process.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

// What a command line comes to.
struct Outcome {
  // The flags come out in one fixed order, not in the order typed: --version --no-shadow
  // --no-records --config --mono gives /V/M/O/R/C.
  std::string switches{};       // the switch text the flags stand for
  std::string dosTail{};        // the DOS words, joined by blanks
  // This field and those below are empty when the command line is, so a case lists just the fields
  // its words set.
  std::string parameterFile{};  // the look-up's values, over no switches
  std::string directory{};
  std::string extension{};
  bool singleFile = false;
  std::string topic{};
  std::string filePath{};
  std::string menuFolder{};
  // Compares every member, so a case that names one field also checks that the rest stayed empty
  // or false: an option that sets something besides its own value fails the case.
  bool operator==(const Outcome&) const = default;
  // GoogleTest finds this by argument-dependent lookup and prints both outcomes of a failed
  // comparison with it. A field added to Outcome belongs here too, or a mismatch in it alone
  // prints two equal-looking texts.
  friend void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "switches '" << o.switches << "' tail '" << o.dosTail << "' P '" << o.parameterFile << "' D '"
         << o.directory << "' E '" << o.extension << "' F " << o.singleFile << " '" << o.topic
         << "' path '" << o.filePath << "' menu folder '" << o.menuFolder << "'";
  }
};

// One command line and what it must come to. The arguments are the words after the shell has split
// them, without the program's name, so a word may hold blanks or newlines.
struct OptionCase {
  const char* what;
  std::vector<std::string> arguments;
  Outcome outcome;
  friend void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.what; }
};

// The host disk the words are looked up on: a folder that holds the
// folders tmp and usr alone, so that a word names an entry or begins with a
// folder only where a test makes one, or where it begins with /tmp/ or /usr/.
struct HostFolder {
  // The two folders are made under the temporary root, not on the real host, so /tmp/notes.hlp is
  // looked up as root + /tmp/notes.hlp. The file itself need not exist: its first component being
  // a folder is enough to make the word a path.
  HostFolder() {
    host.root = directory.path;
    std::filesystem::create_directory(directory.path + "/tmp");
    std::filesystem::create_directory(directory.path + "/usr");
  }
  // Reads the words, then applies the options to a look-up made from empty switch text. The DOS
  // words are collected but not parsed, so /Fnotes shows up in dosTail and leaves topic empty. For
  // --mono /O notes.hlp the result is switches /M, tail /O and filePath notes.hlp. A usage error
  // fails the test here but does not stop it, so the outcome is still compared.
  Outcome OutcomeOf(const std::vector<std::string>& arguments) const {
    Options options = ReadOptions(arguments, host);
    EXPECT_EQ(options.usageError, "");
    files::Lookup lookup = files::LookupOf("");
    ApplyOptions(options, lookup);
    std::string tail;
    // The blank goes between words, none before the first, so a quoted value that was split over
    // two words is whole again: /D"C:\MY and HELP" join to /D"C:\MY HELP".
    for (const std::string& word : options.dosWords) tail += (tail.empty() ? "" : " ") + word;
    // The values are matched to Outcome's members by position. Nearly all are strings, so two
    // swapped ones would still compile: keep this order the same as the declarations.
    return {SwitchesOf(options), tail,           lookup.parameterFile, lookup.directory, lookup.extension,
            lookup.singleFile,   lookup.topic,   lookup.filePath,      lookup.menuFolder};
  }
  // host.root is the path of this folder, so the two are kept together and live equally long.
  support::TemporaryDirectory directory;
  pc::DosDisk host;
};

// A fixture named plain Options would hide viewer::Options in the rest of this namespace, where
// the tests below use it. GoogleTest builds a new fixture for each case, so each gets its own host
// folder and no case sees another's entries.
class Options_ : public ::testing::TestWithParam<OptionCase> {
 protected:
  HostFolder folder;
};

TEST_P(Options_, SetWhatTheirSwitchesSet) {
  EXPECT_EQ(folder.OutcomeOf(GetParam().arguments), GetParam().outcome) << GetParam().what;
}

// 9 + 150 + 10 = 169 characters, more than the 127 that the case using it is named for. The path
// must arrive whole in filePath.
const std::string longPath = "/home/me/" + std::string(150, 'x') + "/notes.hlp";

// Rules the cases pin down: a menu name without an extension gets .prm, and a dot in a folder is
// no extension, so ./v2.0/menu becomes ./v2.0/menu.prm. menuFolder is the name up to and including
// its last slash, or empty without one. A --file value with a slash is a filePath, one without is
// a topic, while a bare file word is a filePath either way. The tests are named by index, as the
// labels hold characters GoogleTest does not take in names; a case put in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Options_,
    ::testing::Values(
        OptionCase{"nothing", {}, {}}, OptionCase{"--mono", {"--mono"}, {.switches = "/M"}},
        OptionCase{"every flag",
                   {"--version", "--no-shadow", "--no-records", "--config", "--mono"},
                   {.switches = "/V/M/O/R/C"}},
        OptionCase{"long names cut short",
                   {"--vers", "--no-s", "--me=m", "--fi", "x"},
                   {.switches = "/V/O", .parameterFile = "m.prm", .singleFile = true, .topic = "x"}},
        OptionCase{"--menu=PATH adds .prm",
                   {"--menu=/home/me/my help/menu"},
                   {.parameterFile = "/home/me/my help/menu.prm", .menuFolder = "/home/me/my help/"}},
        OptionCase{"--menu PATH with an extension",
                   {"--menu", "/srv/h\xC3\xA9lp/Quilo.PRM"},
                   {.parameterFile = "/srv/h\xC3\xA9lp/Quilo.PRM", .menuFolder = "/srv/h\xC3\xA9lp/"}},
        OptionCase{"-m with a dot in a folder only",
                   {"-m", "./v2.0/menu"},
                   {.parameterFile = "./v2.0/menu.prm", .menuFolder = "./v2.0/"}},
        OptionCase{"-mPATH", {"-mmenu.txt"}, {.parameterFile = "menu.txt"}},
        OptionCase{"--file=TOPIC", {"--file=notes"}, {.singleFile = true, .topic = "notes"}},
        OptionCase{"--file with a / is a path",
                   {"--file", "/tmp/my notes/a b.txt"},
                   {.singleFile = true, .filePath = "/tmp/my notes/a b.txt"}},
        OptionCase{"-f ./TOPIC", {"-f", "./notes"}, {.singleFile = true, .filePath = "./notes"}},
        OptionCase{"--dir and --ext",
                   {"--dir=/usr/share/h\xC3\xA9lp files", "--ext", "txt"},
                   {.directory = "/usr/share/h\xC3\xA9lp files", .extension = "txt"}},
        OptionCase{"-d -e", {"-d", "docs", "-etxt"}, {.directory = "docs", .extension = "txt"}},
        OptionCase{"a drive-like relative path", {"--dir=c:x"}, {.directory = "c:x"}},
        OptionCase{"a path past 127 characters", {"--file", longPath}, {.singleFile = true, .filePath = longPath}},
        OptionCase{"a path with a newline", {"--file=/tmp/a\nb"}, {.singleFile = true, .filePath = "/tmp/a\nb"}},
        OptionCase{"the bare .prm: its folder first",
                   {"/usr/share/quilo/QUILO.PRM"},
                   {.parameterFile = "/usr/share/quilo/QUILO.PRM", .menuFolder = "/usr/share/quilo/"}},
        OptionCase{"a bare .prm here", {"menu.Prm"}, {.parameterFile = "menu.Prm"}},
        OptionCase{"any other bare file", {"notes.txt"}, {.singleFile = true, .filePath = "notes.txt"}},
        OptionCase{"a bare path with a blank and UTF-8",
                   {"/tmp/m\xC3\xAA me/f.hlp"},
                   {.singleFile = true, .filePath = "/tmp/m\xC3\xAA me/f.hlp"}},
        OptionCase{"DOS switches stay in the tail",
                   {"/V", "/Fnotes", "/DC:\\HELP"},
                   {.dosTail = "/V /Fnotes /DC:\\HELP"}},
        OptionCase{"a switch's value after a blank", {"/F", "notes", "/D", "x"}, {.dosTail = "/F notes /D x"}},
        OptionCase{"a quoted value over two words", {"/D\"C:\\MY", "HELP\""}, {.dosTail = "/D\"C:\\MY HELP\""}},
        OptionCase{"switches in one word", {"/PMY/DC:\\HELP"}, {.dosTail = "/PMY/DC:\\HELP"}},
        OptionCase{"a slash and a blank", {"/ V"}, {.dosTail = "/ V"}},
        OptionCase{"options and switches",
                   {"--mono", "/O", "notes.hlp"},
                   {.switches = "/M", .dosTail = "/O", .singleFile = true, .filePath = "notes.hlp"}},
        OptionCase{"a file after /M",
                   {"/M", "notes.hlp"},
                   {.dosTail = "/M", .singleFile = true, .filePath = "notes.hlp"}},
        OptionCase{"a Unix path is no switch", {"/tmp/notes.hlp"}, {.singleFile = true, .filePath = "/tmp/notes.hlp"}},
        OptionCase{"-- ends the options", {"--", "--mono"}, {.singleFile = true, .filePath = "--mono"}},
        OptionCase{"a path like switches after --", {"--", "/F"}, {.singleFile = true, .filePath = "/F"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A word that looks like switches but names an entry of the host is that
// entry: /media, /opt, /dev are paths, not /M, /O, /D.
TEST(HostWords, AWordThatNamesAHostEntryIsAPath) {
  HostFolder folder;
  // A plain file, not a folder, so that /dev is a path because the entry exists, while /dev/x
  // shows that a first component which is a file counts as well.
  support::WriteWholeFile(folder.directory.path + "/dev", "x");
  EXPECT_EQ(folder.OutcomeOf({"/dev"}), (Outcome{.singleFile = true, .filePath = "/dev"}));
  EXPECT_EQ(folder.OutcomeOf({"/DEV"}), (Outcome{.dosTail = "/DEV"})) << "the host's names are spelt exactly";
  EXPECT_EQ(folder.OutcomeOf({"/dev/x"}), (Outcome{.singleFile = true, .filePath = "/dev/x"}))
      << "a file named as a folder is a path, named wrongly";
  // No entry has this name, so the word goes whole into the tail, where it can be read as /D with
  // a value.
  EXPECT_EQ(folder.OutcomeOf({"/Dother"}), (Outcome{.dosTail = "/Dother"}));
}

// A word is a path when it names an entry, when its first component is a
// folder of the host, or when it holds no "/"; every other word is switch
// text, which DOS's rules read (and text that names no switch is ignored).
TEST(HostWords, WhichWordsArePaths) {
  HostFolder folder;
  std::filesystem::create_directories(folder.directory.path + "/etc");
  std::filesystem::create_directories(folder.directory.path + "/media/docs");
  // Relative words are looked up from the root here, so this folder alone makes docs/x.txt a path;
  // nodocs/x.txt has a slash and no such folder, and is switch text.
  std::filesystem::create_directories(folder.directory.path + "/docs");
  // path says where the whole word must land, unchanged: in filePath when true, in dosTail when
  // false.
  struct WordCase {
    std::string word;
    bool path;
  };
  // The near misses matter most: /etc/foo.txt is a path though foo.txt does not exist, but
  // /ETC/foo.txt is not, as the folder's name differs in case. /nothere/x/y looks like a Unix
  // path, yet its first component is no folder. /M /O is a single word with a blank inside.
  const WordCase cases[] = {
      {"/etc/foo.txt", true},  {"/media/docs/x.txt", true},
      {"docs/x.txt", true},    {"/media", true},
      {"notes.txt", true},     {"Кириллица.txt", true},
      {"/?", false},           {"/H", false},
      {"/XC", false},          {"/VAR", false},
      {"X/C", false},          {"nodocs/x.txt", false},
      {"/ETC/foo.txt", false}, {"/FQUICK.HLP", false},
      {"/D..\\X", false},      {"/M /O", false},
      {"/nothere/x/y", false}, {"//V", false},
  };
  for (const WordCase& c : cases) {
    // Comparing whole outcomes checks both sides at once: a path must leave the tail empty, and
    // switch text must not set a file.
    Outcome outcome = folder.OutcomeOf({c.word});
    if (c.path)
      EXPECT_EQ(outcome, (Outcome{.singleFile = true, .filePath = c.word})) << c.word;
    else
      EXPECT_EQ(outcome, (Outcome{.dosTail = c.word})) << c.word;
  }
}

// error is the bare message, as ReadOptions stores it in usageError; the run adds the program's
// name before it and the hint after it.
struct UsageCase {
  const char* what;
  std::vector<std::string> arguments;
  std::string error;
  friend void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.what; }
};

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

// Each is one line on standard error and code 64, and the machine is not
// touched: no screen, no cursor, nothing on standard output.
TEST_P(UsageErrors, NameTheFaultAndEndWith64) {
  // This root stays empty, so files such as menu.prm in the cases do not exist: the fault must be
  // found from the words alone, before any file is opened.
  pc::DosDisk host;
  support::TemporaryDirectory directory;
  host.root = directory.path;
  // ReadOptions does not end the program on a fault. It records the message, and RunViewerWith
  // turns it into the error output and code 64, so both halves are checked.
  Options options = ReadOptions(GetParam().arguments, host);
  EXPECT_EQ(options.usageError, GetParam().error);
  pc::ScriptedMachine m;
  // Counting starts at zero here, so the figures checked below belong to the run alone.
  m.ResetCounters();
  EXPECT_EQ(m.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode, 64);
  EXPECT_EQ(m.ErrorOutput(), "quilo: " + GetParam().error + "\nTry 'quilo --help'.\n");
  EXPECT_EQ(m.Output(), "");
  EXPECT_EQ(m.Counters().videoWrites, 0u);
  EXPECT_EQ(m.Counters().videoReads, 0u);
  EXPECT_EQ(m.Counters().biosQueries, 0u);
}

// A long name may be cut short while it fits one option: --mo is reported as --mono, but --no fits
// two and is refused. An empty name is unknown rather than ambiguous. A missing value and an empty
// one have separate messages. --file and --menu each count as a named file, so a bare file beside
// them makes two. Control characters are shown escaped, a newline as \n, which keeps the message
// on one line and the terminal undisturbed; names with blanks are put in quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrors,
    ::testing::Values(
        UsageCase{"unknown long", {"--colour"}, "unknown option '--colour'"},
        UsageCase{"unknown long with a value", {"--colour=red"}, "unknown option '--colour'"},
        UsageCase{"unknown short", {"-x"}, "unknown option '-x'"},
        UsageCase{"a missing value", {"--menu"}, "option '--menu' needs a value"},
        UsageCase{"a missing short value", {"/M", "-f"}, "option '-f' needs a value"},
        UsageCase{"an empty value", {"--dir="}, "option '--dir' needs a value, and it is empty"},
        UsageCase{"an empty value apart", {"--ext", ""}, "option '--ext' needs a value, and it is empty"},
        UsageCase{"a value for a flag", {"--mono=yes"}, "option '--mono' takes no value"},
        UsageCase{"a value for a flag cut short", {"--mo=yes"}, "option '--mono' takes no value"},
        UsageCase{"a start that fits two", {"--no"}, "option '--no' is ambiguous: --no-shadow, --no-records"},
        UsageCase{"an empty long name", {"--=x"}, "unknown option '--'"},
        UsageCase{"two files", {"a.hlp", "b.hlp"}, "two files named: a.hlp and b.hlp"},
        UsageCase{"a file and --file", {"--file=x", "b.hlp"}, "two files named: x and b.hlp"},
        UsageCase{"a menu and --menu", {"--menu=x", "b.prm"}, "two files named: x and b.prm"},
        UsageCase{"an empty file name", {""}, "an empty file name"},
        UsageCase{"--all without --check", {"--all", "menu.prm"}, "--all goes with --check"},
        UsageCase{"--format without --check", {"--format=json", "menu.prm"}, "--format goes with --check"},
        UsageCase{"--format of no form it has",
                  {"--check", "--format=xml", "menu.prm"},
                  "--format is text or json, not 'xml'"},
        UsageCase{"--format of a hostile word",
                  {"--check", "--format=\x1b[2J", "menu.prm"},
                  "--format is text or json, not '\\x1b[2J'"},
        UsageCase{"--check of a help file",
                  {"--check", "topic.hlp"},
                  "--check checks a menu: PATH.prm or --menu=PATH, not a single help file"},
        UsageCase{"--check with --file",
                  {"--check", "--file=topic"},
                  "--check checks a menu: PATH.prm or --menu=PATH, not a single help file"},
        UsageCase{"--print and --check",
                  {"--print", "--check", "menu.prm"},
                  "--check, --print, --search and --html go one at a time"},
        UsageCase{"--search and --html",
                  {"--search=x", "--html=site"},
                  "--check, --print, --search and --html go one at a time"},
        UsageCase{"--item without --print", {"--item=File/Open", "menu.prm"}, "--item goes with --print"},
        UsageCase{"--html of a help file",
                  {"--html=site", "topic.hlp"},
                  "--html publishes a menu: PATH.prm or --menu=PATH, not a single help file"},
        UsageCase{"--html with --file",
                  {"--html", "site", "--file=topic"},
                  "--html publishes a menu: PATH.prm or --menu=PATH, not a single help file"},
        UsageCase{"--search with an empty text", {"--search="}, "option '--search' needs a value, and it is empty"},
        UsageCase{"a name with a newline", {"--f\noo"}, "unknown option '--f\\noo'"},
        UsageCase{"a long unknown option",
                  {"--" + std::string(10000, 'y')},
                  "unknown option '--" + std::string(10000, 'y') + "'"},
        UsageCase{"two files with blanks", {"my notes", "x y"}, "two files named: 'my notes' and 'x y'"},
        UsageCase{"an encoding iconv does not know",
                  {"--encoding=latin-99", "a.txt"},
                  "--encoding is one that iconv knows and that stores ASCII as ASCII, not 'latin-99'"},
        UsageCase{"an encoding that stores ASCII otherwise",
                  {"--encoding", "UTF-16", "a.txt"},
                  "--encoding is one that iconv knows and that stores ASCII as ASCII, not 'UTF-16'"},
        UsageCase{"an empty encoding", {"--encoding="}, "option '--encoding' needs a value, and it is empty"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The name is kept exactly as typed, with its letter case: utf-8 is not turned into UTF-8. The
// host's iconv must know all five names for this to pass.
TEST(Encoding, TakesAnyNameIconvKnowsAsGiven) {
  for (const char* name : {"latin1", "CP1252", "utf-8", "cp437", "ISO-8859-15"}) {
    Options options = ReadOptions({std::string("--encoding=") + name, "notes.txt"}, pc::DosDisk{});
    EXPECT_EQ(options.usageError, "") << name;
    EXPECT_EQ(options.encoding, name);
  }
  // Empty means that no encoding was given. It cannot be confused with a given one, since
  // --encoding= is a usage error.
  EXPECT_EQ(ReadOptions({"notes.txt"}, pc::DosDisk{}).encoding, "");
}

TEST(Help, IsTheUsageOnStandardOutputAndEndsWith0) {
  Options options = ReadOptions({"-h"}, pc::DosDisk{});
  pc::ScriptedMachine m;
  m.ResetCounters();
  EXPECT_EQ(m.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode, 0);
  // Compares with the same function that supplies the text, so this shows that the usage is
  // printed whole and alone, not what it says; the parts looked for below check the wording.
  EXPECT_EQ(m.Output(), UsageText());
  EXPECT_EQ(m.Counters().videoWrites, 0u);
  for (const char* part : {"--menu=PATH", "-f, --file=TOPIC", "--encoding=NAME", "--no-shadow", "/Fname",
                           "Exit status:", " 64  the command line is wrong", "../share/quilo/QUILO.PRM"})
    EXPECT_NE(m.Output().find(part), std::string::npos) << part;
  std::size_t start = 0;
  // Walks the output line by line, end being the next newline and end - start the line's length
  // without it. For "ab\ncd\n" the lengths are 2 - 0 and 5 - 3. Exactly 80 passes. The length is
  // in bytes, which equals columns for ASCII text.
  for (std::size_t end = m.Output().find('\n'); end != std::string::npos; end = m.Output().find('\n', start)) {
    EXPECT_LE(end - start, 80u) << "a line wider than the terminal: " << m.Output().substr(start, end - start);
    // Steps past the newline before the loop's own search runs. Without the + 1 that search would
    // find the same newline again and never end.
    start = end + 1;
  }
}

// The text is compared byte for byte: the first line ends in CR LF, the second in LF alone.
TEST(Version, PrintsTheTwoVersionLines) {
  Options options = ReadOptions({"--version"}, pc::DosDisk{});
  pc::ScriptedMachine m;
  EXPECT_EQ(m.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode, 0);
  EXPECT_EQ(m.Output(), "Quilo.com 2.1 7-04-92\r\nHelp viewer for the PC text screen, by the Quilo project\r\n");
}

}  // namespace
}  // namespace viewer
