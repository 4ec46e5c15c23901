// The file state of one program run: the machine whose DOS the operations
// call, the error slot, and what FASTLOAD keeps between LoadTextFile and
// TakeLines. Every file operation takes it first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace files {

struct FileState {
  explicit FileState(pc::Machine& machine) : pc(machine) {}
  pc::Machine& pc;
  // One code for the whole run, 0 for no error: set by the guarded
  // operations, LoadTextFile and TakeLines, and tested right after them.
  std::uint16_t errorSlot = 0;
  // The encoding that the run's text files are in, as --encoding names it;
  // "" for none named (UTF-8 text when it is well-formed, else code page
  // 437 as stored).
  std::string encoding;
  // FASTLOAD's text buffer: the file's bytes, with a zero byte after an odd
  // size (the buffer is one of 16-bit words). Empty when none is held.
  std::string textBuffer;
  // The buffer's lines, read when it was loaded, until TakeLines hands them
  // over; and whether they are its bytes as stored (files/strrest.h).
  std::vector<std::string> textLines;
  bool storedBytes = false;
  // The line count of the last successful load. A load that cannot open its
  // file returns it unchanged, so callers test the error slot, not the count.
  int lineCount = 0;
};

}  // namespace files
