// The DOS file operations of the viewer. The guarded ones clear the error
// slot when they start and leave a code in it when they fail, with a
// failure result (handle -1, a length or size of -1, the empty string);
// callers test the slot right after the call. Names go to DOS as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_state.h"

namespace files {

// Opens a file for reading (3Dh): handle -1 on failure. Empty names, and
// names too long for the host (pc/dos/host_names.h), give code 64.
void OpenFile(FileState& state, const std::string& name, std::int16_t& handle);

// The file's length, with the file pointer left where it was; -1 on failure.
std::int32_t FileLength(FileState& state, std::int16_t handle);

// One DOS read (3Fh) of `count` bytes into `buffer`: 0 bytes asked give
// code 83, fewer bytes read than asked code 62.
void ReadBlock(FileState& state, std::int16_t handle, std::uint8_t* buffer,
               std::uint16_t count);

// Closes a handle (3Eh). The standard handles 0 to 4 are never closed: they
// give code 52.
void CloseFile(FileState& state, std::int16_t handle);

// The size of the first file that find-first (4Eh, attributes 27h) matches
// with the name; -1 on failure. Empty names, and names too long for the
// host, give code 64.
std::int32_t FileSize(FileState& state, const std::string& name);

// -1 when find-first (attributes 27h) matches a file, else 0. Not guarded:
// it leaves the error slot alone, and a critical error goes to the handler
// installed before. A name too long for the host matches nothing.
std::int16_t FileExists(FileState& state, const std::string& name);

// The names of the files that find-first and find-next (4Eh, 4Fh,
// attributes 27h) match with the name, in the order DOS finds them: with
// "?" or "*" in its last component, every file that the pattern matches.
// None on failure, whether find-first or a find-next after it fails.
// Empty or too long names give code 64.
std::vector<std::string> MatchingFiles(FileState& state, const std::string& name);

// What a name stands for, for the viewer's messages: nothing, a file, a
// folder, anything else (a pipe, a device), or an entry that the host will
// not reach (a loop of symbolic links), whose cause then goes into
// `reason` in the host's words, begun in lower case as the viewer's
// messages are. Not guarded, like FileExists; a name that ends with "\"
// or "/" names the folder before it.
enum class EntryKind { none, file, folder, other, unreachable };
EntryKind KindOfEntry(FileState& state, const std::string& name, std::string* reason = nullptr);

// The program's full path as DOS keeps it after the environment strings;
// empty before DOS 3.
std::string ProgramPath(FileState& state);

// The current drive's letter, "A" for drive 0.
char CurrentDrive(FileState& state);

// "\" and DOS's current directory (47h) of the drive that the argument's
// first character names (the current drive when it is empty), without a
// drive letter: "\" alone for the root; empty on failure.
std::string CurrentDirectory(FileState& state, const std::string& drive);

}  // namespace files
