#include <string>
#include <vector>

#include "pc/command_line.h"
#include "pc/terminal/terminal_machine.h"
#include "viewer/viewer.h"

// The options are read from the host's words; the DOS switches among them
// make the command tail.
int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  viewer::Options options = viewer::ReadOptions(arguments, pc::HostDisk());
  std::vector<char*> dosArguments{argv[0]};
  for (std::string& word : options.dosWords) dosArguments.push_back(word.data());
  pc::TerminalMachine machine(static_cast<int>(dosArguments.size()), dosArguments.data());
  machine.Exit(static_cast<std::uint8_t>(viewer::RunViewerWith(machine, options)));
}
