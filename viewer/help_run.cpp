#include "screen/cursor.h"
#include "viewer/viewer.h"

namespace viewer {

int RunHelp(Viewer& v) {
  // Nothing is shown yet: the cursor goes back as it was and the run ends.
  screen::RestoreCursor(v.video, v.savedCursor);
  return 0;
}

}  // namespace viewer
