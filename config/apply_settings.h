// Turning record values or a colour scheme's strings into the settings
// block, and the settings block into the settings string that a save writes.
#pragma once

#include <string>

#include "common/settings.h"
#include "config/configurator.h"

namespace config {

// Each string of a setting letter and four fields sets the four words of
// its letter; unlike the viewer's reading, every one of the four fields is
// assigned, an empty or missing one as 0, and a fifth is ignored.
// Then the inactive colour is derived and the window and frame corrected.
void ApplySettings(const RecordValues& recordValues, common::Settings& settings);

// "/", a setting letter and its four words for each letter in the order of
// the records: "/S" top;left;bottom;width "/B" text;frame;highlight;frameType
// "/T" menu;bar;hot;barHot, numbers in decimal, without blanks.
std::string BuildSettingsString(const common::Settings& settings);

}  // namespace config
