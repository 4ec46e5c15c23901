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
constexpr std::string_view askAgain = ". Please enter file name";

// The name offered first: QUILO in the current folder, else the viewer
// that lies beside quiloset's own program file, where its name fits the
// field; else QUILO all the same.
std::string OfferedName(pc::Machine& pc) {
  pc::FindData found;
  std::string name(defaultViewerFile);
  if (pc.FindFirst(name, findAttributes, found) == 0) return name;
  std::string program = pc.EnvironmentProgramPath();
  std::size_t folder = program.rfind('\\');
  if (folder == std::string::npos) return name;
  std::string beside = program.substr(0, folder + 1) + name;
  if (beside.size() > static_cast<std::size_t>(viewerFileWidth)) return name;
  return pc.FindFirst(beside, findAttributes, found) == 0 ? beside : name;
}

// The message line says what became of the last name given; empty on the
// first prompt.
void DrawPrompt(Configurator& c, const std::string& message) {
  screen::Video& v = c.video;
  DrawDialogBox(v, 5, 10, 9, 70);
  screen::PrintAt(v, std::string(80, ' '), 1, 1, dialogColour);
  screen::PrintAt(v, keyLine, 1, 1, dialogColour);
  screen::PaintRect(v, 1, 20, 1, 23, keyColour);  // AltC
  screen::PaintRect(v, 1, 36, 1, 39, keyColour);  // AltR
  screen::PaintRect(v, 1, 58, 1, 62, keyColour);  // Enter
  screen::PaintRect(v, 1, 71, 1, 73, keyColour);  // Esc
  screen::PrintAt(v, "\xC3" + std::string(59, '\xC4') + "\xB4", 7, 10, dialogColour);
  if (message.empty()) {
    screen::PrintAt(v, "Enter Path to Quilo.com - New name if Quilo was renamed", 8, 12, dialogColour);
  } else {
    screen::ClearRect(v, 8, 11, 8, 69, keyColour);
    screen::PrintAt(v, message.substr(0, messageWidth), 8, 12, keyColour);
  }
  screen::PrintAt(v, "Configure: ", 6, 12, keyColour);
}

}  // namespace

bool AskViewerFile(Configurator& c) {
  std::string name = OfferedName(c.pc);
  std::string message;
  for (;;) {
    name.resize(viewerFileWidth, ' ');
    DrawPrompt(c, message);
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
    std::string failure;
    if (c.pc.FindFirst(name, findAttributes, found) != 0) {
      message = "File not found";
    } else if (!IsViewerFile(c.pc, name, failure)) {
      // A file without the viewer's records is never written.
      message = failure;
    } else {
      c.viewerFile = name;
      return true;
    }
    // A long reason (a file too large, with its size) keeps the line to itself.
    if (message.size() + askAgain.size() <= messageWidth) message += askAgain;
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
  std::string failure;
  AccessRecords(c.pc, c.viewerFile, "", values, mode, failure);
  if (mode < accessMode::nothingUsable) ApplySettings(values, c.settings);
}

}  // namespace config
