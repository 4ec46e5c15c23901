// The Help Menu's loop: the bar polled on every pass, the pull-down of a
// chosen heading, and the help window of a chosen topic.
#pragma once

#include "viewer/viewer.h"

namespace viewer {

// Runs until the last heading is chosen, then ends normally (exit code 0);
// a help file that exists but cannot be loaded ends the run with code 1
// after the screen and the cursor are put back.
int RunMainLoop(Viewer& viewer);

}  // namespace viewer
