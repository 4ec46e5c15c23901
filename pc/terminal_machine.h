// The live machine: the virtual PC on the user's terminal. It takes the
// terminal over at the first screen output or input poll, so that a run that
// ends before drawing leaves the terminal untouched and needs none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/virtual_pc.h"

namespace pc {

class TerminalMachine : public VirtualPc {
 public:
  TerminalMachine(int argc, char** argv);
  ~TerminalMachine() override;
  TerminalMachine(const TerminalMachine&) = delete;
  TerminalMachine& operator=(const TerminalMachine&) = delete;

  std::string CommandTail() override;
  std::string EnvironmentProgramPath() override;
  void WriteStandardOutput(std::string_view bytes) override;
  [[noreturn]] void Exit(std::uint8_t code) override;
  void Sleep(std::uint32_t microseconds) override;

 protected:
  void InputPoll() override;
  void WaitForInput() override;
  std::uint32_t Ticks() override;

 private:
  std::string commandTail_;
  std::uint64_t startNanos_;
};

}  // namespace pc
