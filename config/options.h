// quiloset's GNU options and its file argument, beside its one DOS switch
// /M: --help, --version, and the viewer's program file named on the
// command line instead of at the prompt.
#pragma once

#include <string>
#include <vector>

#include "pc/dos/dos_disk.h"

namespace config {

struct Options {
  bool help = false;
  bool version = false;
  std::string viewerFile;             // the file named; "" for the prompt
  std::vector<std::string> dosWords;  // the words left for the DOS command tail
  std::string usageError;             // one line naming a usage error; "" when none
};

// Reads the words after the program's name; `host` is the disk over which
// a word that holds "/" is looked up, to tell a path from switch text such
// as /M (pc::NamesHostPath).
Options ReadOptions(const std::vector<std::string>& arguments, const pc::DosDisk& host);

// The text of --help, on standard output.
std::string UsageText();

}  // namespace config
