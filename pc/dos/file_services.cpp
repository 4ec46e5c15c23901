#include "pc/virtual_pc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "pc/dos/host_names.h"

namespace pc {

// The DOS handles still open when the machine goes are closed on the host.
VirtualPc::~VirtualPc() {
  for (int& fd : handles_)
    if (fd >= 0) ::close(fd);
}

int VirtualPc::HostDescriptor(std::uint16_t handle) const {
  return handle >= firstFileHandle && handle < handleLimit ? handles_[handle] : -1;
}

std::optional<std::uint16_t> VirtualPc::FreeHandle() const {
  for (std::uint16_t handle = firstFileHandle; handle < handleLimit; ++handle)
    if (handles_[handle] < 0) return handle;
  return std::nullopt;
}

std::uint16_t VirtualPc::OpenFile(const std::string& name, OpenAccess access,
                                  std::uint16_t& handle) {
  handle = 0xFFFF;
  HostName host = ResolveDosName(disk_, name);
  if (host.error != 0) return Fail(host.error);
  if (host.wildcard) return Fail(dosError::fileNotFound);
  std::optional<std::uint16_t> slot = FreeHandle();
  if (!slot) return Fail(dosError::tooManyOpenFiles);
  int flags = access == OpenAccess::read ? O_RDONLY
              : access == OpenAccess::write ? O_WRONLY
                                            : O_RDWR;
  int fd = ::open(host.path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return HostFailure(errno, access != OpenAccess::read);
  return TakeFileHandle(fd, *slot, handle);
}

std::uint16_t VirtualPc::TakeFileHandle(int fd, std::uint16_t slot, std::uint16_t& handle) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // Directories, devices and pipes are no files to DOS's file services.
    ::close(fd);
    return Fail(dosError::accessDenied);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  handles_[slot] = fd;
  handle = slot;
  return 0;
}

std::uint16_t VirtualPc::DeviceInformation(std::uint16_t handle, std::uint16_t& information) {
  information = 0;
  if (handle < firstFileHandle) {
    // CON for the three standard handles; AUX and PRN are devices too.
    information = deviceInformation::device;
    if (handle <= 2) information |= deviceInformation::consoleInput | deviceInformation::consoleOutput;
    return 0;
  }
  if (HostDescriptor(handle) < 0) return Fail(dosError::invalidHandle);
  information = deviceInformation::driveC;
  return 0;
}

std::uint16_t VirtualPc::CloseFile(std::uint16_t handle) {
  if (handle < firstFileHandle) return 0;
  int fd = HostDescriptor(handle);
  if (fd < 0) return Fail(dosError::invalidHandle);
  handles_[handle] = -1;
  if (::close(fd) != 0 && errno == EIO) return HostFailure(EIO, true);
  return 0;
}

std::uint16_t VirtualPc::ReadFile(std::uint16_t handle, std::uint8_t* buffer,
                                  std::uint16_t count, std::uint16_t& done) {
  done = 0;
  int fd = HostDescriptor(handle);
  if (fd < 0) return Fail(dosError::invalidHandle);
  while (done < count) {
    ssize_t got = ::read(fd, buffer + done, count - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return HostFailure(errno, false);
    }
    if (got == 0) break;
    done = static_cast<std::uint16_t>(done + got);
  }
  return 0;
}

std::uint16_t VirtualPc::WriteFile(std::uint16_t handle, const std::uint8_t* buffer,
                                   std::uint16_t count, std::uint16_t& done) {
  done = 0;
  int fd = HostDescriptor(handle);
  if (fd < 0) return Fail(dosError::invalidHandle);
  while (done < count) {
    ssize_t put = ::write(fd, buffer + done, count - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return HostFailure(errno, true);
    }
    done = static_cast<std::uint16_t>(done + put);
  }
  return 0;
}

std::uint16_t VirtualPc::SeekFile(std::uint16_t handle, SeekOrigin origin, std::int32_t offset,
                                  std::uint32_t& position) {
  position = 0;
  int fd = HostDescriptor(handle);
  if (fd < 0) return Fail(dosError::invalidHandle);
  int whence = origin == SeekOrigin::start ? SEEK_SET : origin == SeekOrigin::current ? SEEK_CUR
                                                                                      : SEEK_END;
  off_t result = ::lseek(fd, offset, whence);
  if (result < 0) return HostFailure(errno, false);
  position = static_cast<std::uint32_t>(std::min<off_t>(result, 0xFFFFFFFF));
  return 0;
}

namespace {

// Fills the transfer area from a host entry that is a regular file and that
// the attributes allow (a name beginning with "." counts as hidden), or
// another entry when they allow directories, under its DOS spelling.
bool TakeEntry(const std::string& path, const std::string& dosName, std::uint8_t attributes,
               FindData& found) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  if (!S_ISREG(info.st_mode)) {
    // A search that asks for directories finds them too, as DOS's does,
    // and the pipes and devices as DOS reports its character devices.
    if ((attributes & fileAttribute::directory) == 0) return false;
    found.attributes = S_ISDIR(info.st_mode) ? fileAttribute::directory : fileAttribute::device;
    found.name = dosName;
    return true;
  }
  bool hiddenFile = !dosName.empty() && dosName[0] == '.';
  if (hiddenFile && (attributes & fileAttribute::hidden) == 0) return false;
  found.attributes = fileAttribute::archive;
  if ((info.st_mode & S_IWUSR) == 0) found.attributes |= fileAttribute::readOnly;
  if (hiddenFile) found.attributes |= fileAttribute::hidden;
  found.size = static_cast<std::uint32_t>(std::min<off_t>(info.st_size, 0xFFFFFFFF));
  found.name = dosName;
  return true;
}


// The search's next entry that its pattern matches. A name that DOS cannot
// spell is not there for it.
bool TakeNextMatch(FindData& found) {
  while (found.searchNext < found.searchEntries.size()) {
    const std::string& entry = found.searchEntries[found.searchNext++];
    std::optional<std::string> dosName = DosSpelling(entry);
    if (dosName && MatchesDosPattern(found.searchPattern, *dosName) &&
        TakeEntry(found.searchDirectory + "/" + entry, *dosName, found.searchAttributes, found))
      return true;
  }
  found.searchDirectory.clear();
  found.searchEntries.clear();
  return false;
}

}  // namespace

