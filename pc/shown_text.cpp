/*
 * Turns arbitrary bytes into one line of printable text. ShownText walks the bytes and hands those
 * it cannot show to AppendEscaped. Quoted wraps its result, and ShownName compares that result
 * with the name to decide whether quotes are needed.
 */
#include "pc/shown_text.h"

#include <cstdint>
#include <optional>

#include "pc/code_page_437.h"
#include "pc/utf8.h"

namespace pc {
namespace {

void AppendEscaped(std::string& shown, std::uint8_t byte) {
  static const char hex[] = "0123456789abcdef";
  if (byte == '\n') {
    shown += "\\n";
  } else if (byte == '\t') {
    shown += "\\t";
  } else {
    shown += "\\x";
    // High digit first: byte 27 gives \x1b.
    shown += hex[byte >> 4];
    shown += hex[byte & 15];
  }
}

bool IsControl(std::uint8_t byte) { return byte < 32 || byte == 127; }

}  // namespace

std::string ShownText(std::string_view text, Spelling spelling, char quote) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    auto byte = static_cast<std::uint8_t>(text[at]);
    // Tested before the spelling, so controls and the quote are escaped in both; inside Quoted's
    // default quotes a ' becomes \x27.
    if (IsControl(byte) || (quote != 0 && text[at] == quote)) {
      AppendEscaped(shown, byte);
      ++at;
    } else if (byte < 128) {
      shown += text[at++];
    } else if (spelling == Spelling::codePage437) {
      shown += GlyphOf(byte);
      ++at;
    } else {
      std::size_t start = at;
      std::optional<char32_t> character = NextUtf8Character(text, at);
      if (character && *character >= 0xA0) {
        shown += text.substr(start, at - start);
        continue;
      }
      // A byte that starts no character, or a C1 control, which a terminal
      // may act on: each of its bytes shown.
      if (!character) at = start + 1;
      // After a failed decode this is one byte, and decoding resumes at the next.
      for (std::size_t k = start; k < at; ++k) AppendEscaped(shown, static_cast<std::uint8_t>(text[k]));
    }
  }
  return shown;
}

std::string Quoted(std::string_view text, Spelling spelling, char quote) {
  return quote + ShownText(text, spelling, quote) + quote;
}

std::string ShownName(std::string_view name) {
  // An empty name is not plain, so it shows as '' and not as nothing.
  bool plain = !name.empty() && ShownText(name, Spelling::host) == name;
  for (char c : name)
    if (c == ' ' || c == '\'' || c == '"') plain = false;
  return plain ? std::string(name) : Quoted(name);
}

}  // namespace pc
