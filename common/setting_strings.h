// Setting strings: a setting letter and four fields separated by ";", read
// with the field rule and the number rule that every reader shares.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/setting_letters.h"
#include "common/settings.h"

namespace common {

// Field rule: split at each ";"; a field begins after the blanks and tabs
// that follow the previous ";" (or the start) and keeps its trailing blanks.
std::vector<std::string> SplitFields(std::string_view text);

// Number rule: blanks skipped, an optional "-", decimal digits with blanks
// between them skipped, up to the first other character; no digits give 0;
// the value is taken modulo 65536 as a signed word.
std::int16_t NumberOf(std::string_view field);

int CountSemicolons(std::string_view text);

// The four words a setting letter sets, in field order.
std::array<std::int16_t*, 4> WordsOf(const SettingLetter& setting, Settings& settings);

// When the text holds exactly three ";", each non-empty field sets its word
// by the number rule; any other text is ignored as a whole.
void ApplyFourFields(std::string_view text, const std::array<std::int16_t*, 4>& words);

// A setting string's text sets its letter's words as ApplyFourFields does,
// unless mono (/M typed) and the letter holds colours.
void ApplySetting(const SettingLetter& setting, std::string_view text, Settings& settings, bool mono);

// inactiveColour from the menu colour: foreground 8 on its background.
void DeriveInactiveColour(Settings& settings);

// The range checks on the window's place, size and frame type: a top row
// below 4, a left column below 1, an unknown frame type, and a window that
// does not fit 80 columns or has no bottom or width.
void CorrectWindowAndFrame(Settings& settings);

bool IsAcceptedFrameType(std::int16_t frameType);

// Applies a list of setting strings in order (the letters of colours
// ignored with /M in the typed command text), then derives inactiveColour,
// corrects the window and frame, and clears the shadow for /M or /O.
void ApplySwitches(const std::vector<std::string>& switchList, Settings& settings,
                   std::string_view typedCommand);

// A word as the reports and the settings string print it: decimal, a "-"
// before a negative value.
std::string Decimal(std::int16_t value);

}  // namespace common
