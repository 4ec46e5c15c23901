// Texts in messages: a word of the command line, a file's name, a line of a
// parameter file or a menu text, shown so that whatever bytes it holds the
// message stays one line of printable text. Every message that shows such
// a text shows it through ShownText, so that no byte of a file or a name
// reaches the terminal as a control.
#pragma once

#include <string>
#include <string_view>

namespace pc {

// What a text's bytes stand for: the host's own (a word of the command line,
// a host path: UTF-8, or any bytes at all), or code page 437 (the text of a
// parameter or help file, a DOS name).
enum class Spelling { host, codePage437 };

// The text as a message shows it: a newline and a tab as \n and \t, every
// other control byte (0 to 31, 127) and the `quote` character as \xHH. A
// code page 437 text shows its bytes above 127 as their glyphs in UTF-8; a
// host text keeps its UTF-8 characters, and shows each byte of what is not
// one, and of the C1 controls (U+0080 to U+009F), as \xHH. What comes out
// is printable UTF-8, and a text that is printable UTF-8 already comes out
// as it is.
std::string ShownText(std::string_view text, Spelling spelling, char quote = 0);

// ShownText between quotes, single quotes unless told.
std::string Quoted(std::string_view text, Spelling spelling = Spelling::host, char quote = '\'');

// A host file's name as a message shows it: as it is when it holds nothing
// but printable characters other than blanks and quotes, else Quoted.
std::string ShownName(std::string_view name);

}  // namespace pc
