/*
 * Finds switches in a text by exact comparison, so the letter's case matters. SwitchValue walks
 * the pieces between slashes, while HasSwitch only searches for the two characters.
 */
#include "common/switch_value.h"

namespace common {

std::string SwitchValue(std::string_view text, char letter) {
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('/', start);
    std::string_view piece = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    // The first match wins: "/S6;5/S7" gives "6;5" for S.
    if (!piece.empty() && piece[0] == letter) return std::string(piece.substr(1));
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
}

bool HasSwitch(std::string_view text, char letter) {
  const char pair[2] = {'/', letter};
  return text.find(std::string_view(pair, 2)) != std::string_view::npos;
}

}  // namespace common
