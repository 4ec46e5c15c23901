/*
 * Puts a help window on the screen and takes it down again, with the ViewState carrying what the
 * second step needs from the first. Opening measures the text, lays the window out, looks for page
 * mode and only then saves the cells and draws, since each step uses results of the ones before.
 * Closing writes the saved cells back and empties the view's line array.
 */
#include "helpwin/window_lifecycle.h"

#include <algorithm>

#include "helpwin/page_mode.h"
#include "helpwin/window_redraw.h"
#include "screen/cursor.h"
#include "screen/monitor.h"
#include "screen/pointer.h"

namespace helpwin {
namespace {

int LongestLine(const std::vector<std::string>& lines) {
  std::size_t longest = 0;
  for (std::size_t k = 1; k < lines.size(); ++k) longest = std::max(longest, lines[k].size());
  return static_cast<int>(longest);
}

// In page mode the window starts with the line after the first marker.
void FindPageMode(ViewState& view) {
  int pageHeight = view.layout.pageHeight;
  PageStart start = StartOfPages(view.lines, pageHeight, view.lineCount);
  if (!start.pageMode) return;
  view.pageMode = true;
  view.topLimit = start.topLimit;
  view.viewTop = start.viewTop;
  // A text shorter than two pages whose second page holds an empty line
  // counts as one that fits: no marks, only the Esc label.
  if (view.lineCount < 2 * pageHeight)
    for (int k = view.lineCount - 1; k >= std::max(pageHeight, 1); --k)
      if (view.lines[k].empty()) view.layout.scrollable = false;
}

// The frame and the shadow's cells, as far as they lie on the screen.
void SaveCellsUnder(screen::Video& video, ViewState& view) {
  screen::VideoModeReport mode = screen::QueryVideoMode(video);
  const WindowLayout& layout = view.layout;
  SavedArea& saved = view.saved;
  // The frame lies one row outside the text rows and the shadow one row below and two columns
  // right of the frame. The limits keep the rectangle on the screen: with frameRight 79 on 80
  // columns, right is 80, not 81.
  saved.top = std::max(layout.textTop - 1, 1);
  saved.left = std::max(layout.frameLeft, 1);
  saved.bottom = std::min(layout.textBottom + 2, mode.rows);
  saved.right = std::min(layout.frameRight + 2, mode.columns);
  saved.cells = screen::SaveArea(video, saved.top, saved.left, saved.bottom, saved.right);
}

void DrawWindow(screen::Video& video, const ViewState& view, const std::string& title,
                const common::Settings& settings) {
  const WindowLayout& layout = view.layout;
  screen::MouseHide(video);
  DrawWindowFrame(video, layout, settings);
  DrawTitle(video, layout, settings, title);
  // Text starts two columns in, leaving a blank column inside each frame edge: with frameLeft 5
  // and 60 text columns it fills columns 7 to 66, and the frame ends at 68.
  screen::MoveCursor(video, layout.textTop, layout.frameLeft + 2);
  screen::PrintLines(video, view.lines, view.viewTop + 1, layout.pageHeight, view.scrollColumn,
                     view.width, settings.textColour, -1);
  if (layout.scrollable) DrawScrollMarks(video, layout, settings);
  PrintLabelLine(video, layout, settings);
  PaintActiveLabels(video, view, settings);
  if (settings.shadowFlag != 0) DrawShadow(video, layout);
  screen::MouseShow(video);
}

}  // namespace

void OpenWindow(screen::Video& video, ViewState& view, const std::string& title,
                std::vector<std::string>& lines, std::int16_t windowWidth,
                std::int16_t& windowBottom, common::Settings& settings) {
  view.lines = std::move(lines);
  lines.clear();
  if (view.lines.empty()) view.lines.resize(1);  // element 0, which is no line
  view.lineCount = LastNonEmptyLine(view.lines);
  view.longestLine = LongestLine(view.lines);
  int rows = screen::QueryVideoMode(video).rows;
  view.layout = LayOutWindow(settings, windowWidth, windowBottom, rows, view.lineCount);
  view.width = windowWidth;
  // These three are reset before FindPageMode, which returns without touching them for a text in
  // normal mode; values from an earlier window would otherwise stay.
  view.viewTop = 0;
  view.topLimit = 0;
  view.pageMode = false;
  FindPageMode(view);
  view.drawn = IsDrawn(view.layout, view.width);
  // Cleared before the early return, so closing a window that was not drawn finds no cells to
  // restore.
  view.saved = SavedArea{};
  if (!view.drawn) return;
  // The cells must be saved before drawing, or closing would put the window's own picture back.
  SaveCellsUnder(video, view);
  DrawWindow(video, view, title, settings);
}

void CloseWindow(screen::Video& video, ViewState& view) {
  const SavedArea& saved = view.saved;
  if (!saved.cells.empty())
    screen::RestoreRect(video, saved.top, saved.left, saved.bottom, saved.right, saved.cells);
  // `saved` refers to this same object, so it may be cleared only after the restore. A second
  // close then leaves the screen alone.
  view.saved = SavedArea{};
  // Swapping with a temporary releases the array's memory, which clear() would keep as capacity.
  std::vector<std::string>().swap(view.lines);
  view.drawn = false;
}

}  // namespace helpwin
