#include "files/dos_files.h"

#include <algorithm>
#include <limits>

#include "common/letter_case.h"
#include "files/error_slot.h"
#include "files/guarded.h"
#include "pc/dos/host_names.h"

namespace files {
namespace {

constexpr std::uint8_t anyFile = pc::fileAttribute::readOnly | pc::fileAttribute::hidden |
                                 pc::fileAttribute::system | pc::fileAttribute::archive;
constexpr std::int16_t lastStandardHandle = 4;

// Any name the host takes as a path: DOS's 64-character buffer is no limit
// on this disk.
bool AcceptedName(const std::string& name) { return !name.empty() && pc::HostTakesName(name); }

std::int32_t AsLength(std::uint32_t bytes) {
  return static_cast<std::int32_t>(
      std::min<std::uint32_t>(bytes, std::numeric_limits<std::int32_t>::max()));
}


}  // namespace

void OpenFile(FileState& state, const std::string& name, std::int16_t& handle) {
  GuardedCall call(state);
  handle = -1;
  if (!AcceptedName(name)) {
    SetErrorCode(state, code::badFileName);
    return;
  }
  // The viewer only reads its help and parameter files, so it asks for
  // reading alone: a help set installed read-only loads like any other.
  std::uint16_t dosHandle = 0;
  std::uint16_t error = state.pc.OpenFile(name, pc::OpenAccess::read, dosHandle);
  if (call.Failed(error)) {
    if (error == pc::dosError::accessDenied && call.dos3 && !call.criticalErrorRan)
      SetErrorCode(state, RefinedBySharing(state.pc.ExtendedError(), ErrorCode(state)));
    return;
  }
  handle = static_cast<std::int16_t>(dosHandle);
}

std::int32_t FileLength(FileState& state, std::int16_t handle) {
  GuardedCall call(state);
  auto dosHandle = static_cast<std::uint16_t>(handle);
  std::uint32_t here = 0, end = 0, back = 0;
  if (call.Failed(state.pc.SeekFile(dosHandle, pc::SeekOrigin::current, 0, here))) return -1;
  if (call.Failed(state.pc.SeekFile(dosHandle, pc::SeekOrigin::end, 0, end))) return -1;
  if (call.Failed(state.pc.SeekFile(dosHandle, pc::SeekOrigin::start,
                                    static_cast<std::int32_t>(here), back)))
    return -1;
  return AsLength(end);
}

void ReadBlock(FileState& state, std::int16_t handle, std::uint8_t* buffer,
               std::uint16_t count) {
  GuardedCall call(state);
  if (count == 0) {
    SetErrorCode(state, code::nothingToRead);
    return;
  }
  std::uint16_t done = 0;
  if (call.Failed(state.pc.ReadFile(static_cast<std::uint16_t>(handle), buffer, count, done)))
    return;
  if (done < count) SetErrorCode(state, code::pastEndOfFile);
}

void CloseFile(FileState& state, std::int16_t handle) {
  GuardedCall call(state);
  if (handle >= 0 && handle <= lastStandardHandle) {
    SetErrorCode(state, code::badHandle);
    return;
  }
  call.Failed(state.pc.CloseFile(static_cast<std::uint16_t>(handle)));
}

std::int32_t FileSize(FileState& state, const std::string& name) {
  GuardedCall call(state);
  if (!AcceptedName(name)) {
    SetErrorCode(state, code::badFileName);
    return -1;
  }
  pc::FindData found;
  if (call.Failed(state.pc.FindFirst(name, anyFile, found))) return -1;
  return AsLength(found.size);
}

std::vector<std::string> MatchingFiles(FileState& state, const std::string& name) {
  GuardedCall call(state);
  if (!AcceptedName(name)) {
    SetErrorCode(state, code::badFileName);
    return {};
  }
  std::vector<std::string> names;
  pc::FindData found;
  std::uint16_t error = state.pc.FindFirst(name, anyFile, found);
  // Running out of matches is the normal end of the search: it leaves no
  // code. Any other failure of find-first or find-next ends the search with
  // none of the names, since a part of them would pass for all; so does a
  // critical error, though DOS returns the ignored call as done.
  while (call.criticalErrorRan ||
         (error != pc::dosError::noMoreFiles && error != pc::dosError::fileNotFound)) {
    if (call.Failed(error)) return {};
    names.push_back(found.name);
    error = state.pc.FindNext(found);
  }
  return names;
}

std::int16_t FileExists(FileState& state, const std::string& name) {
  if (!pc::HostTakesName(name)) return 0;
  pc::FindData found;
  return state.pc.FindFirst(name, anyFile, found) == 0 ? -1 : 0;
}

EntryKind KindOfEntry(FileState& state, const std::string& name, std::string* reason) {
  std::string bare = name;
  while (!bare.empty() && (bare.back() == '\\' || bare.back() == '/')) bare.pop_back();
  if (bare.empty() || bare == "C:") return name.empty() ? EntryKind::none : EntryKind::folder;
  pc::FindData found;
  std::uint16_t error = state.pc.FindFirst(bare, anyFile | pc::fileAttribute::directory, found);
  // Find-first denies access only to an entry that is there.
  if (error == pc::dosError::accessDenied) {
    if (reason != nullptr) {
      *reason = state.pc.ErrorText();
      if (!reason->empty() && (*reason)[0] >= 'A' && (*reason)[0] <= 'Z') (*reason)[0] += 'a' - 'A';
    }
    return EntryKind::unreachable;
  }
  if (error != 0) return EntryKind::none;
  if ((found.attributes & pc::fileAttribute::directory) != 0) return EntryKind::folder;
  if ((found.attributes & pc::fileAttribute::device) != 0) return EntryKind::other;
  return EntryKind::file;
}

std::string ProgramPath(FileState& state) {
  if (state.pc.GetDosVersion().major < 3) return {};
  return state.pc.EnvironmentProgramPath();
}

char CurrentDrive(FileState& state) { return static_cast<char>('A' + state.pc.CurrentDrive()); }

std::string CurrentDirectory(FileState& state, const std::string& drive) {
  GuardedCall call(state);
  // 47h counts drives from 1 for A:, 0 being the current drive.
  std::uint8_t number = 0;
  if (!drive.empty()) number = static_cast<std::uint8_t>(common::UpperLetter(drive[0]) - 'A' + 1);
  std::string directory;
  if (call.Failed(state.pc.CurrentDirectory(number, directory))) return {};
  return "\\" + directory;
}

}  // namespace files
