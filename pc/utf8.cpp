/*
 * Decodes and encodes UTF-8 one character at a time. The reader takes the sequence length from the
 * lead byte, gathers six bits from each byte after it, and moves the caller's index only on
 * success, so a caller that gets none must step on or stop by itself.
 */
#include "pc/utf8.h"

namespace pc {

std::size_t Utf8Length(std::uint8_t lead) {
  return lead < 0x80                   ? 1
         : lead >= 0xC2 && lead <= 0xDF ? 2
         : lead >= 0xE0 && lead <= 0xEF ? 3
         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                        : 0;
}

std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& at) {
  if (at >= text.size()) return std::nullopt;
  auto lead = static_cast<std::uint8_t>(text[at]);
  if (lead < 0x80) return static_cast<char32_t>(text[at++]);
  std::size_t length = Utf8Length(lead);
  // The subtraction cannot wrap, since `at` is already known to be below the size.
  if (length == 0 || text.size() - at < length) return std::nullopt;
  // Keeps the lead byte's payload bits: for length 3 the mask is 0x0F, so E2 82 AC goes 0x2, 0x82,
  // 0x20AC.
  char32_t character = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    character = (character << 6) | (next & 0x3F);
  }
  // An overlong form, a surrogate or a value past Unicode is no character.
  constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (character < shortest[length] || character > 0x10FFFF ||
      (character >= 0xD800 && character <= 0xDFFF))
    return std::nullopt;
  at += length;
  return character;
}

// Checks nothing: a surrogate is written as three bytes, which NextUtf8Character then refuses.
void AppendUtf8(std::string& text, char32_t character) {
  auto put = [&](char32_t value) { text += static_cast<char>(value); };
  if (character < 0x80) {
    put(character);
  } else if (character < 0x800) {
    put(0xC0 | (character >> 6));
    put(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    put(0xE0 | (character >> 12));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  } else {
    put(0xF0 | (character >> 18));
    put(0x80 | ((character >> 12) & 0x3F));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  }
}

}  // namespace pc
