// The viewer's three settings records, found in its program file by their
// markers and read or rewritten in place: characters 4 to 19 of each record
// are the only bytes ever written, and the file keeps its length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/configurator.h"
#include "pc/machine.h"

namespace config {

// Access modes, in and out.
namespace accessMode {
inline constexpr std::int16_t read = 0;
inline constexpr std::int16_t save = 1;
inline constexpr std::int16_t restoreDefault = 2;
// On return: the file could not be opened, is shorter than a marker, or (in
// read mode) holds a record that is not configured.
inline constexpr std::int16_t nothingUsable = 3;
}  // namespace accessMode

// Characters 4 to 19 of a record as built.
inline constexpr std::string_view recordFiller = "AXAYBXBYCXCYDXDY";

// Read mode fills recordValues with "S", "B" and "T" and each record's
// setting (an element stays empty when its marker is missing); save mode
// writes the S, B and T values of settingsString; restore-default mode writes
// the filler.
void AccessRecords(pc::Machine& pc, const std::string& fileName, const std::string& settingsString,
                   RecordValues& recordValues, std::int16_t& mode);

}  // namespace config
