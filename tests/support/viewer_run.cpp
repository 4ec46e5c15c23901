#include "tests/support/viewer_run.h"

#include "pc/scan_codes.h"

namespace support {

std::uint8_t GuardedMachine::ReadVideo(std::uint16_t segment, std::uint16_t offset) {
  Check(segment, offset);
  return pc::ScriptedMachine::ReadVideo(segment, offset);
}

void GuardedMachine::WriteVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  Check(segment, offset);
  pc::ScriptedMachine::WriteVideo(segment, offset, value);
}

void GuardedMachine::Check(std::uint16_t segment, std::uint16_t offset) {
  std::uint32_t linear = static_cast<std::uint32_t>(segment) * 16 + offset;
  std::uint32_t base = static_cast<std::uint32_t>(VideoSegment()) * 16;
  auto screenBytes = static_cast<std::uint32_t>(Rows() * Columns() * 2);
  if (linear >= base && linear - base < screenBytes) return;
  if (strayAccesses++ == 0) firstStray = linear;
}

namespace {

// A program that reads a key every few polls empties the buffer in a few
// dozen steps; one that reads none for this long is left as it is.
constexpr int drainSteps = 64;
constexpr int idleSteps = 4;

// A run's events may come faster than a pass of the program's loop takes
// them in; these steps give it a few passes with nothing new.
void AddIdleSteps(pc::ScriptedMachine& m, int steps) {
  for (int k = 0; k < steps; ++k) m.Then([](pc::ScriptedMachine&) {});
}

void AddDrain(pc::ScriptedMachine& m, Step next, int stepsLeft) {
  m.Then([next = std::move(next), stepsLeft](pc::ScriptedMachine& sm) {
    if (sm.KeysInBuffer() > 0 && stepsLeft > 0)
      AddDrain(sm, next, stepsLeft - 1);
    else
      next(sm);
  });
}

}  // namespace

void AddSettling(pc::ScriptedMachine& m, Step next) {
  for (int button = 0; button < 3; ++button) m.ButtonUp(button);
  m.AltUp();
  AddDrain(m, [next = std::move(next)](pc::ScriptedMachine& sm) {
    for (int k = 0; k < 4; ++k) sm.Key(pc::character::escape, pc::scan::escape);
    AddDrain(sm, next, drainSteps);
  }, drainSteps);
}

void AddClosingSequence(pc::ScriptedMachine& m, bool singleFile, bool& windowsDown) {
  AddSettling(m, [singleFile, &windowsDown](pc::ScriptedMachine& sm) {
    windowsDown = true;
    if (singleFile) return;
    // A key that comes before the program has seen Alt go up makes the
    // release no lone tap.
    sm.AltDown();
    AddIdleSteps(sm, idleSteps);
    sm.AltUp();
    AddIdleSteps(sm, idleSteps);
    sm.Extended(pc::scan::left);
    AddIdleSteps(sm, idleSteps);
    sm.Key(pc::character::enter, pc::scan::enter);
  });
}

void FillScreen(pc::ScriptedMachine& m, std::uint8_t seed) {
  for (int row = 1; row <= m.Rows(); ++row)
    for (int column = 1; column <= m.Columns(); ++column)
      m.PokeCell(row, column, static_cast<std::uint8_t>(seed + row * 7 + column * 3),
                 static_cast<std::uint8_t>(seed * 5 + row * 11 + column));
}

ScreenState TakeScreenState(const pc::VirtualPc& m) {
  ScreenState state;
  state.cells.reserve(static_cast<std::size_t>(m.Rows() * m.Columns() * 2));
  for (int row = 1; row <= m.Rows(); ++row)
    for (int column = 1; column <= m.Columns(); ++column) {
      state.cells.push_back(m.CellCharacter(row, column));
      state.cells.push_back(m.CellAttribute(row, column));
    }
  state.cursor = m.Cursor();
  state.pointerShown = m.Pointer().visible;
  return state;
}

}  // namespace support
