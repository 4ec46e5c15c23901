#include "pc/terminal/terminal_render.h"

#include <algorithm>
#include <array>

#include "pc/code_page_437.h"
#include "pc/pc_colours.h"
#include "pc/terminal/sequences.h"

namespace pc {
namespace {

// The PC numbers its colours blue, green, red (blue is 1, red is 4); ANSI
// numbers them red, green, blue.
constexpr std::array<int, 8> ansiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// What the scroll choice weighs, in bytes, roughly: a changed cell costs
// one, moving the cursor to a run of them six, a scroll of a region
// (margins, cursor, index) a dozen.
constexpr int moveCost = 6;
constexpr int scrollCost = 12;
// Unchanged cells between two changed ones on a row are written again when
// they are this few, rather than moving the cursor over them.
constexpr int shortGap = 4;
// Blanks in a row this many or more are erased rather than written, where
// erasing fills the background colour.
constexpr int longBlankRun = 12;

void AppendNumber(std::string& out, int value) { out += std::to_string(value); }

void AppendColour(std::string& out, ColourMode mode, int colour, bool background) {
  if (mode == ColourMode::direct) {
    out += background ? "48;2;" : "38;2;";
    const Rgb& rgb = pcColours[static_cast<std::size_t>(colour)];
    AppendNumber(out, rgb.red);
    out += ';';
    AppendNumber(out, rgb.green);
    out += ';';
    AppendNumber(out, rgb.blue);
    return;
  }
  int ansi = ansiOfPc[static_cast<std::size_t>(colour & 7)];
  AppendNumber(out, background ? 40 + ansi : (colour >= 8 ? 90 : 30) + ansi);
}

// Puts the terminal back to drawing in its own colours, unless it does.
void ResetColours(std::string& out, TerminalView& view) {
  if (view.attribute == defaultColours) return;
  out += "\x1b[0m";
  view.attribute = defaultColours;
}

// SGR for the attribute: only what differs from the one the terminal draws
// in; from its own colours, both colours and the blink. The reset, where
// one is needed, is a sequence of its own: a 24-bit colour after a 0 in
// the same sequence is lost on mlterm.
void SetAttribute(std::string& out, TerminalView& view, std::uint8_t attribute) {
  if (view.attribute == attribute) return;
  if (view.attribute == unknownColours) ResetColours(out, view);
  int foreground = ForegroundOf(attribute);
  int background = BackgroundOf(attribute);
  bool blink = Blinks(attribute);
  bool known = view.attribute >= 0;
  auto shown = static_cast<std::uint8_t>(view.attribute);
  std::string parameters;
  auto separate = [&] {
    if (!parameters.empty()) parameters += ';';
  };
  if (!known || ForegroundOf(shown) != foreground) {
    separate();
    AppendColour(parameters, view.colours, foreground, false);
  }
  if (!known || BackgroundOf(shown) != background) {
    separate();
    AppendColour(parameters, view.colours, background, true);
  }
  if (known ? Blinks(shown) != blink : blink) {
    separate();
    parameters += blink ? "5" : "25";
  }
  out += "\x1b[" + parameters + "m";
  view.attribute = attribute;
}

void MoveTo(std::string& out, TerminalView& view, int row, int column) {
  if (view.cursorRow == row && view.cursorColumn == column) return;
  if (view.cursorRow == row && view.cursorColumn > 0 && view.cursorColumn < column) {
    int gap = column - view.cursorColumn;
    out += "\x1b[";
    if (gap > 1) AppendNumber(out, gap);
    out += 'C';
  } else {
    out += "\x1b[";
    AppendNumber(out, row);
    if (column > 1) {
      out += ';';
      AppendNumber(out, column);
    }
    out += 'H';
  }
  view.cursorRow = row;
  view.cursorColumn = column;
}

std::size_t Index(const TerminalView& view, int row, int column) {
  return static_cast<std::size_t>((row - 1) * view.shownColumns + column - 1);
}

bool Same(const TerminalView& view, int shownRow, const ScreenImage& image, int imageRow, int column) {
  std::size_t at = Index(view, shownRow, column);
  return view.known[at] && view.shown[at] == image.At(imageRow, column);
}

// What drawing the image's row over a row the terminal shows costs: its
// differing cells and a cursor move to each run of them; 0 when they match.
int RowCost(const TerminalView& view, int shownRow, const ScreenImage& image, int imageRow) {
  int cost = 0;
  int sinceChange = shortGap + 1;
  for (int column = 1; column <= view.shownColumns; ++column) {
    if (Same(view, shownRow, image, imageRow, column)) {
      ++sinceChange;
      continue;
    }
    cost += sinceChange > shortGap ? moveCost + 1 : 1;
    sinceChange = 0;
  }
  return cost;
}

// A block of rows that moved: rows top..bottom of the terminal shift by
// `shift` (up when positive), which leaves |shift| rows to draw anew.
struct Scroll {
  int top = 0;
  int bottom = 0;
  int shift = 0;
  int saving = 0;
};

Scroll BestScroll(const TerminalView& view, const ScreenImage& image) {
  const int rows = view.shownRows;
  const int width = view.shownColumns;
  Scroll best;
  std::vector<int> unmoved(static_cast<std::size_t>(rows + 1));
  int changedRows = 0;
  for (int row = 1; row <= rows; ++row) {
    unmoved[static_cast<std::size_t>(row)] = RowCost(view, row, image, row);
    if (unmoved[static_cast<std::size_t>(row)] > 0) ++changedRows;
  }
  if (changedRows < 3) return best;
  // moved[row]: what the image's row costs when the terminal's row
  // row + shift has moved into it.
  std::vector<int> moved(static_cast<std::size_t>(rows + 1));
  for (int shift = -(rows - 2); shift <= rows - 2; ++shift) {
    if (shift == 0) continue;
    int distance = shift > 0 ? shift : -shift;
    for (int row = 1; row <= rows; ++row) {
      int from = row + shift;
      moved[static_cast<std::size_t>(row)] =
          from >= 1 && from <= rows ? RowCost(view, from, image, row) : width + moveCost;
    }
    // Prefix sums of what a row saves when it moves and when it enters blank.
    std::vector<int> movedSaving(static_cast<std::size_t>(rows + 1));
    std::vector<int> enteringSaving(static_cast<std::size_t>(rows + 1));
    for (int row = 1; row <= rows; ++row) {
      auto at = static_cast<std::size_t>(row);
      movedSaving[at] = movedSaving[at - 1] + unmoved[at] - moved[at];
      enteringSaving[at] = enteringSaving[at - 1] + unmoved[at] - width - moveCost;
    }
    auto sum = [](const std::vector<int>& prefix, int from, int to) {
      return prefix[static_cast<std::size_t>(to)] - prefix[static_cast<std::size_t>(from - 1)];
    };
    for (int top = 1; top <= rows; ++top) {
      for (int bottom = top + distance; bottom <= rows; ++bottom) {
        // The rows that enter the region come in blank and are drawn whole.
        int saving = shift > 0 ? sum(movedSaving, top, bottom - distance) +
                                     sum(enteringSaving, bottom - distance + 1, bottom)
                               : sum(enteringSaving, top, top + distance - 1) +
                                     sum(movedSaving, top + distance, bottom);
        saving -= scrollCost;
        if (saving > best.saving) best = {top, bottom, shift, saving};
      }
    }
  }
  return best;
}

// Scrolls the region with the terminal's scroll margins (DECSTBM), which
// leave everything outside the region alone. The margins stay set for the
// next scroll of the same region (nothing else the renderer sends heeds
// them). A line or three go by index (IND) at the bottom margin or reverse
// index (RI) at the top, which leave the cursor where the new line is to be
// drawn; more by deleting or inserting lines at the top.
void ApplyScroll(std::string& out, TerminalView& view, const Scroll& scroll) {
  int distance = scroll.shift > 0 ? scroll.shift : -scroll.shift;
  // Lines move across the terminal's whole width, and the lines they leave
  // take the background set: in the default colours, the columns right of
  // the PC's screen, blank in those colours, stay as they are.
  ResetColours(out, view);
  if (view.marginTop != scroll.top || view.marginBottom != scroll.bottom) {
    out += "\x1b[";
    AppendNumber(out, scroll.top);
    out += ';';
    AppendNumber(out, scroll.bottom);
    out += 'r';
    view.marginTop = scroll.top;
    view.marginBottom = scroll.bottom;
    // Setting the margins puts the cursor home.
    view.cursorRow = 1;
    view.cursorColumn = 1;
  }
  if (distance <= 3) {
    MoveTo(out, view, scroll.shift > 0 ? scroll.bottom : scroll.top, 1);
    for (int line = 0; line < distance; ++line) out += scroll.shift > 0 ? "\x1b" "D" : "\x1b" "M";
  } else {
    MoveTo(out, view, scroll.top, 1);
    out += "\x1b[";
    AppendNumber(out, distance);
    out += scroll.shift > 0 ? 'M' : 'L';
    view.cursorRow = 0;  // some terminals move it to the first column, some not
    view.cursorColumn = 0;
  }
  auto copyRow = [&](int to, int from) {
    for (int column = 1; column <= view.shownColumns; ++column) {
      view.shown[Index(view, to, column)] = view.shown[Index(view, from, column)];
      view.known[Index(view, to, column)] = view.known[Index(view, from, column)];
    }
  };
  auto forgetRow = [&](int row) {
    for (int column = 1; column <= view.shownColumns; ++column) view.known[Index(view, row, column)] = false;
  };
  if (scroll.shift > 0) {
    for (int row = scroll.top; row <= scroll.bottom - distance; ++row) copyRow(row, row + distance);
    for (int row = scroll.bottom - distance + 1; row <= scroll.bottom; ++row) forgetRow(row);
  } else {
    for (int row = scroll.bottom; row >= scroll.top + distance; --row) copyRow(row, row - distance);
    for (int row = scroll.top; row < scroll.top + distance; ++row) forgetRow(row);
  }
}

void DrawCell(std::string& out, TerminalView& view, int row, int column, ScreenCell cell) {
  MoveTo(out, view, row, column);
  SetAttribute(out, view, cell.attribute);
  out += GlyphOf(cell.character);
  view.shown[Index(view, row, column)] = cell;
  view.known[Index(view, row, column)] = true;
  // At the terminal's last column the cursor stays (no wrap): say it is
  // not known rather than guess.
  view.cursorColumn = column < view.columns ? column + 1 : 0;
  if (view.cursorColumn == 0) view.cursorRow = 0;
}

// Whether writing the unchanged cells of a short gap again is cheaper than
// moving over them: they must draw in the attribute already set.
bool RewriteGap(const TerminalView& view, const ScreenImage& image, int row, int from, int to) {
  if (view.cursorRow != row || view.cursorColumn != from || to - from > shortGap) return false;
  int bytes = 0;
  for (int column = from; column < to; ++column) {
    const ScreenCell& cell = image.At(row, column);
    if (cell.attribute != view.attribute) return false;
    bytes += static_cast<int>(GlyphOf(cell.character).size());
  }
  return bytes <= 4;
}

// A run of blanks in one attribute, from the column on, that erasing
// characters (ECH) can draw: the erased cells take the background set.
int BlankRun(const ScreenImage& image, int row, int column, int columns) {
  const ScreenCell& first = image.At(row, column);
  if (first.character != ' ') return 0;
  int length = 0;
  while (column + length <= columns && image.At(row, column + length) == first) ++length;
  return length;
}

void DrawChanges(std::string& out, TerminalView& view, const ScreenImage& image) {
  for (int row = 1; row <= view.shownRows; ++row) {
    for (int column = 1; column <= view.shownColumns; ++column) {
      if (Same(view, row, image, row, column)) continue;
      int blanks = view.eraseFillsBackground ? BlankRun(image, row, column, view.shownColumns) : 0;
      if (blanks >= longBlankRun) {
        MoveTo(out, view, row, column);
        SetAttribute(out, view, image.At(row, column).attribute);
        out += "\x1b[";
        AppendNumber(out, blanks);
        out += 'X';
        for (int cell = column; cell < column + blanks; ++cell) {
          view.shown[Index(view, row, cell)] = image.At(row, cell);
          view.known[Index(view, row, cell)] = true;
        }
        column += blanks - 1;  // the cursor stays where the erasing began
        continue;
      }
      if (view.cursorRow == row && view.cursorColumn > 0 && view.cursorColumn < column &&
          RewriteGap(view, image, row, view.cursorColumn, column)) {
        for (int gap = view.cursorColumn; gap < column; ++gap) DrawCell(out, view, row, gap, image.At(row, gap));
      }
      DrawCell(out, view, row, column, image.At(row, column));
    }
  }
}

void PlaceCursor(std::string& out, TerminalView& view, const ScreenImage& image) {
  CursorLook cursor = image.cursor;
  if (cursor.row > view.shownRows || cursor.column > view.shownColumns) cursor.visible = false;
  if (!cursor.visible) {
    if (view.cursorShown != 0) out += sequence::cursorHide;
    view.cursorShown = 0;
    return;
  }
  int shape = cursor.block ? 1 : 0;
  // Blinking, as the PC's hardware cursor does.
  if (view.cursorShape != shape && view.consoleCursor)
    out += cursor.block ? sequence::consoleCursorBlock : sequence::consoleCursorUnderline;
  if (view.cursorShape != shape && !view.consoleCursor)
    out += cursor.block ? sequence::cursorBlock : sequence::cursorUnderline;
  view.cursorShape = shape;
  MoveTo(out, view, cursor.row, cursor.column);
  if (view.cursorShown != 1) out += sequence::cursorShow;
  view.cursorShown = 1;
}

// What lies right of and below the image, erased in the terminal's own
// colours: a terminal that reflows its lines on a resize (kitty) leaves
// pieces of them there, one that fills new cells with the colour set (st)
// colours them.
void ClearOutside(std::string& out, TerminalView& view) {
  view.clearOutside = false;
  if (view.columns <= view.shownColumns && view.rows <= view.shownRows) return;
  ResetColours(out, view);
  if (view.columns > view.shownColumns) {
    for (int row = 1; row <= view.shownRows; ++row) {
      MoveTo(out, view, row, view.shownColumns + 1);
      out += "\x1b[K";
    }
  }
  if (view.rows > view.shownRows) {
    MoveTo(out, view, view.shownRows + 1, 1);
    out += "\x1b[J";
  }
}

bool TooSmall(const TerminalView& view) { return view.rows < leastRows || view.columns < leastColumns; }

// The terminal cleared, and the line that says it is too small in its
// middle, cut to its width; once, until its size changes.
std::string ShowTooSmall(TerminalView& view) {
  if (view.tooSmall) return {};
  view.tooSmall = true;
  std::string text = TooSmallText(view.rows, view.columns);
  if (static_cast<int>(text.size()) > view.columns) text.resize(static_cast<std::size_t>(view.columns));
  int row = (view.rows + 1) / 2;
  int column = (view.columns - static_cast<int>(text.size())) / 2 + 1;
  std::string out = "\x1b[0m\x1b[r\x1b[2J";
  out += sequence::cursorHide;
  out += "\x1b[";
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, column);
  out += 'H';
  out += text;
  view.attribute = defaultColours;
  view.marginTop = 0;
  view.marginBottom = 0;
  view.cursorRow = 0;
  view.cursorColumn = 0;
  view.cursorShown = 0;
  return out;
}

}  // namespace

