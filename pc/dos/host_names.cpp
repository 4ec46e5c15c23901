/*
 * Converts names between DOS's code page 437 and the host's UTF-8, component by component, and
 * packs host names that DOS text cannot express into marked hex. The spelling functions cut a name
 * at either separator, unpack a marked component and translate the remaining bytes glyph by glyph.
 * The hex form contains no separator, so a packed path passes through that cutting as one
 * component. The code keeps no state between calls.
 */
#include "pc/dos/host_names.h"

#include <limits.h>

#include <cstdint>

#include "pc/code_page_437.h"
#include "pc/utf8.h"

namespace pc {
namespace {

constexpr std::size_t longestPath = PATH_MAX - 1;  // the zero byte counts in PATH_MAX
constexpr std::size_t longestComponent = NAME_MAX;

}  // namespace

// Lengths are measured after conversion, since one DOS byte can become several UTF-8 bytes: 128
// times 82h (é, two bytes) makes 256 and is refused. Slashes inside an unpacked host path start
// new components here too.
bool HostTakesName(std::string_view dosName) {
  std::string host = HostSpelling(dosName);
  if (host.size() > longestPath) return false;
  std::size_t component = 0;
  for (char c : host) {
    component = c == '\\' || c == '/' ? 0 : component + 1;
    if (component > longestComponent) return false;
  }
  return true;
}

namespace {

constexpr char hostPathMark = '\x01';
constexpr char literalMark = '\x02';
constexpr std::string_view hexDigits = "0123456789ABCDEF";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Hexed(std::string_view bytes) {
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (char c : bytes) {
    // Where char is signed, a byte from 80h up would be negative and its shift would index outside
    // the digits.
    auto byte = static_cast<std::uint8_t>(c);
    hex += hexDigits[byte >> 4];
    hex += hexDigits[byte & 15];
  }
  return hex;
}

// Does not check its digits, so callers run IsHex first; HexValue's -1 would otherwise be mixed
// into a byte.
std::string Unhexed(std::string_view hex) {
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
    bytes += static_cast<char>(HexValue(hex[at]) * 16 + HexValue(hex[at + 1]));
  return bytes;
}

// Empty text passes, so callers check the length themselves.
bool IsHex(std::string_view text) {
  if (text.size() % 2 != 0) return false;
  for (char c : text)
    if (HexValue(c) < 0) return false;
  return true;
}

// One component in the host's spelling.
std::string ComponentSpelling(std::string_view component) {
  // The whole-path form has to fail before the name-part form is tried. They share the first byte,
  // but the closing 01h of a name part is no hex digit, so IsHex turns it down here.
  if (std::optional<std::string> carried = CarriedHostPath(component)) return *carried;
  bool literal = false;
  std::string_view dosText = WithoutLiteralMark(component, literal);
  std::string host;
  // dosText is both input and output: the first parameter is a copy of the view, and the second is
  // assigned only on success, so without a packed start the text stays whole.
  if (std::optional<std::string> start = CarriedNamePart(dosText, dosText)) host = *start;
  host.reserve(host.size() + dosText.size());
  for (char c : dosText) {
    auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80)
      host += c;
    else
      host += GlyphOf(byte);
  }
  return host;
}

// The host's spelling of a name, each separator as `separator` makes it.
std::string Spelling(std::string_view dosName, char (*separator)(char)) {
  std::string host;
  host.reserve(dosName.size());
  std::size_t start = 0;
  // Runs one step past the end so that the last component, which no separator follows, is also
  // converted.
  for (std::size_t at = 0; at <= dosName.size(); ++at) {
    if (at < dosName.size() && !IsSeparator(dosName[at])) continue;
    host += ComponentSpelling(dosName.substr(start, at - start));
    if (at < dosName.size()) host += separator(dosName[at]);
    start = at + 1;
  }
  return host;
}

// A host name in code page 437, "?" for each character the code page
// lacks, and for each control character.
std::string OnScreen(std::string_view host) {
  std::string form;
  for (std::size_t next = 0; next < host.size();) {
    std::optional<char32_t> character = NextUtf8Character(host, next);
    // Moves on past malformed UTF-8, which shows as "?", so the loop cannot stall on it.
    if (!character) ++next;
    std::optional<std::uint8_t> byte = character ? ByteShowing(*character) : std::nullopt;
    form += byte && *byte >= 0x20 ? static_cast<char>(*byte) : '?';
  }
  return form;
}

}  // namespace

