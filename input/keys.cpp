/*
 * Turns keys into signed codes and Alt codes into letters.
 */
#include "input/keys.h"

namespace input {

std::int16_t KeyCode(const KeyString& key) {
  if (key.size() == 1) return static_cast<std::uint8_t>(key[0]);
  if (key.size() == 2) return ExtendedCode(ScanOf(key));
  return 0;
}

std::uint8_t ScanOf(const KeyString& key) {
  return key.size() == 2 ? static_cast<std::uint8_t>(key[1]) : 0;
}

int LetterOfAltCode(int code) {
  // Digit codes drop to positions 1 to 10, so 120 finds '1'; a blank position gives 32, not -1.
  if (code >= pc::scan::alt1) code -= pc::scan::alt1 - 1;
  if (code < 1 || code > static_cast<int>(AltLetterMap.size())) return -1;
  return static_cast<std::uint8_t>(AltLetterMap[code - 1]);
}

}  // namespace input