void ResetView(TerminalView& view, int rows, int columns) {
  ResizeView(view, rows, columns);
  view.clearFirst = true;
}

void ResizeView(TerminalView& view, int rows, int columns) {
  view.rows = std::max(rows, 1);
  view.columns = std::max(columns, 1);
  // The line that said it was too small goes with a clear.
  if (view.tooSmall) view.clearFirst = true;
  view.tooSmall = false;
  view.clearOutside = true;
  RedrawView(view);
}

void RedrawView(TerminalView& view) {
  view.shownRows = 0;
  view.shownColumns = 0;
  view.shown.clear();
  view.known.clear();
  view.cursorRow = 0;
  view.cursorColumn = 0;
  view.attribute = unknownColours;
  view.cursorShape = -1;
  view.cursorShown = -1;
  view.marginTop = 0;
  view.marginBottom = 0;
}

std::string TooSmallText(int rows, int columns) {
  return "Quilo needs a terminal of 80 x 25; this one is " + std::to_string(columns) + " x " + std::to_string(rows);
}

std::string RenderFrame(TerminalView& view, const ScreenImage& image) {
  if (TooSmall(view)) return ShowTooSmall(view);
  std::string out;
  int rows = std::min(view.rows, image.rows);
  int columns = std::min(view.columns, image.columns);
  if (view.clearFirst || rows != view.shownRows || columns != view.shownColumns) {
    // No scroll margins (which also puts the cursor home). A new screen is
    // cleared in the default colours, for the part of a larger terminal
    // that the image leaves empty; a resized one is drawn whole, and what
    // lies outside it erased.
    out += view.clearFirst ? "\x1b[0m\x1b[r\x1b[2J" : "\x1b[r";
    if (view.clearFirst) view.attribute = defaultColours;
    view.shownRows = rows;
    view.shownColumns = columns;
    view.marginTop = 0;
    view.marginBottom = 0;
    view.shown.assign(static_cast<std::size_t>(rows * columns), ScreenCell{});
    view.known.assign(view.shown.size(), false);
    view.cursorRow = 1;
    view.cursorColumn = 1;
    if (view.clearFirst) view.clearOutside = false;
    view.clearFirst = false;
  }
  if (view.clearOutside) ClearOutside(out, view);
  bool cellsChange = false;
  for (int row = 1; row <= rows && !cellsChange; ++row)
    cellsChange = RowCost(view, row, image, row) > 0;
  if (cellsChange) {
    // Hidden while the cells are drawn, so that it is not seen running
    // across the screen.
    if (view.cursorShown != 0) out += sequence::cursorHide;
    view.cursorShown = 0;
    Scroll scroll = BestScroll(view, image);
    if (scroll.saving > 0) ApplyScroll(out, view, scroll);
    DrawChanges(out, view, image);
  }
  if (view.attribute >= 0) ResetColours(out, view);
  PlaceCursor(out, view, image);
  return out;
}

