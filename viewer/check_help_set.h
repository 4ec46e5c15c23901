// quilo --check: a help set read as the viewer reads it, its parameter file
// by the reader's own rules and every help file that its items name by the
// viewer's look-up, with every problem reported at once, in the form
// compilers use ("FILE:LINE: error: ..." and "FILE:LINE: warning: ..."),
// and a summary line. It opens no screen: it uses DOS's file services and
// the standard output alone.
#pragma once

#include <string>

#include "pc/machine.h"

namespace viewer {

struct CheckRequest {
  // The parameter file's DOS name; empty for the one the viewer would use
  // (/P, else its own name with the extension PRM next to it).
  std::string parameterFile;
  // The command text in its two forms (viewer/command_text.h): /D and /E
  // for the help files, /P, /R for the settings records, /M.
  std::string typed;
  std::string packed;
  // Also report the help files in the folders looked in that no item names.
  bool all = false;
};

// Exit code 0 when the help set has no error (warnings alone give 0), 1 when
// it has one.
int CheckHelpSet(pc::Machine& pc, const CheckRequest& request);

}  // namespace viewer
