// What the keys do in the help window.
#pragma once

#include <cstdint>

#include "common/settings.h"
#include "helpwin/help_state.h"
#include "menu/input.h"
#include "screen/video.h"

namespace helpwin {

// BIOS scan codes of the extended keys the window reacts to.
namespace scan {
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t pgUp = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t pgDn = 81;
inline constexpr std::uint8_t ctrlEnd = 117;
inline constexpr std::uint8_t ctrlHome = 119;
}  // namespace scan

inline constexpr char escapeKey = 27;
inline constexpr char ctrlZ = 26;  // the search box
inline constexpr char ctrlN = 14;  // search again

// Moves the view for an extended key; false when the key changes nothing
// and the window is not redrawn.
bool MoveView(ViewState& view, std::uint8_t scanCode);

enum class KeyOutcome { stays, closed };

// Acts on one key (an empty key does nothing). Escape closes the window and
// sets the window state to 0. A window that is not drawn answers Escape only.
KeyOutcome ActOnKey(screen::Video& video, HelpState& state, const menu::KeyString& key,
                    std::int16_t& windowState, const common::Settings& settings);

}  // namespace helpwin
