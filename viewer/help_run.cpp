#include "common/switch_value.h"
#include "files/dos_files.h"
#include "files/file_lookup.h"
#include "files/parameter_file.h"
#include "screen/cursor.h"
#include "screen/pointer.h"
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

}  // namespace

int RunHelp(Viewer& v) {
  // Locating: the program's own path and directory, then the single help
  // file (/F), or the parameter file, which must exist and hold at most
  // 16000 bytes before it is read into the menu.
  std::string programPath = files::FullProgramPath(v.fileState);
  v.programDirectory = files::DirectoryPart(programPath);
  if (common::HasSwitch(v.packed, 'F')) {
    if (!files::FileExists(v.fileState, files::SingleFilePath(v.fileState, v.packed)))
      return ErrorExit(v, 2);
  } else {
    v.parameterFile =
        files::LocateParameterFile(v.packed, files::DefaultParameterFileName(programPath));
    if (!files::FileExists(v.fileState, v.parameterFile) ||
        files::FileSize(v.fileState, v.parameterFile) > files::maxTextFileSize)
      return ErrorExit(v, 2);
    common::CreateMenuTables(v.menu, 2);
    int code = files::ReadParameterFile(v.fileState, v.menu, v.records.switchList,
                                        v.records.configured, v.parameterFile, v.settings,
                                        v.typed);
    if (code != 0) return ErrorExit(v, code);
  }
  // The single-file viewer and the menu loop come here; until then the
  // cursor goes back as it was and the run ends.
  screen::RestoreCursor(v.video, v.savedCursor);
  return 0;
}

}  // namespace viewer
