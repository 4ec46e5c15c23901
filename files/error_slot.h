// The error slot and the two tables by which DOS errors and critical errors
// become its codes.
#pragma once

#include <cstdint>

#include "files/file_state.h"

namespace files {

// The codes with a name: those that the file operations set by name, and
// those that callers and tests tell apart. The two tables give the others.
namespace code {
inline constexpr std::uint16_t none = 0;
inline constexpr std::uint16_t outOfMemory = 7;         // largest free block too small
inline constexpr std::uint16_t outOfStringSpace = 14;   // free string memory too small
inline constexpr std::uint16_t writeFault = 25;         // a write fault (critical error 10)
inline constexpr std::uint16_t badHandle = 52;          // also a standard handle never closed
inline constexpr std::uint16_t fileNotFound = 53;       // also no more files
inline constexpr std::uint16_t deviceFault = 57;        // data error, seek error, read fault, ...
inline constexpr std::uint16_t driveNotReady = 71;
inline constexpr std::uint16_t accessDenied = 75;
inline constexpr std::uint16_t pathNotFound = 76;
inline constexpr std::uint16_t invalidDrive = 77;
inline constexpr std::uint16_t tooManyOpenFiles = 78;
inline constexpr std::uint16_t pastEndOfFile = 62;      // an empty file, a short read
inline constexpr std::uint16_t badFileName = 64;        // empty, or too long for the host
inline constexpr std::uint16_t writeProtected = 70;     // a write-protected drive (critical error 0)
inline constexpr std::uint16_t nothingToRead = 83;
inline constexpr std::uint16_t lockViolation = 85;
inline constexpr std::uint16_t sharingViolation = 86;
inline constexpr std::uint16_t arrayTooSmall = 100;
}  // namespace code

// -1 when the error slot holds a code, else 0.
std::int16_t ErrorPending(const FileState& state);
std::uint16_t ErrorCode(const FileState& state);
void SetErrorCode(FileState& state, std::uint16_t errorCode);

// The code of a DOS error number (carry set, AX): numbers above 33 count
// as 33.
std::uint16_t DosErrorCode(std::uint16_t dosError);

// The code of a critical error number (low byte of DI): numbers above 13
// count as 13.
std::uint16_t CriticalErrorCode(std::uint8_t errorNumber);

// Under DOS 3 or later, the extended error tells a sharing violation (32)
// or a lock violation (33) behind an access denied or a critical error:
// they record 86 and 85. Any other extended error keeps the code.
std::uint16_t RefinedBySharing(std::uint16_t extendedError, std::uint16_t errorCode);

}  // namespace files
