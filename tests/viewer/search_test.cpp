// quilo --search over help sets on the scripted machine: the lines it finds
// are the lines the help window's own search finds, Ctrl+Z and then Ctrl+N
// until it finds no more; its lines are grep's, FILE:LINE: and the topic;
// its exit codes are grep's.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/fastload.h"
#include "helpwin/help_window.h"
#include "input/input.h"
#include "pc/scan_codes.h"
#include "pc/scripted_machine.h"
#include "tests/support/process.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

std::vector<std::string> LinesOf(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream stream(output);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// A help file of pages, with marker lines, letters in both cases, the
// characters a wildcard stands for, and a line beyond ASCII.
const std::string pagedFile =
    "<\r\n"
    "Page one: PgDn turns the page\r\n"
    "abc and a-c and ABC\r\n"
    "  two blanks before\r\n"
    "Caf\x82 au lait\r\n"
    "<\r\n"
    "Page two: pgdn again, PGDN shouting\r\n"
    "the end of a<b\r\n"
    "\r\n"
    "<\r\n";

class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    m.SetCurrentDirectory("\\SET");
    m.WriteHostFile("\\SET\\MENU.PRM",
                    "<Text;Texts;0>\r\n[Paged;Paged text;0]\r\n[Plain;Plain text;1]\r\n"
                    "[Pages again;The same file;0]\r\n<Quit;Leave;0>\r\n");
    m.WriteHostFile("\\SET\\TEXTPAGE.HLP", pagedFile);
    m.WriteHostFile("\\SET\\TEXTPLAI.HLP", "plain pgdn\r\nnothing\r\n");
  }

  // quilo --search=PATTERN with the words after it, on a machine of its own
  // over the same files.
  int RunSearch(const std::string& pattern, std::vector<std::string> words = {"MENU.PRM"}) {
    words.insert(words.begin(), "--search=" + pattern);
    return RunWords(words);
  }

  int RunWords(const std::vector<std::string>& words) {
    pc::ScriptedMachine searcher;
    searcher.SetCurrentDirectory("\\SET");
    std::filesystem::path root = m.HostPathOf("\\SET");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.is_regular_file())
        searcher.WriteHostFile("\\SET\\" + std::filesystem::relative(entry.path(), root).string(),
                               support::ReadWholeFile(entry.path().string()));
    Options options = ReadOptions(words, searcher.Disk());
    std::string tail;
    for (const std::string& word : options.dosWords) tail += (tail.empty() ? "" : " ") + word;
    searcher.SetCommandTail(tail);
    int code = searcher.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode;
    output = searcher.Output();
    errors = searcher.ErrorOutput();
    return code;
  }

  // The lines that the window's search finds in the file, as code page 437
  // typed into its search box: the box's search from the top of the text,
  // then Ctrl+N until one finds nothing or a line found before.
  std::set<int> WindowFinds(const std::string& file, const std::string& typed) {
    files::FileState state(m);
    int count = files::LoadTextFile(state, file);
    std::vector<std::string> lines(static_cast<std::size_t>(count) + 1);
    files::TakeLines(state, lines, 1);
    helpwin::HelpState help;
    std::set<int> found;
    // A match on the last line goes round to line 1 at once: a line found
    // again ends the round too.
    std::function<void(pc::ScriptedMachine&)> note = [&](pc::ScriptedMachine&) {
      if (help.search.lastMatch == 0 || found.count(help.search.lastMatch) != 0) {
        m.Type("\x1b");
        return;
      }
      found.insert(help.search.lastMatch);
      m.Type("\x0e").Then(note);
    };
    m.Extended(pc::scan::ctrlHome).Type("\x1a").Type(typed).Type("\r").Then(note);
    screen::Video video(m);
    menu::MenuState menuState;
    common::Settings settings = common::colourSet;
    settings.singleFile = -1;
    input::KeyString key;
    std::int16_t windowState = 0;
    m.Run([&](pc::Machine&) {
      helpwin::HelpWindow(video, help, menuState, "", lines, settings.windowWidth, settings.windowBottom, key,
                          helpwin::windowMode::open, windowState, settings);
      return 0;
    });
    return found;
  }

  // The lines of one file that --search reported.
  std::set<int> Reported(const std::string& file) const {
    std::set<int> reported;
    for (const std::string& line : LinesOf(output))
      if (line.starts_with(file + ":")) reported.insert(std::stoi(line.substr(file.size() + 1)));
    return reported;
  }

  pc::ScriptedMachine m;
  std::string output;
  std::string errors;
};

