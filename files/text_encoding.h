// What kind of text a file holds: UTF-8 or code page 437 text, or neither
// (bytes that no editor writes into a text, as in a binary file).
#pragma once

#include <string_view>

namespace files {

// True when the bytes are well-formed UTF-8 (plain ASCII is): no stray
// continuation byte, no overlong or surrogate form, nothing past U+10FFFF.
bool IsWellFormedUtf8(std::string_view text);

// A byte of the control range that plain text does not hold: below 32,
// other than tab, LF and CR.
inline bool IsStrayControl(unsigned char c) { return c < 32 && c != 9 && c != 10 && c != 13; }

}  // namespace files
