// FASTLOAD: a text file read whole, in one DOS read, into one buffer, its
// lines counted (LoadTextFile), then handed over to a line array and the
// buffer released (TakeLines). One buffer is held at a time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "files/file_state.h"

namespace files {

// What a loaded file must leave free: this much string memory beyond its
// size, and this much of the largest free block beyond its buffer.
inline constexpr std::int32_t memoryReserve = 1280;

// The number of lines of the file's text. On success the buffer is held for
// TakeLines and the error slot is 0. On failure the slot holds the code:
// an open that fails returns the count of the last successful load, and the
// count is then not to be used.
int LoadTextFile(FileState& state, const std::string& name);

// Fills `lines` from element `lowerBound` on with the held buffer's lines
// (SplitLines), then releases the buffer. The caller makes the array with
// at least as many elements from the lower bound on as LoadTextFile gave.
void TakeLines(FileState& state, std::vector<std::string>& lines, std::size_t lowerBound);

}  // namespace files
