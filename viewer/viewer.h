// What one run of the viewer keeps from start-up to the end.
#pragma once

#include <cstdint>
#include <string>

#include "common/menu_model.h"
#include "common/settings.h"
#include "files/file_state.h"
#include "pc/machine.h"
#include "screen/cursor.h"
#include "screen/video.h"
#include "viewer/settings_records.h"

namespace viewer {

struct Viewer {
  explicit Viewer(pc::Machine& machine) : pc(machine), video(machine), fileState(machine) {}
  pc::Machine& pc;
  screen::Video video;
  files::FileState fileState;  // the error slot and FASTLOAD's buffer
  std::uint32_t calibration = 0;  // passes of the delay loop per tick, for Pause
  std::uint16_t monitorType = 0;
  bool colour = false;            // a colour display and no /M
  common::Settings settings{};
  screen::SavedCursor savedCursor = 0;  // the cursor as the viewer found it
  RecordSettings records;
  std::string typed;   // the command text as typed, upper-cased
  std::string packed;  // without blanks outside quotes
  std::string programDirectory;  // where help files are looked for second
  std::string parameterFile;
  common::MenuModel menu;
};

// quilo's whole run, from the command tail to the exit code.
int RunViewer(pc::Machine& pc);

// The run after start-up: locating the files, the screen, the menu or the
// single file, and the end.
int RunHelp(Viewer& viewer);

}  // namespace viewer
