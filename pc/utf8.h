// UTF-8, the host's encoding of text and names: one character read strictly
// (the shortest form only, no surrogates, nothing past U+10FFFF, nothing cut
// off) and one character written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The number of bytes in the character this byte starts: 1 for ASCII, 2 to
// 4 for a lead byte, 0 for a byte no character starts with (a continuation
// byte, C0 and C1, which only overlong forms start, and F5 to FF, past
// U+10FFFF).
std::size_t Utf8Length(std::uint8_t lead);

// The character that starts at `at`, which then moves past it; none, with
// `at` unchanged, when the bytes there are not a well-formed character.
std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& at);

// Appends the UTF-8 bytes of a character.
void AppendUtf8(std::string& text, char32_t character);

}  // namespace pc
