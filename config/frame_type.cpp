#include "config/frame_type.h"

#include <array>
#include <string>

#include "input/input.h"
#include "pc/scan_codes.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace config {
namespace {

constexpr int boxColour = 112;  // black on light grey
// The frame types in the order of their samples, two columns apart from
// column 62 on.
constexpr std::array<int, 9> frameTypes = {0, 1, 2, 3, 4, 176, 177, 178, 219};
constexpr int firstColumn = 62;
constexpr int lastColumn = 78;

int ColumnOf(int frameType) {
  for (std::size_t i = 0; i < frameTypes.size(); ++i)
    if (frameTypes[i] == frameType) return firstColumn + 2 * static_cast<int>(i);
  return firstColumn;
}

void PaintSelection(screen::Video& video, int column, int colour) {
  screen::PaintRect(video, 5, column, 6, column + 1, colour);
}

}  // namespace

int SelectFrameType(Configurator& c, int frameType, std::string_view title) {
  screen::Video& v = c.video;
  screen::SaveBuffer under = screen::SaveArea(v, 4, 61, 9, 80);
  screen::DrawBox(v, 4, 61, 9, 80, 1, boxColour);
  screen::ClearRect(v, 5, 62, 8, 79, boxColour);
  // Each sample is the upper-left corner of its frame: the corner and one
  // horizontal character above, the vertical character below the corner.
  screen::PrintAt(v, "  \xDA\xC4\xC9\xCD\xD5\xCD\xD6\xC4\xB0\xB0\xB1\xB1\xB2\xB2\xDB\xDB", 5, 62, boxColour);
  screen::PrintAt(v, "  \xB3 \xBA \xB3 \xBA \xB0 \xB1 \xB2 \xDB", 6, 62, boxColour);
  screen::PrintAt(v, "\xC3" + std::string(18, '\xC4') + "\xB4", 7, 61, boxColour);
  std::string padded(title);
  padded.resize(18, ' ');
  screen::PrintAt(v, padded, 8, 62, c.settings.frameColour);
  int column = ColumnOf(frameType);
  PaintSelection(v, column, c.settings.frameColour);
  for (;;) {
    input::KeyString key = input::ReadKey(v);
    if (key == input::enterKey) {
      screen::RestoreRect(v, 4, 61, 9, 80, under);
      return frameTypes[static_cast<std::size_t>((column - firstColumn) / 2)];
    }
    if (key == input::escapeKey) {
      screen::RestoreRect(v, 4, 61, 9, 80, under);
      return frameTypeEscaped;
    }
    int scan = input::ScanOf(key);
    if (scan != pc::scan::left && scan != pc::scan::right) continue;
    PaintSelection(v, column, boxColour);
    if (scan == pc::scan::left)
      column = column == firstColumn ? lastColumn : column - 2;
    else
      column = column == lastColumn ? firstColumn : column + 2;
    PaintSelection(v, column, c.settings.frameColour);
  }
}

}  // namespace config
