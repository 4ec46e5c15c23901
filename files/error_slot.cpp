#include "files/error_slot.h"

#include <algorithm>
#include <array>

#include "pc/machine.h"

namespace files {
namespace {

// DOS error numbers 0 to 33. Unknown and unexpected numbers (7 to 14, 33)
// give 127.
constexpr std::array<std::uint16_t, 34> dosErrorCodes = {
    0,   127, 53,  76,  78,  75,  52,                 // 0 to 6
    127, 127, 127, 127, 127, 127, 127, 127,           // 7 to 14
    77,  75,  74,  53,  64,  58,  61,  67,  62,       // 15 to 23
    80,  81,  82,  83,  84,  73,  85,  86,  87,  127  // 24 to 33
};

// Critical error numbers 0 to 13: write-protected, unknown unit, drive not
// ready, unknown command, data error, bad request length, seek error,
// unknown media, sector not found, out of paper, write fault, read fault,
// general failure, and 127 for anything higher.
constexpr std::array<std::uint16_t, 14> criticalErrorCodes = {
    70, 68, 71, 57, 57, 57, 57, 72, 57, 27, 25, 57, 57, 127};

}  // namespace

std::int16_t ErrorPending(const FileState& state) { return state.errorSlot != 0 ? -1 : 0; }

std::uint16_t ErrorCode(const FileState& state) { return state.errorSlot; }

void SetErrorCode(FileState& state, std::uint16_t errorCode) { state.errorSlot = errorCode; }

std::uint16_t DosErrorCode(std::uint16_t dosError) {
  return dosErrorCodes[std::min<std::size_t>(dosError, dosErrorCodes.size() - 1)];
}

std::uint16_t CriticalErrorCode(std::uint8_t errorNumber) {
  return criticalErrorCodes[std::min<std::size_t>(errorNumber, criticalErrorCodes.size() - 1)];
}

std::uint16_t RefinedBySharing(std::uint16_t extendedError, std::uint16_t errorCode) {
  if (extendedError == pc::dosError::sharingViolation) return code::sharingViolation;
  if (extendedError == pc::dosError::lockViolation) return code::lockViolation;
  return errorCode;
}

}  // namespace files
