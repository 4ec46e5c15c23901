// PC keyboard scan codes: what the keyboard BIOS reports with a keystroke.
#pragma once

#include <cstdint>

namespace pc {

namespace scan {
inline constexpr std::uint8_t escape = 1;
inline constexpr std::uint8_t backspace = 14;
inline constexpr std::uint8_t tab = 15;
inline constexpr std::uint8_t enter = 28;
inline constexpr std::uint8_t space = 57;
inline constexpr std::uint8_t f1 = 59;  // F1 to F10 are 59 to 68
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
inline constexpr std::uint8_t ctrlEnd = 117;
inline constexpr std::uint8_t ctrlHome = 119;
inline constexpr std::uint8_t alt1 = 120;  // Alt+1 to Alt+9 and Alt+0 are 120 to 129
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
}  // namespace scan

// The scan code of the key that types an ASCII character on a US keyboard
// (Ctrl+letter gives the letter's key); 0 for a character no key types.
std::uint8_t ScanCodeOf(std::uint8_t character);

// The extended code of Alt with a letter or digit key (Alt+F is 33, Alt+1 is
// 120); 0 for any other character.
std::uint8_t AltScanCodeOf(std::uint8_t character);

}  // namespace pc
