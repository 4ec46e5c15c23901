#include "config/configurator.h"
#include "config/start_up.h"
#include "config/viewer_file.h"
#include "screen/cursor.h"
#include "screen/rectangles.h"

namespace config {

int RunConfigurator(pc::Machine& pc) {
  Configurator c(pc);
  if (!StartConfigurator(c)) return 0;
  if (AskViewerFile(c)) {
    screen::HideCursor(c.video);
    screen::RestoreRect(c.video, 1, 1, 25, 80, c.background);
    ReadViewerRecords(c);
  }
  EndConfigurator(c);
  return 0;
}

}  // namespace config
