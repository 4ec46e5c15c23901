// quilo --check: a help set read as the viewer reads it, its parameter file
// by the reader's own rules and every help file that its items name by the
// viewer's look-up, with every problem reported at once, in the form
// compilers use ("FILE:LINE: error: ..." and "FILE:LINE: warning: ...") or
// as JSON objects, and a summary. It opens no screen: it uses DOS's file
// services and the standard output alone.
#pragma once

#include "viewer/check_report.h"
#include "viewer/viewer.h"

namespace viewer {

// Checks the help set that the run names: the parameter file found as the
// viewer finds it (the one named, else its own beside the program, else the
// installed set's) and the help files in the folders of the look-up, with
// /D, /E and the settings records (unless /R) as the command gives them.
// `all` adds the help files in those folders that no item names; `form`
// says how the findings are printed. Exit code 0 when the help set has no
// error (warnings alone give 0), 1 when it has.
int CheckHelpSet(Viewer& viewer, bool all, ReportForm form);

}  // namespace viewer
