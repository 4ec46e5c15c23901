// The viewer's settings records, found in its program file by their
// markers and read, or written by replacing the file whole: the new file is
// the old one with characters 4 to 19 of each record rewritten, and it keeps
// its length.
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
// On return: the file could not be read or written, is not a viewer's
// program file, or (in read mode) holds a record that is not configured.
inline constexpr std::int16_t nothingUsable = 3;
}  // namespace accessMode

// Why a file that does not hold all the records is refused.
inline constexpr std::string_view notAViewer = "Not a Quilo program";

// Read mode fills recordValues with each record's letter and setting; save
// mode writes each letter's value in settingsString into its record;
// restore-default mode writes the filler. A file that lacks one of the
// records is neither read nor written. On a failure mode comes back 3 and
// failure names its cause (the host's words, or notAViewer); failure is
// empty otherwise, also for records read that are not configured.
void AccessRecords(pc::Machine& pc, const std::string& fileName, const std::string& settingsString,
                   RecordValues& recordValues, std::int16_t& mode, std::string& failure);

// Whether the file can be read and holds all the records; when not, why.
bool IsViewerFile(pc::Machine& pc, const std::string& fileName, std::string& failure);

}  // namespace config
