// Setting strings and settings records of any bytes: the field and number
// rules, the viewer's ApplySwitches, the decoding of the records, and
// the configurator's ApplySettings with the settings string it saves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_layout.h"
#include "common/setting_letters.h"
#include "common/setting_strings.h"
#include "common/switch_value.h"
#include "config/apply_settings.h"
#include "tests/fuzz/fuzz_check.h"
#include "viewer/settings_records.h"

namespace {

// The number rule written out plainly, to compare against.
std::int16_t ReferenceNumber(std::string_view field) {
  std::size_t i = field.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = field[i] == '-';
  if (negative) ++i;
  long long value = 0;
  for (; i < field.size(); ++i) {
    if (field[i] == ' ') continue;
    if (field[i] < '0' || field[i] > '9') break;
    value = (value * 10 + (field[i] - '0')) % 65536;
  }
  if (negative) value = (65536 - value) % 65536;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

void CheckCorrected(const common::Settings& s) {
  FUZZ_CHECK(s.windowTop >= 4);
  FUZZ_CHECK(s.windowLeft >= 1);
  FUZZ_CHECK(common::IsAcceptedFrameType(s.frameType));
  FUZZ_CHECK(s.windowLeft + s.windowWidth + 3 <= 80);
  FUZZ_CHECK(s.windowBottom != 0 && s.windowWidth != 0);
  FUZZ_CHECK(s.inactiveColour == (s.menuColour & 112) + 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);

  for (const std::string& field : common::SplitFields(bytes))
    FUZZ_CHECK(common::NumberOf(field) == ReferenceNumber(field));

  // Lines become a switch list; the first line is also the typed command text.
  std::vector<std::string> list;
  std::size_t start = 0;
  while (start <= bytes.size() && list.size() < 64) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    list.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  for (const common::Settings& initial : {common::colourSet, common::monochromeSet}) {
    common::Settings s = initial;
    common::ApplySwitches(list, s, list.front());
    CheckCorrected(s);
    if (list.front().find("/M") != std::string::npos) {
      FUZZ_CHECK(s.textColour == initial.textColour && s.menuColour == initial.menuColour);
      FUZZ_CHECK(s.shadowFlag == 0);
    }
  }

  // A record of 19 characters for each letter, padded with X.
  std::string records = bytes + std::string(common::settingCount * common::recordLength, 'X');
  viewer::RecordBytes recordBytes;
  for (std::size_t r = 0; r < recordBytes.size(); ++r)
    recordBytes[r] = std::string_view(records).substr(r * common::recordLength, common::recordLength);
  viewer::RecordSettings decoded = viewer::DecodeRecords(recordBytes);
  for (const std::string& text : decoded.texts) FUZZ_CHECK(text.size() <= common::longestSetting);
  FUZZ_CHECK(decoded.configured == (records[common::markerLength] == common::configuredMark));
  FUZZ_CHECK(decoded.configured ? decoded.switchList.size() == common::settingCount : decoded.switchList.empty());
  if (decoded.configured) {
    common::Settings s = common::colourSet;
    common::ApplySwitches(decoded.switchList, s, "");
    CheckCorrected(s);
  }
  // The configurator reads its three strings field by field, every field
  // assigned; what it then saves reads back as the same settings.
  config::RecordValues values{};
  for (std::size_t i = 0; i < values.size() && i < list.size(); ++i) values[i] = list[i];
  common::Settings configured = common::colourSet;
  config::ApplySettings(values, configured);
  CheckCorrected(configured);
  std::string saved = config::BuildSettingsString(configured);
  FUZZ_CHECK(saved.find(' ') == std::string::npos);
  config::RecordValues reread;
  for (std::size_t r = 0; r < reread.size(); ++r) {
    char letter = common::settingLetters[r].letter;
    reread[r] = letter + common::SwitchValue(saved, letter);
  }
  common::Settings again = common::colourSet;
  config::ApplySettings(reread, again);
  FUZZ_CHECK(again.windowTop == configured.windowTop && again.windowWidth == configured.windowWidth);
  FUZZ_CHECK(again.textColour == configured.textColour && again.frameType == configured.frameType);
  FUZZ_CHECK(again.menuColour == configured.menuColour && again.barHotColour == configured.barHotColour);
  return 0;
}
