// What the terminal tells of itself in its answers to the questions asked
// at take-over (sequences.h), and what each answer changes. Pure: the live
// machine keeps the record and acts on the changes; nothing here reads or
// writes the terminal, so a new answer, or a new conclusion from one, is
// one more case here and one more row in its test.
#pragma once

#include <string>
#include <string_view>

#include "pc/terminal/terminal_input.h"

namespace pc {

// What is known of the terminal from its answers so far.
struct TerminalAnswers {
  bool keyboardFlagsAnswered = false;  // it answered the keyboard-protocol query
  // It speaks the kitty keyboard protocol: it answered that query before
  // the device attributes, which every terminal answers last.
  bool keyboardProtocol = false;
  bool directColour = false;  // it draws 24-bit colour
  std::string shape;          // the sequence that sets its cursor's shape as it was; empty while not known
  // What it said it is: its name and version (XTVERSION), and the first
  // number of its secondary device attributes (-1 while none came).
  std::string version;
  int identity = -1;
};

// What one answer changed, for the machine to act on.
struct AnswerChanges {
  bool lastAnswer = false;        // the device attributes: the questions asked before are all answered
  bool keyboardProtocol = false;  // the protocol is to be pushed, and focus reports with it
  bool directColour = false;      // the screen is to be drawn in 24-bit colour
  bool shape = false;             // `shape` is new: what gives the cursor back changes
  bool kind = false;              // `version` or `identity` is new: its quirks are to be looked up again
};

// Takes one of the terminal's answers into the record: a keyboard-flags,
// version, setting or device-attributes event (primary or secondary). Any
// other event changes nothing.
AnswerChanges TakeAnswer(TerminalAnswers& known, const TerminalEvent& answer);

// The patch number of an XTVERSION answer of xterm's, "XTerm(388)"; 0 for
// any other terminal's or a damaged one.
int XtermPatchOf(std::string_view version);

// Whether a DECRQSS answer for SGR gives back the 24-bit background that
// was set before asking (sequence::directColourProbe).
bool KeepsDirectColour(std::string_view setting);

// A DECRQSS answer for the cursor's shape, "2 q": the sequence that sets it
// again, or empty for anything else.
std::string ShapeSequenceOf(std::string_view setting);

}  // namespace pc
