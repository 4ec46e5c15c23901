#include "files/dos_files.h"
#include "files/error_slot.h"
#include "files/file_lookup.h"
#include "files/file_messages.h"
#include "files/parameter_file.h"
#include "helpwin/single_file.h"
#include "input/input.h"
#include "menu/menu_bar.h"
#include "menu/status_line.h"
#include "pc/command_line.h"
#include "screen/cursor.h"
#include "screen/pointer.h"
#include "screen/rectangles.h"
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

constexpr int missingFile = 2;
const std::string noSuchFile = "no such file";

// A name the look-up made, as the shell names it.
std::string ShownFile(const std::string& dosName) { return pc::ShownName(files::HostForm(dosName)); }

std::string NotAFolder(Viewer& v, const std::string& name) {
  return files::KindOfEntry(v.fileState, name) == files::EntryKind::none ? "no such folder" : "is not a folder";
}

// Why a file that is to be read whole cannot be: it is missing, no file,
// or larger than the viewer reads; "" when it can be read.
std::string Unusable(Viewer& v, const std::string& path) {
  if (files::FileExists(v.fileState, path)) {
    std::int32_t size = files::FileSize(v.fileState, path);
    if (size <= files::maxTextFileSize) return {};
    return "is too large: " + std::to_string(size) + " bytes, more than the " +
           std::to_string(files::maxTextFileSize) + " that quilo reads";
  }
  switch (files::KindOfEntry(v.fileState, path)) {
    case files::EntryKind::folder:
      return "is a folder, not a file";
    case files::EntryKind::other:
      return "is not a regular file";
    default:
      return noSuchFile;
  }
}

// A parameter file that cannot be used: what is wrong, and the line at
// fault with its number when there is one.
std::string ParameterFailure(Viewer& v, const std::string& fault, const files::NumberedLine& line) {
  std::string text = v.parameterFileShown + ": ";
  if (line.number > 0) text += "line " + std::to_string(line.number) + ": ";
  text += fault;
  if (line.number > 0) text += ": " + pc::Quoted(line.text);
  return text;
}

// The mouse driver, if any, with the viewer's text pointer in the top-left cell.
void SetUpMouse(Viewer& v) {
  menu::MouseReset(v.video);
  menu::MouseTextPointer(v.video, -2, 4);
  menu::MouseMoveTo(v.video, 1, 1);
}

}  // namespace

bool LocateMenu(Viewer& v, const std::string& programPath) {
  std::string defaultName = files::DefaultParameterFileName(programPath);
  v.parameterFile = files::LocateParameterFile(v.lookup, defaultName);
  if (v.parameterFile.empty()) {
    v.failure = "no parameter file named, and the program's own folder is unknown";
    return false;
  }
  v.parameterFileShown = ShownFile(v.parameterFile);
  if (v.lookup.parameterFile.empty()) {
    // The folders as the host spells them: the look-up upper-cases the
    // program's path, which DOS's matching ignores but a message would show.
    std::string ownFolder = files::DirectoryPart(files::ProgramPath(v.fileState));
    std::string name = defaultName.substr(v.programDirectory.size());
    v.parameterFileShown = ShownFile(ownFolder + name);
    if (!files::FileExists(v.fileState, v.parameterFile)) {
      std::string installedFolder = files::InstalledHelpFolder(ownFolder);
      if (!files::FileExists(v.fileState, installedFolder + name)) {
        v.failure = ShownFile(name) + ": " + noSuchFile + " in " + files::HostForm(ownFolder) + " or " +
                    files::HostForm(installedFolder);
        return false;
      }
      v.parameterFile = installedFolder + name;
      v.parameterFileShown = ShownFile(v.parameterFile);
      v.lookup.menuFolder = installedFolder;
    }
  }
  std::string fault = Unusable(v, v.parameterFile);
  // --menu naming a folder: that folder, not the name with ".prm" added.
  if (fault == noSuchFile && !v.menuOption.empty() &&
      files::KindOfEntry(v.fileState, v.menuOption) == files::EntryKind::folder) {
    v.parameterFileShown = pc::ShownName(v.menuOption);
    fault = "is a folder, not a file";
  }
  if (!fault.empty()) v.failure = v.parameterFileShown + ": " + fault;
  return fault.empty();
}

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
  if (!v.dirOption.empty() && files::KindOfEntry(v.fileState, v.lookup.directory) != files::EntryKind::folder) {
    v.failure = pc::ShownName(v.dirOption) + ": " + NotAFolder(v, v.lookup.directory) + " (--dir)";
    return ErrorExit(v, missingFile);
  }
  bool singleFile = v.lookup.singleFile;
  std::string helpFile;
  if (singleFile) {
    helpFile = files::SingleFilePath(v.fileState, v.lookup);
    std::string fault = Unusable(v, helpFile);
    if (!fault.empty()) {
      std::string folder = v.lookup.filePath.empty() ? files::HelpDirectory(v.fileState, v.lookup) : "";
      v.failure = ShownFile(helpFile.substr(folder.size())) + ": " + fault;
      if (fault == noSuchFile && !folder.empty()) v.failure += " in " + files::HostForm(folder);
      return ErrorExit(v, missingFile);
    }
  } else if (!LocateMenu(v, programPath)) {
    return ErrorExit(v, missingFile);
  }

  // Rows 1 to 25 as the viewer found them; rows below 25 are left alone.
  v.savedScreen = screen::SaveArea(v.video, 1, 1, screenRows, screenColumns);
  SetUpMouse(v);
  v.help.calibration = v.calibration;

  if (singleFile) {
    screen::MouseShow(v.video);
    int code = helpwin::ShowSingleFile(v.video, v.fileState, v.help, v.menuState, helpFile, v.fileTitle,
                                       v.records.configured, v.records.bText, v.records.sText,
                                       v.settings, v.typed);
    if (code != 0) v.failure = CannotBeRead(v, helpFile);
    return code == 0 ? NormalEnd(v) : code;
  }

  common::CreateMenuTables(v.menu, 2);
  files::ParameterReport report;
  int code = files::ReadParameterFile(v.fileState, v.menu, v.records.switchList, v.records.configured,
                                      v.parameterFile, v.settings, v.typed, report);
  if (code != 0) {
    v.failure = ParameterFailure(v, report.fault, report.faultLine);
    return ErrorExit(v, code);
  }
  if (int wide = WideHeading(v.menu); wide >= 0) {
    v.failure = ParameterFailure(v, "the menu bar would be " + std::to_string(MenuBarWidth(v.menu)) +
                                        " columns wide, more than 78, with this heading",
                                 report.headingLines[static_cast<std::size_t>(wide)]);
    return ErrorExit(v, 3);
  }
  menu::DrawMenuBar(v.video, v.menuState, v.menu, v.settings);
  menu::ShowStatusLine(v.video, v.settings);
  screen::MouseShow(v.video);
  return RunMainLoop(v);
}

std::string CannotBeRead(Viewer& v, const std::string& path) {
  return ShownFile(path) + ": cannot be read: " + files::ErrorText(files::ErrorCode(v.fileState));
}

}  // namespace viewer
