// What the terminal sends, turned into what the PC's keyboard and mouse
// would have given: BIOS keystrokes (character code and scan code), the Alt
// key going down and up, and mouse reports in text cells. It reads xterm's
// sequences (CSI and SS3, both cursor-key modes, modifier parameters, keys
// prefixed with ESC for Alt), the Linux console's and rxvt's variants, the
// kitty keyboard protocol, SGR and X10 mouse reports, focus reports, UTF-8
// text, and the terminal's replies to the keyboard-protocol, version,
// setting (DECRQSS) and device-attribute queries. What each terminal sends
// for a key is a row of the table in key_sequences.cpp; this file reads the
// sequences' forms and the protocols.
//
// The decoder is a pure procedure over its record: bytes go in as they
// arrive, in reads of any size; a sequence cut between two reads waits in
// `pending` for the rest. A lone ESC cannot be told from the start of a
// sequence until a moment has passed with nothing more: the caller then
// calls ExpireInput.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine.h"

namespace pc {

struct TerminalEvent {
  enum class Kind : std::uint8_t {
    key,                  // a keystroke; `alt` when it was typed with Alt held
    altTap,               // Alt pressed and released with no key between (F10, F12)
    altPress,             // a real Alt key went down (kitty protocol); `side` 0 left, 1 right
    altRelease,           // and up again
    mouse,                // the pointer at a cell, with the buttons held after the report
    focusOut,             // the terminal's window lost the focus (focus reports)
    keyboardFlags,        // the reply to the keyboard-protocol query, with `keyboardFlags`
    deviceAttributes,     // the reply to the primary device-attributes query
    secondaryAttributes,  // the reply to the secondary one, the terminal's number in `identity`
    terminalVersion,      // the reply to XTVERSION, its name and version in `text`
    settingReport,        // the reply to DECRQSS: the setting in `text`, if `settingValid`
  };
  Kind kind = Kind::key;
  BiosKey key{};
  bool alt = false;
  int side = 0;
  int column = 0;   // mouse: 1-based cell
  int row = 0;
  int buttons = 0;  // mouse: the driver's bits, 1 left, 2 right, 4 middle
  int keyboardFlags = 0;      // keyboardFlags: the protocol's flags the terminal has on
  int identity = -1;          // secondaryAttributes: the first number, which names the terminal
  bool settingValid = false;  // settingReport: the terminal knows the setting asked for
  std::string text;
};

struct InputDecoder {
  std::string pending;  // the start of a sequence whose end has not arrived yet
  int mouseButtons = 0;  // held buttons, as the reports have told them
  // Inside a control sequence too long to be a key: its bytes are dropped up
  // to its end, in whatever reads they come.
  bool discarding = false;
  // Inside a device control string too long to be an answer: its bytes are
  // dropped up to its end (ESC \\) or the next ESC.
  bool inString = false;
  // The characters U+00E1 to U+00FA and U+00B0 to U+00B9 are Alt with a
  // letter or a digit, as a terminal that sends Alt by setting the eighth
  // bit makes them; set by the machine while no text field reads keys.
  bool eightBitAlt = false;
};

// Decodes the bytes after what is pending; events are appended in order.
void DecodeInput(InputDecoder& decoder, std::string_view bytes, std::vector<TerminalEvent>& events);

// Nothing more came: what is pending is complete as it stands. A lone ESC is
// the Esc key, ESC followed by "[" or "O" is Alt with that key, and a cut
// sequence or character is dropped.
void ExpireInput(InputDecoder& decoder, std::vector<TerminalEvent>& events);

inline bool InputPending(const InputDecoder& decoder) { return !decoder.pending.empty(); }

}  // namespace pc
