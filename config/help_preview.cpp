#include "config/help_preview.h"

#include <string>

#include "helpwin/window_layout.h"
#include "screen/monitor.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace config {
namespace {

// The sample counts as 28 lines, more than any window the configurator
// allows shows, so that it always has its scroll marks and all its labels.
constexpr int sampleLines = 28;
constexpr std::string_view sampleTitle = "Title of the Help Screen";

// A word as a signed number with a leading blank or "-".
std::string Signed(std::int16_t value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

}  // namespace

void PreviewHelpWindow(Configurator& c, int mode) {
  screen::Video& v = c.video;
  common::Settings& s = c.settings;
  if (mode == previewMode::remove) {
    if (c.preview.saved) screen::RestoreRect(v, 3, 1, 25, 80, c.preview.buffer);
    return;
  }
  if (mode != previewMode::draw && mode != previewMode::drawToo) return;
  screen::PaintRect(v, 1, 1, 1, 20, s.menuColour);
  helpwin::WindowLayout layout = helpwin::LayOutWindow(s, screen::QueryVideoMode(v).rows, sampleLines);
  // Even where a screen of more rows would let 28 lines fit, the sample
  // shows the decorations of a window that scrolls.
  layout.scrollable = true;
  if (!c.preview.saved) {
    c.preview.saved = true;
    c.preview.buffer = screen::SaveArea(v, 3, 1, 25, 80);
  }
  helpwin::DrawWindowFrame(v, layout, s);
  helpwin::DrawTitle(v, layout, s, sampleTitle);
  int column = layout.frameLeft + 2;
  screen::PrintAt(v, "     Current text color " + Signed(s.textColour), layout.textTop + 1, column, s.textColour);
  screen::PrintAt(v, "    Current frame color " + Signed(s.frameColour), layout.textTop + 2, column,
                  s.frameColour);
  screen::PrintAt(v, "Current highlight color " + Signed(s.highlightColour), layout.textTop + 3, column,
                  s.highlightColour);
  helpwin::DrawScrollMarks(v, layout, s);
  helpwin::PrintLabelLine(v, layout, s);
  helpwin::PaintLabelWord(v, layout, helpwin::LabelWord::esc, s.highlightColour);
  helpwin::PaintLabelWord(v, layout, helpwin::LabelWord::pgDn, s.highlightColour);
  if (s.shadowFlag != 0) helpwin::DrawShadow(v, layout);
}

}  // namespace config
