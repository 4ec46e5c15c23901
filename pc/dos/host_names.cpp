/*
 * Converts names between code page 437 and UTF-8 and measures the result against the host's
 * limits. HostTakesName counts the bytes that HostSpelling returns, since one DOS byte can become
 * several. DosSpelling goes the other way and gives up at the first character it cannot map.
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

bool HostTakesName(std::string_view dosName) {
  std::string host = HostSpelling(dosName);
  if (host.size() > longestPath) return false;
  std::size_t component = 0;
  for (char c : host) {
    // Counts bytes, not characters: 86 bytes of B0h, three bytes each in UTF-8, make 258 and are
    // refused.
    component = c == '\\' || c == '/' ? 0 : component + 1;
    if (component > longestComponent) return false;
  }
  return true;
}

std::string HostSpelling(std::string_view dosName) {
  std::string host;
  host.reserve(dosName.size());
  for (char c : dosName) {
    auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80)
      host += c;
    else
      host += GlyphOf(byte);
  }
  return host;
}

std::optional<std::string> DosSpelling(std::string_view hostName) {
  std::string dos;
  dos.reserve(hostName.size());
  // No step here: NextUtf8Character moves `at` on.
  for (std::size_t at = 0; at < hostName.size();) {
    std::optional<char32_t> character = NextUtf8Character(hostName, at);
    if (!character || *character < 0x20 || *character == 0x7F) return std::nullopt;
    if (*character < 0x80) {
      dos += static_cast<char>(*character);
      continue;
    }
    std::optional<std::uint8_t> byte = Cp437Of(*character);
    if (!byte) return std::nullopt;
    dos += static_cast<char>(*byte);
  }
  return dos;
}

}  // namespace pc
