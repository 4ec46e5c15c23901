// The setting letters S, B and T: the one table that reading a setting
// string, the settings records of both programs, the settings string, the
// colour schemes, the /C report, single-file mode and the parameter file's
// check all go by. A letter is one row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/settings.h"

namespace common {

// The two letters of a record's marker, which stand on either side of
// markerMiddle (common/record_layout.h puts them together). The marker is
// kept apart like this because this table is data of quilo too, and quilo
// must hold each marker once only: in its own record.
struct MarkerLetters {
  char first;
  char last;
};

struct SettingLetter {
  char letter;                                    // upper case
  std::array<std::int16_t Settings::*, 4> words;  // the words its fields set, in field order
  bool skippedByMono;                             // /M leaves its words alone: they hold colours
  bool helpWindow;                                // its words are the help window's alone, so a
                                                  // help file's first line may carry it
  std::size_t reportLine;                         // its place among the /C report's lines
  MarkerLetters marker;                           // its settings record's marker
};

// In the order of the settings records in quilo's program file, which is
// also the order of the viewer's switch list, of the configurator's record
// values and of the settings string that a save writes.
inline constexpr std::array<SettingLetter, 3> settingLetters{{
    {
        .letter = 'S',
        .words = {&Settings::windowTop, &Settings::windowLeft, &Settings::windowBottom, &Settings::windowWidth},
        .skippedByMono = false,
        .helpWindow = true,
        .reportLine = 1,
        .marker = {'A', 'B'},
    },
    {
        .letter = 'B',
        .words = {&Settings::textColour, &Settings::frameColour, &Settings::highlightColour, &Settings::frameType},
        .skippedByMono = true,
        .helpWindow = true,
        .reportLine = 0,
        .marker = {'C', 'D'},
    },
    {
        .letter = 'T',
        .words = {&Settings::menuColour, &Settings::barColour, &Settings::hotColour, &Settings::barHotColour},
        .skippedByMono = true,
        .helpWindow = false,
        .reportLine = 2,
        .marker = {'E', 'F'},
    },
}};

inline constexpr std::size_t settingCount = settingLetters.size();

// One text for each letter, in the table's order.
using SettingTexts = std::array<std::string, settingCount>;

// The places in the table of the letters in the order of the /C report.
inline constexpr std::array<std::size_t, settingCount> reportOrder = [] {
  std::array<std::size_t, settingCount> order{};
  for (std::size_t r = 0; r < settingCount; ++r) order[settingLetters[r].reportLine] = r;
  return order;
}();

// What the rows must be for the readers to tell the letters and the
// records apart: distinct upper-case letters, each on its own line of the
// report, and markers of upper-case letters (the configurator looks for
// them in the upper-cased file) that differ from row to row.
inline constexpr bool settingLettersAreSound = [] {
  auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  std::array<bool, settingCount> lineTaken{};
  for (std::size_t r = 0; r < settingCount; ++r) {
    const SettingLetter& setting = settingLetters[r];
    if (!upper(setting.letter) || !upper(setting.marker.first) || !upper(setting.marker.last)) return false;
    if (setting.reportLine >= settingCount || lineTaken[setting.reportLine]) return false;
    lineTaken[setting.reportLine] = true;
    for (std::size_t other = 0; other < r; ++other) {
      const SettingLetter& earlier = settingLetters[other];
      if (earlier.letter == setting.letter) return false;
      if (earlier.marker.first == setting.marker.first && earlier.marker.last == setting.marker.last) return false;
    }
  }
  return true;
}();
static_assert(settingLettersAreSound, "a setting letter's row clashes with another's");

// The table's entry for a letter; nullptr for a letter that sets nothing.
const SettingLetter* FindSettingLetter(char letter);

// A letter's four words as its fields: decimal, ";" between them, no blanks
// ("6;5;23;68" for S in the colour set); "" for a letter that sets nothing.
std::string SettingFields(char letter, const Settings& settings);

}  // namespace common