bool HasBlinkingCell(const ScreenImage& image) {
  return std::any_of(image.cells.begin(), image.cells.end(),
                     [](const ScreenCell& cell) { return (cell.attribute & 0x80) != 0; });
}

void ShowBlinkPhase(ScreenImage& image, bool on) {
  for (ScreenCell& cell : image.cells) {
    if ((cell.attribute & 0x80) == 0) continue;
    int background = (cell.attribute >> 4) & 0x07;
    cell.attribute = static_cast<std::uint8_t>(on ? cell.attribute & 0x7F : (background << 4) | background);
  }
}

ScreenCell PointerCell(ScreenCell under, std::uint16_t screenMask, std::uint16_t pointerMask) {
  return {static_cast<std::uint8_t>((under.character & (screenMask & 0xFF)) ^ (pointerMask & 0xFF)),
          static_cast<std::uint8_t>((under.attribute & (screenMask >> 8)) ^ (pointerMask >> 8))};
}

CursorLook CursorLookOf(const CursorState& cursor, int rows, int columns) {
  CursorLook look;
  look.row = cursor.row + 1;
  look.column = cursor.column + 1;
  look.visible = (cursor.startLine & 0x20) == 0 && look.row <= rows && look.column <= columns;
  int start = cursor.startLine & 0x1F;
  int end = cursor.endLine & 0x1F;
  look.block = start > end || end - start >= 3;
  return look;
}

}  // namespace pc
