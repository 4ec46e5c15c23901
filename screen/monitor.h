// Finding the display adapter once, and the video mode at every use.
#pragma once

#include <cstdint>

#include "screen/video.h"

namespace screen {

// MonitorType codes.
namespace monitor {
inline constexpr std::uint16_t mda = 1;
inline constexpr std::uint16_t hercules = 2;
inline constexpr std::uint16_t cga = 3;
inline constexpr std::uint16_t egaMono = 4;
inline constexpr std::uint16_t egaColour = 5;
inline constexpr std::uint16_t vgaMono = 6;
inline constexpr std::uint16_t vgaColour = 7;
inline constexpr std::uint16_t mcgaMono = 8;
inline constexpr std::uint16_t mcgaOther = 9;
inline constexpr std::uint16_t egaLowResolution = 10;
inline constexpr std::uint16_t vgaMonoInColour = 11;
}  // namespace monitor

// The first call detects the adapter and fills the video state; later calls
// give the stored type without touching the hardware.
std::uint16_t DetectMonitor(Video& video);

// Whether the programs treat a MonitorType as a colour display.
bool IsColourMonitor(std::uint16_t monitorType);

struct VideoModeReport {
  int mode;
  int page;
  int pageBytes;
  int rows;
  int columns;
};

VideoModeReport QueryVideoMode(Video& video);

}  // namespace screen
