/*
 * Turns a row and column, or the cursor's position, into an offset in video memory and writes the
 * text there in one call, detecting the monitor first while the video segment is still 0.
 */
#include "screen/print.h"

#include "screen/cells.h"
#include "screen/monitor.h"
#include "screen/pointer.h"

namespace screen {
namespace {

void WriteText(Video& video, std::uint16_t segment, std::uint16_t offset, std::string_view text, int colour) {
  WriteCharacters(video, segment, offset, reinterpret_cast<const std::uint8_t*>(text.data()),
                  static_cast<int>(text.size()), colour);
}

}  // namespace

void PrintAt(Video& video, std::string_view text, int row, int column, int colour) {
  if (video.videoSegment == 0) DetectMonitor(video);
  int columns = video.pc.GetVideoMode().columns;
  // A cell takes two bytes: in 80 columns, row 2, column 3 gives 160 + 4 = 164.
  auto offset = static_cast<std::uint16_t>((row - 1) * 2 * columns + 2 * (column - 1));
  WriteText(video, video.videoSegment, offset, text, colour);
}

void PrintAtCursor(Video& video, std::string_view text, int colour) {
  if (video.videoSegment == 0) DetectMonitor(video);
  MouseHide(video);
  pc::VideoMode mode = video.pc.GetVideoMode();
  pc::CursorState cursor = video.pc.GetCursor(mode.page);
  int pageBytes = video.pc.BiosDataWord(pc::bda::pageLength);
  // Segments count in units of 16 bytes, so with 4096-byte pages page 1 of B800h starts at B900h.
  auto segment = static_cast<std::uint16_t>(video.videoSegment + mode.page * (pageBytes / 16));
  auto offset = static_cast<std::uint16_t>(cursor.row * 2 * mode.columns + 2 * cursor.column);
  WriteText(video, segment, offset, text, colour);
  MouseShow(video);
}

void ClearScreen(Video& video, int attribute) {
  if (video.videoSegment == 0) DetectMonitor(video);
  VideoModeReport mode = QueryVideoMode(video);
  // A scroll by 0 lines blanks the whole window; its corners are 0-based, so the last row is rows
  // - 1.
  video.pc.ScrollUp(0, static_cast<std::uint8_t>(attribute), 0, 0,
                    static_cast<std::uint8_t>(mode.rows - 1), static_cast<std::uint8_t>(mode.columns - 1));
  video.pc.SetCursorPosition(0, 0, 0);
}

}  // namespace screen
