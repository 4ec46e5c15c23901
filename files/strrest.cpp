#include "files/strrest.h"

#include <cstdint>
#include <cstring>

#include "files/error_slot.h"
#include "files/utf8_text.h"
#include "pc/text_encodings.h"
#include "pc/utf8.h"

namespace files {
namespace {

constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';
constexpr char tab = '\t';
constexpr char endOfFile = '\x1A';  // Ctrl-Z

// How the bytes of a line are read: as UTF-8 on trial (the default, until a
// byte shows the data is not UTF-8), as UTF-8 for certain, as code page 437
// as stored, or in an encoding the run names.
enum class Reading { utf8Trial, utf8, storedBytes, named };

struct Reader {
  std::string_view data;
  Reading reading;
  const std::string& encoding;
  Tabs tabs;
  // On trial, the data before this place is known to be well-formed UTF-8.
  std::size_t checkedTo = 0;
};

constexpr std::size_t notUtf8 = std::string_view::npos;

std::string_view DataOf(std::string_view buffer) {
  std::size_t size = buffer.find_last_not_of('\0');
  std::string_view data = size == std::string_view::npos ? buffer.substr(0, 0) : buffer.substr(0, size + 1);
  if (!data.empty() && data.back() == endOfFile) data.remove_suffix(1);
  return data;
}

bool IsPlain(char c) { return static_cast<unsigned char>(c) - 0x20u < 0x60u; }

// The first byte from `at` on that is not printable ASCII (32 to 127),
// eight bytes at a time where it can: they are most of any help file.
std::size_t EndOfPlainBytes(std::string_view text, std::size_t at) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highBits = 0x8080808080808080;
  while (text.size() - at >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    // Taking 32 from each byte borrows, and sets a high bit, exactly where
    // a byte is below 32 when none was beyond ASCII to begin with.
    if (((word - ones * 0x20) | word) & highBits) break;
    at += 8;
  }
  while (at < text.size() && IsPlain(text[at])) ++at;
  return at;
}

void AppendTab(std::string& line, Tabs tabs) {
  if (tabs == Tabs::kept)
    line += tab;
  else
    line.append(tabStop - line.size() % tabStop, ' ');
}

// Appends the bytes of `text` from `at` up to its next CR or LF, as the
// reader reads them, and returns where they end; notUtf8 when, on trial, a
// byte shows the data not to be UTF-8.
std::size_t AppendLineBytes(Reader& reader, std::string_view text, std::size_t at, std::string& line) {
  while (true) {
    std::size_t plain = EndOfPlainBytes(text, at);
    line.append(text.substr(at, plain - at));
    at = plain;
    if (at == text.size()) return at;
    char c = text[at];
    if (c == carriageReturn || c == lineFeed) return at;
    if (c == tab) {
      AppendTab(line, reader.tabs);
      ++at;
    } else if (static_cast<unsigned char>(c) < 0x80 || reader.reading == Reading::storedBytes) {
      line += c;
      ++at;
    } else {
      if (reader.reading == Reading::utf8Trial && at >= reader.checkedTo) {
        std::size_t checked = at;
        if (!pc::NextUtf8Character(reader.data, checked)) return notUtf8;
        reader.checkedTo = checked;
      }
      std::size_t next = at;
      std::optional<char32_t> character = pc::NextUtf8Character(text, next);
      if (character) {
        AppendShownCharacter(line, *character);
        at = next;
      } else {
        line += '?';
        at = PastBadSequence(text, at, text.size());
      }
    }
  }
}

// The end of the line that starts at `at`: its CR or LF, or the end of the
// data.
std::size_t LineEnd(std::string_view data, std::size_t at) {
  while (at < data.size() && data[at] != carriageReturn && data[at] != lineFeed) ++at;
  return at;
}

// Reads every line of the data; false when, on trial, the data turns out
// not to be UTF-8.
bool ReadAll(Reader& reader, std::vector<std::string>& lines) {
  std::string_view data = reader.data;
  for (std::size_t start = 0; start < data.size();) {
    std::string& line = lines.emplace_back();
    // The byte skipped after a CR may itself be a CR: an LF right after it
    // follows a CR, so it ends no line and stays in this one, as on DOS.
    std::size_t at = start;
    if (at > 0 && data[at] == lineFeed && data[at - 1] == carriageReturn) {
      line += lineFeed;
      ++at;
    }
    std::size_t end;
    if (reader.reading == Reading::named) {
      end = LineEnd(data, at);
      std::string utf8 = pc::Utf8FromEncoding(data.substr(at, end - at), reader.encoding);
      Reader decoded{utf8, Reading::utf8, reader.encoding, reader.tabs};
      AppendLineBytes(decoded, utf8, 0, line);
    } else {
      end = AppendLineBytes(reader, data, at, line);
      if (end == notUtf8) return false;
    }
    if (end == data.size()) break;
    start = end + (data[end] == carriageReturn ? 2 : 1);
    // The byte a CR skips is part of the data all the same, and may start a
    // character that the next line holds the rest of.
    if (data[end] == carriageReturn && reader.reading == Reading::utf8Trial && end + 1 < data.size() &&
        end + 1 >= reader.checkedTo && static_cast<unsigned char>(data[end + 1]) >= 0x80) {
      std::size_t checked = end + 1;
      if (!pc::NextUtf8Character(data, checked)) return false;
      reader.checkedTo = checked;
    }
  }
  return true;
}

bool NamesUtf8(const std::string& encoding) {
  std::string letters;
  for (char c : encoding)
    if (c != '-' && c != '_') letters += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return letters == "UTF8";
}

}  // namespace

TextLines ReadTextLines(std::string_view buffer, const std::string& encoding, Tabs tabs) {
  std::string_view data = DataOf(buffer);
  Reading reading = encoding.empty() ? Reading::utf8Trial : NamesUtf8(encoding) ? Reading::utf8 : Reading::named;
  TextLines text;
  if (reading != Reading::named) {
    Reader reader{data, reading, encoding, tabs};
    if (data.starts_with(byteOrderMark)) reader.data.remove_prefix(byteOrderMark.size());
    if (ReadAll(reader, text.lines)) return text;
    // Not UTF-8 after all: the bytes are code page 437 as they stand, the
    // byte-order mark too.
    text.lines.clear();
    reading = Reading::storedBytes;
    text.storedBytes = true;
  }
  Reader reader{data, reading, encoding, tabs};
  ReadAll(reader, text.lines);
  return text;
}

void StoreLines(FileState& state, std::vector<std::string>& lines, std::size_t lowerBound,
                std::vector<std::string>& text) {
  SetErrorCode(state, code::none);
  std::size_t room = lines.size() > lowerBound ? lines.size() - lowerBound : 0;
  if (text.size() > room) {
    SetErrorCode(state, code::arrayTooSmall);
    return;
  }
  for (std::size_t k = 0; k < text.size(); ++k) lines[lowerBound + k] = std::move(text[k]);
}

}  // namespace files