std::uint16_t VirtualPc::FindFirst(const std::string& name, std::uint8_t attributes,
                                   FindData& found) {
  found = FindData{};
  HostName host = ResolveDosName(disk_, name);
  // A name that ends at a directory (".", "..", "C:\", "HELP\") finds that
  // directory where the search asks for directories, as DOS finds "." and
  // "..".
  if (host.namesDirectory && (attributes & fileAttribute::directory) != 0) {
    std::string last = name.substr(0, name.find('\0'));
    while (!last.empty() && (last.back() == '\\' || last.back() == '/')) last.pop_back();
    last = last.substr(last.find_last_of("\\/:") + 1);
    found.attributes = fileAttribute::directory;
    found.name = last.empty() ? "\\" : last;
    return 0;
  }
  if (host.error != 0) return Fail(host.error);
  if (!host.wildcard) {
    // An entry that is there but that the host will not follow (a loop of
    // symbolic links) is no missing file: access is denied, and the
    // host's words say why.
    struct stat info {};
    if (::stat(host.path.c_str(), &info) != 0 && errno != ENOENT && errno != ENOTDIR) {
      pendingHostError_ = errno;
      return Fail(dosError::accessDenied);
    }
    std::string entry = host.path.substr(host.path.rfind('/') + 1);
    return TakeEntry(host.path, DosSpelling(entry).value_or(std::string()), attributes, found)
               ? 0
               : Fail(dosError::fileNotFound);
  }
  found.searchDirectory = host.directory;
  found.searchPattern = host.pattern;
  found.searchAttributes = attributes;
  found.searchEntries = SortedEntries(host.directory);
  return TakeNextMatch(found) ? 0 : Fail(dosError::noMoreFiles);
}

