// Settings records as the tests write them into files and read them back:
// put together from the setting letters' markers and the record layout, so
// that no test spells a marker or the filler.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/record_layout.h"
#include "common/setting_letters.h"

namespace support {

// The marker of a setting letter's record.
inline std::string MarkerOf(char letter) {
  for (const common::SettingLetter& setting : common::settingLetters)
    if (setting.letter == letter) {
      common::Marker marker = common::MarkerOf(setting);
      return {marker.begin(), marker.end()};
    }
  ADD_FAILURE() << "no setting letter " << letter;
  return {};
}

// The letter's marker followed by the characters given.
inline std::string RecordOf(char letter, std::string_view after) { return MarkerOf(letter) + std::string(after); }

// The letter's record as built: its marker and the filler.
inline std::string BuiltRecordOf(char letter) { return RecordOf(letter, common::recordFiller); }

// A record for each letter in the records' order, each with the characters
// given after its marker, and `between` between them.
inline std::string RecordsWith(const std::array<std::string_view, common::settingCount>& after,
                               std::string_view between = "") {
  std::string text;
  for (std::size_t r = 0; r < after.size(); ++r) {
    if (r > 0) text += between;
    text += RecordOf(common::settingLetters[r].letter, after[r]);
  }
  return text;
}

// The records as built, in their order, with `between` between them.
inline std::string BuiltRecords(std::string_view between = "") {
  std::array<std::string_view, common::settingCount> fillers;
  fillers.fill(common::recordFiller);
  return RecordsWith(fillers, between);
}

// The text with the characters at the given places in lower case.
inline std::string LowerAt(std::string text, std::initializer_list<std::size_t> places) {
  for (std::size_t at : places)
    if (text[at] >= 'A' && text[at] <= 'Z') text[at] = static_cast<char>(text[at] + 32);
  return text;
}

// A line of text in which each marker stands in lower case inside a mail
// address, with no record after it: "Write to lisa@bob" and so on.
inline std::string MarkersInMailAddresses() {
  return "Write to lis" + LowerAt(MarkerOf('S'), {0, 2}) + "ob or to mar" + LowerAt(MarkerOf('B'), {0, 2}) +
         "ave, or " + LowerAt(MarkerOf('T'), {0, 2}) + ".\n";
}

}  // namespace support
