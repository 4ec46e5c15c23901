#include "common/switch_value.h"
#include "input/input.h"
#include "screen/monitor.h"
#include "viewer/command_text.h"
#include "viewer/version.h"
#include "viewer/viewer.h"

namespace viewer {

int RunViewer(pc::Machine& pc) {
  Viewer v(pc);
  v.calibration = menu::CalibrateDelay(v.video);
  v.monitorType = screen::DetectMonitor(v.video);
  v.typed = TypedForm(pc.CommandTail());
  v.colour = screen::IsColourMonitor(v.monitorType) && !common::HasSwitch(v.typed, 'M');
  v.settings = v.colour ? common::colourSet : common::monochromeSet;
  v.settings.singleFile = 0;
  v.packed = PackedForm(v.typed);

  if (common::HasSwitch(v.packed, 'V')) {
    PrintVersion(pc);
    return 0;
  }
  v.savedCursor = screen::SaveCursor(v.video);
  screen::HideCursor(v.video);
  if (common::HasSwitch(v.packed, 'F')) v.settings.singleFile = -1;
  if (!common::HasSwitch(v.packed, 'R')) v.records = ReadSettingsRecords();
  if (common::HasSwitch(v.packed, 'C')) {
    PrintConfiguration(pc, v.records, v.settings);
    screen::ShowCursor(v.video);
    return 0;
  }
  return RunHelp(v);
}

}  // namespace viewer