struct PatternCase {
  const char* what;
  std::string shell;  // as the shell gives it, UTF-8
  std::string typed;  // as the search box is typed into, code page 437
  int exitCode;
};

void PrintTo(const PatternCase& c, std::ostream* out) { *out << c.what; }

class Patterns : public Search, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(Patterns, FindTheLinesTheWindowsSearchFinds) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(RunSearch(c.shell), c.exitCode) << errors;
  EXPECT_EQ(errors, "");
  std::set<int> window = WindowFinds("TEXTPAGE.HLP", c.typed);
  EXPECT_EQ(Reported("TEXTPAGE.HLP"), window) << c.what;
  // Two items name the file: it is searched once, for the first.
  EXPECT_EQ(output.find("Pages again"), std::string::npos);
  EXPECT_EQ(c.exitCode == 0, !output.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Patterns,
    ::testing::Values(PatternCase{"letter case folded", "pgdn", "pgdn", 0},
                      PatternCase{"a wildcard for a letter", "P?DN", "P?DN", 0},
                      PatternCase{"a wildcard for a hyphen", "a?c", "a?c", 0},
                      PatternCase{"wildcards alone", "???????????????????????????", "???????????????????????????", 0},
                      PatternCase{"nothing found", "zebra", "zebra", 1},
                      PatternCase{"a match on the marker lines", "<", "<", 0},
                      PatternCase{"blanks before the text", "  two", "  two", 0},
                      PatternCase{"blanks after it dropped", "Page one   ", "Page one", 0},
                      PatternCase{"a character beyond ASCII", "Caf\xC3\xA9", "Caf\x82", 0},
                      PatternCase{"letters beyond ASCII are not folded", "CAF\xC3\x89", "CAF\x90", 1},
                      PatternCase{"a dash the code page lacks, as its look-alike",
                                  "a\xE2\x80\x93"
                                  "c",
                                  "a-c", 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Search, ReportsEachLineAsGrepDoesInMenuOrder) {
  EXPECT_EQ(RunSearch("pgdn"), 0);
  EXPECT_EQ(LinesOf(output), (std::vector<std::string>{
                                 "TEXTPAGE.HLP:2: Text > Paged: Page one: PgDn turns the page",
                                 "TEXTPAGE.HLP:7: Text > Paged: Page two: pgdn again, PGDN shouting",
                                 "TEXTPLAI.HLP:1: Text > Plain: plain pgdn",
                             }));
  EXPECT_EQ(RunSearch("caf"), 0);
  EXPECT_EQ(output, "TEXTPAGE.HLP:5: Text > Paged: Caf\xC3\xA9 au lait\n") << "in UTF-8";
}

// With a help file alone it searches that file; a title line taken out of
// the text still counts in the line numbers, as an editor counts them.
TEST_F(Search, AHelpFileAloneCountsItsLinesAsTheFileHasThem) {
  m.WriteHostFile("\\SET\\ALONE.HLP", "[A title with pgdn]\r\nfirst pgdn\r\nsecond\r\nthird PGDN\r\n");
  EXPECT_EQ(RunSearch("pgdn", {"ALONE.HLP"}), 0);
  EXPECT_EQ(output, "ALONE.HLP:2: first pgdn\nALONE.HLP:4: third PGDN\n");
  EXPECT_EQ(RunSearch("pgdn", {"--file=ALONE"}), 0);
  EXPECT_EQ(output, "ALONE.HLP:2: first pgdn\nALONE.HLP:4: third PGDN\n");
}

// The help files are looked for as the viewer looks for them: in the
// --dir folder alone, with the --ext extension, or with /D and /E.
TEST_F(Search, LooksForTheHelpFilesAsTheViewerDoes) {
  m.WriteHostFile("\\SET\\OTHER\\TEXTPAGE.TXT", "pgdn in the other folder\r\n");
  EXPECT_EQ(RunSearch("pgdn", {"--dir=OTHER", "--ext=txt", "MENU.PRM"}), 0) << errors;
  EXPECT_EQ(output, "OTHER/TEXTPAGE.TXT:1: Text > Paged: pgdn in the other folder\n");
  EXPECT_EQ(RunSearch("pgdn", {"/DOTHER", "/ETXT", "MENU.PRM"}), 0);
  EXPECT_EQ(output, "OTHER/TEXTPAGE.TXT:1: Text > Paged: pgdn in the other folder\n");
}

struct TroubleCase {
  const char* what;
  std::vector<std::string> words;
  int exitCode;
  std::string errors;
};

void PrintTo(const TroubleCase& c, std::ostream* out) { *out << c.what; }

class Trouble : public Search, public ::testing::WithParamInterface<TroubleCase> {};

// Trouble is 2, as grep has it, and a wrong command line 64, as the
// viewer's; a file the viewer passes over is a warning, as the check
// gives it, and the search goes on.
TEST_P(Trouble, EndsWithItsCodeAndSaysWhy) {
  m.WriteHostFile("\\SET\\GONE.PRM", "<Text;Texts;0>\r\n[Paged;Paged text;0]\r\n[Gone;Missing;0]\r\n<Quit;;0>\r\n");
  m.WriteHostFile("\\SET\\BAD.PRM", "<Text;Texts>\r\n");
  m.WriteHostFile("\\SET\\EMPTY.PRM", "<Empty;Nothing;0>\r\n<Quit;;0>\r\n");
  m.WriteHostFile("\\SET\\EMPT.HLP", "");
  const TroubleCase& c = GetParam();
  EXPECT_EQ(RunWords(c.words), c.exitCode) << c.what;
  EXPECT_EQ(errors, c.errors) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Trouble,
    ::testing::Values(
        TroubleCase{"a help file missing",
                    {"--search=pgdn", "GONE.PRM"},
                    0,
                    "GONE.PRM:3: warning: no help file TextGone.HLP for item \"Gone\": looked in . and "
                    "C:\\QUILO\\\n"},
        TroubleCase{"a help file that cannot be read",
                    {"--search=pgdn", "EMPTY.PRM"},
                    2,
                    "EMPT.HLP:1: error: the help file cannot be read: the file is empty, or shorter than its "
                    "length; choosing its item ends the viewer with exit code 1\n"},
        TroubleCase{"a menu the viewer refuses",
                    {"--search=pgdn", "BAD.PRM"},
                    2,
                    "quilo: BAD.PRM: line 1: a heading line needs three fields (text;hint;hot letter): "
                    "'<Text;Texts>'\n"},
        TroubleCase{"no parameter file", {"--search=pgdn", "NONE.PRM"}, 2, "quilo: NONE.PRM: no such file\n"},
        TroubleCase{"blanks alone",
                    {"--search=   ", "MENU.PRM"},
                    64,
                    "quilo: --search needs a text that is not blanks alone\nTry 'quilo --help'.\n"},
        TroubleCase{"a character code page 437 has not, nor a look-alike of",
                    {"--search=\xE4\xB8\xAD", "MENU.PRM"},
                    64,
                    "quilo: --search '\xE4\xB8\xAD' holds a character that code page 437 has not\nTry 'quilo "
                    "--help'.\n"},
        TroubleCase{"with --print",
                    {"--search=x", "--print", "MENU.PRM"},
                    64,
                    "quilo: --check, --print, --search and --html go one at a time\nTry 'quilo --help'.\n"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace viewer
