/*
 * Answers the mouse driver calls from a pointer position, button bits and press counts held in
 * VirtualPc. MoveMouse keeps the position inside the current range, and SetMouseButton records
 * presses, which MouseGetPresses hands out and clears. Without an installed mouse the driver calls
 * return zeros or do nothing.
 */
#include "pc/virtual_pc.h"

#include <algorithm>

namespace pc {

std::uint16_t VirtualPc::MouseResetDriver() {
  if (!mouseInstalled_) return 0;
  // One hide is outstanding after a reset, so the first MouseShowPointer makes the pointer
  // visible.
  hideCount_ = 1;
  pointer_ = MousePointer{};
  buttons_ = 0;
  pressCount_.fill(0);
  minX_ = 0;
  maxX_ = static_cast<std::uint16_t>(columns_ * 8 - 1);
  minY_ = 0;
  maxY_ = static_cast<std::uint16_t>(rows_ * 8 - 1);
  // Dividing before multiplying lands on a cell's edge: 25 rows give 12 * 8 = 96, not 100.
  pointer_.x = static_cast<std::uint16_t>(columns_ / 2 * 8);
  pointer_.y = static_cast<std::uint16_t>(rows_ / 2 * 8);
  return 0xFFFF;
}

void VirtualPc::MouseShowPointer() {
  if (!mouseInstalled_) return;
  // Hides nest, so two need two shows; extra shows are not saved up, as the count stops at 0.
  if (hideCount_ > 0) --hideCount_;
  pointer_.visible = hideCount_ == 0;
}

void VirtualPc::MouseHidePointer() {
  if (!mouseInstalled_) return;
  ++hideCount_;
  pointer_.visible = false;
}

MouseStatus VirtualPc::MouseGetStatus() {
  if (!mouseInstalled_) return {};
  InputPoll();
  return {buttons_, pointer_.x, pointer_.y};
}

void VirtualPc::MouseSetPosition(std::uint16_t x, std::uint16_t y) {
  if (!mouseInstalled_) return;
  MoveMouse(x, y);
}

MousePressReport VirtualPc::MouseGetPresses(std::uint16_t button) {
  if (!mouseInstalled_) return {};
  InputPoll();
  if (button > 2) return {buttons_, 0, 0, 0};
  MousePressReport report{buttons_, pressCount_[button], pressX_[button], pressY_[button]};
  pressCount_[button] = 0;
  return report;
}

void VirtualPc::MouseHorizontalRange(std::uint16_t minimum, std::uint16_t maximum) {
  if (!mouseInstalled_) return;
  // std::clamp in MoveMouse needs the lower bound first, so swapped arguments are sorted.
  minX_ = std::min(minimum, maximum);
  maxX_ = std::max(minimum, maximum);
  MoveMouse(pointer_.x, pointer_.y);
}

void VirtualPc::MouseVerticalRange(std::uint16_t minimum, std::uint16_t maximum) {
  if (!mouseInstalled_) return;
  minY_ = std::min(minimum, maximum);
  maxY_ = std::max(minimum, maximum);
  MoveMouse(pointer_.x, pointer_.y);
}

void VirtualPc::MouseSetTextPointer(std::uint16_t type, std::uint16_t screenMask,
                                    std::uint16_t pointerMask) {
  if (!mouseInstalled_ || type != 0) return;
  pointer_.screenMask = screenMask;
  pointer_.pointerMask = pointerMask;
}

void VirtualPc::MoveMouse(int x, int y) {
  // The int arguments let a position such as -5 clamp to the minimum instead of wrapping to 65531.
  pointer_.x = static_cast<std::uint16_t>(std::clamp<int>(x, minX_, maxX_));
  pointer_.y = static_cast<std::uint16_t>(std::clamp<int>(y, minY_, maxY_));
}

void VirtualPc::SetMouseButton(int button, bool down) {
  if (button < 0 || button > 2) return;
  std::uint16_t bit = static_cast<std::uint16_t>(1 << button);
  bool wasDown = (buttons_ & bit) != 0;
  // Only the change from up to down counts, so repeated reports of a held button add nothing.
  if (down && !wasDown) {
    ++pressCount_[button];
    pressX_[button] = pointer_.x;
    pressY_[button] = pointer_.y;
  }
  buttons_ = static_cast<std::uint16_t>(down ? (buttons_ | bit) : (buttons_ & ~bit));
}

}  // namespace pc
