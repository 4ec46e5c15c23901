// The video state of one program run: where text video memory lies, the
// CRT status port to poll before each access, and the MonitorType. It also
// carries the machine and whether a mouse driver answered, since every
// toolkit operation reaches the screen through the one and hides the
// other's pointer while it works.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace screen {

struct Video {
  explicit Video(pc::Machine& machine) : pc(machine) {}
  pc::Machine& pc;
  std::uint16_t videoSegment = 0;  // B000h or B800h; 0 until detected
  std::uint16_t snowPort = 0;      // 3DAh on a CGA, else 0 (no waiting)
  std::uint16_t monitorType = 0;   // 1 to 11; 0 until detected
  bool mousePresent = false;       // set by MouseReset
};

}  // namespace screen
