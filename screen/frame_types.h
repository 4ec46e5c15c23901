// FrameType: the style of a box frame. 1 single lines, 2 double lines, 3
// double horizontal with single vertical lines, 4 single horizontal with
// double vertical lines; any other value frames with that one character.
// Only the low byte counts.
#pragma once

#include <cstdint>

namespace screen {

struct FrameCharacters {
  std::uint8_t horizontal;
  std::uint8_t vertical;
  std::uint8_t topLeft;
  std::uint8_t topRight;
  std::uint8_t bottomLeft;
  std::uint8_t bottomRight;
};

constexpr FrameCharacters FrameCharactersOf(int frameType) {
  switch (frameType & 0xFF) {
    case 1: return {0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9};
    case 2: return {0xCD, 0xBA, 0xC9, 0xBB, 0xC8, 0xBC};
    case 3: return {0xCD, 0xB3, 0xD5, 0xB8, 0xD4, 0xBE};
    case 4: return {0xC4, 0xBA, 0xD6, 0xB7, 0xD3, 0xBD};
    default: {
      auto c = static_cast<std::uint8_t>(frameType & 0xFF);
      return {c, c, c, c, c, c};
    }
  }
}

}  // namespace screen
