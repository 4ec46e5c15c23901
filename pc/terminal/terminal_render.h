// Presenting the PC's text screen on a terminal: the cells of video memory,
// each byte as its code page 437 glyph in UTF-8 and each attribute as
// colours and blink, the hardware cursor with its shape, and the mouse
// driver's text pointer.
//
// The renderer keeps a record of what the terminal shows and sends only what
// differs from the next image: changed cells, and rows that moved up or down
// as a block (a help window scrolled by a line) as one scroll of the
// terminal's own, inside a scroll region, instead of every cell again. It is
// a pure procedure: bytes come out, nothing is written here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace pc {

struct ScreenCell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const ScreenCell&) const = default;
};

struct CursorLook {
  bool visible = false;
  int row = 1;  // 1-based
  int column = 1;
  bool block = false;  // else an underline
};

// One picture of the program's screen.
struct ScreenImage {
  int rows = 25;
  int columns = 80;
  std::vector<ScreenCell> cells = std::vector<ScreenCell>(25 * 80);  // row by row
  CursorLook cursor;

  ScreenCell& At(int row, int column) { return cells[static_cast<std::size_t>((row - 1) * columns + column - 1)]; }
  const ScreenCell& At(int row, int column) const {
    return cells[static_cast<std::size_t>((row - 1) * columns + column - 1)];
  }
};

// The exact PC colours in 24-bit colour, or the 16 ANSI colours.
enum class ColourMode : std::uint8_t { ansi16, direct };

// TerminalView::attribute when the terminal draws in its own colours (after
// a reset) or in colours not known.
inline constexpr int defaultColours = -2;
inline constexpr int unknownColours = -1;

// The screen is drawn from this size on; a smaller terminal shows one line
// that says so. 80 x 24, many a terminal's size, shows rows 1 to 24.
inline constexpr int leastRows = 24;
inline constexpr int leastColumns = 80;

// What the terminal shows, as far as the renderer has drawn it.
struct TerminalView {
  int rows = 25;  // the terminal's size
  int columns = 80;
  ColourMode colours = ColourMode::ansi16;
  bool clearFirst = true;  // the next frame starts from a cleared terminal
  // The next frame erases what lies right of and below the image (a resize
  // may have left pieces there, or filled new cells with some colour).
  bool clearOutside = false;
  // The terminal is too small: it shows the line that says so.
  bool tooSmall = false;
  // The part of the image inside the terminal, as drawn; a cell not yet
  // drawn (after a clear or a scroll) is not `known`.
  int shownRows = 0;
  int shownColumns = 0;
  std::vector<ScreenCell> shown;
  std::vector<std::uint8_t> known;  // 1 for a cell known
  // Each shown row's hash for the scroll search (index 0 for row 1), kept
  // while the row stays as it is: `hashed` is 0 for a row whose hash is to
  // be worked out again.
  std::vector<std::uint64_t> rowHashes;
  std::vector<std::uint8_t> hashed;
  int cursorRow = 0;     // where the terminal's cursor stands; 0 when not known
  int cursorColumn = 0;
  // The PC attribute the terminal draws in; `defaultColours` after a reset,
  // `unknownColours` when not known.
  int attribute = unknownColours;
  // The background of `attribute` was set from the terminal's own colours
  // alone, for blanks: characters would take the terminal's own foreground
  // until one is set.
  bool ownForeground = false;
  int cursorShape = -1;  // 1 block, 0 underline, -1 not known
  int cursorShown = -1;  // 1 shown, 0 hidden, -1 not known
  int marginTop = 0;     // the scroll margins set; 0 for none (the whole screen)
  int marginBottom = 0;
  // The Linux console sets the cursor's size with its own sequence and
  // would print the others' final byte.
  bool consoleCursor = false;
  // Erased cells take the background colour set (almost every terminal;
  // GNU screen not): long runs of blanks are then erased, not written.
  bool eraseFillsBackground = false;
};

// A terminal of this size, to be cleared and drawn whole by the next frame
// (at start, after the terminal was given back and taken again).
void ResetView(TerminalView& view, int rows, int columns);
// A terminal resized: the next frame draws the image whole and erases the
// rest of the terminal to its default colours.
void ResizeView(TerminalView& view, int rows, int columns);
// A terminal whose colours changed: the next frame draws the image whole
// and leaves the rest of the terminal as it is.
void RedrawView(TerminalView& view);

// The bytes that bring the terminal from what the view records to the
// image, and the view updated to match. Empty when nothing changed. The
// image is drawn at the terminal's top-left; what does not fit is left out.
// No control byte of the cells reaches the output: every byte is a glyph.
// The terminal is left drawing in its own colours, so that whatever it
// fills by itself (new cells on a resize) takes them, not the last cell's.
// A terminal smaller than leastRows x leastColumns shows, instead, one
// centred line that says what is needed.
std::string RenderFrame(TerminalView& view, const ScreenImage& image);
// The same, where the terminal shows the image's rows that are not marked
// changed (index 0 for row 1) as they are: only the changed rows are
// compared and drawn. A view that was reset or resized draws every row.
std::string RenderFrame(TerminalView& view, const ScreenImage& image, const std::vector<bool>& changedRows);

// The line a terminal too small for the screen shows.
std::string TooSmallText(int rows, int columns);

// Blinking in software, for a terminal that shows blinking text steadily:
// whether the image has a blinking cell, and the image as it shows in a
// phase of the blink, its blinking cells steady (on) or with the
// foreground in the background colour (off), as the PC's adapter shows them.
bool HasBlinkingCell(const ScreenImage& image);
void ShowBlinkPhase(ScreenImage& image, bool on);

// The cell shown under the mouse driver's text pointer: the character and
// attribute ANDed with the screen mask and XORed with the pointer mask.
ScreenCell PointerCell(ScreenCell under, std::uint16_t screenMask, std::uint16_t pointerMask);

// The hardware cursor as a terminal can show it: hidden when bit 5 of the
// start line is set or it stands outside the screen, a block when it is
// four scan lines tall or more, else an underline.
CursorLook CursorLookOf(const CursorState& cursor, int rows, int columns);

}  // namespace pc