std::string HostSpelling(std::string_view dosName) {
  return Spelling(dosName, [](char c) { return c; });
}

std::string HostPathOf(std::string_view dosName) {
  return Spelling(dosName, [](char) { return '/'; });
}

std::string HostPathName(std::string_view hostPath) {
  std::string_view path = hostPath;
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // "a/b//" becomes 01h, "612F62" and one "\"; a lone "/" is kept as the path itself and gets no
  // "\".
  return hostPathMark + Hexed(path) + (path.size() < hostPath.size() ? "\\" : "");
}

std::optional<std::string> CarriedHostPath(std::string_view component) {
  // Three bytes are the least possible: the mark and the two digits of one byte.
  if (component.size() < 3 || component[0] != hostPathMark || !IsHex(component.substr(1))) return std::nullopt;
  return Unhexed(component.substr(1));
}

std::string HostNamePart(std::string_view hostName) { return hostPathMark + Hexed(hostName) + hostPathMark; }

std::optional<std::string> CarriedNamePart(std::string_view component, std::string_view& rest) {
  if (component.empty() || component[0] != hostPathMark) return std::nullopt;
  std::size_t end = component.find(hostPathMark, 1);
  // The closing mark at index 3 or later means at least one byte is packed between the marks.
  if (end == std::string_view::npos || end < 3 || !IsHex(component.substr(1, end - 1))) return std::nullopt;
  rest = component.substr(end + 1);
  return Unhexed(component.substr(1, end - 1));
}

std::string LiteralName(std::string_view dosName) {
  if (dosName.find_first_of("?*") == std::string_view::npos) return std::string(dosName);
  return literalMark + std::string(dosName);
}

std::string_view WithoutLiteralMark(std::string_view component, bool& literal) {
  literal = !component.empty() && component[0] == literalMark;
  return literal ? component.substr(1) : component;
}

std::string ScreenFormOf(std::string_view dosName) {
  std::string form;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= dosName.size(); ++at) {
    if (at < dosName.size() && !IsSeparator(dosName[at])) continue;
    std::string_view component = dosName.substr(start, at - start);
    if (std::optional<std::string> carried = CarriedHostPath(component)) {
      form += OnScreen(*carried);
    } else {
      bool literal = false;
      std::string_view dosText = WithoutLiteralMark(component, literal);
      if (std::optional<std::string> part = CarriedNamePart(dosText, dosText)) form += OnScreen(*part);
      form += dosText;
    }
    if (at < dosName.size()) form += dosName[at];
    start = at + 1;
  }
  return form;
}

char FileNameUpper(char c) {
  // Small letter and capital, as code page 437 places them.
  static constexpr std::uint8_t pairs[][2] = {{0x84, 0x8E}, {0x94, 0x99}, {0x81, 0x9A}, {0x82, 0x90},
                                              {0x86, 0x8F}, {0x91, 0x92}, {0x87, 0x80}, {0xA4, 0xA5}};
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  // The table holds values from 80h up, which a signed char would never equal.
  auto byte = static_cast<std::uint8_t>(c);
  for (const auto& pair : pairs)
    if (byte == pair[0]) return static_cast<char>(pair[1]);
  return c;
}

std::optional<std::string> DosSpelling(std::string_view hostName) {
  std::string dos;
  dos.reserve(hostName.size());
  for (std::size_t at = 0; at < hostName.size();) {
    std::optional<char32_t> character = NextUtf8Character(hostName, at);
    // Refusing control characters also keeps 01h and 02h out of the result, so a host name cannot
    // come out looking like a marked component.
    if (!character || *character < 0x20 || *character == 0x7F) return std::nullopt;
    if (*character < 0x80) {
      dos += static_cast<char>(*character);
      continue;
    }
    std::optional<std::uint8_t> byte = Cp437Of(*character);
    // One character without a code page byte rejects the whole name; no partial spelling is
    // returned.
    if (!byte) return std::nullopt;
    dos += static_cast<char>(*byte);
  }
  return dos;
}

}  // namespace pc
