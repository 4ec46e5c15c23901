#include "config/exit_dialog.h"

#include "common/letter_case.h"
#include "config/apply_settings.h"
#include "config/dialog_box.h"
#include "config/settings_records.h"
#include "pc/dos/host_names.h"
#include "pc/scan_codes.h"
#include "pc/shown_text.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace config {
namespace {

void DrawExitDialog(screen::Video& v) {
  DrawDialogBox(v, 5, 10, 8, 70);
  screen::PrintAt(v, "Please Select an Options", 6, 29, dialogColour);
  screen::PrintAt(v, "S-Save Settings R-Restore Default N-Don't Exit Esc-Quit", 7, 13, dialogColour);
  for (int column : {13, 29, 47}) screen::PaintRect(v, 7, column, 7, column, keyColour);
  screen::PaintRect(v, 7, 60, 7, 62, keyColour);
}

// Writes the records; false, with the host's reason, when the file could
// not be written.
bool WriteRecords(Configurator& c, std::int16_t mode, std::string& failure) {
  screen::ClearRect(c.video, 6, 11, 7, 69, keyColour);
  screen::PrintAt(c.video, "Writing new size and color parameters", 6, 22, keyColour);
  screen::PrintAt(c.video, "Please Wait...", 7, 34, keyColour);
  RecordValues unused;
  AccessRecords(c.pc, c.viewerFile, mode == accessMode::save ? BuildSettingsString(c.settings) : "", unused,
                mode, failure);
  return mode != accessMode::nothingUsable;
}

// What the new copy of the file could not keep of the old one's extended
// attributes (a file capability, for a user who may not set one) is said
// on standard error, which the shell shows once the screen is given back.
void NoteAttributesNotKept(Configurator& c) {
  std::string notKept = c.pc.AttributesNotKept();
  if (notKept.empty()) return;
  c.pc.WriteStandardError("quiloset: " + pc::ShownName(c.pc.ShellName(c.viewerFile)) +
                          ": these of its extended attributes could not be kept: " + notKept + "\n");
}

// The file and the reason it could not be written, until a key is pressed.
void ShowWriteFailure(Configurator& c, const std::string& failure) {
  screen::Video& v = c.video;
  screen::RestoreRect(v, 1, 1, 25, 80, c.background);
  DrawDialogBox(v, 5, 10, 10, 70);
  screen::PrintAt(v, "The settings could not be written into", 6, 12, keyColour);
  screen::PrintAt(v, pc::ScreenFormOf(c.viewerFile).substr(0, messageWidth), 7, 12, dialogColour);
  screen::PrintAt(v, failure.substr(0, messageWidth), 8, 12, keyColour);
  screen::PrintAt(v, "Press any key to go back", 9, 12, dialogColour);
  AwaitAnswer(c.pc);
  screen::RestoreRect(v, 1, 1, 25, 80, c.background);
}

}  // namespace

ExitChoice RunExitDialog(Configurator& c) {
  DrawExitDialog(c.video);
  for (;;) {
    int answer = AwaitAnswer(c.pc);
    std::int16_t mode = accessMode::save;
    ExitChoice choice = ExitChoice::save;
    switch (common::UpperLetter(answer)) {
      case 'S':
        break;
      case 'R':
        mode = accessMode::restoreDefault;
        choice = ExitChoice::restoreDefault;
        break;
      case 'N':
        return ExitChoice::back;
      case pc::character::escape:
        return ExitChoice::quit;
      default:
        continue;
    }
    std::string failure;
    c.saveFailed = !WriteRecords(c, mode, failure);
    if (!c.saveFailed) {
      NoteAttributesNotKept(c);
      return choice;
    }
    // Back to the question: the user may try again or leave without saving.
    ShowWriteFailure(c, failure);
    DrawExitDialog(c.video);
  }
}

}  // namespace config
