// What quilo --print prints of a topic is, line for line, what the help
// window shows of it when scrolled through: the window runs on the scripted
// machine over the same file with the same settings, is paged down from the
// top of the text to its end and scrolled sideways at every view, and each
// row it shows is compared with the printed line of the line it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/fastload.h"
#include "files/file_lookup.h"
#include "files/parameter_file.h"
#include "helpwin/help_window.h"
#include "helpwin/page_mode.h"
#include "helpwin/single_file.h"
#include "input/input.h"
#include "pc/code_page_437.h"
#include "pc/scan_codes.h"
#include "pc/scripted_machine.h"
#include "tests/support/process.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// What the window showed of each line, as far as it showed it: the
// characters at their columns, code page 437.
struct Seen {
  std::map<int, std::string> lines;
  int topLimit = 0;
  bool pageMode = false;
};

// Runs a window and pages it through, noting at every view what each text
// row shows; sideways too where a line is wider than the window.
class WindowWalk {
 public:
  explicit WindowWalk(pc::ScriptedMachine& machine) : m(machine) {}

  // Ctrl+Home, then PgDn until the view stops moving; at every view Right
  // until it stops when the text is wider than the window, and Home; then
  // Esc.
  void Script() {
    m.Extended(pc::scan::ctrlHome).Then([this](pc::ScriptedMachine&) { AtView(); });
  }

  helpwin::HelpState state;
  Seen seen;

 private:
  void Look() {
    const helpwin::ViewState& view = state.view;
    const helpwin::WindowLayout& layout = view.layout;
    seen.topLimit = view.topLimit;
    seen.pageMode = view.pageMode;
    for (int r = 0; r < layout.pageHeight; ++r) {
      std::string& line = seen.lines[view.viewTop + 1 + r];
      std::size_t at = static_cast<std::size_t>(view.scrollColumn - 1);
      if (line.size() < at + static_cast<std::size_t>(view.width))
        line.resize(at + static_cast<std::size_t>(view.width), ' ');
      for (int c = 0; c < view.width; ++c)
        line[at + static_cast<std::size_t>(c)] =
            static_cast<char>(m.CellCharacter(layout.textTop + r, layout.frameLeft + 2 + c));
    }
  }

  void AtView() {
    Look();
    Sideways();
  }

  // Right until the view stops moving, then Home.
  void Sideways() {
    if (state.view.longestLine <= state.view.width) return Next();
    int before = state.view.scrollColumn;
    m.Extended(pc::scan::right).Then([this, before](pc::ScriptedMachine&) {
      if (state.view.scrollColumn == before) {
        m.Extended(pc::scan::home);
        Next();
        return;
      }
      Look();
      Sideways();
    });
  }

  void Next() {
    int before = state.view.viewTop;
    m.Extended(pc::scan::pageDown).Then([this, before](pc::ScriptedMachine&) {
      if (state.view.viewTop == before)
        m.Type("\x1b");
      else
        AtView();
    });
  }

  pc::ScriptedMachine& m;
};

// Every printed line against what the window showed of its line: printed
// line k is line topLimit + k of the text; a page's marker line prints as
// a blank line, and the window shows it as a marker or not at all. Lines
// past the printed ones, and above the top of the text, show no text.
void ExpectAgreement(const std::vector<std::string>& printed, const Seen& seen, const std::string& what) {
  for (std::size_t k = 0; k < printed.size(); ++k) {
    int line = seen.topLimit + 1 + static_cast<int>(k);
    auto shown = seen.lines.find(line);
    std::string expected = WithoutTrailingBlanks(printed[k]);
    if (seen.pageMode && expected.empty()) {
      if (shown != seen.lines.end()) {
        EXPECT_TRUE(WithoutTrailingBlanks(shown->second).empty() || helpwin::IsMarkerLine(shown->second))
            << what << ": line " << line << " printed blank shows " << pc::GlyphsOf(shown->second);
      }
      continue;
    }
    ASSERT_NE(shown, seen.lines.end()) << what << ": the window never showed line " << line << ", printed " << expected;
    EXPECT_EQ(pc::GlyphsOf(WithoutTrailingBlanks(shown->second)), expected) << what << ": line " << line;
  }
  for (const auto& [line, text] : seen.lines) {
    bool printedLine = line > seen.topLimit && line <= seen.topLimit + static_cast<int>(printed.size());
    if (printedLine) continue;
    EXPECT_GT(line, seen.topLimit) << what << ": the window showed line " << line << " above the top of the text";
    EXPECT_TRUE(WithoutTrailingBlanks(text).empty() || helpwin::IsMarkerLine(text))
        << what << ": line " << line << " shown but not printed: " << pc::GlyphsOf(text);
  }
}

