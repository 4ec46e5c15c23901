/*
 * Carries settings from text to the settings block and back, with the letter table fixing the
 * field order in both directions. Empty strings and unknown letters are passed over on reading,
 * leaving their words alone.
 */
#include "config/apply_settings.h"

#include <vector>

#include "common/setting_letters.h"
#include "common/setting_strings.h"

namespace config {

void ApplySettings(const RecordValues& recordValues, common::Settings& settings) {
  for (const std::string& value : recordValues) {
    if (value.empty()) continue;
    const common::SettingLetter* setting = common::FindSettingLetter(value[0]);
    if (setting == nullptr) continue;
    std::vector<std::string> fields = common::SplitFields(std::string_view(value).substr(1));
    // "B31;;30" sets textColour to 31, highlightColour to 30, and both frameColour and frameType
    // to 0.
    for (std::size_t i = 0; i < setting->words.size(); ++i)
      settings.*setting->words[i] = i < fields.size() ? common::NumberOf(fields[i]) : 0;
  }
  common::DeriveInactiveColour(settings);
  common::CorrectWindowAndFrame(settings);
}

std::string BuildSettingsString(const common::Settings& s) {
  std::string text;
  for (const common::SettingLetter& setting : common::settingLetters)
    text += std::string("/") + setting.letter + common::SettingFields(setting.letter, s);
  return text;
}

}  // namespace config
