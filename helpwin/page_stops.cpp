#include "helpwin/page_stops.h"

#include <algorithm>

#include "helpwin/page_mode.h"

namespace helpwin {

int EndTop(const ViewState& view) {
  int pageHeight = view.layout.pageHeight;
  if (!view.pageMode) return view.lineCount - pageHeight;
  int lastLine = LastPageLine(view.lines, view.lineCount);
  int marker = PreviousMarker(view.lines, lastLine);
  return std::max({lastLine - pageHeight, marker, 0});
}

// Page mode goes back to the marker line of the page in view, or of the one
// before when the view starts at its marker; with no marker above (the
// lines before the first one) the view stays where it is.
int PageUpTop(const ViewState& view) {
  if (view.pageMode) {
    int marker = PreviousMarker(view.lines, view.viewTop - 1);
    return marker != 0 ? marker : view.viewTop;
  }
  return view.viewTop > 0 ? std::max(view.viewTop - view.layout.pageHeight, 0) : view.viewTop;
}

// Page mode goes to the next page when its marker line comes at most right
// after the lines in view, and otherwise one window on, through the rest of
// a page longer than the window; never past the last view, so that every
// line comes into view.
int PageDownTop(const ViewState& view) {
  int pageHeight = view.layout.pageHeight;
  int endTop = EndTop(view);
  if (!view.pageMode) return 2 * pageHeight + view.viewTop < view.lineCount ? view.viewTop + pageHeight : endTop;
  int top = view.viewTop;
  if (top < endTop) {
    int next = top + pageHeight;
    int marker = NextMarker(view.lines, top + 1);
    top = marker != 0 && marker <= next + 1 ? marker : next;
  }
  return std::min(top, endTop);
}

}  // namespace helpwin
