// Code page 437, the PC's character set, in Unicode: the glyph each of the
// 256 byte values shows on the PC's text screen, in UTF-8 for a terminal,
// and the way back for characters typed, written in UTF-8 files or used in
// the host's names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The UTF-8 bytes of the glyph that byte value shows. Byte 0 shows as a
// blank; the control range (1 to 31) and 127 show as the PC draws them
// (smileys, card suits, arrows, the house), so no control byte is ever sent.
std::string_view GlyphOf(std::uint8_t character);

// A text of code page 437 bytes as the screen shows it, in UTF-8: every
// byte as its glyph, so that no control byte is left in it.
std::string GlyphsOf(std::string_view text);

// The code page 437 byte whose glyph is this Unicode character, for the
// characters above ASCII (128 to 255); none when the code page lacks it.
std::optional<std::uint8_t> Cp437Of(char32_t codePoint);

// The byte that shows this character on the PC's screen: ASCII as itself,
// every other character by its glyph (the control range's smileys and
// arrows too); none when the code page lacks it.
std::optional<std::uint8_t> ByteShowing(char32_t codePoint);

}  // namespace pc
