// A program for the live machine's tests, run on a pseudo-terminal. It
// draws a mark in two corners, then polls as the programs do and reports
// on file descriptor 3, one line each, every change it sees: "alt 1",
// "key 0 72 alt 0", "mouse 80 40 1", "presses 1 80 40".
//
// Keys that act: q ends the run (with the exit code given after the mode),
// ! makes a fault, w waits for a key through the keyboard BIOS, s pauses,
// p shows the mouse pointer, r has every pass of the loop write the mark
// again (the same bytes), + has every pass write a new digit at row 3,
// column 3 (a program that keeps busy and never waits), o writes a numbered line to standard output, m
// reads only the mouse until its right button is up, as a pull-down awaits
// that button's release, and then reports "released", b draws a blinking
// "Z" at row 2, column 2 and n the same without the blink.
//
// Modes (first argument): "poll" as above; "nocursor" the same with the
// cursor hidden from the start; "print" prints a line and ends
// with code 2 without drawing; "headless" draws and polls a while with no
// key to read, then ends with code 5 (with no terminal the first poll ends
// the run with code 2 and its reason on standard error instead); "devices"
// reports what the standard handles are and whether a terminal can be had;
// "undo" takes the terminal over with a session of its own and pushes
// steps (each sets a private mode from 2000 on, and its undo resets it
// behind some padding) until one is refused, reports "refused N" for the
// N-th, 0-based, and waits for a signal.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/terminal/terminal_machine.h"

namespace {

void Report(const std::string& line) {
  std::string text = line + "\n";
  [[maybe_unused]] ssize_t ignored = ::write(3, text.data(), text.size());
}

void Put(pc::Machine& machine, int row, int column, char character, std::uint8_t attribute) {
  auto offset = static_cast<std::uint16_t>((row - 1) * 160 + (column - 1) * 2);
  machine.WriteVideo(pc::colourSegment, offset, static_cast<std::uint8_t>(character));
  machine.WriteVideo(pc::colourSegment, static_cast<std::uint16_t>(offset + 1), attribute);
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "poll";
  int exitCode = argc > 2 ? std::atoi(argv[2]) : 0;
  if (mode == "undo") {
    pc::TerminalSession session;
    if (!session.TakeOver()) return 3;
    std::string padding;
    for (int i = 0; i < 10; ++i) padding += "\x1b[0m";
    for (int step = 0;; ++step) {
      std::string number = std::to_string(2000 + step);
      if (!session.Push("\x1b[?" + number + "h", "\x1b[?" + number + "l" + padding)) {
        Report("refused " + std::to_string(step));
        break;
      }
    }
    for (;;) session.Wait(-1);
  }
  pc::TerminalMachine machine(argc, argv);
  if (mode == "print") {
    machine.WriteStandardOutput("printed\r\n");
    machine.Exit(2);
  }
  if (mode == "devices") {
    // What the standard handles are and whether a terminal can be had, on
    // standard output, without drawing: "0 83 1 83 2 83 terminal" on one.
    std::string line;
    for (std::uint16_t handle = 0; handle <= 2; ++handle) {
      std::uint16_t information = 0;
      std::uint16_t error = machine.DeviceInformation(handle, information);
      char hex[8];
      std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(information));
      line += std::to_string(handle) + " " + (error != 0 ? "error" + std::to_string(error) : std::string(hex)) + " ";
    }
    std::string why = machine.TerminalUnavailable();
    machine.WriteStandardOutput(line + (why.empty() ? "terminal" : why) + "\n");
    machine.Exit(0);
  }
  if (mode == "nocursor") machine.SetCursorShape(0x26, 7);
  Put(machine, 1, 1, 'A', 0x1E);
  Put(machine, 25, 80, 'B', 0x4F);
  if (mode == "headless") {
    for (int i = 0; i < 80; ++i) machine.DirectConsoleInput();
    machine.Exit(5);
  }
  bool alt = false;
  bool redraw = false;
  bool counting = false;
  int passes = 0;
  int outputs = 0;
  pc::MouseStatus mouse{};
  for (;;) {
    if (redraw) Put(machine, 1, 1, 'A', 0x1E);
    if (counting) Put(machine, 3, 3, static_cast<char>('0' + passes++ % 10), 0x1E);
    bool altNow = (machine.BiosDataByte(pc::bda::keyboardFlags) & pc::altFlag) != 0;
    if (altNow != alt) Report(std::string("alt ") + (altNow ? "1" : "0"));
    alt = altNow;
    if (std::optional<std::uint8_t> character = machine.DirectConsoleInput()) {
      int scan = *character == 0 ? machine.DirectConsoleInput().value_or(0) : -1;
      Report("key " + std::to_string(*character) + (scan >= 0 ? " " + std::to_string(scan) : "") + " alt " +
             (alt ? "1" : "0"));
      if (*character == 'q') machine.Exit(static_cast<std::uint8_t>(exitCode));
      if (*character == '!') {
        // A real fault, a write to a page with no access (not a null
        // pointer, which a sanitizer would catch first).
        void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
      }
      if (*character == 'w') {
        pc::BiosKey key = machine.WaitKey();
        Report("waited " + std::to_string(key.character) + " " + std::to_string(key.scan));
      }
      if (*character == 's') {
        machine.Sleep(200000);
        Report("slept");
      }
      if (*character == 'p') machine.MouseShowPointer();
      if (*character == 'o') machine.WriteStandardOutput("output " + std::to_string(++outputs) + "\r\n");
      if (*character == 'r') redraw = true;
      if (*character == '+') counting = true;
      if (*character == 'm') {
        while ((machine.MouseGetStatus().buttons & 2) != 0) {
        }
        Report("released");
      }
      if (*character == 'b' || *character == 'n') Put(machine, 2, 2, 'Z', *character == 'b' ? 0x9E : 0x1E);
    }
    pc::MouseStatus now = machine.MouseGetStatus();
    if (now.x != mouse.x || now.y != mouse.y || now.buttons != mouse.buttons)
      Report("mouse " + std::to_string(now.x) + " " + std::to_string(now.y) + " " + std::to_string(now.buttons));
    mouse = now;
    pc::MousePressReport presses = machine.MouseGetPresses(0);
    if (presses.count > 0)
      Report("presses " + std::to_string(presses.count) + " " + std::to_string(presses.x) + " " +
             std::to_string(presses.y));
  }
}
