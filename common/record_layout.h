// The settings records in quilo's program file, one for each setting
// letter: 19 characters of code page 437 text. Characters 1 to 3 are the
// letter's marker, by which the configurator finds the record; characters 4
// to 19 are the filler as built, or the configured mark, the setting's
// fields and, when they are shorter than 15 characters, the configured mark
// again and as much of the filler as fills the 16.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "common/setting_letters.h"

namespace common {

inline constexpr char markerMiddle = '@';
inline constexpr std::size_t markerLength = 3;
inline constexpr std::size_t recordLength = 19;
inline constexpr std::size_t bodyLength = recordLength - markerLength;  // characters 4 to 19
inline constexpr std::size_t longestSetting = bodyLength - 1;
inline constexpr char configuredMark = '*';
inline constexpr std::string_view recordFiller = "AXAYBXBYCXCYDXDY";
static_assert(recordFiller.size() == bodyLength);
static_assert(recordFiller.find(markerMiddle) == std::string_view::npos, "the filler would hold a marker");

using Marker = std::array<char, markerLength>;
using Record = std::array<char, recordLength>;

// A marker whole, and a record as built, for data that the compiler builds
// (quilo's records) and for quiloset's search keys. Nothing that quilo runs
// may make one: that would put a second copy of a marker into its program
// file.
constexpr Marker MarkerOf(const SettingLetter& setting) {
  return {setting.marker.first, markerMiddle, setting.marker.last};
}

constexpr Record BuiltRecord(const SettingLetter& setting) {
  Record record{};
  Marker marker = MarkerOf(setting);
  std::copy(marker.begin(), marker.end(), record.begin());
  std::copy(recordFiller.begin(), recordFiller.end(), record.begin() + markerLength);
  return record;
}

}  // namespace common
