// Asking for the viewer's program file, and reading the settings records
// from it into the settings block.
#pragma once

#include "config/configurator.h"

namespace config {

inline constexpr int viewerFileWidth = 45;  // the prompt's field
// The viewer's program file here has no extension (it is "quilo"), so the
// name offered first is QUILO rather than DOS's QUILO.COM, which would never
// be found.
inline constexpr std::string_view defaultViewerFile = "QUILO";

// Runs the prompt until the file named is found and is a viewer's program
// file, holding the three records (its name is then c.viewerFile), or until
// Escape, which gives false. The message line says why a name was refused.
bool AskViewerFile(Configurator& c);

// The reading notice, then the records read from the viewer's file and, when
// they are configured, applied to the settings block.
void ReadViewerRecords(Configurator& c);

}  // namespace config
