// What the check's output must be whatever the help set holds: printable
// text and newlines alone. Free of GoogleTest, for the fuzz target of the
// check too.
#pragma once

#include <string_view>

namespace support {

// True when the text is well-formed UTF-8 of printable characters and
// newlines: no other control character (C0, DEL, C1), nothing cut off.
bool PrintableText(std::string_view text);

}  // namespace support
