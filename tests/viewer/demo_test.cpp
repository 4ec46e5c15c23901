// The demo help set: its menu reads, every topic it offers has a help file
// that loads, and the viewer shows it as the README's command runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/dos_files.h"
#include "files/error_slot.h"
#include "files/fastload.h"
#include "files/file_lookup.h"
#include "files/parameter_file.h"
#include "pc/scan_codes.h"
#include "pc/scripted_machine.h"
#include "tests/support/process.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

// Each test gets a fresh machine whose \DEMO folder holds copies of the real demo files, so a
// change to the demo set is tested as it stands.
class Demo : public ::testing::Test {
 protected:
  void SetUp() override {
    m.SetCurrentDirectory("\\DEMO");
    // Subfolders and dot files are passed over; the other files keep their names.
    for (const auto& entry : std::filesystem::directory_iterator(QUILO_DEMO_DIRECTORY))
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
        m.WriteHostFile("\\DEMO\\" + entry.path().filename().string(),
                        support::ReadWholeFile(entry.path().string()));
  }
  pc::ScriptedMachine m;
};

TEST_F(Demo, EveryTopicOfTheMenuHasAHelpFileThatLoads) {
  files::FileState state(m);
  common::MenuModel menu;
  std::vector<std::string> switches;
  common::Settings settings = common::colourSet;
  ASSERT_EQ(files::ReadParameterFile(state, menu, switches, false, "QUILO.PRM", settings, ""), 0);
  int last = menu.LastHeading();
  ASSERT_GE(last, 3);
  // Adds up the menu bar's width: 4 columns, then each heading's length plus 2. Headings of 4 and
  // 5 letters give 4 + 6 + 7 = 17.
  int width = 4;
  int topics = 0;
  for (int heading = 0; heading <= last; ++heading) {
    width += static_cast<int>(menu.MenuText[heading][0].size()) + 2;
    if (heading == last) {
      EXPECT_TRUE(menu.MenuText[heading][1].empty()) << "the exit has no items";
      continue;
    }
    for (int item = 1; item <= common::itemsPerHeading; ++item) {
      const std::string& text = menu.MenuText[heading][item];
      // An empty text ends the list, except at item 1: there the heading itself is the topic, so
      // its file is checked once before the loop ends below.
      if (item > 1 && text.empty()) break;
      // Separators and inactive items need no help file.
      if (text == "-" || common::IsInactive(menu.MenuInfo[heading][item])) continue;
      std::string name = files::HelpFileName(menu.MenuText[heading][0], text) + ".HLP";
      EXPECT_TRUE(files::FileExists(state, name)) << name;
      EXPECT_LE(files::FileSize(state, name), files::maxTextFileSize) << name;
      files::LoadTextFile(state, name);
      EXPECT_FALSE(files::ErrorPending(state)) << name;
      ++topics;
      if (text.empty()) break;  // a heading without items
    }
  }
  EXPECT_LE(width, 78);
  EXPECT_GE(topics, 15);
}

// The page-mode file turns from page to page, as its own text says.
TEST_F(Demo, ThePageMarksFileShowsOnePageAtATime) {
  // Builds a step that runs later, inside Run, so it holds its own copy of the expected title. It
  // compares just as many cells as that title has, from row 6, column 7.
  auto title = [this](const std::string& expected) {
    return [this, expected](pc::ScriptedMachine&) {
      std::string text;
      for (int column = 7; column < 7 + static_cast<int>(expected.size()); ++column)
        text += static_cast<char>(m.CellCharacter(6, column));
      EXPECT_EQ(text, expected);
    };
  };
  // The keys and checks are queued in order here and played when Run starts the viewer.
  m.SetCommandTail("/PQUILO");
  m.AltKey('F').Type("m").Then(title("Page marks"));
  m.Extended(pc::scan::pageDown).Then(title("Writing pages"));
  m.Extended(pc::scan::pageDown).Then(title("The last page"));
  // PgDn on the last page must stay there.
  m.Extended(pc::scan::pageDown).Then(title("The last page"));
  m.Extended(pc::scan::ctrlHome).Then(title("Page marks"));
  m.Extended(pc::scan::ctrlEnd).Then(title("The last page"));
  m.Extended(pc::scan::pageUp).Then(title("Writing pages"));
  m.Type("\x1b").AltKeyLast('Q');
  EXPECT_EQ(m.Run(RunViewer).exitCode, 0);
}

TEST_F(Demo, TheQuickFileShowsOnItsOwnWithItsTitleAndDoubleFrame) {
  // Without a menu, a single Esc ends the run; the menu test above also needs Alt+Q.
  m.SetCommandTail("/FQUICK");
  m.Then([this](pc::ScriptedMachine&) {
    // C9h is the upper left corner of a double frame in the PC character set.
    EXPECT_EQ(m.CellCharacter(5, 5), 0xC9);
    std::string text;
    // 19 is the length of the expected title with its brackets, so columns 7 to 25 are read.
    for (int column = 7; column < 7 + 19; ++column) text += static_cast<char>(m.CellCharacter(20, column));
    EXPECT_EQ(text, "[Quilo at a glance]");
  });
  m.Type("\x1b");
  EXPECT_EQ(m.Run(RunViewer).exitCode, 0);
}

}  // namespace
}  // namespace viewer
