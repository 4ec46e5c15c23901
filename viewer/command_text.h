// The command text in its two forms. The typed form is the command tail
// without its leading blanks and tabs, with a-z changed to A-Z; it is
// searched for /M and /O only. The packed form drops every blank outside
// double quotes and is searched for every other switch and gives every
// switch value.
#pragma once

#include <string>
#include <string_view>

namespace viewer {

std::string TypedForm(std::string_view commandTail);
std::string PackedForm(std::string_view typedForm);

}  // namespace viewer
