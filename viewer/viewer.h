// What one run of the viewer keeps from start-up to the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/menu_model.h"
#include "common/settings.h"
#include "files/file_state.h"
#include "helpwin/help_state.h"
#include "menu/menu_state.h"
#include "pc/machine.h"
#include "screen/cursor.h"
#include "screen/rectangles.h"
#include "screen/video.h"
#include "viewer/options.h"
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
  files::Lookup lookup;  // what names the files: the switches, and the options over them
  std::string fileTitle;   // the title of a help file named by its path, in code page 437
  std::string dirOption;   // --dir as typed, which must name a folder
  std::string menuOption;  // --menu as typed
  std::string topicOption;       // --file as typed, when it is a topic
  std::string programDirectory;  // where help files are looked for second
  std::string parameterFile;
  std::string parameterFileShown;  // as the shell names it, for messages (pc::ShownName shows it)
  common::MenuModel menu;
  screen::SaveBuffer savedScreen;  // rows 1 to 25 before the viewer drew anything
  menu::MenuState menuState;       // the menu engine's state, altLatch with it
  helpwin::HelpState help;         // the help window's view, search and mouse
  std::vector<std::string> lines;  // the help file loaded last, until the window takes it
  // Why the run failed, for standard error: the file it names, as the shell
  // names it ("" for none), and what is wrong; both "" when it did not. The
  // name is shown with pc::ShownName where it is printed.
  std::string failedFile;
  std::string failure;
};

// The screen the viewer saves and puts back.
inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;

// The exit code of a command line that is wrong (EX_USAGE).
inline constexpr int usageExit = 64;

// A usage error: its line and the pointer to --help on standard error, and
// the exit code of a wrong command line.
int UsageError(pc::Machine& pc, const std::string& error);

// quilo's whole run, from the options and the command tail to the exit code.
// A usage error and --help end it before the machine is touched; any other
// failure ends with its line on standard error, which the machine writes
// once the terminal is given back.
int RunViewerWith(pc::Machine& pc, const Options& options);

// A run with the command tail alone.
int RunViewer(pc::Machine& pc);

// The run after start-up: locating the files, the screen, the menu or the
// single file, and the end.
int RunHelp(Viewer& viewer);

// The normal end: the mouse pointer hidden, rows 1 to 25 and the cursor put
// back as the viewer found them; exit code 0.
int NormalEnd(Viewer& viewer);

}  // namespace viewer
