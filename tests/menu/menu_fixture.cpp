/*
 * Builds menu models from short lists, paints known screens, and runs the bar and the pull-downs
 * on a scripted machine. A test may first replace the model, then calls StartMenu to draw it,
 * queues events on m, and calls RunMainLoop to play them. Each pass of that loop reads a key, if
 * there is one, lets the bar turn it into a heading, and records the outcome for the test to
 * compare. The state, the model and the last item live in the fixture, so they carry over from
 * pass to pass.
 */
#include "tests/menu/menu_fixture.h"

#include "menu/menu_bar.h"
#include "menu/pull_down.h"
#include "menu/status_line.h"

namespace menu::testing {

common::MenuModel MakeMenu(const std::vector<HeadingLine>& headings) {
  common::MenuModel model;
  common::CreateMenuTables(model, static_cast<int>(headings.size()));
  // Index 0 of each row is the heading itself, so item i of the list goes to i + 1: Save, second
  // under File, becomes MenuText[0][2].
  for (std::size_t h = 0; h < headings.size(); ++h) {
    model.MenuText[h][0] = headings[h].text;
    model.HeadingHint[h][0] = headings[h].hint;
    model.MenuInfo[h][0] = headings[h].info;
    for (std::size_t i = 0; i < headings[h].items.size(); ++i) {
      model.MenuText[h][i + 1] = headings[h].items[i].text;
      model.MenuInfo[h][i + 1] = headings[h].items[i].info;
    }
  }
  return model;
}

common::MenuModel EditorMenu() {
  return MakeMenu({{"File", "Working with files", 0, {{"Open"}, {"Save"}, {"-"}, {"Print", inactive}}},
                   {"Edit", "Changing the text", 0, {{"Copy"}, {"Paste", Hot(1)}}},
                   {"Quit", "Leave the help viewer", 0, {}}});
}

std::string Pad(std::string text, int width, char fill) {
  // resize also cuts a text longer than the width, so the result has exactly that many characters.
  text.resize(static_cast<std::size_t>(width), fill);
  return text;
}

std::string StatusRow() { return Pad("   " + std::string(statusLineText)); }

MenuTest::MenuTest(pc::ScriptedOptions options) : m(options) { PlainScreen(); }

void MenuTest::PlainScreen() {
  for (int row = 1; row <= m.Rows(); ++row)
    for (int column = 1; column <= 80; ++column) m.PokeCell(row, column, '.', 0x07);
}

void MenuTest::VariedScreen() {
  // Characters stay within 33 to 122, so no cell is blank. Row 1 column 1 gets 33 + 81 = 114 with
  // attribute 6, and the cell below it 33 + 71 = 104 with attribute 11.
  for (int row = 1; row <= m.Rows(); ++row)
    for (int column = 1; column <= 80; ++column)
      m.PokeCell(row, column, static_cast<std::uint8_t>(33 + (row * 80 + column) % 90),
                 static_cast<std::uint8_t>(row * 5 + column));
}

void MenuTest::StartMenu() {
  input::MouseReset(video);
  DrawMenuBar(video, state, menu, settings);
  ShowStatusLine(video, settings);
  input::MouseShow(video);
}

LoopRecord MenuTest::RunMainLoop(bool pullDowns) {
  LoopRecord record;
  int last = menu.LastHeading();
  pc::ScriptedMachine::Result result = m.Run([&](pc::Machine&) {
    int previousChoice = -1;
    for (;;) {
      input::KeyString key = input::ReadKey(video);
      int heading = PollMenuBar(video, state, menu, key, settings);
      if (!pullDowns) {
        // A button held on a heading chooses it on every pass; count it once.
        if (heading >= 0 && heading != previousChoice) record.chosen.push_back(heading);
        // A pass without a choice stores -1 here, so the same heading counts again later: passes
        // giving 0, 0, -1, 0 record heading 0 twice.
        previousChoice = heading;
        if (!key.empty()) record.handed.push_back(key);
        if (!key.empty() && onKey) onKey(key);
        continue;
      }
      if (heading >= 0) {
        record.chosen.push_back(heading);
        support::Cells before = support::Snapshot(m);
        RunPullDown(video, state, menu, heading, item, key, settings);
        support::Cells after = support::Snapshot(m);
        EXPECT_EQ(before, after) << "after the pull-down closed\n" << support::Differences(before, after, 80);
        record.closed.push_back({heading, item, key, state.altLatch});
      }
      if (!key.empty()) record.handed.push_back(key);
      if (!key.empty() && onKey) onKey(key);
      // Choosing the exit heading ends the loop; a pull-down only moved
      // onto it and cancelled goes back to the menu.
      if (heading == last && key != input::escapeKey) return 0;
    }
  });
  record.halted = result.halted;
  return record;
}

}  // namespace menu::testing