std::uint16_t VirtualPc::FindNext(FindData& found) {
  if (found.searchDirectory.empty()) return Fail(dosError::noMoreFiles);
  return TakeNextMatch(found) ? 0 : Fail(dosError::noMoreFiles);
}

namespace {

// Where a new entry of the name is to be: the host path of its folder's
// entry, existing or not; a wildcard names none.
bool NewEntryPath(const DosDisk& disk, const std::string& name, std::string& path, std::uint16_t& error) {
  HostName host = ResolveDosName(disk, name);
  error = host.error == dosError::fileNotFound ? 0 : host.error;
  if (error == 0 && (host.wildcard || host.path.empty())) error = dosError::pathNotFound;
  path = host.path;
  return error == 0;
}

}  // namespace

std::uint16_t VirtualPc::MakeDirectory(const std::string& name) {
  std::string path;
  std::uint16_t error = 0;
  if (!NewEntryPath(disk_, name, path, error)) return Fail(error);
  if (::mkdir(path.c_str(), 0777) != 0) return HostFailure(errno, true);
  return 0;
}

std::uint16_t VirtualPc::RemoveDirectory(const std::string& name) {
  HostName host = ResolveDosName(disk_, name);
  if (host.error != 0) return Fail(host.error == dosError::fileNotFound ? dosError::pathNotFound : host.error);
  if (host.wildcard) return Fail(dosError::pathNotFound);
  if (::rmdir(host.path.c_str()) != 0) return HostFailure(errno, true);
  return 0;
}

std::uint16_t VirtualPc::CreateFile(const std::string& name, std::uint16_t& handle) {
  handle = 0xFFFF;
  std::string path;
  std::uint16_t error = 0;
  if (!NewEntryPath(disk_, name, path, error)) return Fail(error);
  // A folder, a pipe or a device is no file to make, as none is one to open.
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    return S_ISDIR(existing.st_mode) ? HostFailure(EISDIR, true) : Fail(dosError::accessDenied);
  std::optional<std::uint16_t> slot = FreeHandle();
  if (!slot) return Fail(dosError::tooManyOpenFiles);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) return HostFailure(errno, true);
  return TakeFileHandle(fd, *slot, handle);
}

std::uint16_t VirtualPc::DeleteFile(const std::string& name) {
  HostName host = ResolveDosName(disk_, name);
  if (host.error != 0) return Fail(host.error);
  if (host.wildcard) return Fail(dosError::fileNotFound);
  if (::unlink(host.path.c_str()) != 0) return HostFailure(errno, true);
  return 0;
}

std::uint16_t VirtualPc::RenameFile(const std::string& name, const std::string& newName) {
  HostName from = ResolveDosName(disk_, name);
  if (from.error != 0) return Fail(from.error);
  if (from.wildcard) return Fail(dosError::fileNotFound);
  std::string to;
  std::uint16_t error = 0;
  if (!NewEntryPath(disk_, newName, to, error)) return Fail(error);
  if (::rename(from.path.c_str(), to.c_str()) != 0) return HostFailure(errno, true);
  return 0;
}

std::string VirtualPc::ShellName(const std::string& dosName) {
  HostName host = ResolveDosName(disk_, dosName);
  if (host.path.empty()) return dosName;
  std::optional<std::string> current = DosCurrentDirectory(disk_);
  if (!current) return host.path;
  std::string directory = ResolveDosName(disk_, "\\" + *current + "\\").path;
  if (host.path == directory) return ".";
  if (!directory.empty() && host.path.compare(0, directory.size(), directory) == 0) {
    if (directory.back() == '/') return host.path.substr(directory.size());
    if (host.path[directory.size()] == '/') return host.path.substr(directory.size() + 1);
  }
  return host.path;
}

std::uint8_t VirtualPc::CurrentDrive() { return 2; }

std::uint16_t VirtualPc::CurrentDirectory(std::uint8_t drive, std::string& directory) {
  directory.clear();
  if (drive != 0 && drive != 3) return Fail(dosError::invalidDrive);
  std::optional<std::string> current = DosCurrentDirectory(disk_);
  if (!current) return Fail(dosError::pathNotFound);
  directory = *current;
  return 0;
}

}  // namespace pc
