#include "pc/terminal/terminal_kinds.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace pc {
namespace {

// One terminal: any one of its signs is enough, unless `unless` is set in
// the environment. Empty texts and an identity of -1 are no sign.
struct TerminalKind {
  std::string_view name;
  std::string_view variable;       // set in the environment of its programs
  std::string_view termPrefix;     // the start of the TERM it sets
  std::string_view versionPrefix;  // the start of its XTVERSION answer
  int identity;                    // its secondary device attributes' first number
  std::string_view unless;         // a variable that says it is another terminal
  TerminalQuirks quirks;
};

constexpr auto terminalKinds = std::to_array<TerminalKind>({
    // GNOME Terminal, xfce4-terminal and the others built on VTE keep F10
    // for their menu bar; those but GNOME Terminal F1 for their manual.
    {"VTE", "VTE_VERSION", "", "", 65, "", {.takesF10 = true}},
    {"VTE, not GNOME Terminal", "VTE_VERSION", "", "", -1, "GNOME_TERMINAL_SCREEN", {.takesF1 = true}},
    {"kitty", "KITTY_WINDOW_ID", "xterm-kitty", "kitty(", -1, "", {.steadyBlink = true}},
    {"Alacritty", "ALACRITTY_WINDOW_ID", "alacritty", "", -1, "", {.steadyBlink = true}},
    // urxvt shows blinking text steadily with its default settings.
    {"rxvt-unicode", "", "rxvt-unicode", "", 85, "", {.directColour = true, .steadyBlink = true}},
    {"st", "", "st-", "", -1, "", {.directColour = true}},
    {"mlterm", "MLTERM", "mlterm", "", 24, "", {.directColour = true}},
    // The multiplexers do not pass the request for Alt as ESC on to the
    // terminal around them.
    {"tmux", "TMUX", "tmux", "tmux ", 84, "", {.eightBitAlt = true}},
    {"GNU screen", "STY", "", "", 83, "", {.holdsEscWithMouse = true, .eightBitAlt = true}},
});

bool Set(const TerminalSigns& signs, std::string_view variable) {
  return std::find(signs.variables.begin(), signs.variables.end(), variable) != signs.variables.end();
}

bool Shows(const TerminalKind& kind, const TerminalSigns& signs) {
  if (!kind.unless.empty() && Set(signs, kind.unless)) return false;
  if (!kind.variable.empty() && Set(signs, kind.variable)) return true;
  if (!kind.termPrefix.empty() && signs.term.starts_with(kind.termPrefix)) return true;
  if (!kind.versionPrefix.empty() && signs.version.starts_with(kind.versionPrefix)) return true;
  return kind.identity >= 0 && signs.identity == kind.identity;
}

TerminalQuirks Combined(const TerminalQuirks& a, const TerminalQuirks& b) {
  return {a.takesF10 || b.takesF10,
          a.takesF1 || b.takesF1,
          a.directColour || b.directColour,
          a.steadyBlink || b.steadyBlink,
          a.holdsEscWithMouse || b.holdsEscWithMouse,
          a.eightBitAlt || b.eightBitAlt};
}

// The first kernel release whose console has an alternate screen.
constexpr int consoleAlternateScreenMajor = 6;
constexpr int consoleAlternateScreenMinor = 18;

}  // namespace

std::vector<std::string_view> KindVariables() {
  std::vector<std::string_view> names;
  for (const TerminalKind& kind : terminalKinds) {
    for (std::string_view name : {kind.variable, kind.unless})
      if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

TerminalSigns SignsOfEnvironment(const char* (*lookup)(const char*)) {
  TerminalSigns signs;
  if (const char* term = lookup("TERM")) signs.term = term;
  for (std::string_view name : KindVariables()) {
    std::string variable(name);
    if (lookup(variable.c_str()) != nullptr) signs.variables.push_back(variable);
  }
  return signs;
}

TerminalQuirks QuirksOf(const TerminalSigns& signs) {
  TerminalQuirks quirks;
  for (const TerminalKind& kind : terminalKinds)
    if (Shows(kind, signs)) quirks = Combined(quirks, kind.quirks);
  return quirks;
}

bool ConsoleRestoresScreen(std::string_view kernelRelease) {
  int numbers[2] = {-1, -1};
  std::size_t at = 0;
  for (int& number : numbers) {
    if (at >= kernelRelease.size() || kernelRelease[at] < '0' || kernelRelease[at] > '9') return false;
    number = 0;
    while (at < kernelRelease.size() && kernelRelease[at] >= '0' && kernelRelease[at] <= '9' && number < 10000)
      number = number * 10 + (kernelRelease[at++] - '0');
    if (&number == &numbers[0] && (at >= kernelRelease.size() || kernelRelease[at++] != '.')) return false;
  }
  return numbers[0] > consoleAlternateScreenMajor ||
         (numbers[0] == consoleAlternateScreenMajor && numbers[1] >= consoleAlternateScreenMinor);
}

}  // namespace pc
