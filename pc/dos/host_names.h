// Names on the DOS disk and on the host: DOS spells names in code page 437,
// the host in UTF-8. Each byte of a DOS name below 128 is the ASCII
// character it is on the host, every other byte the character of its glyph;
// a host name is spelled back only when it is well-formed UTF-8 made of
// such characters and holds no control character, so that a name DOS
// cannot spell is never taken for one it can.
//
// Three kinds of component are no spelling at all, and begin with a control
// byte that no DOS name holds so that they are never taken for one:
// - a host path handed over whole (byte 01h and the path's bytes in hex),
//   for a name the user gave on the host's command line, which is opened
//   as the host spells it, whatever its characters; or the start of a
//   component handed over so;
// - a name taken literally (byte 02h before it), whose "?" and "*" are
//   characters of the name and no wildcards, for a name the program built
//   out of a text.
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

// The host's UTF-8 spelling of a DOS name or component: a host path handed
// over whole as it is, a literal name without its mark.
std::string HostSpelling(std::string_view dosName);

// HostSpelling with "/" between the components: the path as the shell
// names it.
std::string HostPathOf(std::string_view dosName);

// The DOS name component that hands over a host path whole: a relative
// path starts at the current directory, an absolute one at the disk's root.
// A "/" at the path's end becomes a "\" after the component, so that the
// name ends at a directory as the path does; more DOS components may
// follow it after a "\".
std::string HostPathName(std::string_view hostPath);

// The host path that a component made by HostPathName carries; none for
// any other component.
std::optional<std::string> CarriedHostPath(std::string_view component);

// The start of a DOS name component spelt as the host spells it (byte 01h,
// the name's bytes in hex, byte 01h), for a name the user typed that code
// page 437 cannot spell; DOS text may follow it in the component, such as
// an extension, matched without regard to letter case.
std::string HostNamePart(std::string_view hostName);

// The host's start of a component that begins with HostNamePart, and the
// DOS text after it in `rest`; none for any other component.
std::optional<std::string> CarriedNamePart(std::string_view component, std::string_view& rest);

// A DOS name component taken literally: "?" and "*" in it match only
// themselves; letter case is ignored as in any name. A component without
// them is its own literal name.
std::string LiteralName(std::string_view dosName);

// The component without the mark of LiteralName, and whether it had it.
std::string_view WithoutLiteralMark(std::string_view component, bool& literal);

// A DOS name as the PC's screen shows it, in code page 437: a host path
// handed over whole spelt in code page 437, "?" for each character that
// the code page lacks; a literal name without its mark.
std::string ScreenFormOf(std::string_view dosName);

// Letter case as DOS folds it in file names: a-z and the accented letters
// of code page 437 that have a capital in it (ä Ä, ö Ö, ü Ü, é É, å Å,
// æ Æ, ç Ç, ñ Ñ) become their capitals. Text elsewhere folds a-z only.
char FileNameUpper(char c);

// The DOS spelling of a host name or component; none when code page 437
// cannot spell it.
std::optional<std::string> DosSpelling(std::string_view hostName);

}  // namespace pc
