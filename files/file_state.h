// The file state of one program run: the machine whose DOS the operations
// call, the error slot, and what FASTLOAD keeps between LoadTextFile and
// TakeLines. Every file operation takes it first.
#pragma once

#include <cstdint>
#include <string>

#include "pc/machine.h"

namespace files {

struct FileState {
  explicit FileState(pc::Machine& machine) : pc(machine) {}
  pc::Machine& pc;
  // One code for the whole run, 0 for no error: set by the guarded
  // operations, LoadTextFile and SplitLines, and tested right after them.
  std::uint16_t errorSlot = 0;
  // FASTLOAD's text buffer: the file's bytes, with a zero byte after an odd
  // size (the buffer is one of 16-bit words). Empty when none is held.
  std::string textBuffer;
  // The line count of the last successful load. A load that cannot open its
  // file returns it unchanged, so callers test the error slot, not the count.
  int lineCount = 0;
};

}  // namespace files
