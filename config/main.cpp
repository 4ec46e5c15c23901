#include <string>
#include <vector>

#include "config/configurator.h"
#include "pc/command_line.h"
#include "pc/terminal/terminal_machine.h"

// The options are read from the host's words; /M among them makes the
// command tail.
int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  config::Options options = config::ReadOptions(arguments, pc::HostDisk());
  std::vector<char*> dosArguments{argv[0]};
  for (std::string& word : options.dosWords) dosArguments.push_back(word.data());
  pc::TerminalMachine machine(static_cast<int>(dosArguments.size()), dosArguments.data());
  machine.Exit(static_cast<std::uint8_t>(config::RunConfiguratorWith(machine, options)));
}
