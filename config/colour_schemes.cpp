#include "config/colour_schemes.h"

#include <array>
#include <string>
#include <string_view>

#include "common/letter_case.h"
#include "common/setting_letters.h"
#include "config/apply_settings.h"
#include "config/dialog_box.h"
#include "config/menu_preview.h"
#include "config/settings_records.h"
#include "pc/scan_codes.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace config {
namespace {

// A scheme's setting strings; a letter it names none for keeps its words.
struct Scheme {
  char key;  // upper case; the lower-case letter too
  std::array<std::string_view, 2> settings;
};

constexpr Scheme schemes[] = {
    {'B', {"B113;112;30;177", "T23;49;30;63"}},  // Blue
    {'C', {"B48;49;63;178", "T23;49;30;63"}},    // Cyan/Blue
    {'G', {"B112;32;46;176", "T47;15;32;14"}},   // Green
    {'E', {"B31;112;78;177", "T71;15;79;14"}},   // Red/Blue
};

// The scheme's strings in the order of the records, and for each letter
// that it names no string for, the letter's words as they are now: a scheme
// keeps the window where it is and as large as it is.
RecordValues SchemeList(const Scheme& scheme, const common::Settings& settings) {
  RecordValues list;
  for (std::size_t r = 0; r < list.size(); ++r) {
    char letter = common::settingLetters[r].letter;
    list[r] = letter + common::SettingFields(letter, settings);
    for (std::string_view setting : scheme.settings)
      if (setting.front() == letter) list[r] = setting;
  }
  return list;
}

void DrawSchemeBox(screen::Video& v) {
  DrawDialogBox(v, 5, 5, 8, 76);
  screen::PrintAt(v, "Test a Color Scheme", 6, 34, dialogColour);
  screen::PrintAt(v, "B-Blue C-Cyan/Blue G-Green R-Red/Blue R-Restore Initial Esc-No Test", 7, 7, dialogColour);
  for (int column : {7, 14, 26, 37, 45}) screen::PaintRect(v, 7, column, 7, column, keyColour);
  screen::PaintRect(v, 7, 63, 7, 65, keyColour);
}

// The settings stored in the viewer's file, or the colour set when it holds
// none that can be used.
void RestoreInitial(Configurator& c) {
  RecordValues values;
  std::int16_t mode = accessMode::read;
  std::string failure;
  AccessRecords(c.pc, c.viewerFile, "", values, mode, failure);
  if (mode < accessMode::nothingUsable) {
    ApplySettings(values, c.settings);
    return;
  }
  // Words 0 to 12, menuColour to windowWidth; the shadow and the
  // single-file flag stay.
  std::int16_t shadowFlag = c.settings.shadowFlag;
  std::int16_t singleFile = c.settings.singleFile;
  c.settings = common::colourSet;
  c.settings.shadowFlag = shadowFlag;
  c.settings.singleFile = singleFile;
}

}  // namespace

void TestColourScheme(Configurator& c) {
  DrawSchemeBox(c.video);
  int answer = AwaitAnswer(c.pc);
  if (answer != pc::character::escape) {
    int letter = common::UpperLetter(answer);
    if (letter == 'R') {
      RestoreInitial(c);
    } else {
      for (const Scheme& scheme : schemes)
        if (scheme.key == letter) c.schemeList = SchemeList(scheme, c.settings);
      ApplySettings(c.schemeList, c.settings);
    }
  }
  screen::RestoreRect(c.video, 1, 1, 25, 80, c.background);
  DrawSampleBar(c);
}

}  // namespace config
