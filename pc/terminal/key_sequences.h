// The sequences terminals send for the keys that type no character, as
// data: each row takes a sequence's introducer, final byte and number to
// the PC key it stands for and the modifiers it carries of itself. xterm's,
// the VT220's, the Linux console's and rxvt's forms are rows of one table,
// and so is the keypad in application mode and under the kitty protocol:
// a terminal's own form of a key is one more row.
//
// A row names only the modifiers its sequence means of itself (rxvt's
// Shift+Up, the Linux console's Shift+F3). Those a sequence carries in its
// form are read for every row alike: xterm's modifier parameter by the
// decoder, and here rxvt's final bytes for Shift and Ctrl, which stand in
// place of the "~" of any "~" row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace pc {

// Keys that type no character: arrows, the editing block, F1 to F12 and
// Shift+Tab. backTab stays last: `specialKeyCount` counts up to it.
enum class Special : std::uint8_t {
  up,
  down,
  left,
  right,
  home,
  end,
  pageUp,
  pageDown,
  insert,
  del,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  backTab,
};
inline constexpr std::size_t specialKeyCount = static_cast<std::size_t>(Special::backTab) + 1;

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

constexpr Modifiers Combined(Modifiers a, Modifiers b) {
  return {a.shift || b.shift, a.alt || b.alt, a.ctrl || b.ctrl};
}

// The BIOS scan code of a special key with its modifiers: Alt wins over
// Ctrl, and Ctrl over Shift, as the PC's keyboard gives one code.
std::uint8_t SpecialScanCode(Special key, Modifiers mods);

// How a sequence begins.
enum class Introducer : std::uint8_t {
  csi,         // ESC [
  ss3,         // ESC O
  csiBracket,  // ESC [ [, the Linux console's F1 to F5
};

// The number of a sequence that has none, and of a row that takes any.
inline constexpr int noNumber = -1;
inline constexpr int anyNumber = -2;

// What a sequence stands for: a special key with the modifiers the sequence
// means of itself, or, for a key that types a character (the keypad's),
// that character.
struct SequenceKey {
  Special key = Special::up;
  Modifiers mods{};
  char typed = 0;  // not 0: the key types this character, and `key` is not used
};

// The key of a sequence, or nothing when no row has it.
std::optional<SequenceKey> KeyOfSequence(Introducer introducer, char final, int number);

}  // namespace pc
