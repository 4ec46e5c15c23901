// Which texts the help window shows page by page: a text longer than the
// window whose first line holding "<" has it in its first column. That line
// marks the first page, and every line that begins with "<" marks one:
// PgUp, PgDn and the search's page stop at them. A "<" anywhere else in a
// line is text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/settings.h"

namespace helpwin {

// The last line that is not empty, 0 when all are. Lines are numbered from
// 1; element 0 is not a line.
int LastNonEmptyLine(const std::vector<std::string>& lines);

// A line that marks a page: one whose first character is "<".
bool IsMarkerLine(std::string_view line);

// The nearest marker line from `from` on down to the array's last line, or
// from `from` back up to line 1; 0 when there is none.
int NextMarker(const std::vector<std::string>& lines, int from);
int PreviousMarker(const std::vector<std::string>& lines, int from);

// The marker line that page mode starts at, for a window of `pageHeight`
// text rows over a text of `lineCount` lines; 0 when the text is shown
// in normal mode.
int FirstPageMarker(const std::vector<std::string>& lines, int pageHeight, int lineCount);

// Where the window starts: in page mode the view begins after the first
// marker line, and the top of the text (where Ctrl+Home goes) is the line
// after it when it is line 1, else line 1 itself, so that lines above the
// first marker can be seen.
struct PageStart {
  bool pageMode = false;
  int topLimit = 0;  // lines above the top of the text
  int viewTop = 0;   // lines above the first view
};
PageStart StartOfPages(const std::vector<std::string>& lines, int pageHeight, int lineCount);

// The last line of page mode's last page: the last non-empty line, before
// the marker lines that may close the text, which are never seen as text.
int LastPageLine(const std::vector<std::string>& lines, int lineCount);

// What the window shows of a text as it is scrolled through from the top
// of the text to its end, page by page: in normal mode one page, lines 1
// to the last non-empty one; in page mode the lines of each page, from
// the line after its marker up to the next marker line (the lines above
// the first marker, when it is not line 1, are a page of their own). None
// when the window, as the settings lay it out on a screen of `screenRows`
// rows, has no text row or column to show them in.
struct ShownPage {
  int firstLine = 0;  // the line number of its first line
  std::vector<std::string> lines;
};
std::vector<ShownPage> ShownPages(const std::vector<std::string>& lines, const common::Settings& settings,
                                  int screenRows);

}  // namespace helpwin
