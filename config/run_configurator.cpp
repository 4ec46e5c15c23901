#include "config/configurator.h"
#include "config/exit_dialog.h"
#include "config/main_loop.h"
#include "config/menu_preview.h"
#include "config/start_up.h"
#include "config/viewer_file.h"
#include "screen/cursor.h"
#include "screen/rectangles.h"

namespace config {

int RunConfigurator(pc::Machine& pc) {
  Configurator c(pc);
  if (!StartConfigurator(c)) return 0;
  if (AskViewerFile(c)) {
    // N in the exit dialog reads the records again and goes back: changes
    // not saved are lost where the file holds configured records.
    do {
      screen::HideCursor(c.video);
      screen::RestoreRect(c.video, 1, 1, 25, 80, c.background);
      ReadViewerRecords(c);
      screen::RestoreRect(c.video, 1, 1, 25, 80, c.background);
      DrawSampleBar(c);
      RunMainLoop(c);
    } while (RunExitDialog(c) == ExitChoice::back);
  }
  EndConfigurator(c);
  // Leaving without the settings that a save could not write is no success.
  return c.saveFailed ? 1 : 0;
}

}  // namespace config
