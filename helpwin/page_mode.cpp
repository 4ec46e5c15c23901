#include "helpwin/page_mode.h"

#include "helpwin/search_rule.h"

namespace helpwin {

int LastNonEmptyLine(const std::vector<std::string>& lines) {
  for (int k = static_cast<int>(lines.size()) - 1; k >= 1; --k)
    if (!lines[k].empty()) return k;
  return 0;
}

int FirstPageMarker(const std::vector<std::string>& lines, int pageHeight, int lineCount) {
  if (pageHeight >= lineCount) return 0;
  int first = FindForward(lines, "<", 1);
  return first != 0 && lines[first][0] == '<' ? first : 0;
}

}  // namespace helpwin