class PrintAgreement : public ::testing::Test {
 protected:
  void SetUp() override { m.SetCurrentDirectory("\\SET"); }

  void CopyFolder(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
        m.WriteHostFile("\\SET\\" + entry.path().filename().string(), support::ReadWholeFile(entry.path().string()));
  }

  // quilo --print with these words, on a machine of its own over the same
  // files: standard output, and the exit code.
  std::string Printed(const std::vector<std::string>& arguments) {
    pc::ScriptedMachine printer;
    printer.SetCurrentDirectory("\\SET");
    for (const auto& entry : std::filesystem::directory_iterator(m.HostPathOf("\\SET")))
      printer.WriteHostFile("\\SET\\" + entry.path().filename().string(),
                            support::ReadWholeFile(entry.path().string()));
    Options options = ReadOptions(arguments, printer.Disk());
    EXPECT_EQ(options.usageError, "");
    EXPECT_EQ(printer.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode, 0);
    EXPECT_EQ(printer.ErrorOutput(), "");
    return printer.Output();
  }

  // Every topic of the menu: its printed text, by --item, against its
  // window, opened as the main loop opens it with the settings the menu's
  // reader leaves.
  void ExpectEveryTopicAgrees(const std::string& menuFile) {
    files::FileState state(m);
    common::MenuModel menu;
    std::vector<std::string> switches;
    common::Settings settings = common::colourSet;
    ASSERT_EQ(files::ReadParameterFile(state, menu, switches, false, menuFile, settings, ""), 0);
    int topics = 0;
    for (int h = 0; h < menu.LastHeading(); ++h) {
      for (int i = menu.MenuText[h][1].empty() ? 0 : 1; i <= common::itemsPerHeading; ++i) {
        const std::string& item = i == 0 ? std::string() : menu.MenuText[h][i];
        if (i > 0 && item.empty()) break;
        if (item == "-" || (i > 0 && common::IsInactive(menu.MenuInfo[h][i]))) continue;
        std::string name = menu.MenuText[h][0] + (i == 0 ? "" : "/" + item);
        std::vector<std::string> printed = SplitLines(Printed({"--print", "--item=" + pc::GlyphsOf(name), menuFile}));
        // The topic's line, a blank line, the text, and a blank line.
        ASSERT_GE(printed.size(), 3u) << name;
        EXPECT_EQ(printed[1], "") << name;
        EXPECT_EQ(printed.back(), "") << name;
        printed = std::vector<std::string>(printed.begin() + 2, printed.end() - 1);

        std::string path = files::HelpFileName(menu.MenuText[h][0], item) + ".HLP";
        int count = files::LoadTextFile(state, path);
        std::vector<std::string> lines(static_cast<std::size_t>(count) + 1);
        files::TakeLines(state, lines, 1);
        WindowWalk walk(m);
        common::Settings windowSettings = settings;
        walk.Script();
        screen::Video video(m);
        menu::MenuState menuState;
        input::KeyString key;
        std::int16_t windowState = 0;
        windowSettings.singleFile = -1;  // Esc alone closes the window
        m.Run([&](pc::Machine&) {
          helpwin::HelpWindow(video, walk.state, menuState, menu.ItemTitle[h][i], lines, windowSettings.windowWidth,
                              windowSettings.windowBottom, key, helpwin::windowMode::open, windowState, windowSettings);
          return 0;
        });
        ExpectAgreement(printed, walk.seen, name);
        ++topics;
        if (i == 0) break;
      }
    }
    EXPECT_GT(topics, 4);
  }

  pc::ScriptedMachine m;
};

