// The terminals known to differ from what the live machine expects of any,
// as data: each row says how its terminal is recognised (a variable it sets
// in its programs' environment, the start of TERM, of its name and version
// in the XTVERSION answer, or the number it gives first in the secondary
// device attributes) and what it does differently. A terminal's quirk is
// one more row, or one more field where no row has it yet.
//
// Pure: the machine gathers the signs (the environment at take-over, the
// answers as they come) and acts on the quirks; nothing here reads or
// writes the terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pc {

// What a terminal does differently.
struct TerminalQuirks {
  bool takesF10 = false;      // F10 opens its own menu: F12 stands for a tap of Alt, and the hint says so
  bool takesF1 = false;       // F1 opens its own help: the configurator's colours have a second key
  bool directColour = false;  // shows the PC's exact colours in 24-bit colour, without saying so
  bool steadyBlink = false;   // shows blinking text steadily: the machine blinks it
  // Holds a lone Esc back while mouse reports are on, until the next key
  // (GNU screen): no mouse reports there, so that Esc works.
  bool holdsEscWithMouse = false;
  // Alt with a letter or a digit may arrive as that character with its
  // eighth bit set (a multiplexer in a terminal that sends Alt so, and
  // does not pass on the request to send ESC before the key instead).
  bool eightBitAlt = false;
  bool operator==(const TerminalQuirks&) const = default;
};

// What is known of the terminal: its environment and its answers so far.
struct TerminalSigns {
  std::string term;                    // TERM
  std::vector<std::string> variables;  // the names, of those the rows look for, that are set
  std::string version;                 // the XTVERSION answer's name and version
  int identity = -1;                   // the first number of the secondary device attributes; -1 while none came
};

// The names of the environment variables that some row looks for.
std::vector<std::string_view> KindVariables();

// The signs of the environment, through the lookup given (getenv, or a
// test's): TERM and which of KindVariables are set.
TerminalSigns SignsOfEnvironment(const char* (*lookup)(const char*));

// The quirks of every row whose terminal the signs show, together.
TerminalQuirks QuirksOf(const TerminalSigns& signs);

// Whether the Linux console of this kernel release ("6.1.0-18-amd64") puts
// its own screen back when the alternate screen is left; a console that
// does not knows no alternate screen, and the program's screen is cleared
// on the way out instead.
bool ConsoleRestoresScreen(std::string_view kernelRelease);

}  // namespace pc
