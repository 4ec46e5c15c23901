// What one run of quiloset keeps from start-up to the end: the settings
// block it edits, the start-up state, the background snapshot on which every
// screen is drawn, and the state that its editors and previews keep between
// calls.
#pragma once

#include <cstdint>
#include <string>

#include "common/setting_letters.h"
#include "common/settings.h"
#include "config/options.h"
#include "pc/machine.h"
#include "screen/cursor.h"
#include "screen/line_editor.h"
#include "screen/rectangles.h"
#include "screen/video.h"

namespace config {

// A string for each of the viewer's records, in their order: the setting
// letter and the setting read from it ("S6;5;23;68"), or a colour scheme's
// list of the same form.
using RecordValues = common::SettingTexts;

// The sample help window: the cells of rows 3 to 25 under its first drawing,
// which every removal puts back.
struct PreviewState {
  bool saved = false;
  screen::SaveBuffer buffer;
};

// The colour chooser: the cells under it while it is on the screen, and a
// copy of it as drawn, from which it is shown again without being rebuilt.
struct ChooserState {
  bool underSaved = false;
  screen::SaveBuffer under;
  screen::SaveBuffer drawn;
};

struct Configurator {
  explicit Configurator(pc::Machine& machine) : pc(machine), video(machine) {}
  pc::Machine& pc;
  screen::Video video;
  bool colour = false;             // a colour display and no /M
  common::Settings settings{};
  screen::CursorShape startShape{6, 7};  // the cursor's scan lines at start-up
  screen::SaveBuffer background;   // rows 1-25 just after the first clearing
  screen::EditorState editor;
  std::string viewerFile;          // as entered at the prompt
  PreviewState preview;
  ChooserState chooser;
  RecordValues schemeList;         // the last colour scheme tried; empty before the first
  bool windowShown = false;        // the sample help window is up (the main loop's Window state)
  pc::KeyboardReach keyLineReach;  // the keyboard the key line on row 2 was drawn for
  bool saveFailed = false;         // the last save or restore default could not write the file
};

// quiloset's whole run, from the options and the command tail to the exit
// code: 1 when it ends after a save that failed, else 0; 2 for a viewer's
// file named on the command line that is missing or no file, and 64 for a
// usage error, both before the machine is touched.
int RunConfiguratorWith(pc::Machine& pc, const Options& options);

// A run with the command tail alone: the prompt asks for the viewer's file.
int RunConfigurator(pc::Machine& pc);

}  // namespace config
