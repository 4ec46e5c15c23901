// The parameter files that the viewer reads and the exit code each gives:
// one table for the reader, the viewer's start-up over the scripted machine
// and the built program.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace support {

struct ParameterFileCase {
  const char* what;
  std::string text;
  int code;  // 0: the menu is usable
  bool sizeCase = false;  // the viewer's size check gives the code, before the reader
  friend void PrintTo(const ParameterFileCase& c, std::ostream* out) { *out << c.what; }
};

// A menu of File with one item and Quit, the exit.
extern const std::string fileAndQuitMenu;

// Lines joined with CR LF, as an editor writes them.
std::string Lines(const std::vector<std::string>& lines);
// Headings H0, H1, ... without items.
std::string Headings(int count);

// Every case, for the viewer.
const std::vector<ParameterFileCase>& ParameterFileCases();
// The cases that the reader decides: all but the size cases.
std::vector<ParameterFileCase> ReaderCases();
// The files that end the viewer before it draws anything, which a run
// without a terminal shows.
std::vector<ParameterFileCase> RefusedParameterFiles();

}  // namespace support
