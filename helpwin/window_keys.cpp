#include "helpwin/window_keys.h"

#include <algorithm>
#include <string>

#include "helpwin/page_mode.h"
#include "helpwin/window_lifecycle.h"
#include "helpwin/window_redraw.h"
#include "helpwin/window_search.h"
#include "pc/scan_codes.h"

namespace helpwin {
namespace {

namespace scan = pc::scan;

// Page mode moves from marker line to marker line; with no marker above
// the view stays where it is.
void PageUp(ViewState& view) {
  int pageHeight = view.layout.pageHeight;
  if (view.pageMode) {
    if (view.viewTop - pageHeight > 0)
      if (int marker = PreviousMarker(view.lines, view.viewTop - 1)) view.viewTop = marker;
    return;
  }
  if (view.viewTop > 0) view.viewTop = std::max(view.viewTop - pageHeight, 0);
}

// Page mode goes to the next page when its marker line comes at most right
// after the lines in view, and otherwise one window on, through the rest of
// a page longer than the window; never past the last view, so that every
// line comes into view.
void PageDown(ViewState& view) {
  int pageHeight = view.layout.pageHeight;
  int endTop = EndTop(view);
  if (view.pageMode) {
    if (view.viewTop < endTop) {
      int next = view.viewTop + pageHeight;
      int marker = NextMarker(view.lines, view.viewTop + 1);
      if (marker != 0 && marker <= next + 1) next = marker;
      view.viewTop = next;
    }
    view.viewTop = std::min(view.viewTop, endTop);
    return;
  }
  view.viewTop = 2 * pageHeight + view.viewTop < view.lineCount ? view.viewTop + pageHeight : endTop;
}

}  // namespace

int EndTop(const ViewState& view) {
  int pageHeight = view.layout.pageHeight;
  if (!view.pageMode) return view.lineCount - pageHeight;
  int lastLine = LastPageLine(view.lines, view.lineCount);
  int marker = PreviousMarker(view.lines, lastLine);
  return std::max({lastLine - pageHeight, marker, 0});
}

bool MoveView(ViewState& view, std::uint8_t scanCode) {
  int pageHeight = view.layout.pageHeight;
  int rightmost = view.longestLine - view.width + 1;  // the scroll column that shows the longest line's end
  switch (scanCode) {
    case scan::up:
      if (view.pageMode || view.viewTop <= 0) return false;
      --view.viewTop;
      return true;
    case scan::down:
      if (view.pageMode || view.viewTop >= view.lineCount - pageHeight) return false;
      ++view.viewTop;
      return true;
    case scan::pageUp: PageUp(view); return true;
    case scan::pageDown: PageDown(view); return true;
    case scan::ctrlHome:
      view.viewTop = view.topLimit;
      return true;
    case scan::ctrlEnd:
      view.viewTop = EndTop(view);
      return true;
    case scan::left:
      if (view.scrollColumn > 1) --view.scrollColumn;
      return true;
    case scan::right:
      if (view.scrollColumn >= rightmost) return false;
      ++view.scrollColumn;
      return true;
    case scan::home:
      view.scrollColumn = 1;
      return true;
    case scan::end:
      if (view.longestLine > view.width) view.scrollColumn = rightmost;
      return true;
    default:
      return false;
  }
}

KeyOutcome ActOnKey(screen::Video& video, HelpState& state, const input::KeyString& key,
                    std::int16_t& windowState, const common::Settings& settings) {
  if (key.empty()) return KeyOutcome::stays;
  if (key == input::escapeKey) {
    CloseWindow(video, state.view);
    windowState = 0;
    return KeyOutcome::closed;
  }
  if (!state.view.drawn) return KeyOutcome::stays;
  if (key.size() == 1) {
    if (key == input::ctrlZKey) {  // the search box
      SearchBox(video, state, settings);
    } else if (key == input::ctrlNKey) {  // search again
      state.search.searchNext = true;
      Search(state);
    }
    Redraw(video, state, settings);
    return KeyOutcome::stays;
  }
  if (MoveView(state.view, input::ScanOf(key))) Redraw(video, state, settings);
  return KeyOutcome::stays;
}

}  // namespace helpwin
