// The terminals known to differ: what each one's signs, as it gives them
// (measured in each under Xvfb, and through tmux and GNU screen), make of
// it, and the Linux console's screen by the kernel's release.
#include "pc/terminal/terminal_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace pc {
namespace {

std::string Describe(const TerminalQuirks& quirks) {
  std::string words;
  auto add = [&](bool on, const char* word) {
    if (!on) return;
    if (!words.empty()) words += ", ";
    words += word;
  };
  add(quirks.takesF10, "takes F10");
  add(quirks.takesF1, "takes F1");
  add(quirks.directColour, "24-bit colour");
  add(quirks.steadyBlink, "blinks steadily");
  add(quirks.holdsEscWithMouse, "holds Esc with the mouse");
  add(quirks.eightBitAlt, "8-bit Alt");
  return words;
}

struct Case {
  const char* what;
  std::map<std::string, std::string> environment;  // TERM among them
  std::string version;                             // the XTVERSION answer; empty: none
  int identity;                                    // the secondary device attributes' first number; -1: none
  std::string quirks;
};

std::map<std::string, std::string>* current = nullptr;

const char* Lookup(const char* name) {
  auto found = current->find(name);
  return found == current->end() ? nullptr : found->second.c_str();
}

TEST(TerminalKinds, EachTerminalAsItShowsItself) {
  const std::vector<Case> table = {
      {"xterm 379", {{"TERM", "xterm"}, {"XTERM_VERSION", "XTerm(379)"}}, "XTerm(379)", 41, ""},
      {"GNOME Terminal 3.46",
       {{"TERM", "xterm-256color"}, {"VTE_VERSION", "7006"}, {"GNOME_TERMINAL_SCREEN", "/org/gnome/x"}},
       "",
       65,
       "takes F10"},
      {"xfce4-terminal 1.0", {{"TERM", "xterm-256color"}, {"VTE_VERSION", "7006"}}, "", 65, "takes F10, takes F1"},
      {"a VTE terminal known by its answer alone, over ssh", {{"TERM", "xterm-256color"}}, "", 65, "takes F10"},
      {"konsole 22.12", {{"TERM", "xterm-256color"}, {"KONSOLE_VERSION", "221203"}}, "Konsole 22.12.3", 1, ""},
      {"kitty 0.26", {{"TERM", "xterm-kitty"}, {"KITTY_WINDOW_ID", "1"}}, "kitty(0.26.5)", 1, "blinks steadily"},
      {"kitty by its answer alone", {{"TERM", "xterm-256color"}}, "kitty(0.26.5)", 1, "blinks steadily"},
      {"alacritty 0.11", {{"TERM", "alacritty"}, {"ALACRITTY_WINDOW_ID", "2097159"}}, "", 0, "blinks steadily"},
      {"urxvt 9.30",
       {{"TERM", "rxvt-unicode-256color"}, {"COLORTERM", "rxvt-xpm"}},
       "",
       85,
       "24-bit colour, blinks steadily"},
      {"urxvt by its answer alone", {{"TERM", "rxvt"}}, "", 85, "24-bit colour, blinks steadily"},
      {"st 0.9", {{"TERM", "st-256color"}}, "", -1, "24-bit colour"},
      {"mlterm 3.9", {{"TERM", "mlterm"}, {"MLTERM", "3.9.0"}}, "", 24, "24-bit colour"},
      {"mlterm with TERM set to xterm", {{"TERM", "xterm"}, {"MLTERM", "3.9.0"}}, "", 24, "24-bit colour"},
      {"tmux 3.3 in xterm",
       {{"TERM", "tmux-256color"}, {"TMUX", "/tmp/tmux-0/default,1,0"}, {"XTERM_VERSION", "XTerm(379)"}},
       "tmux 3.3a",
       84,
       "8-bit Alt"},
      {"tmux with its default TERM",
       {{"TERM", "screen"}, {"TMUX", "/tmp/tmux-0/default,1,0"}},
       "tmux 3.3a",
       84,
       "8-bit Alt"},
      {"GNU screen 4.9 in xterm",
       {{"TERM", "screen"}, {"STY", "20732.tm"}},
       "",
       83,
       "holds Esc with the mouse, 8-bit Alt"},
      {"GNU screen by its answer alone", {{"TERM", "screen"}}, "", 83, "holds Esc with the mouse, 8-bit Alt"},
      // The environment reaches through a multiplexer: the keys the
      // terminal around it takes, and its drawing, are still its own.
      {"tmux in GNOME Terminal",
       {{"TERM", "tmux-256color"}, {"TMUX", "x"}, {"VTE_VERSION", "7006"}, {"GNOME_TERMINAL_SCREEN", "x"}},
       "tmux 3.3a",
       84,
       "takes F10, 8-bit Alt"},
      {"tmux in kitty",
       {{"TERM", "tmux-256color"}, {"TMUX", "x"}, {"KITTY_WINDOW_ID", "1"}},
       "tmux 3.3a",
       84,
       "blinks steadily, 8-bit Alt"},
      {"tmux in GNU screen",
       {{"TERM", "tmux-256color"}, {"TMUX", "x"}, {"STY", "1.x"}},
       "tmux 3.3a",
       84,
       "holds Esc with the mouse, 8-bit Alt"},
      {"nothing known", {}, "", -1, ""},
      {"a TERM that only begins like one", {{"TERM", "stupid"}}, "", -1, ""},
      {"a version that only looks like one", {{"TERM", "xterm"}}, "kittycat 1", -1, ""},
  };
  for (const Case& c : table) {
    std::map<std::string, std::string> environment = c.environment;
    current = &environment;
    TerminalSigns signs = SignsOfEnvironment(Lookup);
    EXPECT_EQ(signs.term, environment.contains("TERM") ? environment["TERM"] : "") << c.what;
    // What the environment alone tells, at take-over, never contradicts
    // what the answers add to it later: the answers only add.
    TerminalQuirks before = QuirksOf(signs);
    signs.version = c.version;
    signs.identity = c.identity;
    TerminalQuirks after = QuirksOf(signs);
    EXPECT_EQ(Describe(after), c.quirks) << c.what;
    for (bool TerminalQuirks::*quirk :
         {&TerminalQuirks::takesF10, &TerminalQuirks::takesF1, &TerminalQuirks::directColour,
          &TerminalQuirks::steadyBlink, &TerminalQuirks::holdsEscWithMouse, &TerminalQuirks::eightBitAlt})
      EXPECT_TRUE(!(before.*quirk) || after.*quirk) << c.what;
  }
  current = nullptr;
}

TEST(TerminalKinds, EveryVariableLookedForIsNamedOnce) {
  std::vector<std::string_view> names = KindVariables();
  for (std::string_view name :
       {"VTE_VERSION", "GNOME_TERMINAL_SCREEN", "KITTY_WINDOW_ID", "ALACRITTY_WINDOW_ID", "MLTERM", "TMUX", "STY"})
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
}

// The console has had an alternate screen since Linux 6.18 (the issue that
// found it measured 7.3): from then on, leaving it puts the shell's screen
// back, and a clear after that would wipe it.
TEST(TerminalKinds, TheConsolesScreenByTheKernelsRelease) {
  struct Release {
    const char* release;
    bool restores;
  };
  for (const Release& r : std::vector<Release>{{"7.3.0-1-amd64", true},
                                               {"6.18.0", true},
                                               {"6.18", true},
                                               {"6.19.2-arch1-1", true},
                                               {"10.0.0", true},
                                               {"6.17.9", false},
                                               {"6.1.0-18-amd64", false},
                                               {"5.10.0", false},
                                               {"4.19.0-27-amd64", false},
                                               {"", false},
                                               {"6", false},
                                               {"six.18", false},
                                               {"6.x", false}})
    EXPECT_EQ(ConsoleRestoresScreen(r.release), r.restores) << r.release;
}

}  // namespace
}  // namespace pc
