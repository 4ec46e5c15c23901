// Which texts the help window shows page by page: a text longer than the
// window whose first line holding "<" has it in its first column. That line
// marks the first page, and every line holding "<" marks one.
#pragma once

#include <string>
#include <vector>

namespace helpwin {

// The last line that is not empty, 0 when all are. Lines are numbered from
// 1; element 0 is not a line.
int LastNonEmptyLine(const std::vector<std::string>& lines);

// The marker line that page mode starts at, for a window of `pageHeight`
// text rows over a text of `lineCount` lines; 0 when the text is shown
// in normal mode.
int FirstPageMarker(const std::vector<std::string>& lines, int pageHeight, int lineCount);

}  // namespace helpwin
