// Text files written in UTF-8. A file that is well-formed UTF-8 and holds at
// least one character beyond ASCII is UTF-8 text: it is shown in code page
// 437, each character as the byte whose glyph it is, or as its look-alike
// where the code page lacks it, its byte-order mark dropped. Every other
// file is code page 437 bytes as it stands; an ASCII file is the same
// either way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace files {

// The UTF-8 form of U+FEFF that may open a UTF-8 file.
inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// True when the text is well-formed UTF-8 (plain ASCII is).
bool IsWellFormedUtf8(std::string_view text);

// A byte of the control range that plain text does not hold: below 32,
// other than tab, LF and CR. A file that holds one and is not well-formed
// UTF-8 is neither UTF-8 nor code page 437 text.
inline bool IsStrayControl(unsigned char c) { return c < 32 && c != 9 && c != 10 && c != 13; }

// Appends a character as code page 437 shows it: the byte whose glyph it
// is, else its look-alike (pc/text_encodings.h).
void AppendShownCharacter(std::string& line, char32_t character);

// A short text from the host, such as a file's name, as code page 437
// shows it: decoded character by character where it is well-formed UTF-8,
// else its bytes as they stand.
std::string CodePageText(std::string_view text);

// Past a sequence of bytes at `at` that is no character, which shows as one
// "?": a lead byte and the continuation bytes after it, as many as it
// announces and no further than `end`; or one byte that starts no
// character.
std::size_t PastBadSequence(std::string_view text, std::size_t at, std::size_t end);

}  // namespace files
