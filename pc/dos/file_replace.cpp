// Replacing a file whole: the new bytes go into a file beside the old one,
// take its owner, its extended attributes (its ACL among them) and its
// mode, reach the disk, and take its place in one rename, so that a stop at
// any moment leaves the old file or the new one, and a program that runs
// from the old file keeps its copy. Also the commit of a file written in
// place, and holding off the signals that would end a save halfway.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "pc/virtual_pc.h"

namespace pc {
namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// The file a path names after every symbolic link, so that a link stays a
// link and the file it points to is the one replaced.
std::string RealPath(const std::string& path) {
  std::vector<char> buffer(PATH_MAX + 1);
  if (::realpath(path.c_str(), buffer.data()) == nullptr) return {};
  return buffer.data();
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is on the disk once the folder is: a failure here leaves the
// new file in place all the same, so it is not reported.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The access ACL, which the mode's group bits show only the mask of: a new
// file without it, given the old mode, would let the owning group do all
// that the mask allows anyone named in the ACL.
constexpr const char* aclAttribute = "system.posix_acl_access";

// The names of the extended attributes of a file that this user can see
// (root sees the trusted ones too); none where the file system keeps none.
std::vector<std::string> AttributeNames(int fd) {
  std::vector<char> list;
  for (;;) {
    ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size <= 0) return {};
    list.resize(static_cast<std::size_t>(size));
    size = ::flistxattr(fd, list.data(), list.size());
    if (size >= 0) {
      list.resize(static_cast<std::size_t>(size));
      break;
    }
    if (errno != ERANGE) return {};  // ERANGE: the list grew meanwhile
  }
  std::vector<std::string> names;
  for (std::size_t at = 0; at < list.size();) {
    std::string name(list.data() + at);
    at += name.size() + 1;
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// An attribute's value; false, with errno set, when it cannot be read.
bool AttributeValue(int fd, const std::string& name, std::string& value) {
  for (;;) {
    ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    size = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (size >= 0) {
      value.resize(static_cast<std::size_t>(size));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

// Gives the new file the old one's ACL, or takes away the one it took from
// its folder's default ACL when the old file had none, so that nobody may
// do more with the new file than with the old. 0 or the errno.
int KeepAcl(int fd, int old) {
  std::string acl;
  if (AttributeValue(old, aclAttribute, acl))
    return ::fsetxattr(fd, aclAttribute, acl.data(), acl.size(), 0) == 0 ? 0 : errno;
  if (errno != ENODATA && errno != ENOTSUP) return errno;
  if (::fremovexattr(fd, aclAttribute) == 0 || errno == ENODATA || errno == ENOTSUP) return 0;
  return errno;
}

// Gives the new file the old one's other extended attributes (user notes,
// security labels, file capabilities, ...). One that cannot be set (a
// capability, without the right to set capabilities) is left out, which
// gives nobody more than before, and named in `notKept` with the host's
// reason.
void KeepAttributes(int fd, int old, std::string& notKept) {
  for (const std::string& name : AttributeNames(old)) {
    if (name == aclAttribute) continue;
    std::string value;
    int error = 0;
    if (!AttributeValue(old, name, value))
      error = errno;
    else if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
      error = errno;
    if (error == 0) continue;
    if (!notKept.empty()) notKept += ", ";
    notKept += name + " (" + std::strerror(error) + ")";
  }
}

// Gives the new file the old one's owner, extended attributes and mode:
// the owner first, since changing it clears the set-user and set-group
// bits and the file capabilities, which the attributes and the mode then
// put back, and all once the bytes are written, since a write clears them
// too. A user who is not root keeps the file's group where it is one of
// theirs, else the new file has the user's own. 0 or the errno.
int KeepOwnerAttributesAndMode(int fd, const std::string& target, std::string& notKept) {
  int old = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (old < 0) return errno;
  struct stat info {};
  int error = 0;
  if (::fstat(old, &info) != 0) {
    error = errno;
  } else if (::geteuid() == 0) {
    if (::fchown(fd, info.st_uid, info.st_gid) != 0) error = errno;
  } else {
    static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), info.st_gid));
  }
  if (error == 0) KeepAttributes(fd, old, notKept);
  if (error == 0 && ::fchmod(fd, info.st_mode & 07777) != 0) error = errno;
  ::close(old);
  return error;
}

// A name beside the file to be replaced, for the new file on its way.
std::string TemporaryName(const std::string& target, int attempt) {
  return FolderOf(target) + "/." + target.substr(target.rfind('/') + 1) + "." + std::to_string(::getpid()) + "-" +
         std::to_string(attempt);
}

// Whether a folder's entry is a new file that a replacement of `target`
// named and left there, its process killed before the rename: a regular
// file named as TemporaryName names them, whose process no longer runs,
// and which no process holds the lock of that every replacement keeps on
// its new file. A PID that has been taken again by another process keeps
// the file until that process ends too; the lock speaks for a save whose
// PID this process cannot see (one run in another PID namespace over the
// same folder).
bool IsLeftover(const std::string& target, const std::string& entry) {
  std::string prefix = "." + target.substr(target.rfind('/') + 1) + ".";
  if (!entry.starts_with(prefix)) return false;
  std::string_view rest = std::string_view(entry).substr(prefix.size());
  std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9 || dash + 1 == rest.size() ||
      rest.find_first_not_of("0123456789-") != std::string_view::npos ||
      rest.find('-', dash + 1) != std::string_view::npos)
    return false;
  pid_t pid = static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
  if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) return false;
  std::string path = FolderOf(target) + "/" + entry;
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool left = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return left;
}

// Removes what killed replacements of `target` left beside it.
void RemoveLeftovers(const std::string& target) {
  std::string folder = FolderOf(target);
  for (const std::string& entry : SortedEntries(folder))
    if (IsLeftover(target, entry)) ::unlink((folder + "/" + entry).c_str());
}

// Gives an unnamed new file a name beside the old one, the first that is
// free; 0 or the errno.
int NameUnnamed(int fd, const std::string& target, std::string& name) {
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName(target, attempt);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

}  // namespace

bool VirtualPc::Replacing(std::uint16_t handle) const {
  return handle >= firstFileHandle && handle < handleLimit && !replaced_[handle].empty();
}

std::uint16_t VirtualPc::CommitFile(std::uint16_t handle) {
  int fd = HostDescriptor(handle);
  if (fd < 0) return Fail(dosError::invalidHandle);
  if (::fsync(fd) != 0) return HostFailure(errno, true);
  return 0;
}

std::uint16_t VirtualPc::CreateReplacement(const std::string& name, std::uint16_t& handle) {
  handle = 0xFFFF;
  attributesNotKept_.clear();
  HostName host = ResolveDosName(disk_, name);
  if (host.error != 0) return Fail(host.error);
  if (host.wildcard) return Fail(dosError::fileNotFound);
  std::string target = RealPath(host.path);
  if (target.empty()) return HostFailure(errno, false);
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) return HostFailure(errno, false);
  if (!S_ISREG(old.st_mode)) return HostFailure(EISDIR, true);
  // A file its user may not write is not replaced behind its back.
  if (::access(target.c_str(), W_OK) != 0) return HostFailure(errno, true);
  RemoveLeftovers(target);
  bool root = ::geteuid() == 0;
  // Another user's file would become this user's: written in place instead.
  if (!root && old.st_uid != ::geteuid()) return Fail(dosError::cannotMakeEntry);
  std::optional<std::uint16_t> slot = FreeHandle();
  if (!slot) return Fail(dosError::tooManyOpenFiles);

