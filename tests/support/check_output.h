// What the check's output must be whatever the help set holds: printable
// text and newlines alone, and in its JSON form one JSON value a line.
// Free of GoogleTest, for the fuzz target of the check too.
#pragma once

#include <string>
#include <string_view>

namespace support {

// True when the text is well-formed UTF-8 of printable characters and
// newlines: no other control character (C0, DEL, C1), nothing cut off.
bool PrintableText(std::string_view text);

// True when the line is exactly one JSON value (RFC 8259), with no bytes
// before or after it but blanks; strings must be well-formed UTF-8.
bool JsonValue(std::string_view line);

}  // namespace support
