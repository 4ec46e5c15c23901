/*
 * Reads setting strings into the settings block and then brings the block into range.
 * ApplySwitches drives it: the first character of each string selects a row of the letter table,
 * and the rest is split into fields and written through pointers to that row's words. Derivation
 * and correction run once, after the whole list, because they depend on the final words.
 */
#include "common/setting_strings.h"

#include <algorithm>

#include "common/setting_letters.h"
#include "common/switch_value.h"

namespace common {

std::vector<std::string> SplitFields(std::string_view text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) {
      // The text after the last ";" is a field even when empty, so there is always one field more
      // than there are semicolons: "6;5;" gives "6", "5" and "".
      fields.emplace_back(text.substr(std::min(start, text.size())));
      return fields;
    }
    fields.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::int16_t NumberOf(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && field[i] == '-') {
    negative = true;
    ++i;
  }
  std::uint16_t value = 0;
  for (; i < field.size(); ++i) {
    char c = field[i];
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    // The cast wraps at each digit, so long input cannot overflow: "70000" becomes 4464, and
    // "65535" ends as -1.
    value = static_cast<std::uint16_t>(value * 10 + (c - '0'));
  }
  if (negative) value = static_cast<std::uint16_t>(0 - value);
  return static_cast<std::int16_t>(value);
}

int CountSemicolons(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), ';'));
}

std::array<std::int16_t*, 4> WordsOf(const SettingLetter& setting, Settings& s) {
  std::array<std::int16_t*, 4> words{};
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = &(s.*setting.words[i]);
  return words;
}

void ApplyFourFields(std::string_view text, const std::array<std::int16_t*, 4>& words) {
  // Three semicolons guarantee the four fields that the loop below indexes. "6;;23;" then sets the
  // first and third words and leaves the other two as they were.
  if (CountSemicolons(text) != 3) return;
  std::vector<std::string> fields = SplitFields(text);
  for (std::size_t i = 0; i < 4; ++i)
    if (!fields[i].empty()) *words[i] = NumberOf(fields[i]);
}

void ApplySetting(const SettingLetter& setting, std::string_view text, Settings& settings, bool mono) {
  if (mono && setting.skippedByMono) return;
  ApplyFourFields(text, WordsOf(setting, settings));
}

void DeriveInactiveColour(Settings& s) {
  // The mask 112 keeps the three background bits: menu colour 63 gives 48 + 8 = 56.
  s.inactiveColour = static_cast<std::int16_t>((s.menuColour & 112) + 8);
}

bool IsAcceptedFrameType(std::int16_t frameType) {
  switch (frameType) {
    case 0: case 1: case 2: case 3: case 4: case 176: case 177: case 178: case 219:
      return true;
    default:
      return false;
  }
}

// The lower limits come first, so the width test uses the corrected left column.
void CorrectWindowAndFrame(Settings& s) {
  if (s.windowTop < 4) s.windowTop = 4;
  if (s.windowLeft < 1) s.windowLeft = 1;
  if (!IsAcceptedFrameType(s.frameType)) s.frameType = 1;
  // Left 5 and width 68 put the right frame at column 76, which fits; left 10 would give 81. On
  // failure all four words are replaced together, as a mix of old and built-in values might not
  // fit either.
  if (s.windowLeft + s.windowWidth + 3 > 80 || s.windowBottom == 0 || s.windowWidth == 0) {
    s.windowTop = colourSet.windowTop;
    s.windowLeft = colourSet.windowLeft;
    s.windowBottom = colourSet.windowBottom;
    s.windowWidth = colourSet.windowWidth;
  }
}

void ApplySwitches(const std::vector<std::string>& switchList, Settings& settings,
                   std::string_view typedCommand) {
  bool mono = HasSwitch(typedCommand, 'M');
  bool noShadow = mono || HasSwitch(typedCommand, 'O');
  for (const std::string& setting : switchList) {
    const SettingLetter* letter = setting.empty() ? nullptr : FindSettingLetter(setting[0]);
    if (letter != nullptr) ApplySetting(*letter, std::string_view(setting).substr(1), settings, mono);
  }
  DeriveInactiveColour(settings);
  CorrectWindowAndFrame(settings);
  if (noShadow) settings.shadowFlag = 0;
}

std::string Decimal(std::int16_t value) { return std::to_string(value); }

}  // namespace common
