// Rows of PC screen cells as HTML: each byte as its code page 437 glyph,
// every character escaped, each attribute a class that gives the PC's
// exact colours, and links laid over ranges of cells. What a page of the
// web site shows is made of the cells that the viewer's own drawing code
// leaves on a screen no terminal shows (pc/offscreen_pc.h).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pc/virtual_pc.h"

namespace viewer {

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
};

using CellRow = std::vector<Cell>;

// Row `row` of the screen's active page, all its columns.
CellRow ReadRow(const pc::VirtualPc& screen, int row);

// A text of code page 437 bytes written into the row from `column` on
// (1-based) in the attribute, the row grown as far as it needs.
void WriteText(CellRow& row, int column, std::string_view text, std::uint8_t attribute);

// A link over the cells `first` to `last` (1-based) of a row.
struct CellLink {
  int first = 0;
  int last = 0;
  std::string href;    // relative: a file of the site, "#anchor", or both
  char accessKey = 0;  // 0 for none
};

// Text that shows in HTML as it stands: "&", "<", ">" and the quotes as
// character references.
std::string Escaped(std::string_view utf8);

// The row as a line of HTML: runs of cells of one attribute as spans of
// its class, the links over them; blanks at its end that show the screen's
// own colour are left out. Notes every attribute used.
std::string RowHtml(const CellRow& row, const std::vector<CellLink>& links, std::set<std::uint8_t>& used);

// The style sheet of a page: the screen and one class per attribute used,
// with the PC's colours; the blink bit blinks the foreground.
std::string StyleSheet(const std::set<std::uint8_t>& used);

// A page: the head with its title (UTF-8) and style sheet, and the body.
std::string PageHtml(std::string_view title, const std::set<std::uint8_t>& used, std::string_view body);

}  // namespace viewer
