// FASTLOAD: a text file read whole, in one DOS read, into one buffer, and
// its lines read in one pass over it (LoadTextFile), then handed over to a
// line array and the buffer released (TakeLines). One buffer is held at a
// time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "files/file_state.h"
#include "files/strrest.h"

namespace files {

// What a loaded file must leave free: this much string memory beyond its
// size, and this much of the largest free block beyond its buffer.
inline constexpr std::int32_t memoryReserve = 1280;

// The number of lines of the file's text, read as files/strrest.h says with
// the run's encoding; a help file's tabs are expanded, a parameter file's
// kept. On success the buffer and its lines are held for TakeLines and the
// error slot is 0. On failure the slot holds the code:
// an open that fails returns the count of the last successful load, and the
// count is then not to be used.
int LoadTextFile(FileState& state, const std::string& name, Tabs tabs = Tabs::expanded);

// Fills `lines` from element `lowerBound` on with the held buffer's lines
// (StoreLines), then releases the buffer and its lines. The caller makes the array with
// at least as many elements from the lower bound on as LoadTextFile gave.
void TakeLines(FileState& state, std::vector<std::string>& lines, std::size_t lowerBound);

}  // namespace files
