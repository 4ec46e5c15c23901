#include "pc/text_encodings.h"

#include <iconv.h>
#include <locale.h>

#include <cerrno>
#include <clocale>
#include <unordered_map>

#include "pc/utf8.h"

namespace pc {
namespace {

const iconv_t noConversion = reinterpret_cast<iconv_t>(-1);

// The locale the conversions run in: the transliteration follows the
// thread's LC_CTYPE, so the user's own locale would otherwise change which
// look-alike a character gets.
locale_t ConversionLocale() {
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return made != nullptr ? made : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
  }();
  return locale;
}

// Runs a conversion in the conversion locale, then gives the thread its own
// locale back.
template <typename Convert>
void InConversionLocale(Convert convert) {
  locale_t own = uselocale(ConversionLocale());
  convert();
  uselocale(own);
}

// One conversion descriptor, opened once for the run and kept: the loader
// converts line by line.
struct Conversion {
  std::string from;
  iconv_t descriptor = noConversion;
};

iconv_t ConversionFrom(const std::string& name) {
  static Conversion held;
  if (held.descriptor != noConversion && held.from == name) return held.descriptor;
  if (held.descriptor != noConversion) iconv_close(held.descriptor);
  held.from = name;
  held.descriptor = iconv_open("UTF-8", name.c_str());
  return held.descriptor;
}

// What iconv makes of one character in code page 437, "?" when it fails.
std::string TransliterationOf(char32_t character) {
  static const iconv_t toCodePage = iconv_open("CP437//TRANSLIT", "UTF-8");
  std::string utf8;
  AppendUtf8(utf8, character);
  if (toCodePage == noConversion || utf8.empty()) return "?";
  char buffer[32];
  std::string shown;
  InConversionLocale([&] {
    iconv(toCodePage, nullptr, nullptr, nullptr, nullptr);
    char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(toCodePage, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0)
      shown.assign(buffer, static_cast<std::size_t>(out - buffer));
  });
  return shown.empty() ? "?" : shown;
}

}  // namespace

bool EncodingKnown(const std::string& name) {
  // An empty name is the locale's own encoding to iconv, which a run does
  // not go by.
  if (name.empty() || ConversionFrom(name) == noConversion) return false;
  // Lines are split at the stored CR and LF bytes: an encoding that stores
  // ASCII otherwise (UTF-16, EBCDIC) cannot be read line by line.
  std::string ascii = "\t\n\r";
  for (char c = ' '; c < 127; ++c) ascii += c;
  return Utf8FromEncoding(ascii, name) == ascii;
}

std::string Utf8FromEncoding(std::string_view text, const std::string& name) {
  iconv_t descriptor = ConversionFrom(name);
  std::string utf8;
  if (descriptor == noConversion) return utf8;
  // A character of any encoding is at most 4 bytes of UTF-8 for each byte
  // it was stored in, and a "?" is one.
  utf8.resize(text.size() * 4);
  InConversionLocale([&] {
    iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = utf8.data();
    std::size_t outLeft = utf8.size();
    while (inLeft > 0) {
      if (iconv(descriptor, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG || outLeft == 0) break;
      // EILSEQ: a byte that starts no character; EINVAL: a character cut
      // off at the end. Each is one "?", and the text goes on after it.
      *out++ = '?';
      --outLeft;
      std::size_t skipped = errno == EINVAL ? inLeft : 1;
      in += skipped;
      inLeft -= skipped;
    }
    iconv(descriptor, nullptr, nullptr, &out, &outLeft);
    utf8.resize(utf8.size() - outLeft);
  });
  return utf8;
}

std::string LookAlike(char32_t character) {
  // A text asks for the same few characters again and again, and one trip
  // through iconv costs thousands of instructions: each answer is kept.
  static std::unordered_map<char32_t, std::string> known;
  if (auto found = known.find(character); found != known.end()) return found->second;
  std::string shown = TransliterationOf(character);
  known.emplace(character, shown);
  return shown;
}

}  // namespace pc
