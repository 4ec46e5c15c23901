/*
 * Checks text for well-formed UTF-8 and converts its characters to code page 437, whole texts in
 * CodePageText, single characters or bad sequences for callers that walk the bytes themselves.
 */
#include "files/utf8_text.h"

#include <optional>

#include "pc/code_page_437.h"
#include "pc/text_encodings.h"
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

bool IsWellFormedUtf8(std::string_view text) { return WellFormedFrom(text, 0); }

void AppendShownCharacter(std::string& line, char32_t character) {
  if (std::optional<std::uint8_t> shown = pc::ByteShowing(character))
    line += static_cast<char>(*shown);
  else
    line += pc::LookAlike(character);
}

std::string CodePageText(std::string_view text) {
  // The whole text is checked first, so the decoder below finds a character each time and its
  // result is dereferenced untested; one bad byte leaves everything unconverted.
  if (!IsWellFormedUtf8(text)) return std::string(text);
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    if (IsAscii(text[at]))
      shown += text[at++];
    else
      AppendShownCharacter(shown, *pc::NextUtf8Character(text, at));
  }
  return shown;
}

std::size_t PastBadSequence(std::string_view text, std::size_t at, std::size_t end) {
  std::size_t length = pc::Utf8Length(static_cast<std::uint8_t>(text[at]));
  // Starting past `at` means the result is at least at + 1, so a caller's loop moves on. For E2 82
  // 41 the length is 3, but 41 continues nothing: the result is at + 2.
  std::size_t next = at + 1;
  while (next < end && next < at + length && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
  return next;
}

}  // namespace files
