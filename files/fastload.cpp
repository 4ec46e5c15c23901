#include "files/fastload.h"

#include <algorithm>

#include "files/dos_files.h"
#include "files/error_slot.h"
#include "files/strrest.h"

namespace files {
namespace {

// String memory is one 64K data segment, and one DOS read moves at most
// 65535 bytes: free string memory never counts for more, so every file
// that passes the string memory test is read in one call.
constexpr std::uint32_t stringSegment = 65535;

std::int64_t FreeStringMemory(FileState& state) {
  return std::min(state.pc.FreeStringSpace(), stringSegment);
}

void ReleaseText(FileState& state) {
  std::string().swap(state.textBuffer);
  std::vector<std::string>().swap(state.textLines);
}

}  // namespace

int LoadTextFile(FileState& state, const std::string& name, Tabs tabs) {
  std::int16_t handle = -1;
  OpenFile(state, name, handle);
  if (ErrorPending(state)) return state.lineCount;
  std::int32_t size = FileLength(state, handle);
  std::uint16_t loadCode = code::none;
  if (FreeStringMemory(state) - memoryReserve < size) {
    loadCode = code::outOfStringSpace;
  } else if (size < 1) {
    loadCode = code::pastEndOfFile;
  } else {
    std::int64_t words = (static_cast<std::int64_t>(size) + 1) / 2;
    if (static_cast<std::int64_t>(state.pc.LargestFreeBlock()) - memoryReserve < words * 2) {
      loadCode = code::outOfMemory;
    } else {
      // The new buffer replaces any still held; it is kept only when the
      // read succeeded.
      state.textBuffer.assign(static_cast<std::size_t>(words * 2), '\0');
      ReadBlock(state, handle, reinterpret_cast<std::uint8_t*>(state.textBuffer.data()),
                static_cast<std::uint16_t>(size));
      loadCode = ErrorCode(state);
      if (loadCode == code::none) {
        TextLines text = ReadTextLines(state.textBuffer, state.encoding, tabs);
        state.textLines = std::move(text.lines);
        state.storedBytes = text.storedBytes;
        state.lineCount = static_cast<int>(state.textLines.size());
      } else {
        ReleaseText(state);
      }
    }
  }
  CloseFile(state, handle);
  // A failed close keeps its own code; otherwise the slot tells how the
  // load went.
  if (!ErrorPending(state)) SetErrorCode(state, loadCode);
  return state.lineCount;
}

void TakeLines(FileState& state, std::vector<std::string>& lines, std::size_t lowerBound) {
  StoreLines(state, lines, lowerBound, state.textLines);
  ReleaseText(state);
}

}  // namespace files
