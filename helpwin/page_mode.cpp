/*
 * Finds the marker lines that split a help text into pages and decides whether a text is paged at
 * all. StartOfPages turns the answer of FirstPageMarker into the window's starting position, and
 * ShownPages walks the text from there without drawing it. Line numbers count from 1, so 0 can
 * stand for nothing found.
 */
#include "helpwin/page_mode.h"

#include <algorithm>

#include "helpwin/window_layout.h"

namespace helpwin {

int LastNonEmptyLine(const std::vector<std::string>& lines) {
  for (int k = static_cast<int>(lines.size()) - 1; k >= 1; --k)
    if (!lines[k].empty()) return k;
  return 0;
}

bool IsMarkerLine(std::string_view line) { return !line.empty() && line[0] == '<'; }

int NextMarker(const std::vector<std::string>& lines, int from) {
  for (int k = std::max(from, 1); k < static_cast<int>(lines.size()); ++k)
    if (IsMarkerLine(lines[k])) return k;
  return 0;
}

int PreviousMarker(const std::vector<std::string>& lines, int from) {
  for (int k = std::min(from, static_cast<int>(lines.size()) - 1); k >= 1; --k)
    if (IsMarkerLine(lines[k])) return k;
  return 0;
}

int FirstPageMarker(const std::vector<std::string>& lines, int pageHeight, int lineCount) {
  if (pageHeight >= lineCount) return 0;
  for (int k = 1; k < static_cast<int>(lines.size()); ++k)
    if (lines[k].find('<') != std::string::npos) return IsMarkerLine(lines[k]) ? k : 0;
  return 0;
}

PageStart StartOfPages(const std::vector<std::string>& lines, int pageHeight, int lineCount) {
  int first = FirstPageMarker(lines, pageHeight, lineCount);
  if (first == 0) return {};
  return {true, first == 1 ? 1 : 0, first};
}

int LastPageLine(const std::vector<std::string>& lines, int lineCount) {
  int last = lineCount;
  while (last > 0 && IsMarkerLine(lines[last])) --last;
  return last;
}

std::vector<ShownPage> ShownPages(const std::vector<std::string>& lines, const common::Settings& settings,
                                  int screenRows) {
  // LayOutWindow writes windowBottom and shadowFlag back, so it gets a copy and the caller's
  // settings stay unchanged.
  common::Settings laidOut = settings;
  int lineCount = LastNonEmptyLine(lines);
  WindowLayout layout = LayOutWindow(laidOut, screenRows, lineCount);
  if (!IsDrawn(layout, laidOut.windowWidth)) return {};
  PageStart start = StartOfPages(lines, layout.pageHeight, lineCount);
  int last = start.pageMode ? LastPageLine(lines, lineCount) : lineCount;
  std::vector<ShownPage> pages(1, ShownPage{start.topLimit + 1, {}});
  for (int k = start.topLimit + 1; k <= last; ++k) {
    if (start.pageMode && IsMarkerLine(lines[k])) {
      pages.push_back(ShownPage{k + 1, {}});
      continue;
    }
    pages.back().lines.push_back(lines[k]);
  }
  return pages;
}

}  // namespace helpwin
