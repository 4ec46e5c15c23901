// What the help window keeps for the whole run: the view of the window on
// the screen (which is what lets a window be resumed or closed later), the
// search, the mouse, and the line editor of the search box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "helpwin/window_layout.h"
#include "screen/line_editor.h"
#include "screen/rectangles.h"

namespace helpwin {

// The cells a window saved when it opened: its frame and shadow, as far as
// they lie on the screen.
struct SavedArea {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  screen::SaveBuffer cells;  // empty when nothing was saved
};

struct ViewState {
  WindowLayout layout;     // textTop, frameLeft, textBottom, frameRight, pageHeight, scrollable
  int width = 0;           // windowWidth when the window opened: its text columns
  int lineCount = 0;       // the last line that is not empty, 0 when all are
  int longestLine = 0;     // the length of the longest line of the whole array
  bool pageMode = false;   // shown page by page from marker lines
  int topLimit = 0;        // 1 in page mode
  int viewTop = 0;         // lines above the window
  int scrollColumn = 1;    // the line column shown in the first text column
  bool drawn = false;      // the window has text rows and columns, so it is on the screen
  SavedArea saved;
  std::vector<std::string> lines;  // the window's line array, lines 1 to n (element 0 unused)
};

struct SearchState {
  std::string searchText;       // empty until the first search box
  bool searchNext = false;      // repeated searches go on after the last match
  int lastMatch = 0;            // line of the last match, 0 for none
  bool flashRequested = false;  // a row to highlight at the next redraw
  int flashRow = 0;
};

// The last click acted on, so that a button still held there is not a new click.
struct MouseState {
  bool armed = false;
  int row = 0;
  int column = 0;
};

struct HelpState {
  ViewState view;
  SearchState search;
  MouseState mouse;
  screen::EditorState editor;  // the search box's field
  std::uint32_t calibration = 0;  // the delay calibration that the flash pauses with
};

}  // namespace helpwin
