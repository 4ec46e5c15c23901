#include "helpwin/window_redraw.h"

#include "helpwin/page_stops.h"
#include "input/input.h"
#include "screen/attributes.h"
#include "screen/cursor.h"
#include "screen/rectangles.h"

namespace helpwin {
namespace {

constexpr std::uint16_t flashMilliseconds = 1000;

// A found line lights up for about a second. A row outside the text rows (a
// match further below its page's marker than the window is high, or on the
// marker line itself) is not shown.
void Flash(screen::Video& video, HelpState& state, const common::Settings& settings) {
  SearchState& search = state.search;
  if (!search.flashRequested) return;
  search.flashRequested = false;
  const WindowLayout& layout = state.view.layout;
  int row = search.flashRow;
  if (row < layout.textTop || row > layout.textBottom) return;
  screen::PaintRect(video, row, layout.frameLeft + 1, row, layout.frameRight - 1, settings.hotColour);
  input::Pause(video, flashMilliseconds, state.calibration);
  screen::PaintRect(video, row, layout.frameLeft + 1, row, layout.frameRight - 1, settings.textColour);
}

}  // namespace

void PaintActiveLabels(screen::Video& video, const ViewState& view, const common::Settings& settings) {
  const WindowLayout& layout = view.layout;
  int colour = settings.highlightColour;
  PaintLabelWord(video, layout, LabelWord::esc, colour);
  if (!layout.scrollable) return;
  if (PageUpTop(view) != view.viewTop) PaintLabelWord(video, layout, LabelWord::pgUp, colour);
  if (PageDownTop(view) != view.viewTop) PaintLabelWord(video, layout, LabelWord::pgDn, colour);
}

void Redraw(screen::Video& video, HelpState& state, const common::Settings& settings) {
  const ViewState& view = state.view;
  if (!view.drawn) return;
  const WindowLayout& layout = view.layout;
  screen::MoveCursor(video, layout.textTop, layout.frameLeft + 2);
  screen::PrintLines(video, view.lines, view.viewTop + 1, layout.pageHeight, view.scrollColumn,
                     view.width, screen::keepAttribute, -1);
  PrintLabelLine(video, layout, settings);
  PaintActiveLabels(video, view, settings);
  Flash(video, state, settings);
}

}  // namespace helpwin
