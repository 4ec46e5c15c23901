#include "config/viewer_file.h"

#include "config/apply_settings.h"
#include "config/dialog_box.h"
#include "config/settings_records.h"
#include "pc/scan_codes.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace config {
namespace {

constexpr std::string_view keyLine =
    " Use Editing Keys. AltC-Clear Line AltR-Restore Previous Enter-Accept Esc-Exit";
constexpr std::uint8_t findAttributes = 0x27;  // normal, read-only, hidden, system, archive
constexpr int editColour = 112;

void DrawPrompt(Configurator& c, bool firstPrompt) {
  screen::Video& v = c.video;
  DrawDialogBox(v, 5, 10, 9, 70);
  screen::PrintAt(v, std::string(80, ' '), 1, 1, dialogColour);
  screen::PrintAt(v, keyLine, 1, 1, dialogColour);
  screen::PaintRect(v, 1, 20, 1, 23, keyColour);  // AltC
  screen::PaintRect(v, 1, 36, 1, 39, keyColour);  // AltR
  screen::PaintRect(v, 1, 58, 1, 62, keyColour);  // Enter
  screen::PaintRect(v, 1, 71, 1, 73, keyColour);  // Esc
  screen::PrintAt(v, "\xC3" + std::string(59, '\xC4') + "\xB4", 7, 10, dialogColour);
  if (firstPrompt) {
    screen::PrintAt(v, "Enter Path to Quilo.com - New name if Quilo was renamed", 8, 12, dialogColour);
  } else {
    screen::ClearRect(v, 8, 11, 8, 69, keyColour);
    screen::PrintAt(v, "File not found. Please enter file name", 8, 12, keyColour);
  }
  screen::PrintAt(v, "Configure: ", 6, 12, keyColour);
}

}  // namespace

bool AskViewerFile(Configurator& c) {
  std::string name(defaultViewerFile);
  bool firstPrompt = true;
  for (;;) {
    name.resize(viewerFileWidth, ' ');
    DrawPrompt(c, firstPrompt);
    std::int16_t shownLength = 0;
    std::int16_t code = 0;
    do {
      screen::EditLine(c.video, c.editor, name, shownLength, code, 0, 1, dialogColour, editColour, 6, 24);
    } while (code != pc::character::enter && code != pc::character::escape);
    screen::RestoreRect(c.video, 1, 1, 25, 80, c.background);
    if (code == pc::character::escape) return false;
    // An empty field is looked up as it stands, all blanks.
    if (shownLength >= 1) name.resize(static_cast<std::size_t>(shownLength));
    pc::FindData found;
    if (c.pc.FindFirst(name, findAttributes, found) == 0) {
      c.viewerFile = name;
      return true;
    }
    firstPrompt = false;
  }
}

void ReadViewerRecords(Configurator& c) {
  screen::Video& v = c.video;
  screen::DrawBox(v, 5, 10, 8, 70, 1, dialogColour);
  screen::ClearRect(v, 6, 11, 7, 69, keyColour);
  screen::PrintAt(v, "Reading current size and color parameters", 6, 20, keyColour);
  screen::PrintAt(v, "Please Wait...", 7, 34, keyColour);
  RecordValues values;
  std::int16_t mode = accessMode::read;
  AccessRecords(c.pc, c.viewerFile, "", values, mode);
  if (mode < accessMode::nothingUsable) ApplySettings(values, c.settings);
}

}  // namespace config
