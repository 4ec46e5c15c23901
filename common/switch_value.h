// The value of a lettered switch in a text of "/"-separated switches.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Cut at every "/"; the value is the first piece whose first character is
// the letter, less that character; "" when none is. The text before the
// first "/" is a piece too. Nothing is trimmed.
std::string SwitchValue(std::string_view text, char letter);

// Whether "/" and the letter stand anywhere in the text.
bool HasSwitch(std::string_view text, char letter);

}  // namespace common
