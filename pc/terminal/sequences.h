// The control sequences the live machine sends to set the terminal up, to
// ask it what it is and to give it back, and the cursor's, by name. The
// renderer's others (cursor moves, colours, scrolls) are built where they
// are drawn.
#pragma once

#include <string_view>

namespace pc::sequence {

// DEC private modes: set (h), reset (l), and xterm's save (s) and restore (r)
// of a mode's value, which terminals without them ignore.
inline constexpr std::string_view alternateScreenOn = "\x1b[?1049h";
inline constexpr std::string_view alternateScreenOff = "\x1b[?1049l";
inline constexpr std::string_view autowrapSaveOff = "\x1b[?7s\x1b[?7l";
inline constexpr std::string_view autowrapOnRestore = "\x1b[?7h\x1b[?7r";
// Mouse reports of every motion, in SGR form.
inline constexpr std::string_view mouseOn = "\x1b[?1003h\x1b[?1006h";
inline constexpr std::string_view mouseOff = "\x1b[?1006l\x1b[?1003l";
inline constexpr std::string_view mouseSaveOn = "\x1b[?1003s\x1b[?1006s\x1b[?1003h\x1b[?1006h";
inline constexpr std::string_view mouseOffRestore = "\x1b[?1006l\x1b[?1003l\x1b[?1006r\x1b[?1003r";
inline constexpr std::string_view focusSaveOn = "\x1b[?1004s\x1b[?1004h";
inline constexpr std::string_view focusOffRestore = "\x1b[?1004l\x1b[?1004r";
// xterm sends Alt with a key as ESC before it (metaSendsEscape), not as the
// character with its eighth bit set. Restored only: a terminal without the
// saving knows nothing of the mode either.
inline constexpr std::string_view metaEscapeSaveOn = "\x1b[?1036s\x1b[?1036h";
inline constexpr std::string_view metaEscapeRestore = "\x1b[?1036r";
// The keypad's transmit mode (terminfo's smkx and rmkx), as curses programs
// set it: the cursor keys and the keypad in application mode, in which st
// sends Home, End and Ctrl+End as keys of their own. The cursor keys' mode
// is saved and restored where the terminal can; the keypad's is put back
// to numeric, where every terminal starts.
inline constexpr std::string_view keypadSaveOn = "\x1b[?1s\x1b[?1h\x1b=";
inline constexpr std::string_view keypadOffRestore = "\x1b[?1l\x1b[?1r\x1b>";
inline constexpr std::string_view keypadOn = "\x1b[?1h\x1b=";
inline constexpr std::string_view keypadOff = "\x1b[?1l\x1b>";
inline constexpr std::string_view autowrapOff = "\x1b[?7l";
inline constexpr std::string_view autowrapOn = "\x1b[?7h";
inline constexpr std::string_view cursorShow = "\x1b[?25h";
inline constexpr std::string_view cursorSave = "\x1b[?25s";
inline constexpr std::string_view cursorShowRestore = "\x1b[?25h\x1b[?25r";
inline constexpr std::string_view cursorHide = "\x1b[?25l";

// The kitty keyboard protocol's flags: disambiguate (1), report event types
// (2), report all keys as escape codes (8, which brings the Alt key's own
// presses and releases) and report the text a key types (16, so that
// shifted keys are right on any keyboard layout); popped when given back.
inline constexpr std::string_view keyboardFlagsPush = "\x1b[>27u";
inline constexpr std::string_view keyboardFlagsPop = "\x1b[<u";

// Colours, scroll margins and the cursor's look as the terminal's own.
inline constexpr std::string_view plainDrawing = "\x1b[0m\x1b[r";
inline constexpr std::string_view cursorShapeDefault = "\x1b[0 q";
// The cursor's shape (DECSCUSR), blinking as the PC's hardware cursor does.
inline constexpr std::string_view cursorBlock = "\x1b[1 q";
inline constexpr std::string_view cursorUnderline = "\x1b[3 q";
// The Linux console's own cursor size sequence, its sizes and its default.
inline constexpr std::string_view consoleCursorBlock = "\x1b[?6c";
inline constexpr std::string_view consoleCursorUnderline = "\x1b[?2c";
inline constexpr std::string_view consoleCursorDefault = "\x1b[?0c";
inline constexpr std::string_view clearScreen = "\x1b[0m\x1b[H\x1b[2J";
// The terminal's bell, for the PC's beep.
inline constexpr std::string_view bell = "\a";

// The questions asked at take-over, in the order the answers come back:
// the keyboard protocol's flags (CSI ? flags u), the terminal's name and
// version (DCS > | text ST), the cursor's shape (DCS 1 $ r n SP q ST),
// whether a 24-bit background set just before is kept (DCS 1 $ r ... m ST),
// the secondary device attributes, whose first number names some terminals
// (CSI > n ; ... c), and last the device attributes (CSI ? ... c), which
// every terminal answers: after it no other answer is coming.
inline constexpr std::string_view askKeyboardFlags = "\x1b[?u";
inline constexpr std::string_view askVersion = "\x1b[>q";
inline constexpr std::string_view askCursorShape = "\x1bP$q q\x1b\\";
inline constexpr std::string_view askDirectColour = "\x1b[0;48;2;1;2;3m\x1bP$qm\x1b\\\x1b[0m";
inline constexpr std::string_view askSecondaryAttributes = "\x1b[>c";
inline constexpr std::string_view askDeviceAttributes = "\x1b[c";
// The colour asked back by askDirectColour.
inline constexpr int directColourProbe[3] = {1, 2, 3};

}  // namespace pc::sequence
