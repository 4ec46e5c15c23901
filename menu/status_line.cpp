#include "menu/status_line.h"

#include "screen/cells.h"
#include "screen/cursor.h"
#include "screen/monitor.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace menu {
namespace {

constexpr int statusRow = 2;
constexpr int statusColumn = 4;
const std::size_t keyNameAt = statusLineText.find(altKeyName);

}  // namespace

std::string StatusLineText(bool loneAltReadable) {
  std::string text(statusLineText);
  if (!loneAltReadable) text.replace(keyNameAt, altKeyName.size(), altStandInName);
  return text;
}

void ShowStatusLine(screen::Video& video, const common::Settings& settings) {
  if (settings.singleFile == -1) return;
  screen::MoveCursor(video, statusRow, statusColumn);
  screen::PrintAtCursor(video, StatusLineText(video.pc.LoneAltReadable()), settings.menuColour);
  screen::PaintRect(video, statusRow, 1, statusRow, 80, settings.menuColour);
}

void RefreshStatusLine(screen::Video& video, const common::Settings& settings) {
  if (settings.singleFile == -1) return;
  bool readable = video.pc.LoneAltReadable();
  // The machine's answer changes only from false to true.
  if (!readable) return;
  if (video.videoSegment == 0) screen::DetectMonitor(video);
  std::string shown = StatusLineText(false);
  int columns = video.pc.GetVideoMode().columns;
  auto offset = static_cast<std::uint16_t>((statusRow - 1) * 2 * columns + 2 * (statusColumn - 1));
  for (char c : shown) {
    if (screen::ReadChar(video, video.videoSegment, offset) != static_cast<std::uint8_t>(c)) return;
    offset = static_cast<std::uint16_t>(offset + 2);
  }
  screen::PrintAt(video, altKeyName, statusRow, statusColumn + static_cast<int>(keyNameAt), settings.menuColour);
}

}  // namespace menu
