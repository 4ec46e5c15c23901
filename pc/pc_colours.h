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
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// The colours of an attribute byte: the foreground in bits 0 to 3, the
// background in bits 4 to 6; bit 7 blinks the foreground.
inline constexpr int ForegroundOf(std::uint8_t attribute) { return attribute & 0x0F; }
inline constexpr int BackgroundOf(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }
inline constexpr bool Blinks(std::uint8_t attribute) { return (attribute & 0x80) != 0; }

}  // namespace pc
