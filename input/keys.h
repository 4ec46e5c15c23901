// The keys of both programs, each named once: `KeyString` and `KeyCode`,
// the one-byte keys the programs react to, the extended keys by their scan
// codes (pc/scan_codes.h) through `Extended`, and `AltLetterMap`.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/scan_codes.h"

namespace input {

// One key read: empty when none was waiting, one character, or a zero byte
// and the BIOS scan code of an extended key.
using KeyString = std::string;

// The character code of a one-byte key, minus the scan code of an extended
// key (Up is -72); 0 for the empty string.
std::int16_t KeyCode(const KeyString& key);

// The KeyString of an extended key, and its KeyCode.
inline KeyString Extended(std::uint8_t scan) { return KeyString{'\0', static_cast<char>(scan)}; }
constexpr std::int16_t ExtendedCode(std::uint8_t scan) { return static_cast<std::int16_t>(-scan); }

// The scan code of an extended key; 0 for any other key.
std::uint8_t ScanOf(const KeyString& key);

inline const KeyString enterKey(1, static_cast<char>(pc::character::enter));
inline const KeyString escapeKey(1, static_cast<char>(pc::character::escape));
inline const KeyString ctrlNKey(1, static_cast<char>(pc::character::ctrlN));
inline const KeyString ctrlZKey(1, static_cast<char>(pc::character::ctrlZ));

// "1234567890     QWERTYUIOP    ASDFGHJKL     ZXCVBNM", made from the
// keyboard's layout: a letter stands at the 1-based position that is the
// scan code of its key, and the digits 1 to 9 and 0 at positions 1 to 10,
// whose Alt codes are the position plus 119; blanks elsewhere.
constexpr std::array<char, 50> MakeAltLetterMap() {
  std::array<char, 50> map{};
  map.fill(' ');
  for (std::size_t i = 0; i < pc::unshiftedLayout.size(); ++i) {
    char c = pc::unshiftedLayout[i];
    std::size_t position = i + pc::firstLayoutScan;
    if (c >= '0' && c <= '9') map[position - 2] = c;
    if (c >= 'a' && c <= 'z' && position <= map.size()) map[position - 1] = common::UpperLetter(c);
  }
  return map;
}
inline constexpr std::array<char, 50> altLetterTable = MakeAltLetterMap();
inline constexpr std::string_view AltLetterMap{altLetterTable.data(), altLetterTable.size()};

// The letter or digit of an Alt code, or -1 past the end of the map.
int LetterOfAltCode(int code);

}  // namespace input
