// The frame type selector: the corners of the nine frame types the viewer
// accepts, one chosen with Left and Right.
#pragma once

#include <string_view>

#include "config/configurator.h"

namespace config {

inline constexpr int frameTypeEscaped = 200;

// The FrameType chosen with Enter, or 200 after Escape. It leaves frameType
// to its caller and puts back the cells under it either way.
int SelectFrameType(Configurator& c, int frameType, std::string_view title);

}  // namespace config
