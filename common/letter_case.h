// Letter case as the system folds it everywhere: a-z become A-Z, and no
// other byte changes (code page 437 letters beyond ASCII keep their case).
#pragma once

#include <cstdint>
#include <string>

namespace common {

// A character code: a byte, or a key's code.
constexpr int UpperLetter(int code) { return code >= 'a' && code <= 'z' ? code - 32 : code; }
constexpr char UpperLetter(char c) { return static_cast<char>(UpperLetter(static_cast<int>(c))); }
constexpr std::uint8_t UpperLetter(std::uint8_t c) { return static_cast<std::uint8_t>(UpperLetter(static_cast<int>(c))); }

inline std::string UpperCased(std::string text) {
  for (char& c : text) c = UpperLetter(c);
  return text;
}

}  // namespace common
