/*
 * Looks a setting letter up by scanning its table, with exact case, and turns the letter's words
 * into text through the row's member pointers, so a changed row needs no change here.
 */
#include "common/setting_letters.h"

#include "common/setting_strings.h"

namespace common {

const SettingLetter* FindSettingLetter(char letter) {
  for (const SettingLetter& setting : settingLetters)
    if (setting.letter == letter) return &setting;
  return nullptr;
}

std::string SettingFields(char letter, const Settings& settings) {
  const SettingLetter* setting = FindSettingLetter(letter);
  if (setting == nullptr) return "";
  std::string fields;
  for (std::int16_t Settings::*word : setting->words) {
    if (!fields.empty()) fields += ';';
    fields += Decimal(settings.*word);
  }
  return fields;
}

}  // namespace common
