#include "config/configurator.h"
#include "config/exit_dialog.h"
#include "config/main_loop.h"
#include "config/menu_preview.h"
#include "config/settings_records.h"
#include "config/start_up.h"
#include "config/viewer_file.h"
#include "pc/command_line.h"
#include "pc/dos/host_names.h"
#include "pc/shown_text.h"
#include "screen/cursor.h"
#include "screen/rectangles.h"

namespace config {
namespace {

constexpr int usageExit = 64;
constexpr int unusableFile = 2;
constexpr std::uint8_t anyEntry = 0x37;  // files of every attribute, and directories

// Why the viewer's file named on the command line cannot be configured; ""
// when it can. A folder, a pipe or a device is never opened. A file that
// cannot be read or lacks the viewer's records is refused here, as the
// prompt refuses it, before any setting is changed that could not be saved.
// An entry that the host will not reach (a loop of symbolic links) is
// refused with the host's reason.
std::string Unusable(pc::Machine& pc, const std::string& name) {
  pc::FindData found;
  if (std::uint16_t error = pc.FindFirst(name, anyEntry, found); error != 0)
    return error == pc::dosError::accessDenied ? pc.ErrorText() : "no such file";
  if ((found.attributes & pc::fileAttribute::directory) != 0) return "is a folder, not a file";
  if ((found.attributes & pc::fileAttribute::device) != 0) return "is not a regular file";
  std::string failure;
  if (!IsViewerFile(pc, name, failure)) return failure;
  return {};
}

}  // namespace

int RunConfigurator(pc::Machine& pc) { return RunConfiguratorWith(pc, Options{}); }

int RunConfiguratorWith(pc::Machine& pc, const Options& options) {
  if (!options.usageError.empty()) {
    pc.WriteStandardError("quiloset: " + options.usageError + "\nTry 'quiloset --help'.\n");
    return usageExit;
  }
  if (options.help || options.version) {
    pc.WriteStandardOutput(options.help ? UsageText()
                                        : "Quiloset 2.1 7-04-92\r\nConfigurator of the Quilo help viewer, "
                                          "by the Quilo project\r\n");
    return 0;
  }
  // The file named is the host's, handed to DOS whole whatever its
  // characters.
  std::string viewerFile = options.viewerFile.empty() ? std::string() : pc::HostPathName(options.viewerFile);
  if (!viewerFile.empty()) {
    if (std::string fault = Unusable(pc, viewerFile); !fault.empty()) {
      pc.WriteStandardError("quiloset: " + pc::ShownName(options.viewerFile) + ": " + fault + "\n");
      return unusableFile;
    }
  }
  Configurator c(pc);
  if (!StartConfigurator(c)) return 0;
  c.viewerFile = viewerFile;
  if (!c.viewerFile.empty() || AskViewerFile(c)) {
    // What a save killed halfway left beside the file goes now, as the
    // next save would remove it.
    pc.RemoveLeftoverReplacements(c.viewerFile);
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
