// The PC keyboard as the BIOS reports it: the scan codes of the keys, the
// character codes of the keys that type control characters, and the layout
// of a US keyboard that gives each character its key.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/letter_case.h"

namespace pc {

namespace scan {
inline constexpr std::uint8_t escape = 1;
inline constexpr std::uint8_t backspace = 14;
inline constexpr std::uint8_t tab = 15;
inline constexpr std::uint8_t enter = 28;
inline constexpr std::uint8_t space = 57;
inline constexpr std::uint8_t f1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t f2 = 60;
inline constexpr std::uint8_t f3 = 61;
inline constexpr std::uint8_t f4 = 62;
inline constexpr std::uint8_t f5 = 63;
inline constexpr std::uint8_t f6 = 64;
inline constexpr std::uint8_t f7 = 65;
inline constexpr std::uint8_t f8 = 66;
inline constexpr std::uint8_t f9 = 67;
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t pageUp = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t pageDown = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
// Shift, Ctrl and Alt with F1 to F10 are 84 to 93, 94 to 103 and 104 to 113.
inline constexpr std::uint8_t shiftF1 = 84;
inline constexpr std::uint8_t shiftF2 = 85;
inline constexpr std::uint8_t shiftF3 = 86;
inline constexpr std::uint8_t shiftF4 = 87;
inline constexpr std::uint8_t shiftF5 = 88;
inline constexpr std::uint8_t shiftF6 = 89;
inline constexpr std::uint8_t shiftF7 = 90;
inline constexpr std::uint8_t shiftF8 = 91;
inline constexpr std::uint8_t shiftF9 = 92;
inline constexpr std::uint8_t shiftF10 = 93;
inline constexpr std::uint8_t ctrlF1 = 94;
inline constexpr std::uint8_t ctrlF2 = 95;
inline constexpr std::uint8_t ctrlF3 = 96;
inline constexpr std::uint8_t ctrlF4 = 97;
inline constexpr std::uint8_t ctrlF5 = 98;
inline constexpr std::uint8_t ctrlF6 = 99;
inline constexpr std::uint8_t ctrlF7 = 100;
inline constexpr std::uint8_t ctrlF8 = 101;
inline constexpr std::uint8_t ctrlF9 = 102;
inline constexpr std::uint8_t ctrlF10 = 103;
inline constexpr std::uint8_t altF1 = 104;
inline constexpr std::uint8_t altF2 = 105;
inline constexpr std::uint8_t altF3 = 106;
inline constexpr std::uint8_t altF4 = 107;
inline constexpr std::uint8_t altF5 = 108;
inline constexpr std::uint8_t altF6 = 109;
inline constexpr std::uint8_t altF7 = 110;
inline constexpr std::uint8_t altF8 = 111;
inline constexpr std::uint8_t altF9 = 112;
inline constexpr std::uint8_t altF10 = 113;
inline constexpr std::uint8_t ctrlLeft = 115;
inline constexpr std::uint8_t ctrlRight = 116;
inline constexpr std::uint8_t ctrlEnd = 117;
inline constexpr std::uint8_t ctrlPageDown = 118;
inline constexpr std::uint8_t ctrlHome = 119;
inline constexpr std::uint8_t alt1 = 120;  // Alt+1 to Alt+9 and Alt+0 are 120 to 129
inline constexpr std::uint8_t altMinus = 130;
inline constexpr std::uint8_t altEquals = 131;
inline constexpr std::uint8_t ctrlPageUp = 132;
// F11 and F12, alone and with Shift, Ctrl and Alt, are 133 to 140.
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
inline constexpr std::uint8_t shiftF11 = 135;
inline constexpr std::uint8_t shiftF12 = 136;
inline constexpr std::uint8_t ctrlF11 = 137;
inline constexpr std::uint8_t ctrlF12 = 138;
inline constexpr std::uint8_t altF11 = 139;
inline constexpr std::uint8_t altF12 = 140;
inline constexpr std::uint8_t ctrlUp = 141;
inline constexpr std::uint8_t ctrlDown = 145;
inline constexpr std::uint8_t ctrlInsert = 146;
inline constexpr std::uint8_t ctrlDel = 147;
// Alt with the editing block and the arrows.
inline constexpr std::uint8_t altHome = 151;
inline constexpr std::uint8_t altUp = 152;
inline constexpr std::uint8_t altPageUp = 153;
inline constexpr std::uint8_t altLeft = 155;
inline constexpr std::uint8_t altRight = 157;
inline constexpr std::uint8_t altEnd = 159;
inline constexpr std::uint8_t altDown = 160;
inline constexpr std::uint8_t altPageDown = 161;
inline constexpr std::uint8_t altInsert = 162;
inline constexpr std::uint8_t altDel = 163;
inline constexpr std::uint8_t altTab = 165;
}  // namespace scan

namespace character {
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t lineFeed = 10;  // Ctrl+Enter
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t ctrlN = 14;
inline constexpr std::uint8_t ctrlX = 24;
inline constexpr std::uint8_t ctrlZ = 26;
inline constexpr std::uint8_t escape = 27;
}  // namespace character

// The keys of a US keyboard in scan-code order from code 2, unshifted and
// shifted; a blank marks a code that types no character here.
inline constexpr std::uint8_t firstLayoutScan = 2;
inline constexpr std::string_view unshiftedLayout = "1234567890-=  qwertyuiop[]  asdfghjkl;'` \\zxcvbnm,./";
inline constexpr std::string_view shiftedLayout = "!@#$%^&*()_+  QWERTYUIOP{}  ASDFGHJKL:\"~ |ZXCVBNM<>?";

// The scan code of the key that types an ASCII character on a US keyboard
// (Ctrl+letter gives the letter's key); 0 for a character no key types.
constexpr std::uint8_t ScanCodeOf(std::uint8_t c) {
  switch (c) {
    case character::escape: return scan::escape;
    case character::backspace: return scan::backspace;
    case character::tab: return scan::tab;
    case character::enter: return scan::enter;
    case character::lineFeed: return scan::enter;
    case ' ': return scan::space;
    default: break;
  }
  if (c >= 1 && c <= 26) return ScanCodeOf(static_cast<std::uint8_t>('a' + c - 1));
  for (std::size_t i = 0; i < unshiftedLayout.size(); ++i)
    if (unshiftedLayout[i] != ' ' && (unshiftedLayout[i] == c || shiftedLayout[i] == c))
      return static_cast<std::uint8_t>(i + firstLayoutScan);
  return 0;
}

// The extended code of Alt with a letter or digit key (Alt+F is 33, Alt+1 is
// 120); 0 for any other character.
constexpr std::uint8_t AltScanCodeOf(std::uint8_t c) {
  if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(scan::alt1 + c - '1');
  if (c == '0') return static_cast<std::uint8_t>(scan::alt1 + 9);
  c = common::UpperLetter(c);
  return c >= 'A' && c <= 'Z' ? ScanCodeOf(c) : 0;
}

}  // namespace pc
