// What the menu engine keeps between calls for the whole run.
#pragma once

#include <string>

namespace menu {

// The menu bar's state between passes of the main loop.
struct BarState {
  std::string AltCodes;       // per heading: the Alt code of its hot letter, 0 for none
  bool altWasDown = false;    // Alt went down and has not been seen going up
  bool barMode = false;       // a lone tap of Alt highlighted a heading
  bool keyDuringAlt = false;  // a key came while Alt was held
  int current = 0;            // the highlighted heading in bar mode
  int previous = 0;           // the heading highlighted before
  int previousFirst = 0;      // its range's columns; first 0 means none yet
  int previousLast = 0;
};

// The pull-down's state between calls.
struct PullDownState {
  int previousHeading = 0;
  bool mouseTracking = false;  // the left button was used on the menu; its release is awaited
  int lastRow = -1;            // the pointer's last cell, -1 for none
  int lastColumn = -1;
};

struct MenuState {
  // Alt is still held from the last action and is ignored until released;
  // the bar, the pull-down and the help window share it.
  bool altLatch = false;
  BarState bar;
  PullDownState pullDown;
};

}  // namespace menu
