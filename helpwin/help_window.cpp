/*
 * Carries out one call by its mode: closing returns at once, while opening or resuming goes on
 * into a loop that polls until a key closes the window or the menu takes over. The view in
 * HelpState and a nonzero windowState carry an open window from one call to the next.
 */
#include "helpwin/help_window.h"

#include "helpwin/window_keys.h"
#include "helpwin/window_lifecycle.h"
#include "helpwin/window_mouse.h"
#include "helpwin/window_redraw.h"
#include "menu/status_line.h"

namespace helpwin {
namespace {

// Polls the Alt key, the keyboard and the mouse in turn, never waiting,
// until a return.
void RunKeyLoop(screen::Video& video, HelpState& state, menu::MenuState& menuState,
                input::KeyString& key, std::int16_t& windowState, common::Settings& settings) {
  bool singleFile = settings.singleFile != 0;
  if (!singleFile) menu::ShowStatusLine(video, settings);
  for (;;) {
    if (!singleFile) menu::RefreshStatusLine(video, settings);
    bool altHeld = input::AltKeyDown(video);
    menuState.altLatch = altHeld;
    key = input::ReadKey(video);
    if (altHeld && !singleFile) {
      // The menu takes the keyboard and handles this Alt press itself.
      menuState.altLatch = false;
      // The key is read before the Alt test, so the caller gets what this step read.
      return;
    }
    if (MouseStep(video, state, key, singleFile) == MouseOutcome::toMenu) return;
    if (ActOnKey(video, state, key, windowState, settings) == KeyOutcome::closed) return;
  }
}

}  // namespace

void HelpWindow(screen::Video& video, HelpState& state, menu::MenuState& menuState,
                const std::string& title, std::vector<std::string>& lines,
                std::int16_t& windowWidth, std::int16_t& windowBottom, input::KeyString& key,
                int mode, std::int16_t& windowState, common::Settings& settings) {
  // Set ahead of the redraw, so a resumed window comes back scrolled to column 1.
  state.view.scrollColumn = 1;
  switch (mode) {
    case windowMode::close:
      if (windowState != 0) CloseWindow(video, state.view);
      windowState = 0;
      return;
    case windowMode::open:
      // Both windows use the one state.view, so the old one must put its cells back before the new
      // one saves those under it.
      if (windowState != 0) CloseWindow(video, state.view);
      OpenWindow(video, state.view, title, lines, windowWidth, windowBottom, settings);
      windowState = -1;
      break;
    case windowMode::resume:
      if (windowState == 0) return;  // no window on the screen to resume
      Redraw(video, state, settings);
      break;
    default:
      return;
  }
  RunKeyLoop(video, state, menuState, key, windowState, settings);
}

}  // namespace helpwin
