/*
 * Writes the status line and later corrects the key name in it. ShowStatusLine puts the whole text
 * on row 2; RefreshStatusLine reads that row back from video memory and rewrites only the name.
 * What was shown is recorded nowhere else, so the screen itself is the state the two share.
 */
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
// Index 28, which puts the name in columns 32 to 36.
const std::size_t keyNameAt = statusLineText.find(altKeyName);

}  // namespace

std::string_view MenuKeyName(pc::KeyboardReach reach) {
  return reach.loneAlt ? altKeyName : reach.f10 ? altStandInName : otherAltStandInName;
}

std::string StatusLineText(pc::KeyboardReach reach) {
  std::string text(statusLineText);
  // The three names are five characters each, so the length stays that of statusLineText, which
  // RefreshStatusLine counts on when it reads the row.
  text.replace(keyNameAt, altKeyName.size(), MenuKeyName(reach));
  return text;
}

void ShowStatusLine(screen::Video& video, const common::Settings& settings) {
  if (settings.singleFile == -1) return;
  screen::MoveCursor(video, statusRow, statusColumn);
  screen::PrintAtCursor(video, StatusLineText(video.pc.KeysReached()), settings.menuColour);
  screen::PaintRect(video, statusRow, 1, statusRow, 80, settings.menuColour);
}

void RefreshStatusLine(screen::Video& video, const common::Settings& settings) {
  if (settings.singleFile == -1) return;
  pc::KeyboardReach reach = video.pc.KeysReached();
  if (video.videoSegment == 0) screen::DetectMonitor(video);
  int columns = video.pc.GetVideoMode().columns;
  // A cell takes two bytes, the character first: with 80 columns the text starts at 160 + 6 = 166.
  auto start = static_cast<std::uint16_t>((statusRow - 1) * 2 * columns + 2 * (statusColumn - 1));
  auto shownText = [&](std::size_t from, std::size_t length) {
    std::string shown;
    for (std::size_t i = from; i < from + length; ++i)
      shown +=
          static_cast<char>(screen::ReadChar(video, video.videoSegment, static_cast<std::uint16_t>(start + 2 * i)));
    return shown;
  };
  // The name first: on most passes it is the right one.
  if (shownText(keyNameAt, altKeyName.size()) == MenuKeyName(reach)) return;
  std::string shown = shownText(0, statusLineText.size());
  // The whole line has to match one of these spellings; if none does, row 2 holds something else
  // and is left alone.
  for (pc::KeyboardReach before :
       {pc::KeyboardReach{}, pc::KeyboardReach{false, true, true}, pc::KeyboardReach{false, false, true}}) {
    if (shown != StatusLineText(before)) continue;
    screen::PrintAt(video, MenuKeyName(reach), statusRow, statusColumn + static_cast<int>(keyNameAt),
                    settings.menuColour);
    return;
  }
}

}  // namespace menu
