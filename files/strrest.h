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
// in its line: an LF right after a CR that was skipped (CR CR LF), a zero
// byte, a Ctrl-Z inside the text.
//
// What the bytes of a line stand for: with no encoding named, data that is
// UTF-8 text (files/utf8_text.h) loses its byte-order mark and has its lines
// decoded to code page 437, and any other data is code page 437 as stored;
// with an encoding named, every line is read in it. A character the code
// page lacks becomes its look-alike. Lines are split by the stored bytes,
// so that a decoded character never ends a line. A help file's tabs then
// move its text on to the next multiple of 8 columns of the line as shown,
// as DOS's TYPE and MORE show them; a parameter file keeps its tabs, which
// are part of its fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_state.h"

namespace files {

// The columns a tab moves the text on to the next multiple of.
inline constexpr std::size_t tabStop = 8;

enum class Tabs { expanded, kept };

// The lines of a text buffer in code page 437, in one pass over it.
struct TextLines {
  std::vector<std::string> lines;
  // True when no encoding was named and the data was not UTF-8 text with
  // bytes beyond ASCII: its bytes are code page 437 as stored.
  bool storedBytes = false;
};

// The buffer's lines, read in `encoding` ("" for none named).
TextLines ReadTextLines(std::string_view buffer, const std::string& encoding, Tabs tabs);

// Moves `text` into `lines` from element `lowerBound` on; the elements after
// the last line keep what they held. When the array has fewer elements from
// the lower bound on than the text has lines, code 100 and nothing is
// stored.
void StoreLines(FileState& state, std::vector<std::string>& lines, std::size_t lowerBound,
                std::vector<std::string>& text);

}  // namespace files
