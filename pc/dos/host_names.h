// Names on the DOS disk and on the host: DOS spells names in code page 437,
// the host in UTF-8. Each byte of a DOS name below 128 is the ASCII
// character it is on the host, every other byte the character of its glyph;
// a host name is spelled back only when it is well-formed UTF-8 made of
// such characters and holds no control character, so that a name DOS
// cannot spell is never taken for one it can.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pc {

// True when the host takes the DOS name as a path: in its host spelling at
// most 4095 bytes (PATH_MAX less the zero byte), no component of it more
// than 255 (NAME_MAX). DOS's own buffers of 64 and 79 characters do not
// apply on this disk.
bool HostTakesName(std::string_view dosName);

// The host's UTF-8 spelling of a DOS name or component.
std::string HostSpelling(std::string_view dosName);

// The DOS spelling of a host name or component; none when code page 437
// cannot spell it.
std::optional<std::string> DosSpelling(std::string_view hostName);

}  // namespace pc
