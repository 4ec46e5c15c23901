/*
 * Runs the check on the terminal machine and exits with its result.
 */
#include "pc/terminal/terminal_machine.h"
#include "tests/termcheck/termcheck.h"

int main(int argc, char** argv) {
  pc::TerminalMachine machine(argc, argv);
  machine.Exit(static_cast<std::uint8_t>(termcheck::RunTermcheck(machine)));
}
