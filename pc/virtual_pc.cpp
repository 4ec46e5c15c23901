#include "pc/virtual_pc.h"

namespace pc {
namespace {

// The delay loop's passes per tick on this machine: a round figure that
// makes one Pause unit a 44th of a tick, about 1.25 ms.
constexpr std::uint32_t passesPerTick = 44000;

std::uint16_t PageBytesFor(int rows, int columns) {
  int bytes = rows * columns * 2;
  return static_cast<std::uint16_t>((bytes + 255) / 256 * 256);
}

}  // namespace

VirtualPc::VirtualPc(const AdapterProfile& adapter, int rows, bool mouseDriver)
    : adapter_(adapter),
      rows_(adapter.canShowRowsBeyond25 ? rows : 25),
      videoSegment_(VideoSegmentOf(adapter)),
      pageBytes_(PageBytesFor(rows_, columns_)),
      videoMemory_(adapter.memoryBytes),
      changedRows_(static_cast<std::size_t>(rows_), true),
      mouseInstalled_(mouseDriver) {
  for (std::size_t i = 0; i < videoMemory_.size(); i += 2) {
    videoMemory_[i] = ' ';
    videoMemory_[i + 1] = 0x07;
  }
  handles_.fill(-1);
  SetWord(bda::crtPort, static_cast<std::uint16_t>(0x300 | adapter.crtPortLow));
  SetWord(bda::pageLength, pageBytes_);
  SetWord(bda::bufferHead, bda::bufferStart);
  SetWord(bda::bufferTail, bda::bufferStart);
  // Only an EGA-class BIOS keeps the row count.
  if (adapter.canShowRowsBeyond25) bda_[bda::rowsLessOne] = static_cast<std::uint8_t>(rows_ - 1);
  if (adapter.videoMode == 7) {
    cursorStart_ = 11;
    cursorEnd_ = 12;
  }
}

DosVersion VirtualPc::GetDosVersion() { return dosVersion_; }

std::uint32_t VirtualPc::LargestFreeBlock() { return largestBlock_; }

std::uint32_t VirtualPc::FreeStringSpace() { return stringSpace_; }

std::uint32_t VirtualPc::CountingPassesPerTick() { return passesPerTick; }

}  // namespace pc
