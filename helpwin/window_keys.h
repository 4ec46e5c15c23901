// What the keys do in the help window.
#pragma once

#include <cstdint>

#include "common/settings.h"
#include "helpwin/help_state.h"
#include "input/input.h"
#include "screen/video.h"

namespace helpwin {

// Moves the view for an extended key; false when the key changes nothing
// and the window is not redrawn.
bool MoveView(ViewState& view, std::uint8_t scanCode);

enum class KeyOutcome { stays, closed };

// Acts on one key (an empty key does nothing). Escape closes the window and
// sets the window state to 0. A window that is not drawn answers Escape only.
KeyOutcome ActOnKey(screen::Video& video, HelpState& state, const input::KeyString& key,
                    std::int16_t& windowState, const common::Settings& settings);

}  // namespace helpwin
