// The two lines that /V prints.
#pragma once

#include "pc/machine.h"

namespace viewer {

inline constexpr const char* versionLine = "Quilo.com 2.1 7-04-92";
inline constexpr const char* authorLine = "Help viewer for the PC text screen, by the Quilo project";

void PrintVersion(pc::Machine& pc);

}  // namespace viewer
