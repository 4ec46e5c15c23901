// Text in the encodings the C library knows: a file's bytes in the encoding
// its reader names, turned into UTF-8; and the look-alike of a character
// that code page 437 lacks, by the library's transliteration. The results
// do not depend on the user's locale: the conversions run in the C.UTF-8
// locale (or C where that is missing).
#pragma once

#include <string>
#include <string_view>

namespace pc {

// True when the C library converts text from the encoding of that name
// ("latin1", "cp1252", "UTF-8", ...) and the encoding stores ASCII as
// ASCII; an empty name is none.
bool EncodingKnown(const std::string& name);

// The text, in the named encoding, as UTF-8. A byte that starts no
// character of the encoding, and a character cut off at the end, become
// "?". The name is one that EncodingKnown accepts.
std::string Utf8FromEncoding(std::string_view text, const std::string& name);

// The code page 437 text that stands for a character the code page lacks:
// its transliteration ("(C)" for the copyright sign, "EUR" for the euro
// sign, "\"" for a typographic quote), or "?" where there is none.
std::string LookAlike(char32_t character);

}  // namespace pc
