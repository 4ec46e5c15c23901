#include "pc/terminal/terminal_render.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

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
  view.ownForeground = false;
}

// SGR for the attribute: only what differs from the one the terminal draws
// in; from its own colours, both colours and the blink. The reset, where
// one is needed, is a sequence of its own: a 24-bit colour after a 0 in
// the same sequence is lost on mlterm.
void SetAttribute(std::string& out, TerminalView& view, std::uint8_t attribute) {
  if (view.attribute == attribute && !view.ownForeground) return;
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
  if (!known || view.ownForeground || ForegroundOf(shown) != foreground) {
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
  view.ownForeground = false;
}

// The pen for a blank: its background is all that shows. For lines erased
// or scrolled in (`alone`), from the terminal's own colours, the background
// is set alone; a blank drawn takes the whole pen, which is the next
// glyph's where they share the background.
void SetBlankPen(std::string& out, TerminalView& view, std::uint8_t pen, bool alone) {
  if (view.attribute >= 0 && BackgroundOf(static_cast<std::uint8_t>(view.attribute)) == BackgroundOf(pen)) return;
  if (view.attribute != defaultColours || !alone) {
    SetAttribute(out, view, pen);
    return;
  }
  out += "\x1b[";
  AppendColour(out, view.colours, BackgroundOf(pen), true);
  out += 'm';
  view.attribute = pen & 0x7F;
  view.ownForeground = true;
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

bool IsBlank(std::uint8_t character) { return character == ' ' || character == 0; }

// Whether a cell the terminal shows looks as the one wanted: a blank shows
// its background alone, so two blanks on one background look the same
// whatever their foregrounds and blink.
inline bool Alike(ScreenCell shown, ScreenCell wanted) {
  return shown == wanted || (IsBlank(shown.character) && IsBlank(wanted.character) &&
                             BackgroundOf(shown.attribute) == BackgroundOf(wanted.attribute));
}

bool Same(const TerminalView& view, int shownRow, const ScreenImage& image, int imageRow, int column) {
  std::size_t at = Index(view, shownRow, column);
  return view.known[at] != 0 && Alike(view.shown[at], image.At(imageRow, column));
}

// Whether the terminal's row is known whole and shows the image's row cell
// for cell, as after the last frame a row does that the image kept.
bool RowKnownAndEqual(const TerminalView& view, int shownRow, const ScreenImage& image, int imageRow) {
  std::size_t at = Index(view, shownRow, 1);
  auto width = static_cast<std::size_t>(view.shownColumns);
  return std::memchr(&view.known[at], 0, width) == nullptr &&
         std::memcmp(&view.shown[at], &image.At(imageRow, 1), width * sizeof(ScreenCell)) == 0;
}

// What drawing the image's row over a row the terminal shows costs: its
// differing cells and a cursor move to each run of them; 0 when they match.
int RowCost(const TerminalView& view, int shownRow, const ScreenImage& image, int imageRow) {
  if (RowKnownAndEqual(view, shownRow, image, imageRow)) return 0;
  const ScreenCell* shown = &view.shown[Index(view, shownRow, 1)];
  const std::uint8_t* known = &view.known[Index(view, shownRow, 1)];
  const ScreenCell* wanted = &image.At(imageRow, 1);
  int cost = 0;
  int sinceChange = shortGap + 1;
  for (int column = 0; column < view.shownColumns; ++column) {
    if (known[column] != 0 && (shown[column] == wanted[column] || Alike(shown[column], wanted[column]))) {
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

// A row of cells as one number, eight bytes at a time, to find rows that
// match exactly. A row all of one cell has none: it would match every row
// of blanks and say nothing of where a row went.
constexpr std::uint64_t noHash = 0;

std::uint64_t HashCells(const ScreenCell* cells, int count) {
  static_assert(sizeof(ScreenCell) == 2);
  if (std::all_of(cells, cells + count, [&](const ScreenCell& cell) { return cell == cells[0]; })) return noHash;
  const auto* bytes = reinterpret_cast<const unsigned char*>(cells);
  std::size_t size = static_cast<std::size_t>(count) * sizeof(ScreenCell);
  std::uint64_t hash = 0x9E3779B97F4A7C15ULL;
  for (std::size_t at = 0; at < size; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + at, std::min<std::size_t>(8, size - at));
    hash = (hash ^ word) * 0x100000001B3ULL;
    hash ^= hash >> 29;
  }
  return hash == noHash ? 1 : hash;
}

// The shifts worth weighing: those by which a changed row of the image is,
// exactly, a row the terminal shows elsewhere; the few that most rows
// vote for.
constexpr std::size_t mostCandidates = 4;

// The hash of a row the terminal shows, none for a row not known whole;
// worked out once while the row stays as it is.
std::uint64_t ShownHash(TerminalView& view, int row) {
  auto at = static_cast<std::size_t>(row - 1);
  if (view.hashed[at] != 0) return view.rowHashes[at];
  const int width = view.shownColumns;
  bool known = std::memchr(&view.known[Index(view, row, 1)], 0, static_cast<std::size_t>(width)) == nullptr;
  view.rowHashes[at] = known ? HashCells(&view.shown[Index(view, row, 1)], width) : noHash;
  view.hashed[at] = 1;
  return view.rowHashes[at];
}

// A row of the record changed: its hash is worked out again when asked.
void ForgetHash(TerminalView& view, int row) { view.hashed[static_cast<std::size_t>(row - 1)] = 0; }

std::vector<int> CandidateShifts(TerminalView& view, const ScreenImage& image, const std::vector<int>& unmoved) {
  const int rows = view.shownRows;
  const int width = view.shownColumns;
  std::vector<std::uint64_t> shownHashes(static_cast<std::size_t>(rows + 1), noHash);
  for (int row = 1; row <= rows; ++row) shownHashes[static_cast<std::size_t>(row)] = ShownHash(view, row);
  std::vector<int> votes(static_cast<std::size_t>(2 * rows + 1));
  for (int row = 1; row <= rows; ++row) {
    if (unmoved[static_cast<std::size_t>(row)] == 0) continue;
    std::uint64_t hash = HashCells(&image.At(row, 1), width);
    if (hash == noHash) continue;
    for (int from = 1; from <= rows; ++from) {
      int shift = from - row;
      if (shift != 0 && std::abs(shift) <= rows - 2 && shownHashes[static_cast<std::size_t>(from)] == hash)
        ++votes[static_cast<std::size_t>(shift + rows)];
    }
  }
  std::vector<int> shifts;
  for (int shift = -rows; shift <= rows; ++shift)
    if (votes[static_cast<std::size_t>(shift + rows)] > 0) shifts.push_back(shift);
  std::stable_sort(shifts.begin(), shifts.end(), [&](int a, int b) {
    return votes[static_cast<std::size_t>(a + rows)] > votes[static_cast<std::size_t>(b + rows)];
  });
  if (shifts.size() > mostCandidates) shifts.resize(mostCandidates);
  return shifts;
}

// The region that a shift saves most bytes in, and what it saves (a
// region's scroll costs its own bytes), from what each row costs unmoved.
Scroll WeighShift(const TerminalView& view, const ScreenImage& image, int shift, const std::vector<int>& unmoved) {
  const int rows = view.shownRows;
  const int width = view.shownColumns;
  const int distance = std::abs(shift);
  Scroll best;
  // Prefix sums of what a row saves when the terminal's row row + shift
  // moves into it, and when it enters blank and is drawn whole.
  std::vector<int> movedSaving(static_cast<std::size_t>(rows + 1));
  std::vector<int> enteringSaving(static_cast<std::size_t>(rows + 1));
  for (int row = 1; row <= rows; ++row) {
    auto at = static_cast<std::size_t>(row);
    int from = row + shift;
    int moved = from >= 1 && from <= rows ? RowCost(view, from, image, row) : width + moveCost;
    movedSaving[at] = movedSaving[at - 1] + unmoved[at] - moved;
    enteringSaving[at] = enteringSaving[at - 1] + unmoved[at] - width - moveCost;
  }
  auto sum = [](const std::vector<int>& prefix, int from, int to) {
    return prefix[static_cast<std::size_t>(to)] - prefix[static_cast<std::size_t>(from - 1)];
  };
  for (int top = 1; top <= rows; ++top) {
    for (int bottom = top + distance; bottom <= rows; ++bottom) {
      int saving = shift > 0
                       ? sum(movedSaving, top, bottom - distance) + sum(enteringSaving, bottom - distance + 1, bottom)
                       : sum(enteringSaving, top, top + distance - 1) + sum(movedSaving, top + distance, bottom);
      saving -= scrollCost;
      if (saving > best.saving) best = {top, bottom, shift, saving};
    }
  }
  return best;
}

// The scroll that saves most, if any, from what each row costs unmoved
// (index 1 for row 1): nothing to weigh on a screen that shows nothing
// yet, nor for fewer than three changed rows.
Scroll BestScroll(TerminalView& view, const ScreenImage& image, const std::vector<int>& unmoved) {
  Scroll best;
  if (std::count_if(unmoved.begin(), unmoved.end(), [](int cost) { return cost > 0; }) < 3) return best;
  if (std::none_of(view.known.begin(), view.known.end(), [](std::uint8_t known) { return known != 0; })) return best;
  for (int shift : CandidateShifts(view, image, unmoved)) {
    Scroll scroll = WeighShift(view, image, shift, unmoved);
    if (scroll.saving > best.saving) best = scroll;
  }
  return best;
}

// A run of blanks on one background, from the column on, that erasing
// characters (ECH) can draw: the erased cells take the background set.
int BlankRun(const ScreenImage& image, int row, int column, int columns) {
  const ScreenCell& first = image.At(row, column);
  if (!IsBlank(first.character)) return 0;
  int length = 0;
  while (column + length <= columns && Alike(image.At(row, column + length), first)) ++length;
  return length;
}

// The pen a blank is drawn with: any with its background. One that must
// change takes the colours of the next glyph along the row if it shares
// the background, so that glyph needs no change of its own; else it keeps
// the foreground set and changes the background alone.
std::uint8_t PenFor(const TerminalView& view, const ScreenImage& image, int row, int column) {
  ScreenCell cell = image.At(row, column);
  if (!IsBlank(cell.character)) return cell.attribute;
  int background = BackgroundOf(cell.attribute);
  auto set = static_cast<std::uint8_t>(view.attribute);
  if (view.attribute >= 0 && BackgroundOf(set) == background) return set;
  for (int next = column + 1; next <= view.shownColumns; ++next) {
    ScreenCell ahead = image.At(row, next);
    if (BackgroundOf(ahead.attribute) != background) break;
    if (!IsBlank(ahead.character)) return ahead.attribute;
  }
  if (view.attribute >= 0) return static_cast<std::uint8_t>((set & 0x8F) | (cell.attribute & 0x70));
  return cell.attribute;
}

// Where erasing fills the background and the terminal is exactly as wide
// as the screen, lines erased or scrolled in can come in as blanks: on the
// background that spares drawing most of the blanks of the image's rows
// from..to, those in runs (a blank between words is written with them all
// the same). The pen for them, none when those rows
// have no such run (-1).
int ErasePen(const TerminalView& view, const ScreenImage& image, int from, int to) {
  std::array<int, 8> blanks{};
  std::array<std::uint8_t, 8> attributes{};
  for (int row = from; row <= to; ++row) {
    for (int column = 1; column <= view.shownColumns;) {
      int run = std::max(BlankRun(image, row, column, view.shownColumns), 1);
      ScreenCell cell = image.At(row, column);
      auto background = static_cast<std::size_t>(BackgroundOf(cell.attribute));
      if (IsBlank(cell.character) && run > 1) {
        if (blanks[background] == 0) attributes[background] = cell.attribute;
        blanks[background] += run;
      }
      column += run;
    }
  }
  auto most = static_cast<std::size_t>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin());
  if (blanks[most] == 0) return -1;
  int background = static_cast<int>(most);
  auto set = static_cast<std::uint8_t>(view.attribute);
  if (view.attribute >= 0 && BackgroundOf(set) == background) return set;
  if (view.attribute >= 0) return (set & 0x8F) | (background << 4);
  return attributes[most];
}

bool EraseFills(const TerminalView& view) { return view.eraseFillsBackground && view.columns == view.shownColumns; }

// Scrolls the region with the terminal's scroll margins (DECSTBM), which
// leave everything outside the region alone. The margins stay set for the
// next scroll of the same region (nothing else the renderer sends heeds
// them). A line or three go by index (IND) at the bottom margin or reverse
// index (RI) at the top, which leave the cursor where the new line is to be
// drawn; more by deleting or inserting lines at the top.
void ApplyScroll(std::string& out, TerminalView& view, const ScreenImage& image, const Scroll& scroll) {
  int distance = std::abs(scroll.shift);
  int enterTop = scroll.shift > 0 ? scroll.bottom - distance + 1 : scroll.top;
  int enterBottom = enterTop + distance - 1;
  // Lines move across the terminal's whole width, and the lines they leave
  // take the background set. On a terminal as wide as the screen they come
  // in as the blanks the new rows have most of; on a wider one, in the
  // default colours, so that the columns right of the PC's screen, blank
  // in those colours, stay as they are.
  int pen = EraseFills(view) ? ErasePen(view, image, enterTop, enterBottom) : -1;
  if (pen >= 0)
    SetBlankPen(out, view, static_cast<std::uint8_t>(pen), true);
  else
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
  auto width = static_cast<std::size_t>(view.shownColumns);
  auto copyRow = [&](int to, int from) {
    std::copy_n(view.shown.begin() + static_cast<std::ptrdiff_t>(Index(view, from, 1)), width,
                view.shown.begin() + static_cast<std::ptrdiff_t>(Index(view, to, 1)));
    std::copy_n(view.known.begin() + static_cast<std::ptrdiff_t>(Index(view, from, 1)), width,
                view.known.begin() + static_cast<std::ptrdiff_t>(Index(view, to, 1)));
    // The row's hash moves with it.
    view.rowHashes[static_cast<std::size_t>(to - 1)] = view.rowHashes[static_cast<std::size_t>(from - 1)];
    view.hashed[static_cast<std::size_t>(to - 1)] = view.hashed[static_cast<std::size_t>(from - 1)];
  };
  if (scroll.shift > 0) {
    for (int row = scroll.top; row <= scroll.bottom - distance; ++row) copyRow(row, row + distance);
  } else {
    for (int row = scroll.bottom; row >= scroll.top + distance; --row) copyRow(row, row - distance);
  }
  for (int row = enterTop; row <= enterBottom; ++row) {
    ForgetHash(view, row);
    for (int column = 1; column <= view.shownColumns; ++column) {
      view.known[Index(view, row, column)] = pen >= 0 ? 1 : 0;
      view.shown[Index(view, row, column)] = {' ', static_cast<std::uint8_t>(pen >= 0 ? pen : 0x07)};
    }
  }
}

void DrawCell(std::string& out, TerminalView& view, int row, int column, ScreenCell cell, std::uint8_t pen) {
  MoveTo(out, view, row, column);
  if (IsBlank(cell.character))
    SetBlankPen(out, view, pen, false);
  else
    SetAttribute(out, view, pen);
  out += GlyphOf(cell.character);
  // A blank drawn with another foreground looks the same: the record keeps
  // the image's cell, so that a row hashes as the image has it.
  view.shown[Index(view, row, column)] = cell;
  view.known[Index(view, row, column)] = 1;
  // At the terminal's last column the cursor stays (no wrap): say it is
  // not known rather than guess.
  view.cursorColumn = column < view.columns ? column + 1 : 0;
  if (view.cursorColumn == 0) view.cursorRow = 0;
}

// Whether writing the unchanged cells of a short gap again is cheaper than
// moving over them: they must draw in the pen of the cell after them (a
// blank, on its background).
bool RewriteGap(const TerminalView& view, const ScreenImage& image, int row, int from, int to, std::uint8_t pen) {
  if (view.cursorRow != row || view.cursorColumn != from || to - from > shortGap) return false;
  int bytes = 0;
  for (int column = from; column < to; ++column) {
    const ScreenCell& cell = image.At(row, column);
    if (!Alike({cell.character, pen}, cell)) return false;
    bytes += static_cast<int>(GlyphOf(cell.character).size());
  }
  return bytes <= 4;
}

void DrawRow(std::string& out, TerminalView& view, const ScreenImage& image, int row) {
  if (RowKnownAndEqual(view, row, image, row)) return;
  ForgetHash(view, row);
  for (int column = 1; column <= view.shownColumns; ++column) {
    std::size_t at = Index(view, row, column);
    if (Same(view, row, image, row, column)) {
      // What looks the same is recorded as the image has it.
      view.shown[at] = image.At(row, column);
      continue;
    }
    int blanks = view.eraseFillsBackground ? BlankRun(image, row, column, view.shownColumns) : 0;
    if (blanks >= longBlankRun) {
      MoveTo(out, view, row, column);
      SetBlankPen(out, view, PenFor(view, image, row, column + blanks - 1), false);
      out += "\x1b[";
      AppendNumber(out, blanks);
      out += 'X';
      for (int cell = column; cell < column + blanks; ++cell) {
        view.shown[Index(view, row, cell)] = image.At(row, cell);
        view.known[Index(view, row, cell)] = 1;
      }
      column += blanks - 1;  // the cursor stays where the erasing began
      continue;
    }
    std::uint8_t pen = PenFor(view, image, row, column);
    if (view.cursorRow == row && view.cursorColumn > 0 && view.cursorColumn < column &&
        RewriteGap(view, image, row, view.cursorColumn, column, pen)) {
      for (int gap = view.cursorColumn; gap < column; ++gap) DrawCell(out, view, row, gap, image.At(row, gap), pen);
    }
    DrawCell(out, view, row, column, image.At(row, column), pen);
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
  view.ownForeground = false;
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
  view.rowHashes.clear();
  view.hashed.clear();
  view.cursorRow = 0;
  view.cursorColumn = 0;
  view.attribute = unknownColours;
  view.ownForeground = false;
  view.cursorShape = -1;
  view.cursorShown = -1;
  view.marginTop = 0;
  view.marginBottom = 0;
}

std::string TooSmallText(int rows, int columns) {
  return "Quilo needs a terminal of 80 x 25; this one is " + std::to_string(columns) + " x " + std::to_string(rows);
}

std::string RenderFrame(TerminalView& view, const ScreenImage& image) {
  return RenderFrame(view, image, std::vector<bool>(static_cast<std::size_t>(image.rows), true));
}

std::string RenderFrame(TerminalView& view, const ScreenImage& image, const std::vector<bool>& changedRows) {
  if (TooSmall(view)) return ShowTooSmall(view);
  std::string out;
  int rows = std::min(view.rows, image.rows);
  int columns = std::min(view.columns, image.columns);
  std::vector<bool> changed(changedRows);
  changed.resize(static_cast<std::size_t>(std::max(rows, image.rows)), true);
  if (view.clearFirst || rows != view.shownRows || columns != view.shownColumns) {
    // No scroll margins (which also puts the cursor home). A new screen is
    // cleared in the default colours, for the part of a larger terminal
    // that the image leaves empty, or, on a terminal of the screen's size
    // whose erase fills the background, as the blanks most of the image
    // has; a resized one is drawn whole, and what lies outside it erased.
    std::fill(changed.begin(), changed.end(), true);
    view.shownRows = rows;
    view.shownColumns = columns;
    view.shown.assign(static_cast<std::size_t>(rows * columns), ScreenCell{});
    view.known.assign(view.shown.size(), 0);
    view.rowHashes.assign(static_cast<std::size_t>(rows), noHash);
    view.hashed.assign(static_cast<std::size_t>(rows), 0);
    int pen = -1;
    if (view.clearFirst) {
      out += "\x1b[0m\x1b[r";
      view.attribute = defaultColours;
      view.ownForeground = false;
      if (EraseFills(view) && view.rows == rows) pen = ErasePen(view, image, 1, rows);
      if (pen >= 0) SetBlankPen(out, view, static_cast<std::uint8_t>(pen), true);
      out += "\x1b[2J";
    } else {
      out += "\x1b[r";
    }
    if (pen >= 0) {
      view.shown.assign(view.shown.size(), ScreenCell{' ', static_cast<std::uint8_t>(pen)});
      view.known.assign(view.shown.size(), 1);
    }
    view.marginTop = 0;
    view.marginBottom = 0;
    view.cursorRow = 1;
    view.cursorColumn = 1;
    if (view.clearFirst) view.clearOutside = false;
    view.clearFirst = false;
  }
  if (view.clearOutside) ClearOutside(out, view);
  // The one comparison of the frame: what each changed row costs as it
  // stands. A row that costs nothing looks as the image's does already: it
  // is recorded as the image has it, so that it hashes alike, and is not
  // drawn unless a scroll moves it.
  std::vector<int> unmoved(static_cast<std::size_t>(rows + 1));
  for (int row = 1; row <= rows; ++row) {
    auto at = static_cast<std::size_t>(row);
    unmoved[at] = changed[at - 1] ? RowCost(view, row, image, row) : 0;
    if (changed[at - 1] && unmoved[at] == 0) {
      std::copy_n(&image.At(row, 1), columns, view.shown.begin() + static_cast<std::ptrdiff_t>(Index(view, row, 1)));
      ForgetHash(view, row);
    }
    changed[at - 1] = unmoved[at] > 0;
  }
  if (std::any_of(unmoved.begin(), unmoved.end(), [](int cost) { return cost > 0; })) {
    // Hidden while the cells are drawn, so that it is not seen running
    // across the screen.
    if (view.cursorShown != 0) out += sequence::cursorHide;
    view.cursorShown = 0;
    Scroll scroll = BestScroll(view, image, unmoved);
    if (scroll.saving > 0) {
      ApplyScroll(out, view, image, scroll);
      for (int row = scroll.top; row <= scroll.bottom; ++row) changed[static_cast<std::size_t>(row - 1)] = true;
      // An index leaves the cursor on the line it brought in: that line
      // first spares a move there. Drawing it moves the cursor on (to no
      // known place after the last column), so the row is taken first.
      if (int broughtIn = view.cursorRow; broughtIn > 0) {
        DrawRow(out, view, image, broughtIn);
        changed[static_cast<std::size_t>(broughtIn - 1)] = false;
      }
    }
    for (int row = 1; row <= rows; ++row)
      if (changed[static_cast<std::size_t>(row - 1)]) DrawRow(out, view, image, row);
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
