/*
 * Tries a pattern at each position of a line, and walks the lines forward or back to the first
 * match. Element 0 is never tested, so a result of 0 can mean no match.
 */
#include "helpwin/search_rule.h"

#include <algorithm>

#include "common/letter_case.h"

namespace helpwin {
namespace {

// Needs at + pattern.size() to lie within the line, which the loop in LineMatches ensures.
bool MatchesAt(std::string_view line, std::size_t at, std::string_view pattern) {
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '?' && common::UpperLetter(pattern[i]) != common::UpperLetter(line[at + i])) return false;
  return true;
}

int LastLine(const std::vector<std::string>& lines) { return static_cast<int>(lines.size()) - 1; }

}  // namespace

bool LineMatches(std::string_view line, std::string_view pattern) {
  if (line.size() < pattern.size()) return false;
  for (std::size_t at = 0; at + pattern.size() <= line.size(); ++at)
    if (MatchesAt(line, at, pattern)) return true;
  return false;
}

int FindForward(const std::vector<std::string>& lines, std::string_view pattern, int from) {
  for (int k = std::max(from, 1); k <= LastLine(lines); ++k)
    if (LineMatches(lines[k], pattern)) return k;
  return 0;
}

int FindBackward(const std::vector<std::string>& lines, std::string_view pattern, int from) {
  // A start past the end begins at the last line.
  for (int k = std::min(from, LastLine(lines)); k >= 1; --k)
    if (LineMatches(lines[k], pattern)) return k;
  return 0;
}

}  // namespace helpwin
