/*
 * Supplies the host's side of the virtual PC: clock, command tail, program path, standard output
 * and the end of the run. The constructor stores the command tail and the starting time once, and
 * CommandTail and Ticks answer from those. WaitForInput is a plain Sleep of 10 ms.
 */
#include "pc/terminal_machine.h"

#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace pc {
namespace {

std::uint64_t MonotonicNanos() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ULL +
         static_cast<std::uint64_t>(now.tv_nsec);
}

// DOS passes at most 127 characters after the program's name.
std::string JoinArguments(int argc, char** argv) {
  std::string tail;
  // Starts at 1 to leave out the program's name. The arguments "a b" and "c" become "a b c", so
  // their boundaries are lost.
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail.substr(0, 127);
}

}  // namespace

TerminalMachine::TerminalMachine(int argc, char** argv)
    : VirtualPc(ProfileFor(7), 25, true),
      commandTail_(JoinArguments(argc, argv)),
      startNanos_(MonotonicNanos()) {
  disk_.root = "/";
  disk_.followHostDirectory = true;
}

TerminalMachine::~TerminalMachine() = default;

std::string TerminalMachine::CommandTail() { return commandTail_; }

std::string TerminalMachine::EnvironmentProgramPath() {
  std::vector<char> buffer(4096);
  ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  // readlink writes no terminating zero, so its result bounds the string.
  return DosFormOf(disk_, std::string(buffer.data(), static_cast<std::size_t>(length)));
}

void TerminalMachine::WriteStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0) {
      // A signal before any byte was written repeats the call; another error drops the rest
      // silently.
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void TerminalMachine::Exit(std::uint8_t code) { std::exit(code); }

void TerminalMachine::Sleep(std::uint32_t microseconds) {
  timespec wait{static_cast<time_t>(microseconds / 1000000),
                static_cast<long>(microseconds % 1000000) * 1000};
  // An interrupted nanosleep leaves the unslept time in `wait`, so the loop resumes rather than
  // starting over.
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

void TerminalMachine::InputPoll() {}

void TerminalMachine::WaitForInput() { Sleep(10000); }

std::uint32_t TerminalMachine::Ticks() {
  // 18.2065 ticks a second, as the PC's timer counts them.
  std::uint64_t elapsed = MonotonicNanos() - startNanos_;
  // Whole ticks only: one second gives 1000000000 / 54925494 = 18.
  return static_cast<std::uint32_t>(elapsed / 54925494ULL);
}

}  // namespace pc
