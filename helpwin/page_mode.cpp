/*
 * Splits a text into pages at the lines that hold "<", found with the search's own matching.
 * StartOfPages picks normal or page mode, and ShownPages uses it with LastPageLine to collect the
 * pages without touching the screen.
 */
#include "helpwin/page_mode.h"

#include "helpwin/search_rule.h"
#include "helpwin/window_layout.h"

namespace helpwin {
namespace {

constexpr std::string_view marker = "<";

}  // namespace

int LastNonEmptyLine(const std::vector<std::string>& lines) {
  for (int k = static_cast<int>(lines.size()) - 1; k >= 1; --k)
    if (!lines[k].empty()) return k;
  return 0;
}

bool IsMarkerLine(std::string_view line) { return LineMatches(line, marker); }

int NextMarker(const std::vector<std::string>& lines, int from) { return FindForward(lines, marker, from); }

int PreviousMarker(const std::vector<std::string>& lines, int from) { return FindBackward(lines, marker, from); }

int FirstPageMarker(const std::vector<std::string>& lines, int pageHeight, int lineCount) {
  if (pageHeight >= lineCount) return 0;
  int first = NextMarker(lines, 1);
  return first != 0 && lines[first][0] == '<' ? first : 0;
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
  common::Settings laidOut = settings;
  int lineCount = LastNonEmptyLine(lines);
  WindowLayout layout = LayOutWindow(laidOut, screenRows, lineCount);
  if (!IsDrawn(layout, laidOut.windowWidth)) return {};
  PageStart start = StartOfPages(lines, layout.pageHeight, lineCount);
  int last = start.pageMode ? LastPageLine(lines, lineCount) : lineCount;
  std::vector<ShownPage> pages(1, ShownPage{start.topLimit + 1, {}});
  for (int k = start.topLimit + 1; k <= last; ++k) {
    // A marker starts the next page and is kept in none; two in a row leave an empty page between
    // them.
    if (start.pageMode && IsMarkerLine(lines[k])) {
      pages.push_back(ShownPage{k + 1, {}});
      continue;
    }
    pages.back().lines.push_back(lines[k]);
  }
  return pages;
}

}  // namespace helpwin
