// The settings records inside quilo's program file, one for each setting
// letter. The configurator rewrites characters 4 to 19 of each in place; the
// viewer reads them from its own memory at every start, so it sees what the
// file holds now.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/setting_letters.h"
#include "common/settings.h"
#include "pc/machine.h"

namespace viewer {

struct RecordSettings {
  bool configured = false;              // the first record (S) carries the configured mark
  common::SettingTexts texts;           // each record's text as read, untrimmed; empty when not configured
  std::vector<std::string> switchList;  // each letter + its trimmed text, in the records' order
};

// The records' bytes, in their order.
using RecordBytes = std::array<std::string_view, common::settingCount>;

// What the records hold now.
RecordSettings ReadSettingsRecords();

// What records of 19 characters each hold.
RecordSettings DecodeRecords(const RecordBytes& records);

// The /C report: whether the records are configured, then a line for each
// letter, each line ending with CR LF.
void PrintConfiguration(pc::Machine& pc, const RecordSettings& records,
                        const common::Settings& settings);

}  // namespace viewer
