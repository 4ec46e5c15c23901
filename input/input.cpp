/*
 * Reads keys and the mouse from the virtual PC and converts between its units and the 1-based
 * rows, columns and buttons of the callers. MouseReset decides video.mousePresent, which the calls
 * that read, limit, move or shape the pointer test first, so it has to run before them. Pause
 * takes the pass count that CalibrateDelay returns.
 */
#include "input/input.h"

#include "screen/monitor.h"

namespace input {

KeyString ReadKey(screen::Video& video) {
  std::optional<std::uint8_t> first = video.pc.DirectConsoleInput();
  if (!first) return {};
  KeyString key(1, static_cast<char>(*first));
  if (*first == 0) {
    // The scan code is taken in the same call, since left behind it would be read as a character
    // next time.
    std::optional<std::uint8_t> scan = video.pc.DirectConsoleInput();
    key += static_cast<char>(scan.value_or(0));
  }
  return key;
}

bool AltKeyDown(screen::Video& video) {
  return (video.pc.BiosDataByte(pc::bda::keyboardFlags) & pc::altFlag) != 0;
}

int KeysWaiting(screen::Video& video) {
  int difference = video.pc.BiosDataWord(pc::bda::bufferTail) - video.pc.BiosDataWord(pc::bda::bufferHead);
  // The buffer is a ring of 32 bytes, two a key, so a wrapped tail lies below the head: head 60
  // and tail 32 give -28, then 4, which is two keys.
  if (difference < 0) difference += 32;
  return difference / 2;
}

std::uint32_t CalibrateDelay(screen::Video& video) {
  // The virtual PC knows how many passes of the counting loop one tick
  // holds, so the calibration costs no tick of waiting at start-up.
  return video.pc.CountingPassesPerTick();
}

void Pause(screen::Video& video, std::uint16_t n, std::uint32_t calibration) {
  // A calibration of 0 would divide by zero below.
  if (n == 0 || calibration == 0) return;
  // n countdowns from calibration / 44 to -1, at `calibration` passes a tick
  // of 54925 microseconds; the machine sleeps that long instead of counting.
  std::uint64_t passes = static_cast<std::uint64_t>(n) * (calibration / 44 + 2);
  // Multiplying first, in 64 bits, keeps the fraction: n 10 at calibration 4400 makes 1020 passes,
  // 12732 microseconds.
  std::uint64_t micros = passes * 54925 / calibration;
  video.pc.Sleep(static_cast<std::uint32_t>(micros));
}

std::int16_t MouseReset(screen::Video& video) {
  std::int16_t result = 0;
  // A zero segment means that no driver has hooked the interrupt, so there is nothing to call.
  if (video.pc.InterruptVectorSegment(0x33) != 0)
    result = static_cast<std::int16_t>(video.pc.MouseResetDriver());
  video.mousePresent = result != 0;
  return result;
}

MouseReading MouseRead(screen::Video& video) {
  if (!video.mousePresent) return {};
  pc::MouseStatus status = video.pc.MouseGetStatus();
  return {status.x, status.y, status.buttons & 7};
}

PressReading MousePresses(screen::Video& video, int button) {
  if (!video.mousePresent) return {};
  // The driver numbers the buttons from 0.
  pc::MousePressReport report = video.pc.MouseGetPresses(static_cast<std::uint16_t>(button - 1));
  return {report.status, report.count, report.x, report.y};
}

int MouseRowHeight(screen::Video& video) {
  pc::Machine& pc = video.pc;
  // The low byte of the CRT controller's port is B4h on a monochrome adapter.
  bool monoAdapter = pc.BiosDataByte(pc::bda::crtPort) == 0xB4;
  bool egaOrVga = pc.GetEgaInformation().bl != 0x10;
  bool manyRows = pc.BiosDataByte(pc::bda::rowsLessOne) > 42;
  bool newDos = pc.GetDosVersion().major >= 10;
  return !monoAdapter && egaOrVga && manyRows && newDos ? 7 : 8;
}

void MouseLimits(screen::Video& video, int top, int left, int bottom, int right) {
  if (!video.mousePresent) return;
  // The driver counts 640 units across in both text widths, so a column is 16 wide on a 40-column
  // screen.
  int width = video.pc.GetVideoMode().columns == 80 ? 8 : 16;
  video.pc.MouseHorizontalRange(static_cast<std::uint16_t>((left - 1) * width),
                                static_cast<std::uint16_t>((right - 1) * width));
  int height = MouseRowHeight(video);
  video.pc.MouseVerticalRange(static_cast<std::uint16_t>((top - 1) * height),
                              static_cast<std::uint16_t>((bottom - 1) * height));
}

void MouseMoveTo(screen::Video& video, int x, int y) {
  if (video.mousePresent) video.pc.MouseSetPosition(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
}

PointerMasks TextPointerMasks(int foreground, int background) {
  // The driver ANDs the cell with the screen mask, then XORs the pointer mask. This start keeps
  // the character and clears the attribute. Foreground -2 with background -1 gives F7FFh and
  // 0700h, turning attribute 1Fh into 10h.
  std::uint16_t screenMask = 0x00FF;
  std::uint16_t pointerMask = 0x0000;
  if (foreground == -1) {
    screenMask |= 0x0F00;
  } else if (foreground == -2) {
    screenMask |= 0x0700;
    pointerMask |= 0x0700;
  } else {
    pointerMask |= static_cast<std::uint16_t>((foreground & 0xFF) << 8);
  }
  if (background == -1) {
    screenMask |= 0xF000;
  } else if (background == -2) {
    screenMask |= 0x7000;
    pointerMask |= 0x7000;
  } else {
    pointerMask |= static_cast<std::uint16_t>((background & 7) << 12);
  }
  return {screenMask, pointerMask};
}

void MouseTextPointer(screen::Video& video, int foreground, int background) {
  if (!video.mousePresent) return;
  PointerMasks masks = TextPointerMasks(foreground, background);
  video.pc.MouseSetTextPointer(0, masks.screenMask, masks.pointerMask);
}

}  // namespace input
