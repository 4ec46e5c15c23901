// What the long runs of the viewer share, its soak tests and its fuzz
// target: a scripted machine that counts every access to video memory
// outside the cells of the screen, the events that end a run from wherever
// earlier events left it, and the state a run must leave behind.
//
// Free of GoogleTest, so that the fuzz targets, which are built without the
// test suite, use it too.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "pc/scripted_machine.h"

namespace support {

// The viewer draws on page 0 only, its rows by 80 columns. An access
// anywhere else in video memory, which the machine would let pass, is
// counted here, and the first one is kept for the failure message.
class GuardedMachine : public pc::ScriptedMachine {
 public:
  using pc::ScriptedMachine::ScriptedMachine;

  std::uint8_t ReadVideo(std::uint16_t segment, std::uint16_t offset) override;
  void WriteVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) override;

  std::uint64_t strayAccesses = 0;
  std::uint32_t firstStray = 0;  // its linear address

 private:
  void Check(std::uint16_t segment, std::uint16_t offset);
};

// A step of a script that runs when the program has taken in every event
// before it.
using Step = std::function<void(pc::ScriptedMachine&)>;

// The buttons and Alt let go, the keys typed ahead read, and Esc enough
// times to close a search box, a help window, a pull-down and the window
// that a closed pull-down gives the keyboard back to; then `next`. The
// keyboard buffer holds 15 keys, and a program that does not read keys for
// a while (a pull-down waiting for the right button to go up) lets it fill:
// an Esc that came then would be lost, so the keys are waited for first.
//
// Its steps add the events after them as they run, so it must end the
// script; `next` may add more.
void AddSettling(pc::ScriptedMachine& m, Step next);

// Events that end a run from any state the events before left it in:
// settling, then in the menu a lone tap of Alt, Left to the last heading
// and Enter; in single-file mode the Esc keys end the run. `windowsDown` is
// set once the Esc keys have taken every window down, and must outlive the
// run.
void AddClosingSequence(pc::ScriptedMachine& m, bool singleFile, bool& windowsDown);

// Fills every cell with a pattern in which neighbours differ, so that a
// cell put back from the wrong place shows.
void FillScreen(pc::ScriptedMachine& m, std::uint8_t seed);

// The screen's cells, the cursor and the mouse pointer, for comparing the
// end of a run with its start.
struct ScreenState {
  std::vector<std::uint8_t> cells;  // character and attribute of every cell, row by row
  pc::CursorState cursor;
  bool pointerShown = false;
};
ScreenState TakeScreenState(const pc::VirtualPc& m);

}  // namespace support
