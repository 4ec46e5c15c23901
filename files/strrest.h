// STRREST: a text buffer turned into the strings of a line array.
//
// The text rule: the data is the buffer without its trailing zero bytes
// (the odd-size pad and any zeros at the end of the file), and without a
// Ctrl-Z that is then its last byte. A line runs to the next CR, which is not
// part of it, and the one byte after that CR is skipped whatever it is
// (normally LF); or to the next LF that does not follow a CR, which is not
// part of it either, as Linux editors end lines. The data may end inside a
// line; a CR or such an LF at its very end, a CR with or without the byte
// after it, ends the last line and starts no other. Every other byte stays
// in its line as it is: an LF right after a CR that was skipped (CR CR LF),
// a zero byte, a Ctrl-Z inside the text, a tab. Data that is UTF-8 text
// (files/utf8_text.h) loses its byte-order mark and has its lines decoded
// to code page 437, after the split, so that a decoded character never ends
// a line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_state.h"

namespace files {

// The number of lines in a text buffer; 0 for empty data.
int CountLines(std::string_view buffer);

// Stores the buffer's lines into `lines` from element `lowerBound` on; the
// elements after the last line keep what they held. When the array has
// fewer elements from the lower bound on than the text has lines, code 100
// and nothing is stored.
void SplitLines(FileState& state, std::vector<std::string>& lines, std::size_t lowerBound,
                std::string_view buffer);

}  // namespace files
