#include "viewer/main_loop.h"

#include "files/dos_files.h"
#include "files/error_slot.h"
#include "files/fastload.h"
#include "files/file_lookup.h"
#include "helpwin/help_window.h"
#include "menu/menu_bar.h"
#include "menu/pull_down.h"
#include "menu/status_line.h"
#include "screen/cursor.h"
#include "viewer/locate_files.h"

namespace viewer {
namespace {

constexpr int loadFailure = 1;

// What one topic does: the help file named after the heading and the item,
// shown in a window that replaces the one on the screen; a missing file
// takes that window down, and one too large to show is passed over.
// Returns false when the file exists but cannot be loaded.
bool ShowTopic(Viewer& v, int heading, int item, std::int16_t& windowState) {
  const common::MenuModel& menu = v.menu;
  std::string name = files::HelpFileName(menu.MenuText[heading][0], menu.MenuText[heading][item]);
  std::string path = files::LocateHelpFile(v.fileState, name, v.lookup, v.programDirectory);
  input::KeyString scratch;
  if (!files::FileExists(v.fileState, path)) {
    menu::ShowStatusLine(v.video, v.settings);
    if (windowState != 0)
      helpwin::HelpWindow(v.video, v.help, v.menuState, "", v.lines, v.settings.windowWidth,
                          v.settings.windowBottom, scratch, helpwin::windowMode::close, windowState,
                          v.settings);
    return true;
  }
  if (files::FileSize(v.fileState, path) > files::maxTextFileSize) return true;
  int count = files::LoadTextFile(v.fileState, path);
  if (files::ErrorPending(v.fileState)) {
    FailUnreadable(v, path);
    return false;
  }
  v.lines.assign(static_cast<std::size_t>(count) + 1, std::string());
  files::TakeLines(v.fileState, v.lines, 1);
  screen::MoveCursor(v.video, v.settings.windowTop, v.settings.windowLeft);
  helpwin::HelpWindow(v.video, v.help, v.menuState, menu.ItemTitle[heading][item], v.lines,
                      v.settings.windowWidth, v.settings.windowBottom, scratch, helpwin::windowMode::open,
                      windowState, v.settings);
  menu::ShowStatusLine(v.video, v.settings);
  return true;
}

// The end of a run whose help file could not be loaded: the screen and the
// cursor as the viewer found them, and exit code 1.
int LoadFailureEnd(Viewer& v) {
  NormalEnd(v);
  return loadFailure;
}

}  // namespace

int RunMainLoop(Viewer& v) {
  const int lastHeading = v.menu.LastHeading();
  int item = 0;
  std::int16_t windowState = 0;
  input::KeyString key;
  bool leave = false;
  do {
    menu::RefreshStatusLine(v.video, v.settings);
    key = input::ReadKey(v.video);
    int heading = menu::PollMenuBar(v.video, v.menuState, v.menu, key, v.settings);
    if (heading >= 0) {
      menu::RunPullDown(v.video, v.menuState, v.menu, heading, item, key, v.settings);
      // Choosing the last heading ends the run. A pull-down only moved onto
      // it and then cancelled (Esc, the right button, a release away from
      // the menu) goes back to the menu, as a cancel does anywhere else.
      leave = heading == lastHeading && key != input::escapeKey;
      if (key != input::escapeKey && heading < lastHeading && !ShowTopic(v, heading, item, windowState))
        return LoadFailureEnd(v);
    }
    // An Esc that the bar or the pull-down left gives the keyboard back to
    // the window on the screen.
    if (key == input::escapeKey && windowState != 0)
      helpwin::HelpWindow(v.video, v.help, v.menuState, "", v.lines, v.settings.windowWidth,
                          v.settings.windowBottom, key, helpwin::windowMode::resume, windowState,
                          v.settings);
  } while (!leave);
  return NormalEnd(v);
}

}  // namespace viewer
