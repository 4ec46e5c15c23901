// Text attributes: foreground in bits 0-3, background in bits 4-6, blink in
// bit 7. Colour numbers as the user sees them: foreground 0-31 (16-31 the
// blinking forms of 0-15), background 0-7.
#pragma once

#include <cstdint>

namespace screen {

// The value that makes the printing operations keep each cell's attribute.
inline constexpr int keepAttribute = 255;

constexpr std::uint8_t MakeAttribute(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground & 15) + (foreground & 16) * 8 + (background & 7) * 16);
}

struct Colours {
  int foreground;
  int background;
};

constexpr Colours SplitAttribute(int attribute) {
  return {(attribute & 15) + (attribute & 128) / 8, (attribute & 0x70) / 16};
}

}  // namespace screen
