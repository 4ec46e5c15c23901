#include "config/apply_settings.h"

#include <vector>

#include "common/setting_strings.h"

namespace config {
namespace {

constexpr std::size_t fieldsPerSetting = 4;

std::string Fields(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) {
  using common::Decimal;
  return Decimal(a) + ";" + Decimal(b) + ";" + Decimal(c) + ";" + Decimal(d);
}

}  // namespace

void ApplySettings(const RecordValues& recordValues, common::Settings& settings) {
  for (const std::string& value : recordValues) {
    if (value.empty()) continue;
    char letter = value[0];
    if (letter != 'B' && letter != 'S' && letter != 'T') continue;
    std::vector<std::string> fields = common::SplitFields(std::string_view(value).substr(1));
    std::array<std::int16_t*, 4> words = common::WordsOf(letter, settings);
    for (std::size_t i = 0; i < fieldsPerSetting; ++i)
      *words[i] = i < fields.size() ? common::NumberOf(fields[i]) : 0;
  }
  common::DeriveInactiveColour(settings);
  common::CorrectWindowAndFrame(settings);
}

std::string BuildSettingsString(const common::Settings& s) {
  return "/S" + Fields(s.windowTop, s.windowLeft, s.windowBottom, s.windowWidth) + "/B" +
         Fields(s.textColour, s.frameColour, s.highlightColour, s.frameType) + "/T" +
         Fields(s.menuColour, s.barColour, s.hotColour, s.barHotColour);
}

}  // namespace config
