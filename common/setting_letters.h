// The setting letters B, S and T, each with the four words of the settings
// block that its fields set, in field order: the one table that reading a
// setting string, writing the settings string and printing the
// configuration all go by. The report prints the letters in its order.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/settings.h"

namespace common {

struct SettingLetter {
  char letter;
  std::array<std::int16_t Settings::*, 4> words;
};

inline constexpr std::array<SettingLetter, 3> settingLetters{{
    {'B', {&Settings::textColour, &Settings::frameColour, &Settings::highlightColour, &Settings::frameType}},
    {'S', {&Settings::windowTop, &Settings::windowLeft, &Settings::windowBottom, &Settings::windowWidth}},
    {'T', {&Settings::menuColour, &Settings::barColour, &Settings::hotColour, &Settings::barHotColour}},
}};

// The table's entry for a letter; nullptr for a letter that sets nothing.
const SettingLetter* FindSettingLetter(char letter);

// A letter's four words as its fields: decimal, ";" between them, no blanks
// ("6;5;23;68" for S in the colour set); "" for a letter that sets nothing.
std::string SettingFields(char letter, const Settings& settings);

}  // namespace common
