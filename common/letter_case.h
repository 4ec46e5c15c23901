// Letter case as the system folds it everywhere: a-z become A-Z, and no
// other byte changes (code page 437 letters beyond ASCII keep their case).
#pragma once

#include <string>

namespace common {

inline char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

inline std::string UpperCased(std::string text) {
  for (char& c : text) c = UpperLetter(c);
  return text;
}

}  // namespace common
