#include "config/configurator.h"
#include "pc/terminal/terminal_machine.h"

int main(int argc, char** argv) {
  pc::TerminalMachine machine(argc, argv);
  machine.Exit(static_cast<std::uint8_t>(config::RunConfigurator(machine)));
}
