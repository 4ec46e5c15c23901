#include "helpwin/window_search.h"

#include <algorithm>
#include <string>

#include "helpwin/page_mode.h"
#include "helpwin/page_stops.h"
#include "helpwin/search_rule.h"
#include "pc/scan_codes.h"
#include "screen/line_editor.h"
#include "screen/monitor.h"
#include "screen/pointer.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace helpwin {
namespace {

constexpr int boxRows = 3;
constexpr int boxColumns = 41;
constexpr std::int16_t fieldExitColour = 112;
constexpr std::int16_t fieldEditColour = 15;

// The box's top-left corner: one row below the window's first text row and
// three columns in from its frame, moved up and left only as far as it takes
// to keep the box and its field on the screen.
struct BoxPlace {
  int top;
  int left;
};

BoxPlace PlaceBox(screen::Video& video, const WindowLayout& layout) {
  screen::VideoModeReport mode = screen::QueryVideoMode(video);
  return {std::clamp(layout.textTop + 1, 1, std::max(mode.rows - boxRows + 1, 1)),
          std::clamp(layout.frameLeft + 3, 1, std::max(mode.columns - boxColumns + 1, 1))};
}

}  // namespace

void SearchBox(screen::Video& video, HelpState& state, const common::Settings& settings) {
  SearchState& search = state.search;
  screen::MouseHide(video);
  BoxPlace box = PlaceBox(video, state.view.layout);
  int bottom = box.top + boxRows - 1;
  int right = box.left + boxColumns - 1;
  screen::SaveBuffer under = screen::SaveArea(video, box.top, box.left, bottom, right);
  screen::DrawBox(video, box.top, box.left, bottom, right, 1, settings.menuColour);
  screen::ClearRect(video, box.top + 1, box.left + 1, box.top + 1, right - 1, settings.menuColour);
  screen::PrintAt(video, " Search: ", box.top + 1, box.left + 1, settings.menuColour);

  std::string field = search.searchText;
  field.resize(searchFieldWidth, ' ');
  const std::string before = field;
  std::int16_t shownLength = 0;
  std::int16_t code = 0;
  do {
    screen::EditLine(video, state.editor, field, shownLength, code, 0, 0, fieldExitColour,
                     fieldEditColour, static_cast<std::int16_t>(box.top + 1),
                     static_cast<std::int16_t>(box.left + 10));
  } while (code != pc::character::enter && code != pc::character::escape);
  search.searchText = field;
  if (code == pc::character::enter && shownLength > 0) {
    search.searchText = field.substr(0, static_cast<std::size_t>(shownLength));
    // The copy is the padded field, so a text shorter than the field always
    // starts a fresh search.
    if (search.searchText != before) {
      search.searchNext = false;
      search.lastMatch = 0;
    }
    Search(state);
  }
  screen::RestoreRect(video, box.top, box.left, bottom, right, under);
  screen::MouseShow(video);
}

void Search(HelpState& state) {
  ViewState& view = state.view;
  SearchState& search = state.search;
  int start;
  if (search.searchNext)
    start = search.lastMatch + 1 > view.lineCount ? 1 : search.lastMatch + 1;
  else
    start = view.viewTop == 0 ? 1 : view.viewTop;
  int match = FindForward(view.lines, search.searchText, start);
  if (match == 0) {
    search.searchNext = false;
    search.lastMatch = 0;
    return;
  }
  search.lastMatch = match;
  int textTop = view.layout.textTop;
  if (!view.pageMode) {
    view.viewTop = std::min(match - 1, EndTop(view));
    search.flashRow = textTop + match - view.viewTop - 1;
    search.flashRequested = true;
    return;
  }
  // In page mode the view moves to the page that holds the match: the one
  // after the nearest marker line above it (a marker line that matches is
  // shown at the end of the page before it), or the text before the first
  // marker. A page longer than the window is gone through a window at a
  // time, as PgDn does, up to the window that holds the match, and never
  // past the last view that PgDn stops at.
  int marker = PreviousMarker(view.lines, match - 1);
  int pageHeight = view.layout.pageHeight;
  int top = marker + (match - marker - 1) / pageHeight * pageHeight;
  view.viewTop = std::max(std::min(top, EndTop(view)), match - pageHeight);
  search.flashRow = textTop + match - view.viewTop - 1;
  search.flashRequested = true;
}

}  // namespace helpwin
