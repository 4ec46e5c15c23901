// The three settings records inside quilo's program file. The configurator
// rewrites characters 4 to 19 of each in place; the viewer reads them from
// its own memory at every start, so it sees what the file holds now.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/settings.h"
#include "pc/machine.h"

namespace viewer {

struct RecordSettings {
  bool configured = false;  // the S record carries the configured mark
  std::string sText, bText, tText;  // as read, untrimmed; empty when not configured
  std::vector<std::string> switchList;  // "S", "B", "T" + the trimmed texts
};

// What the records hold now.
RecordSettings ReadSettingsRecords();

// What three records of 19 characters each (S, B, T) hold.
RecordSettings DecodeRecords(std::string_view s, std::string_view b, std::string_view t);

// The four lines of the /C report, each ending with CR LF.
void PrintConfiguration(pc::Machine& pc, const RecordSettings& records,
                        const common::Settings& settings);

}  // namespace viewer
