#include "files/utf8_text.h"

#include <optional>

#include "pc/code_page_437.h"
#include "pc/utf8.h"

namespace files {
namespace {

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Whether the text reads as UTF-8 from `at` on. ASCII bytes, most of any
// help file, are passed over without decoding.
bool WellFormedFrom(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    if (IsAscii(text[at]))
      ++at;
    else if (!pc::NextUtf8Character(text, at))
      return false;
  }
  return true;
}

}  // namespace

// A well-formed byte beyond ASCII always belongs to a multi-byte character.
bool IsUtf8Text(std::string_view text) {
  std::size_t firstBeyond = 0;
  while (firstBeyond < text.size() && IsAscii(text[firstBeyond])) ++firstBeyond;
  return firstBeyond < text.size() && WellFormedFrom(text, firstBeyond);
}

bool IsWellFormedUtf8(std::string_view text) { return WellFormedFrom(text, 0); }

std::string DecodeUtf8Text(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::optional<char32_t> character = pc::NextUtf8Character(text, at);
    std::optional<std::uint8_t> shown;
    if (character)
      shown = pc::ByteShowing(*character);
    else
      ++at;
    decoded += shown ? static_cast<char>(*shown) : '?';
  }
  return decoded;
}

}  // namespace files
