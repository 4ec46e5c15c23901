/*
 * Judges text in one pass and answers only yes or no. The JSON side is a cursor over the text with
 * one method for each grammar rule: what a method recognises it steps over. Single characters,
 * words and digits leave the cursor alone on a mismatch, so alternatives can be tried in turn;
 * after a failure in a larger rule the position means nothing and the whole reading ends.
 */
#include "tests/support/check_output.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "pc/utf8.h"

namespace support {

bool PrintableText(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // The call moves `at` past the character, which is why the loop has no step of its own.
    std::optional<char32_t> character = pc::NextUtf8Character(text, at);
    if (!character) return false;
    if (*character == '\n') continue;
    if (*character < 0x20 || (*character >= 0x7F && *character < 0xA0)) return false;
  }
  return true;
}

namespace {

// A recursive descent over one JSON value, as RFC 8259 writes its grammar.
struct JsonReader {
  std::string_view text;
  std::size_t at = 0;
  int depth = 0;

  bool More() const { return at < text.size(); }
  // The '\0' past the end matches no token, so callers can look ahead without asking More first.
  char Peek() const { return More() ? text[at] : '\0'; }
  void SkipBlanks() {
    while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at;
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at;
    return true;
  }
  bool Word(std::string_view word) {
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
  }
  bool Digits() {
    std::size_t start = at;
    while (More() && std::isdigit(static_cast<unsigned char>(Peek()))) ++at;
    return at > start;
  }
  bool Number() {
    Take('-');
    // A leading zero must be the whole integer part: 0, -0 and 0.5 pass, 01 fails.
    if (Take('0')) {
      if (More() && std::isdigit(static_cast<unsigned char>(Peek()))) return false;
    } else if (!Digits()) {
      return false;
    }
    if (Take('.') && !Digits()) return false;
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (!Digits()) return false;
    }
    return true;
  }
  bool String() {
    if (!Take('"')) return false;
    while (More()) {
      auto byte = static_cast<unsigned char>(Peek());
      if (byte == '"') {
        ++at;
        return true;
      }
      if (byte < 0x20) return false;
      if (byte == '\\') {
        ++at;
        // For a backslash at the very end this is '\0', which is no escape, so the string is
        // refused.
        char escape = Peek();
        ++at;
        if (escape == 'u') {
          for (int k = 0; k < 4; ++k, ++at)
            if (!std::isxdigit(static_cast<unsigned char>(Peek()))) return false;
        } else if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) {
          return false;
        }
        continue;
      }
      if (!pc::NextUtf8Character(text, at)) return false;
    }
    return false;
  }
  // Only before the first member may the closing character come at once; after a comma another
  // member must follow. So [] passes and [1,] fails.
  template <typename Member>
  bool Sequence(char close, Member member) {
    SkipBlanks();
    if (Take(close)) return true;
    do {
      if (!member()) return false;
      SkipBlanks();
    } while (Take(','));
    return Take(close);
  }
  bool Value() {
    // Bounds the recursion, and with it the stack used: 100 nested values pass, the 101st fails.
    if (++depth > 100) return false;
    SkipBlanks();
    bool ok = false;
    if (Take('{')) {
      ok = Sequence('}', [&] {
        SkipBlanks();
        if (!String()) return false;
        SkipBlanks();
        return Take(':') && Value();
      });
    } else if (Take('[')) {
      ok = Sequence(']', [&] { return Value(); });
    } else if (Peek() == '"') {
      ok = String();
    } else if (Peek() == '-' || std::isdigit(static_cast<unsigned char>(Peek()))) {
      ok = Number();
    } else {
      ok = Word("true") || Word("false") || Word("null");
    }
    --depth;
    return ok;
  }
};

}  // namespace

bool JsonValue(std::string_view line) {
  JsonReader reader{line};
  // Value stops right behind the value, so a second one, as in {} {}, is still unread and makes
  // the result false.
  if (!reader.Value()) return false;
  reader.SkipBlanks();
  return !reader.More();
}

}  // namespace support
