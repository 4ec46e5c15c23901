#include "tests/support/check_output.h"

#include <optional>

#include "pc/utf8.h"

namespace support {

bool PrintableText(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::optional<char32_t> character = pc::NextUtf8Character(text, at);
    if (!character) return false;
    if (*character == '\n') continue;
    if (*character < 0x20 || (*character >= 0x7F && *character < 0xA0)) return false;
  }
  return true;
}

}  // namespace support
