#include "helpwin/window_keys.h"

#include <string>

#include "helpwin/page_stops.h"
#include "helpwin/window_lifecycle.h"
#include "helpwin/window_redraw.h"
#include "helpwin/window_search.h"
#include "pc/scan_codes.h"

namespace helpwin {
namespace {

namespace scan = pc::scan;

}  // namespace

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
    case scan::pageUp: view.viewTop = PageUpTop(view); return true;
    case scan::pageDown: view.viewTop = PageDownTop(view); return true;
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
