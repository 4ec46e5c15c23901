// Drive C: of the virtual PC over a host directory tree. A DOS name such as
// C:\HOME\ME\HELP\FILEOPEN.HLP names a host path below the drive's root
// directory: "\" and "/" both separate components, a relative name starts at
// the current directory, and each component matches a host name without
// regard to letter case (an exact-case match first), as DOS names do. A
// name may begin with a host path handed over whole, and a component may be
// taken literally (pc/dos/host_names.h). DOS
// names are code page 437, host names UTF-8 (pc/dos/host_names.h); a path
// is as long as the host allows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pc {

struct DosDisk {
  std::string root = "/";          // host directory that C:\ stands for
  std::string currentDirectory;    // DOS form below the root, without leading "\"; "" is the root
  bool followHostDirectory = false;  // the current directory is the host process's own
};

// The host's own directory tree, with the process's current directory: the
// disk of the live machine, over which the command line's names are looked
// up as well.
DosDisk HostDisk();

// The entries of a host directory in name order, without "." and "..", so
// that a look-up or a search that several names match always takes the same
// one first.
std::vector<std::string> SortedEntries(const std::string& directory);

// What a DOS name comes to on the host: the host path, or the DOS error
// (2 file not found, 3 path not found, 15 invalid drive).
struct HostName {
  std::uint16_t error = 0;
  std::string path;
  bool wildcard = false;    // the last component holds "?" or "*"
  std::string directory;    // host directory holding the last component
  std::string pattern;      // the last component as given
  // The name ends at a directory: ".", "..", the root, or a separator at
  // its end (error 2, `path` that directory).
  bool namesDirectory = false;
};

// The current directory in DOS form, without drive or leading "\"; none
// when it lies outside the root or DOS cannot spell its name.
std::optional<std::string> DosCurrentDirectory(const DosDisk& disk);

// Resolves every component but the last (the name ends at its first zero
// byte, as DOS reads it); the last is matched only when it
// holds no wildcard (then `path` is the existing entry, or the name as given
// joined to its directory with error 2 when nothing matches).
HostName ResolveDosName(const DosDisk& disk, const std::string& dosName);

// Where the host finds a path that the user gave on its command line: an
// absolute one below the disk's root, a relative one in the current
// directory. The path is taken as it is spelt, without a look-up.
std::string HostPlace(const DosDisk& disk, const std::string& hostPath);

// DOS find-first matching of one name component (in its DOS spelling)
// against a pattern with "?" and "*", letter case ignored as DOS ignores
// it in file names (pc::FileNameUpper): the name and the extension (after
// the last ".") are matched as fields of their own.
bool MatchesDosPattern(const std::string& pattern, const std::string& name);

// The DOS form of a host path below the disk's root: C: and the components
// joined by "\". Empty when the path lies outside the root or DOS cannot
// spell one of its names.
std::string DosFormOf(const DosDisk& disk, const std::string& hostPath);

}  // namespace pc