  // An unnamed file in the folder, where the file system makes one, so that
  // a run killed halfway leaves nothing behind: it gets its name only to be
  // renamed over the old file. Elsewhere a named one from the start.
  std::string temporary;
  int fd = ::open(FolderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // Kernels and file systems without unnamed files answer one of these.
  bool unnamedUnknown = fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL);
  for (int attempt = 0; unnamedUnknown && fd < 0 && attempt < 100; ++attempt) {
    temporary = TemporaryName(target, attempt);
    fd = ::open(temporary.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    int error = errno;
    if (error == EACCES || error == EPERM) return Fail(dosError::cannotMakeEntry);
    return HostFailure(error, true);
  }
  // Held until the rename or the end of the process: while it is, no
  // other save takes the new file for one left by a killed save.
  ::flock(fd, LOCK_EX | LOCK_NB);
  // The ACL goes on at once: a new file that cannot have it would give
  // more than the old one did, so the file is written in place instead.
  int oldFile = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  int aclError = oldFile < 0 ? errno : KeepAcl(fd, oldFile);
  if (oldFile >= 0) ::close(oldFile);
  if (aclError != 0) {
    ::close(fd);
    if (!temporary.empty()) ::unlink(temporary.c_str());
    return Fail(dosError::cannotMakeEntry);
  }
  handles_[*slot] = fd;
  replacing_[*slot] = temporary;
  replaced_[*slot] = target;
  handle = *slot;
  return 0;
}

std::uint16_t VirtualPc::CommitReplacement(std::uint16_t handle) {
  if (!Replacing(handle)) return Fail(dosError::invalidHandle);
  int fd = handles_[handle];
  std::string temporary = replacing_[handle];
  std::string target = replaced_[handle];
  handles_[handle] = -1;
  replacing_[handle].clear();
  replaced_[handle].clear();
  int error = KeepOwnerAttributesAndMode(fd, target, attributesNotKept_);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error == 0 && temporary.empty()) error = NameUnnamed(fd, target, temporary);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    if (!temporary.empty()) ::unlink(temporary.c_str());
    return HostFailure(error, true);
  }
  SyncFolder(FolderOf(target));
  return 0;
}

std::string VirtualPc::AttributesNotKept() { return attributesNotKept_; }

void VirtualPc::RemoveLeftoverReplacements(const std::string& name) {
  HostName host = ResolveDosName(disk_, name);
  if (host.error != 0 || host.wildcard) return;
  std::string target = RealPath(host.path);
  if (!target.empty()) RemoveLeftovers(target);
}

void VirtualPc::AbandonReplacement(std::uint16_t handle) {
  if (!Replacing(handle)) return;
  ::close(handles_[handle]);
  if (!replacing_[handle].empty()) ::unlink(replacing_[handle].c_str());
  handles_[handle] = -1;
  replacing_[handle].clear();
  replaced_[handle].clear();
}

void VirtualPc::HoldOffEnding(bool hold) {
  if (hold == endingHeld_) return;
  endingHeld_ = hold;
  sigset_t signals;
  sigemptyset(&signals);
  if (hold) {
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, nullptr, &before);
    blockedBeforeHold_ = 0;
    for (unsigned i = 0; i < std::size(endingSignals); ++i) {
      if (sigismember(&before, endingSignals[i]) == 1) blockedBeforeHold_ |= 1u << i;
      sigaddset(&signals, endingSignals[i]);
    }
    ::sigprocmask(SIG_BLOCK, &signals, nullptr);
    return;
  }
  // Only what the hold blocked is let go; a signal that came meanwhile is
  // acted on now.
  for (unsigned i = 0; i < std::size(endingSignals); ++i)
    if ((blockedBeforeHold_ & (1u << i)) == 0) sigaddset(&signals, endingSignals[i]);
  ::sigprocmask(SIG_UNBLOCK, &signals, nullptr);
}

}  // namespace pc
