#include "pc/terminal/key_sequences.h"

#include <array>

#include "pc/scan_codes.h"

namespace pc {
namespace {

// The BIOS scan codes of each special key alone and with Shift, Ctrl or
// Alt, a row for each in the order of `Special`.
struct SpecialScans {
  Special key;
  std::uint8_t plain, shift, ctrl, alt;
};
constexpr auto specialScans = std::to_array<SpecialScans>({
    {Special::up, scan::up, scan::up, scan::ctrlUp, scan::altUp},
    {Special::down, scan::down, scan::down, scan::ctrlDown, scan::altDown},
    {Special::left, scan::left, scan::left, scan::ctrlLeft, scan::altLeft},
    {Special::right, scan::right, scan::right, scan::ctrlRight, scan::altRight},
    {Special::home, scan::home, scan::home, scan::ctrlHome, scan::altHome},
    {Special::end, scan::end, scan::end, scan::ctrlEnd, scan::altEnd},
    {Special::pageUp, scan::pageUp, scan::pageUp, scan::ctrlPageUp, scan::altPageUp},
    {Special::pageDown, scan::pageDown, scan::pageDown, scan::ctrlPageDown, scan::altPageDown},
    {Special::insert, scan::insert, scan::insert, scan::ctrlInsert, scan::altInsert},
    {Special::del, scan::del, scan::del, scan::ctrlDel, scan::altDel},
    {Special::f1, scan::f1, scan::shiftF1, scan::ctrlF1, scan::altF1},
    {Special::f2, scan::f2, scan::shiftF2, scan::ctrlF2, scan::altF2},
    {Special::f3, scan::f3, scan::shiftF3, scan::ctrlF3, scan::altF3},
    {Special::f4, scan::f4, scan::shiftF4, scan::ctrlF4, scan::altF4},
    {Special::f5, scan::f5, scan::shiftF5, scan::ctrlF5, scan::altF5},
    {Special::f6, scan::f6, scan::shiftF6, scan::ctrlF6, scan::altF6},
    {Special::f7, scan::f7, scan::shiftF7, scan::ctrlF7, scan::altF7},
    {Special::f8, scan::f8, scan::shiftF8, scan::ctrlF8, scan::altF8},
    {Special::f9, scan::f9, scan::shiftF9, scan::ctrlF9, scan::altF9},
    {Special::f10, scan::f10, scan::shiftF10, scan::ctrlF10, scan::altF10},
    {Special::f11, scan::f11, scan::shiftF11, scan::ctrlF11, scan::altF11},
    {Special::f12, scan::f12, scan::shiftF12, scan::ctrlF12, scan::altF12},
    // The PC's Shift+Tab, character 0 and the Tab key's code, whatever
    // else is held.
    {Special::backTab, scan::tab, scan::tab, scan::tab, scan::tab},
});

constexpr bool InTheOrderOfSpecial() {
  if (specialScans.size() != specialKeyCount) return false;
  for (std::size_t i = 0; i < specialScans.size(); ++i)
    if (static_cast<std::size_t>(specialScans[i].key) != i) return false;
  return true;
}
static_assert(InTheOrderOfSpecial(), "specialScans needs one row for each Special, in its order");

// One sequence: what begins it, its final byte and its number (the first
// parameter), and the key it stands for.
struct KeySequence {
  Introducer introducer;
  char final;
  int number;
  SequenceKey key;
};

constexpr Modifiers shift{.shift = true};
constexpr Modifiers ctrl{.ctrl = true};

constexpr SequenceKey Key(Special key, Modifiers mods = {}) { return {key, mods, 0}; }
constexpr SequenceKey Typed(char character) { return {Special::up, {}, character}; }

using enum Introducer;

// The letter forms carry the number 1 or none before their modifier
// parameter; any number is taken.
constexpr auto keySequences = std::to_array<KeySequence>({
    // xterm's cursor keys and F1 to F4, in normal and application mode.
    {csi, 'A', anyNumber, Key(Special::up)},
    {csi, 'B', anyNumber, Key(Special::down)},
    {csi, 'C', anyNumber, Key(Special::right)},
    {csi, 'D', anyNumber, Key(Special::left)},
    {csi, 'H', anyNumber, Key(Special::home)},
    {csi, 'F', anyNumber, Key(Special::end)},
    {csi, 'P', anyNumber, Key(Special::f1)},
    {csi, 'Q', anyNumber, Key(Special::f2)},
    {csi, 'R', anyNumber, Key(Special::f3)},
    {csi, 'S', anyNumber, Key(Special::f4)},
    {csi, 'Z', anyNumber, Key(Special::backTab)},
    {ss3, 'A', noNumber, Key(Special::up)},
    {ss3, 'B', noNumber, Key(Special::down)},
    {ss3, 'C', noNumber, Key(Special::right)},
    {ss3, 'D', noNumber, Key(Special::left)},
    {ss3, 'H', noNumber, Key(Special::home)},
    {ss3, 'F', noNumber, Key(Special::end)},
    {ss3, 'P', noNumber, Key(Special::f1)},
    {ss3, 'Q', noNumber, Key(Special::f2)},
    {ss3, 'R', noNumber, Key(Special::f3)},
    {ss3, 'S', noNumber, Key(Special::f4)},
    // The VT220's editing keys and function keys, which xterm sends too.
    {csi, '~', 1, Key(Special::home)},
    {csi, '~', 2, Key(Special::insert)},
    {csi, '~', 3, Key(Special::del)},
    {csi, '~', 4, Key(Special::end)},
    {csi, '~', 5, Key(Special::pageUp)},
    {csi, '~', 6, Key(Special::pageDown)},
    {csi, '~', 11, Key(Special::f1)},
    {csi, '~', 12, Key(Special::f2)},
    {csi, '~', 13, Key(Special::f3)},
    {csi, '~', 14, Key(Special::f4)},
    {csi, '~', 15, Key(Special::f5)},
    {csi, '~', 17, Key(Special::f6)},
    {csi, '~', 18, Key(Special::f7)},
    {csi, '~', 19, Key(Special::f8)},
    {csi, '~', 20, Key(Special::f9)},
    {csi, '~', 21, Key(Special::f10)},
    {csi, '~', 23, Key(Special::f11)},
    {csi, '~', 24, Key(Special::f12)},
    // rxvt's Home and End.
    {csi, '~', 7, Key(Special::home)},
    {csi, '~', 8, Key(Special::end)},
    // The Linux console and rxvt send Shift+F3 to Shift+F10 as F13 to F20.
    {csi, '~', 25, Key(Special::f3, shift)},
    {csi, '~', 26, Key(Special::f4, shift)},
    {csi, '~', 28, Key(Special::f5, shift)},
    {csi, '~', 29, Key(Special::f6, shift)},
    {csi, '~', 31, Key(Special::f7, shift)},
    {csi, '~', 32, Key(Special::f8, shift)},
    {csi, '~', 33, Key(Special::f9, shift)},
    {csi, '~', 34, Key(Special::f10, shift)},
    // The Linux console's F1 to F5.
    {csiBracket, 'A', noNumber, Key(Special::f1)},
    {csiBracket, 'B', noNumber, Key(Special::f2)},
    {csiBracket, 'C', noNumber, Key(Special::f3)},
    {csiBracket, 'D', noNumber, Key(Special::f4)},
    {csiBracket, 'E', noNumber, Key(Special::f5)},
    // rxvt's Shift+arrows and Ctrl+arrows.
    {csi, 'a', anyNumber, Key(Special::up, shift)},
    {csi, 'b', anyNumber, Key(Special::down, shift)},
    {csi, 'c', anyNumber, Key(Special::right, shift)},
    {csi, 'd', anyNumber, Key(Special::left, shift)},
    {ss3, 'a', noNumber, Key(Special::up, ctrl)},
    {ss3, 'b', noNumber, Key(Special::down, ctrl)},
    {ss3, 'c', noNumber, Key(Special::right, ctrl)},
    {ss3, 'd', noNumber, Key(Special::left, ctrl)},
    // The keypad in application mode types its characters.
    {ss3, 'M', noNumber, Typed('\r')},
    {ss3, 'X', noNumber, Typed('=')},
    {ss3, 'I', noNumber, Typed('\t')},
    {ss3, ' ', noNumber, Typed(' ')},
    {ss3, 'j', noNumber, Typed('*')},
    {ss3, 'k', noNumber, Typed('+')},
    {ss3, 'l', noNumber, Typed(',')},
    {ss3, 'm', noNumber, Typed('-')},
    {ss3, 'n', noNumber, Typed('.')},
    {ss3, 'o', noNumber, Typed('/')},
    {ss3, 'p', noNumber, Typed('0')},
    {ss3, 'q', noNumber, Typed('1')},
    {ss3, 'r', noNumber, Typed('2')},
    {ss3, 's', noNumber, Typed('3')},
    {ss3, 't', noNumber, Typed('4')},
    {ss3, 'u', noNumber, Typed('5')},
    {ss3, 'v', noNumber, Typed('6')},
    {ss3, 'w', noNumber, Typed('7')},
    {ss3, 'x', noNumber, Typed('8')},
    {ss3, 'y', noNumber, Typed('9')},
    // The keypad under the kitty protocol, whose key codes name it apart:
    // the digits and signs type their characters, and the others are the
    // keys of the editing block.
    {csi, 'u', 57399, Typed('0')},
    {csi, 'u', 57400, Typed('1')},
    {csi, 'u', 57401, Typed('2')},
    {csi, 'u', 57402, Typed('3')},
    {csi, 'u', 57403, Typed('4')},
    {csi, 'u', 57404, Typed('5')},
    {csi, 'u', 57405, Typed('6')},
    {csi, 'u', 57406, Typed('7')},
    {csi, 'u', 57407, Typed('8')},
    {csi, 'u', 57408, Typed('9')},
    {csi, 'u', 57409, Typed('.')},
    {csi, 'u', 57410, Typed('/')},
    {csi, 'u', 57411, Typed('*')},
    {csi, 'u', 57412, Typed('-')},
    {csi, 'u', 57413, Typed('+')},
    {csi, 'u', 57414, Typed('\r')},
    {csi, 'u', 57415, Typed('=')},
    {csi, 'u', 57416, Typed(',')},
    {csi, 'u', 57417, Key(Special::left)},
    {csi, 'u', 57418, Key(Special::right)},
    {csi, 'u', 57419, Key(Special::up)},
    {csi, 'u', 57420, Key(Special::down)},
    {csi, 'u', 57421, Key(Special::pageUp)},
    {csi, 'u', 57422, Key(Special::pageDown)},
    {csi, 'u', 57423, Key(Special::home)},
    {csi, 'u', 57424, Key(Special::end)},
    {csi, 'u', 57425, Key(Special::insert)},
    {csi, 'u', 57426, Key(Special::del)},
});

// rxvt ends the "~" keys' sequences with these in place of "~" for the
// modifiers held.
struct ModifierFinal {
  char final;
  Modifiers mods;
};
constexpr auto rxvtModifierFinals = std::to_array<ModifierFinal>({
    {'$', shift},
    {'^', ctrl},
    {'@', {.shift = true, .ctrl = true}},
});

constexpr bool Overlap(const KeySequence& a, const KeySequence& b) {
  return a.introducer == b.introducer && a.final == b.final &&
         (a.number == b.number || a.number == anyNumber || b.number == anyNumber);
}

// Every sequence has one row at most, and no row takes a final byte that
// rxvt's modifiers stand on.
constexpr bool EachSequenceOnce() {
  for (std::size_t i = 0; i < keySequences.size(); ++i) {
    for (std::size_t j = i + 1; j < keySequences.size(); ++j)
      if (Overlap(keySequences[i], keySequences[j])) return false;
    for (const ModifierFinal& rxvt : rxvtModifierFinals)
      if (keySequences[i].introducer == csi && keySequences[i].final == rxvt.final) return false;
  }
  return true;
}
static_assert(EachSequenceOnce(), "a sequence has two rows in keySequences, or a row ends in rxvt's modifiers");

}  // namespace

std::uint8_t SpecialScanCode(Special key, Modifiers mods) {
  const SpecialScans& scans = specialScans[static_cast<std::size_t>(key)];
  return mods.alt ? scans.alt : mods.ctrl ? scans.ctrl : mods.shift ? scans.shift : scans.plain;
}

std::optional<SequenceKey> KeyOfSequence(Introducer introducer, char final, int number) {
  Modifiers marked;
  if (introducer == csi) {
    for (const ModifierFinal& rxvt : rxvtModifierFinals) {
      if (rxvt.final != final) continue;
      final = '~';
      marked = rxvt.mods;
    }
  }
  for (const KeySequence& row : keySequences) {
    if (row.introducer != introducer || row.final != final) continue;
    if (row.number != anyNumber && row.number != number) continue;
    SequenceKey key = row.key;
    key.mods = Combined(key.mods, marked);
    return key;
  }
  return std::nullopt;
}

}  // namespace pc
