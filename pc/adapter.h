// Display adapters the virtual PC can be fitted with: what each one answers
// to the detection (the CRT port byte in the BIOS data area, port 3BAh, the
// display combination code, the EGA information) and where its text memory
// lies. One profile per MonitorType the programs tell apart.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace pc {

struct AdapterProfile {
  std::uint8_t monitorType;     // the type the detection must end with (1 to 11)
  const char* name;
  std::uint8_t crtPortLow;      // low byte of 0040:0063, B4h for the monochrome port
  bool retraceToggles;          // port 3BAh bit 7 changes (Hercules)
  DisplayCombination combination;  // AL 0 when the function is not supported
  EgaInformation ega;           // BL 10h when no EGA-class BIOS answers
  std::uint8_t videoMode;       // 7 monochrome text, 3 colour text
  std::uint32_t memoryBytes;    // text memory from the video segment on
  bool canShowRowsBeyond25;     // an EGA or VGA can run 43 or 50 rows
};

// The profile of MonitorType 1 to 11; any other number gives the VGA colour one.
const AdapterProfile& ProfileFor(int monitorType);

inline std::uint16_t VideoSegmentOf(const AdapterProfile& profile) {
  return profile.crtPortLow == 0xB4 ? monoSegment : colourSegment;
}

}  // namespace pc
