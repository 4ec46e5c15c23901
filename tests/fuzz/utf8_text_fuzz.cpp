// Any bytes as a UTF-8 text: IsUtf8Text agrees with the table of
// well-formed byte sequences written out plainly, and the decoding gives
// one byte for each character, the one whose glyph it is or "?", never more
// bytes than it was given.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/utf8_text.h"
#include "pc/code_page_437.h"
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
  FUZZ_CHECK(files::IsUtf8Text(text) == (wellFormed && beyondAscii));
  std::string decoded = files::DecodeUtf8Text(text);
  FUZZ_CHECK(decoded.size() <= text.size());
  if (!wellFormed) return 0;
  FUZZ_CHECK(decoded.size() == characters);
  std::size_t at = 0;
  for (char shown : decoded) {
    std::size_t start = at;
    std::optional<char32_t> character = pc::NextUtf8Character(text, at);
    FUZZ_CHECK(character.has_value());
    auto byte = static_cast<std::uint8_t>(shown);
    std::string_view original = text.substr(start, at - start);
    if (*character < 0x80)
      FUZZ_CHECK(byte == *character);
    else if (shown == '?')
      FUZZ_CHECK(!pc::ByteShowing(*character));
    else
      FUZZ_CHECK(pc::GlyphOf(byte) == original);
  }
  FUZZ_CHECK(at == text.size());
  return 0;
}
