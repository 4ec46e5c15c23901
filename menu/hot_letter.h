// The hot letter of a heading or an item: the character of its text at the
// 0-based offset in the high byte of its MenuInfo, upper-cased.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/letter_case.h"
#include "common/menu_model.h"

namespace menu {

inline constexpr int noHotLetter = -1;

// The hot letter, or noHotLetter when the offset lies at or past the end of
// the text: there is no character there, so nothing is coloured and no key
// reaches the heading or item by its letter.
inline int HotLetter(std::string_view text, std::int16_t info) {
  std::size_t offset = static_cast<std::size_t>(common::HotOffset(info));
  if (offset >= text.size()) return noHotLetter;
  return common::UpperLetter(static_cast<std::uint8_t>(text[offset]));
}

}  // namespace menu
