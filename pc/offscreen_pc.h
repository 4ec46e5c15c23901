// A PC whose screen no terminal shows: the programs' own drawing code draws
// on it and its cells are read back, so that a page made of them (the web
// site of a help set) shows what the screen would. Nobody types on it and
// its clock stands still; what it is asked besides the screen and the
// keyboard goes to the machine the program runs on.
#pragma once

#include <string>

#include "pc/virtual_pc.h"

namespace pc {

class OffscreenPc : public VirtualPc {
 public:
  // A VGA in colour, 25 rows, no mouse driver.
  explicit OffscreenPc(Machine& host);

  std::string CommandTail() override;
  std::string EnvironmentProgramPath() override;
  void WriteStandardOutput(std::string_view bytes) override;
  void WriteStandardError(std::string_view bytes) override;
  [[noreturn]] void Exit(std::uint8_t code) override;
  std::string TerminalUnavailable() override;
  void Sleep(std::uint32_t microseconds) override;

 protected:
  void InputPoll() override {}
  // A wait for a key gets Esc, which every wait of the programs ends at:
  // no key would ever come.
  void WaitForInput() override;
  std::uint32_t Ticks() override { return 0; }
  // Nobody types on it, so its keyboard buffer never fills to beep.
  void Beep() override {}

 private:
  Machine& host_;
};

}  // namespace pc
