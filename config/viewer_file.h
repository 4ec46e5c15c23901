// Asking for the viewer's program file, and reading the settings records
// from it into the settings block.
#pragma once

#include "config/configurator.h"

namespace config {

inline constexpr int viewerFileWidth = 45;  // the prompt's field
inline constexpr std::string_view defaultViewerFile = "QUILO.COM";

// Runs the prompt until DOS finds the file named (its name is then
// c.viewerFile), or until Escape, which gives false.
bool AskViewerFile(Configurator& c);

// The reading notice, then the records read from the viewer's file and, when
// they are configured, applied to the settings block.
void ReadViewerRecords(Configurator& c);

}  // namespace config
