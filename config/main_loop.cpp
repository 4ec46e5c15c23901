/*
 * Dispatches each key by the state of the main screen: idle bar, activated bar or sample help
 * window. The sample pull-down runs its own nested loop and hands back the next state. The
 * windowShown flag has to be set or cleared before the bar is redrawn, because it selects the hint
 * on row 2.
 */
#include "config/main_loop.h"

#include "config/colour_editing.h"
#include "config/colour_schemes.h"
#include "config/corners.h"
#include "config/help_preview.h"
#include "config/menu_preview.h"
#include "input/input.h"
#include "pc/scan_codes.h"
#include "screen/cursor.h"
#include "screen/rectangles.h"

namespace config {
namespace {

// The PullDown state lasts as long as the sample pull-down runs, inside
// RunPullDown.
enum class State { idle, bar, window };

// The pull-down runs until it gives back Enter, which opens the sample help
// window, or Escape, which goes back to the idle screen.
State RunPullDown(Configurator& c) {
  DrawSampleBar(c);
  int key = RunMenuPreview(c);
  if (key == pc::character::enter) {
    PreviewHelpWindow(c, previewMode::draw);
    c.windowShown = true;
  }
  // Rows 1 and 2 still show the pull-down's bar and hint; this redraw follows the flag set above.
  DrawSampleBar(c);
  return key == pc::character::enter ? State::window : State::idle;
}

}  // namespace

void RunMainLoop(Configurator& c) {
  State state = State::idle;
  for (;;) {
    bool alt = input::AltKeyDown(c.video);
    input::KeyString key = input::ReadKey(c.video);
    RefreshKeyLine(c, state == State::bar);
    // The key just read goes on to the switch in the new state, so Escape with Alt down activates
    // the bar and leaves it again at once.
    if (alt && state == State::idle) {
      DrawActiveSampleBar(c);
      state = State::bar;
    }
    switch (state) {
      case State::idle:
        if (key == input::escapeKey) {
          screen::RestoreRect(c.video, 1, 1, 25, 80, c.background);
          return;
        }
        if (ColoursKey(c, key)) EditColours(c, ColourList::menus);
        if (key == input::Extended(pc::scan::f4)) TestColourScheme(c);
        break;
      case State::bar:
        if (key == input::escapeKey) {
          DrawSampleBar(c);
          state = State::idle;
        } else if (key == "T" || key == "t" || key == input::enterKey) {
          state = RunPullDown(c);
        } else if (ColoursKey(c, key)) {
          EditColours(c, ColourList::bar);
        }
        break;
      case State::window:
        if (key == input::escapeKey) {
          PreviewHelpWindow(c, previewMode::remove);
          c.windowShown = false;
          DrawSampleBar(c);
          state = State::idle;
        } else if (ColoursKey(c, key)) {
          EditColours(c, ColourList::window);
        } else if (key == input::Extended(pc::scan::f2)) {
          MoveCorners(c);
          // Corner mode returns with its block cursor showing and its own key line on row 2.
          screen::HideCursor(c.video);
          DrawSampleBar(c);
        }
        break;
    }
  }
}

}  // namespace config
