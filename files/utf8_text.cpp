#include "files/utf8_text.h"

#include <optional>

#include "pc/code_page_437.h"
#include "pc/utf8.h"

namespace files {

bool IsUtf8Text(std::string_view text) {
  bool beyondAscii = false;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t start = at;
    if (!pc::NextUtf8Character(text, at)) return false;
    beyondAscii = beyondAscii || at - start > 1;
  }
  return beyondAscii;
}

bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();)
    if (!pc::NextUtf8Character(text, at)) return false;
  return true;
}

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
