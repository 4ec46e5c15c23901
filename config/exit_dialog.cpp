#include "config/exit_dialog.h"

#include "config/apply_settings.h"
#include "config/dialog_box.h"
#include "config/settings_records.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace config {
namespace {

void WriteRecords(Configurator& c, std::int16_t mode) {
  screen::ClearRect(c.video, 6, 11, 7, 69, keyColour);
  screen::PrintAt(c.video, "Writing new size and color parameters", 6, 22, keyColour);
  screen::PrintAt(c.video, "Please Wait...", 7, 34, keyColour);
  RecordValues unused;
  AccessRecords(c.pc, c.viewerFile, mode == accessMode::save ? BuildSettingsString(c.settings) : "", unused,
                mode);
}

}  // namespace

ExitChoice RunExitDialog(Configurator& c) {
  screen::Video& v = c.video;
  DrawDialogBox(v, 5, 10, 8, 70);
  screen::PrintAt(v, "Please Select an Options", 6, 29, dialogColour);
  screen::PrintAt(v, "S-Save Settings R-Restore Default N-Don't Exit Esc-Quit", 7, 13, dialogColour);
  for (int column : {13, 29, 47}) screen::PaintRect(v, 7, column, 7, column, keyColour);
  screen::PaintRect(v, 7, 60, 7, 62, keyColour);
  for (;;) {
    switch (AwaitAnswer(c.pc)) {
      case 'S': case 's':
        WriteRecords(c, accessMode::save);
        return ExitChoice::save;
      case 'R': case 'r':
        WriteRecords(c, accessMode::restoreDefault);
        return ExitChoice::restoreDefault;
      case 'N': case 'n':
        return ExitChoice::back;
      case 27:
        return ExitChoice::quit;
      default:
        break;
    }
  }
}

}  // namespace config
