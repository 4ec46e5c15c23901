#include "helpwin/single_file.h"
#include "input/input.h"
#include "menu/menu_bar.h"
#include "menu/status_line.h"
#include "screen/cursor.h"
#include "screen/pointer.h"
#include "screen/rectangles.h"
#include "viewer/locate_files.h"
#include "viewer/main_loop.h"
#include "viewer/outside_screen.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

// The error exit before anything is drawn: the mouse pointer and the cursor
// go back, and the run ends with the code. The screen is not restored,
// since nothing has been drawn.
int ErrorExit(Viewer& v, int code) {
  screen::MouseHide(v.video);
  screen::RestoreCursor(v.video, v.savedCursor);
  return code;
}

// The mouse driver, if any, with the viewer's text pointer in the top-left cell.
void SetUpMouse(Viewer& v) {
  input::MouseReset(v.video);
  input::MouseTextPointer(v.video, -2, 4);
  input::MouseMoveTo(v.video, 1, 1);
}

constexpr std::uint16_t standardOutput = 1;

}  // namespace

int NormalEnd(Viewer& v) {
  screen::MouseHide(v.video);
  screen::RestoreRect(v.video, 1, 1, screenRows, screenColumns, v.savedScreen);
  screen::SaveBuffer().swap(v.savedScreen);
  screen::RestoreCursor(v.video, v.savedCursor);
  return 0;
}

int ShowHelpSet(Viewer& v) {
  std::uint16_t information = 0;
  bool outputOpen = v.pc.DeviceInformation(standardOutput, information) == 0;
  bool outputIsTerminal = outputOpen && (information & pc::deviceInformation::device) != 0 &&
                          (information & pc::deviceInformation::consoleOutput) != 0;
  std::string noTerminal = v.pc.TerminalUnavailable();
  if (noTerminal.empty() && (outputIsTerminal || !outputOpen)) return RunHelp(v);
  if (outputOpen) return PrintHelpSet(v, "");
  Fail(v, "", "no terminal: " + noTerminal + ", and standard output is closed");
  return missingFile;
}

int RunHelp(Viewer& v) {
  bool singleFile = v.lookup.singleFile;
  std::string helpFile;
  if (!LocateFiles(v, helpFile)) return ErrorExit(v, missingFile);

  // Rows 1 to 25 as the viewer found them; rows below 25 are left alone.
  v.savedScreen = screen::SaveArea(v.video, 1, 1, screenRows, screenColumns);
  SetUpMouse(v);
  v.help.calibration = v.calibration;

  if (singleFile) {
    screen::MouseShow(v.video);
    int code = helpwin::ShowSingleFile(v.video, v.fileState, v.help, v.menuState, helpFile, v.fileTitle,
                                       v.records.configured, v.records.texts, v.settings, v.typed);
    if (code != 0) FailUnreadable(v, helpFile);
    return code == 0 ? NormalEnd(v) : code;
  }

  files::ParameterReport report;
  if (int code = ReadMenu(v, report); code != 0) return ErrorExit(v, code);
  menu::DrawMenuBar(v.video, v.menuState, v.menu, v.settings);
  menu::ShowStatusLine(v.video, v.settings);
  screen::MouseShow(v.video);
  return RunMainLoop(v);
}

}  // namespace viewer
