// The input layer of both programs: keys without waiting, the Alt key, the
// keys waiting in the buffer, the calibrated pause, and the mouse driver.
// Nothing here waits except Pause. The keys themselves are in keys.h.
#pragma once

#include <cstdint>

#include "input/keys.h"
#include "screen/pointer.h"
#include "screen/video.h"

namespace input {

KeyString ReadKey(screen::Video& video);
bool AltKeyDown(screen::Video& video);
int KeysWaiting(screen::Video& video);

// Passes of the delay loop in one timer tick.
std::uint32_t CalibrateDelay(screen::Video& video);
// Waits n units of about a millisecond.
void Pause(screen::Video& video, std::uint16_t n, std::uint32_t calibration);

// --- Mouse (every operation does nothing without a driver) ---
struct MouseReading {
  int x = 0;
  int y = 0;
  int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};
struct PressReading {
  int status = 0;  // the buttons held now
  int count = 0;   // presses of the button since the last reading for it
  int x = 0;       // where the last such press was
  int y = 0;
};

// -1 when a driver answered, else 0; sets video.mousePresent.
std::int16_t MouseReset(screen::Video& video);
using screen::MouseHide;
using screen::MouseShow;
MouseReading MouseRead(screen::Video& video);
PressReading MousePresses(screen::Video& video, int button);  // 1 left, 2 right, 3 middle
void MouseLimits(screen::Video& video, int top, int left, int bottom, int right);
void MouseMoveTo(screen::Video& video, int x, int y);
// Foreground and background: -1 keep, -2 invert, else that colour.
void MouseTextPointer(screen::Video& video, int foreground, int background);

// The masks MouseTextPointer sets for a foreground and background.
struct PointerMasks {
  std::uint16_t screenMask;
  std::uint16_t pointerMask;
};
PointerMasks TextPointerMasks(int foreground, int background);

// Pixel rows per text row for the pointer: 7 on an EGA or VGA with more
// than 43 rows under DOS 10 or later, else 8.
int MouseRowHeight(screen::Video& video);

}  // namespace input
