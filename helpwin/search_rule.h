// The pattern match of the help window's searches:
// letters a-z count as A-Z on both sides, a "?" in the pattern matches any
// one character, and a line matches when the pattern equals some run of its
// consecutive characters. An empty pattern matches every line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace helpwin {

bool LineMatches(std::string_view line, std::string_view pattern);

// The first line from `from` on to the array's last line that matches, or
// 0 when none does. Lines are numbered from 1; element 0 is not a line.
int FindForward(const std::vector<std::string>& lines, std::string_view pattern, int from);

// The first line from `from` back to line 1 that matches, or 0.
int FindBackward(const std::vector<std::string>& lines, std::string_view pattern, int from);

}  // namespace helpwin