TEST_F(PrintAgreement, EveryTopicOfTheDemoSet) {
  CopyFolder(QUILO_DEMO_DIRECTORY);
  ExpectEveryTopicAgrees("QUILO.PRM");
}

// A help set of pages of every length, text above the first mark, marks
// closing the text, lines wider than a narrow window, tabs, LF and CR LF
// line ends, and UTF-8 text, in a window of 10 text rows and 40 columns.
TEST_F(PrintAgreement, EveryTopicOfASetOfPagesLongLinesTabsAndUtf8) {
  m.WriteHostFile("\\SET\\MENU.PRM",
                  "Pages and plain text\n/S6;5;16;40\n<Pages;Paged text;0>\n[Marked;Page marks;0]\n"
                  "[Above;Text above the first mark;0]\n<Text;Plain text;0>\n[Long;Long lines;0]\n"
                  "[UTF-8;UTF-8 text;0]\n[Short;Marks in a text that fits;0]\n<Quit;Leave;0>\n");
  std::string marked = "<\r\nPage one\r\nshort\r\n<\r\n";
  for (int k = 1; k <= 25; ++k) marked += "two " + std::to_string(k) + "\r\n";
  marked += "< a mark\r\n<\r\nafter an empty page\r\nPress <Enter> here\r\nthe same page on\r\n";
  for (int k = 1; k <= 10; ++k) marked += "four " + std::to_string(k) + "\r\n";
  marked += "\r\n\r\n<\r\n<\r\n\r\n";
  m.WriteHostFile("\\SET\\PAGEMARK.HLP", marked);
  std::string above = "Above the marks\nsecond line\n";
  for (int page = 1; page <= 3; ++page) {
    above += "<\n";
    for (int k = 1; k <= 7; ++k) above += "page " + std::to_string(page) + " line " + std::to_string(k) + "\n";
  }
  m.WriteHostFile("\\SET\\PAGEABOV.HLP", above);
  std::string longLines;
  for (int k = 1; k <= 30; ++k)
    longLines += std::string(static_cast<std::size_t>(k * 3), static_cast<char>('a' + k % 26)) + "\tend " +
                 std::to_string(k) + (k % 2 ? "\n" : "\r\n");
  m.WriteHostFile("\\SET\\TEXTLONG.HLP", longLines);
  std::string utf8 = "\xEF\xBB\xBF";
  for (int k = 1; k <= 14; ++k)
    utf8 += "Caf\xC3\xA9 \xE2\x94\x80\xE2\x94\x82 \xC2\xBD \xE2\x96\x91 line " + std::to_string(k) + "\n";
  m.WriteHostFile("\\SET\\TEXTUTF-.HLP", utf8);
  m.WriteHostFile("\\SET\\TEXTSHOR.HLP", "<\r\nfits whole\r\n< shown as text\r\n");
  ExpectEveryTopicAgrees("MENU.PRM");
}

// A help file alone: its title line and its settings taken as the single-
// file window takes them, a page-mode text in a window they make narrow.
TEST_F(PrintAgreement, AHelpFileAloneWithItsTitleAndSettings) {
  std::string text = "[A file alone] /B23;31;30;2/S6;10;14;30\r\n<\r\n";
  for (int k = 1; k <= 20; ++k) text += "line " + std::to_string(k) + " of a text\twith a tab and more words\r\n";
  text += "<\r\nthe last page\r\n";
  m.WriteHostFile("\\SET\\ALONE.HLP", text);
  std::vector<std::string> printed = SplitLines(Printed({"--print", "ALONE.HLP"}));
  files::FileState state(m);
  WindowWalk walk(m);
  walk.Script();
  screen::Video video(m);
  menu::MenuState menuState;
  common::Settings settings = common::colourSet;
  settings.singleFile = -1;
  m.Run([&](pc::Machine&) {
    return helpwin::ShowSingleFile(video, state, walk.state, menuState, "ALONE.HLP", "ALONE.HLP", false,
                                   common::SettingTexts{}, settings, "");
  });
  EXPECT_EQ(settings.windowWidth, 30) << "the file's settings were taken";
  EXPECT_TRUE(walk.seen.pageMode);
  ExpectAgreement(printed, walk.seen, "ALONE.HLP");
}

}  // namespace
}  // namespace viewer
