#include "pc/scan_codes.h"

#include <string_view>

namespace pc {
namespace {

// The keys of a US keyboard in scan-code order from code 2, unshifted and
// shifted; a blank marks a code that types no character here.
constexpr std::string_view unshifted = "1234567890-=  qwertyuiop[]  asdfghjkl;'` \\zxcvbnm,./";
constexpr std::string_view shifted = "!@#$%^&*()_+  QWERTYUIOP{}  ASDFGHJKL:\"~ |ZXCVBNM<>?";

}  // namespace

std::uint8_t ScanCodeOf(std::uint8_t character) {
  switch (character) {
    case 27: return scan::escape;
    case 8: return scan::backspace;
    case 9: return scan::tab;
    case 13: return scan::enter;
    case 10: return scan::enter;
    case ' ': return scan::space;
    default: break;
  }
  if (character >= 1 && character <= 26) return ScanCodeOf(static_cast<std::uint8_t>('a' + character - 1));
  for (std::size_t i = 0; i < unshifted.size(); ++i)
    if (unshifted[i] != ' ' && (unshifted[i] == character || shifted[i] == character))
      return static_cast<std::uint8_t>(i + 2);
  return 0;
}

std::uint8_t AltScanCodeOf(std::uint8_t character) {
  if (character >= '1' && character <= '9') return static_cast<std::uint8_t>(scan::alt1 + character - '1');
  if (character == '0') return static_cast<std::uint8_t>(scan::alt1 + 9);
  if (character >= 'a' && character <= 'z') character = static_cast<std::uint8_t>(character - 32);
  if (character >= 'A' && character <= 'Z') return ScanCodeOf(character);
  return 0;
}

}  // namespace pc
