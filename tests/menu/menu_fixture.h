// What the menu tests share: menus built from short descriptions, the
// colour set's legend, a screen as the user left it, and the viewer's main
// loop over the bar and the pull-downs, which checks after every pull-down
// that the whole screen is back as it was before it opened.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/menu_model.h"
#include "common/settings.h"
#include "input/input.h"
#include "menu/menu_state.h"
#include "pc/scripted_machine.h"
#include "screen/video.h"
#include "tests/support/screen_picture.h"

namespace menu::testing {

struct ItemLine {
  std::string text;
  std::int16_t info = 0;  // hot offset x 256, or 1 for an inactive item
};
struct HeadingLine {
  std::string text;
  std::string hint;
  std::int16_t info = 0;
  std::vector<ItemLine> items;
};

common::MenuModel MakeMenu(const std::vector<HeadingLine>& headings);

// The parameter file's example: File (Open, Save, a separator, the inactive
// Print), Edit (Copy, Paste with hot letter a) and Quit, the exit.
common::MenuModel EditorMenu();

inline std::int16_t Hot(int offset) { return static_cast<std::int16_t>(offset * 256); }
inline constexpr std::int16_t inactive = 1;

// The colour set: m menu, b highlight bar, h hot letter, H hot letter on the
// bar, i inactive item, s shadow, . the screen under the menu.
inline const support::Legend legend{{63, 'm'}, {31, 'b'}, {62, 'h'}, {30, 'H'},
                                    {56, 'i'}, {8, 's'},  {7, '.'}};

// The text padded with blanks (or the letter) to the width.
std::string Pad(std::string text, int width = 80, char fill = ' ');

// The status line's row as ShowStatusLine leaves it.
std::string StatusRow();

struct PullDownOutcome {
  int heading;
  int item;
  input::KeyString key;
  bool altLatch;  // as the pull-down left it
};

struct LoopRecord {
  std::vector<int> chosen;              // headings the bar gave, once per choice
  std::vector<PullDownOutcome> closed;  // what every pull-down gave back
  std::vector<input::KeyString> handed;        // keys left for the caller after a pass
  bool halted = false;                  // the script ended the run (not the exit heading)
};

class MenuTest : public ::testing::Test {
 protected:
  explicit MenuTest(pc::ScriptedOptions options = {});

  // The screen as the user left it: '.' in light grey everywhere.
  void PlainScreen();
  // Every cell different, characters and attributes, so that a cell put
  // back in the wrong place shows.
  void VariedScreen();
  // As the viewer starts: the mouse driver reset, the bar drawn, the status line.
  void StartMenu();

  // The viewer's main loop until the script halts or the exit heading is
  // chosen. With pullDowns false the bar's choices are only recorded.
  LoopRecord RunMainLoop(bool pullDowns = true);

  pc::ScriptedMachine m;
  screen::Video video{m};
  MenuState state;
  common::Settings settings = common::colourSet;
  common::MenuModel menu = EditorMenu();
  int item = 0;  // the main loop's chosen item, kept between pull-downs
  // What the caller does with a key left after a pass, if anything.
  std::function<void(const input::KeyString&)> onKey;
};

}  // namespace menu::testing
