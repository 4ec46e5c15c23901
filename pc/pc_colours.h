// The PC's sixteen colours as the VGA shows them, in the PC's own order
// (blue is 1, red is 4): the one table by which the live terminal draws an
// attribute in 24-bit colour and the viewer's web pages colour theirs.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

inline constexpr std::array<Rgb, 16> pcColours = {{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

// The colours of an attribute byte: the foreground in bits 0 to 3, the
// background in bits 4 to 6; bit 7 blinks the foreground.
inline constexpr int ForegroundOf(std::uint8_t attribute) { return attribute & 0x0F; }
inline constexpr int BackgroundOf(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }
inline constexpr bool Blinks(std::uint8_t attribute) { return (attribute & 0x80) != 0; }

}  // namespace pc
