// Any bytes as a UTF-8 text: IsWellFormedUtf8 agrees with the table of
// well-formed byte sequences written out plainly, and a line read as UTF-8
// gives each character as the byte whose glyph it is, or else its
// look-alike, and one "?" for each bad sequence.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/strrest.h"
#include "files/utf8_text.h"
#include "pc/code_page_437.h"
#include "pc/text_encodings.h"
#include "pc/utf8.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// The length of the well-formed sequence at `at` by the table of the
// Unicode standard, or 0.
std::size_t WellFormedLength(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  auto in = [&](std::size_t i, int low, int high) { return at + i < text.size() && byte(i) >= low && byte(i) <= high; };
  std::uint8_t lead = byte(0);
  if (lead <= 0x7F) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
  if (lead == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
  if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
    return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
  if (lead == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
  if (lead == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  if (lead >= 0xF1 && lead <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  if (lead == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  bool wellFormed = true;
  bool beyondAscii = false;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size() && wellFormed; ++characters) {
    std::size_t length = WellFormedLength(text, at);
    wellFormed = length != 0;
    beyondAscii = beyondAscii || length > 1;
    at += length;
  }
  FUZZ_CHECK(files::IsWellFormedUtf8(text) == wellFormed);
  // One line: the bytes that end lines or the data, and a byte-order mark,
  // are the loader's, not the decoding's.
  std::string line(text);
  for (char& c : line)
    if (c == '\r' || c == '\n' || c == '\t' || c == '\0' || c == '\x1A') c = 'x';
  if (line.starts_with(files::byteOrderMark)) line[0] = 'x';
  std::vector<std::string> lines = files::ReadTextLines(line, "utf-8", files::Tabs::kept).lines;
  FUZZ_CHECK(lines.size() == (line.empty() ? 0u : 1u));
  std::string decoded = lines.empty() ? "" : lines[0];
  std::size_t at = 0, shownAt = 0;
  while (at < line.size()) {
    std::size_t start = at;
    std::optional<char32_t> character = pc::NextUtf8Character(line, at);
    if (!character) {
      // A bad sequence is one "?", and it is never longer than the
      // character its lead byte announces.
      FUZZ_CHECK(shownAt < decoded.size() && decoded[shownAt] == '?');
      ++shownAt;
      at = files::PastBadSequence(line, start, line.size());
      FUZZ_CHECK(at > start && at - start <= 4);
      continue;
    }
    std::string expected;
    files::AppendShownCharacter(expected, *character);
    FUZZ_CHECK(decoded.compare(shownAt, expected.size(), expected) == 0);
    // A character the code page has is the one byte whose glyph it is;
    // any other is its look-alike.
    if (std::optional<std::uint8_t> byte = pc::ByteShowing(*character)) {
      FUZZ_CHECK(expected.size() == 1 && static_cast<std::uint8_t>(expected[0]) == *byte);
      if (*character >= 0x80) FUZZ_CHECK(pc::GlyphOf(*byte) == line.substr(start, at - start));
    } else {
      FUZZ_CHECK(expected == pc::LookAlike(*character) && !expected.empty());
    }
    shownAt += expected.size();
  }
  FUZZ_CHECK(shownAt == decoded.size());
  return 0;
}
