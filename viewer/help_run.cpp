#include "files/file_lookup.h"
#include "files/parameter_file.h"
#include "helpwin/single_file.h"
#include "input/input.h"
#include "menu/menu_bar.h"
#include "menu/status_line.h"
#include "screen/cursor.h"
#include "screen/pointer.h"
#include "screen/rectangles.h"
#include "viewer/locate_files.h"
#include "viewer/main_loop.h"
#include "viewer/menu_width.h"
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

}  // namespace

int NormalEnd(Viewer& v) {
  screen::MouseHide(v.video);
  screen::RestoreRect(v.video, 1, 1, screenRows, screenColumns, v.savedScreen);
  screen::SaveBuffer().swap(v.savedScreen);
  screen::RestoreCursor(v.video, v.savedCursor);
  return 0;
}

int RunHelp(Viewer& v) {
  // Locating: the program's own path and directory, then the single help
  // file, or the parameter file, which must exist and hold at most 16000
  // bytes.
  std::string programPath = files::FullProgramPath(v.fileState);
  v.programDirectory = files::DirectoryPart(programPath);
  bool singleFile = v.lookup.singleFile;
  std::string helpFile;
  if (!DirectoryNamed(v) || (singleFile ? !LocateSingleFile(v, helpFile) : !LocateMenu(v, programPath)))
    return ErrorExit(v, missingFile);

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

  common::CreateMenuTables(v.menu, 2);
  files::ParameterReport report;
  int code = files::ReadParameterFile(v.fileState, v.menu, v.records.switchList, v.records.configured,
                                      v.parameterFile, v.settings, v.typed, report);
  if (code != 0) {
    FailParameterFile(v, report.fault, report.faultLine);
    return ErrorExit(v, code);
  }
  if (int wide = WideHeading(v.menu); wide >= 0) {
    FailParameterFile(v, "the menu bar would be " + std::to_string(MenuBarWidth(v.menu)) +
                             " columns wide, more than " + std::to_string(widestMenuBar) + ", with this heading",
                      report.headingLines[static_cast<std::size_t>(wide)]);
    return ErrorExit(v, 3);
  }
  menu::DrawMenuBar(v.video, v.menuState, v.menu, v.settings);
  menu::ShowStatusLine(v.video, v.settings);
  screen::MouseShow(v.video);
  return RunMainLoop(v);
}

}  // namespace viewer
