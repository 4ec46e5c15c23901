// The parameter files that the viewer reads, the exit code each gives and
// what the viewer then says: one table for the reader, the viewer's start-up
// over the scripted machine and the built program.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace support {

struct ParameterFileCase {
  const char* what;
  std::string text;
  int code;  // 0: the menu is usable
  std::string message = {};  // of a refused file, after "quilo: " and its name
  bool viewerDecides = false;  // the viewer's checks of size and bar width give the code, not the reader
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
// The cases that the reader decides.
std::vector<ParameterFileCase> ReaderCases();
// The files that end the viewer before it draws anything, which a run
// without a terminal shows.
std::vector<ParameterFileCase> RefusedParameterFiles();

}  // namespace support
