// termcheck: the terminal check. It draws a frame and shows, for every key,
// the KeyString bytes the input layer gives, and at every change the Alt
// key's state and the mouse's, so that a user or a developer can see what
// a terminal delivers, and the end-to-end tests can read it off the screen.
// Not installed.
//
// Command tail: /V prints one line and ends without drawing; /X:n ends
// with exit code n when the user leaves (Ctrl+X twice); /S:file shows the
// file in a framed window of 17 rows, as the help window does, scrolled
// with Up, Down, PgUp and PgDn, to watch and measure scrolling.
#pragma once

#include <string>

#include "input/input.h"
#include "pc/machine.h"

namespace termcheck {

int RunTermcheck(pc::Machine& machine);

// The name of the key a KeyString stands for: "Up", "Ctrl+End", "Alt+F",
// "F1", "Enter", "Ctrl+N", or the character itself.
std::string KeyName(const input::KeyString& key);

}  // namespace termcheck
