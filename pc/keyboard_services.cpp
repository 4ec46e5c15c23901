/*
 * Keeps the BIOS keyboard ring inside the bytes of bda_ and answers key and BIOS data reads from
 * it. PushKey adds at the tail and PopKey takes from the head; both words hold offsets into bda_
 * itself. WaitKey, PeekKey and DirectConsoleInput call InputPoll before they look at the ring, so
 * that new input counts.
 */
#include "pc/virtual_pc.h"

namespace pc {
namespace {

constexpr std::uint16_t mouseDriverSegment = 0xC800;
constexpr std::uint16_t biosSegment = 0xF000;

}  // namespace

std::uint16_t VirtualPc::Word(std::uint16_t offset) const {
  return static_cast<std::uint16_t>(bda_[offset & 0xFF] | (bda_[(offset + 1) & 0xFF] << 8));
}

void VirtualPc::SetWord(std::uint16_t offset, std::uint16_t value) {
  bda_[offset & 0xFF] = static_cast<std::uint8_t>(value);
  bda_[(offset + 1) & 0xFF] = static_cast<std::uint8_t>(value >> 8);
}

std::uint8_t VirtualPc::BiosDataByte(std::uint16_t offset) {
  // The tick bytes come from Ticks(), not bda_: offset 6Eh shifts by 16 and gives the third byte.
  if (offset >= bda::tickCount && offset < bda::tickCount + 4)
    return static_cast<std::uint8_t>(Ticks() >> (8 * (offset - bda::tickCount)));
  if (offset == bda::keyboardFlags) InputPoll();
  return bda_[offset & 0xFF];
}

std::uint16_t VirtualPc::BiosDataWord(std::uint16_t offset) {
  if (offset == bda::tickCount) return static_cast<std::uint16_t>(Ticks());
  if (offset == bda::tickCount + 2) return static_cast<std::uint16_t>(Ticks() >> 16);
  if (offset == bda::bufferHead || offset == bda::bufferTail || offset == bda::keyboardFlags)
    InputPoll();
  return Word(offset);
}

std::uint16_t VirtualPc::InterruptVectorSegment(std::uint8_t interrupt) {
  if (interrupt == 0x33) return mouseInstalled_ ? mouseDriverSegment : 0;
  return biosSegment;
}

int VirtualPc::KeysInBuffer() const {
  int difference = Word(bda::bufferTail) - Word(bda::bufferHead);
  // With the head at 3Ah and the tail wrapped to 20h, -26 + 32 = 6 bytes, so three keys.
  if (difference < 0) difference += bda::bufferEnd - bda::bufferStart;
  return difference / 2;
}

bool VirtualPc::PushKey(BiosKey key) {
  std::uint16_t tail = Word(bda::bufferTail);
  std::uint16_t next = static_cast<std::uint16_t>(tail + 2);
  if (next >= bda::bufferEnd) next = bda::bufferStart;
  // Head equal to tail means empty, so a full ring must differ: one of the 16 slots stays free and
  // 15 keys fit.
  if (next == Word(bda::bufferHead)) return false;
  bda_[tail] = key.character;
  bda_[tail + 1] = key.scan;
  SetWord(bda::bufferTail, next);
  return true;
}

void VirtualPc::KeyStroke(BiosKey key) {
  if (!PushKey(key)) Beep();
}

std::optional<BiosKey> VirtualPc::PopKey() {
  std::uint16_t head = Word(bda::bufferHead);
  if (head == Word(bda::bufferTail)) return std::nullopt;
  BiosKey key{bda_[head], bda_[head + 1]};
  std::uint16_t next = static_cast<std::uint16_t>(head + 2);
  if (next >= bda::bufferEnd) next = bda::bufferStart;
  SetWord(bda::bufferHead, next);
  return key;
}

void VirtualPc::SetAltHeld(bool held) {
  if (held)
    bda_[bda::keyboardFlags] |= altFlag;
  else
    bda_[bda::keyboardFlags] &= static_cast<std::uint8_t>(~altFlag);
}

BiosKey VirtualPc::WaitKey() {
  for (;;) {
    InputPoll();
    // Popping comes before waiting, so a key already in the ring returns at once; the loop covers
    // waits that bring no key.
    if (std::optional<BiosKey> key = PopKey()) return *key;
    WaitForInput();
  }
}

std::optional<BiosKey> VirtualPc::PeekKey() {
  InputPoll();
  std::uint16_t head = Word(bda::bufferHead);
  if (head == Word(bda::bufferTail)) return std::nullopt;
  return BiosKey{bda_[head], bda_[head + 1]};
}

std::optional<std::uint8_t> VirtualPc::DirectConsoleInput() {
  if (pendingScan_) {
    std::uint8_t scan = *pendingScan_;
    pendingScan_.reset();
    return scan;
  }
  InputPoll();
  std::optional<BiosKey> key = PopKey();
  if (!key) return std::nullopt;
  // An extended key takes two calls: F1 returns 0 now and 3Bh next time, before any newer key is
  // read.
  if (key->character == 0) pendingScan_ = key->scan;
  return key->character;
}

}  // namespace pc
