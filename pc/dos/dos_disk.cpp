#include "pc/dos/dos_disk.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "common/letter_case.h"
#include "pc/dos/host_names.h"
#include "pc/machine.h"

namespace pc {
namespace {

using common::UpperLetter;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FileNameUpper(a[i]) != FileNameUpper(b[i])) return false;
  return true;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string Join(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The host entry that a component begun with the host's spelling names:
// the start as it stands, the DOS text after it in any letter case.
std::string MatchNamePart(const std::string& directory, const std::string& start, std::string_view rest) {
  std::string exact = start + HostSpelling(rest);
  if (Exists(Join(directory, exact))) return exact;
  for (const std::string& name : SortedEntries(directory)) {
    if (!name.starts_with(start)) continue;
    std::optional<std::string> dosRest = DosSpelling(std::string_view(name).substr(start.size()));
    if (dosRest && SameIgnoringCase(*dosRest, std::string(rest))) return name;
  }
  return {};
}

// The host entry a DOS component names: its host spelling when that exists,
// else the first entry whose DOS spelling differs from it in letter case
// only; a component begun with the host's spelling, by that start. A
// component that no host name spells back (a control character in it)
// names nothing.
std::string MatchComponent(const std::string& directory, const std::string& component) {
  std::string_view rest;
  if (std::optional<std::string> start = CarriedNamePart(component, rest))
    return MatchNamePart(directory, *start, rest);
  std::string spelling = HostSpelling(component);
  if (DosSpelling(spelling) != component) return {};
  if (Exists(Join(directory, spelling))) return spelling;
  for (const std::string& name : SortedEntries(directory)) {
    std::optional<std::string> dosName = DosSpelling(name);
    if (dosName && SameIgnoringCase(*dosName, component)) return name;
  }
  return {};
}

std::vector<std::string> SplitComponents(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// One field (name or extension) of DOS matching: "?" matches any one
// character or the end of the field, "*" the rest of the field.
bool MatchField(const std::string& pattern, const std::string& text) {
  std::size_t i = 0;
  for (; i < pattern.size(); ++i) {
    char p = pattern[i];
    if (p == '*') return true;
    if (p == '?') continue;
    if (i >= text.size() || FileNameUpper(p) != FileNameUpper(text[i])) return false;
  }
  return text.size() <= pattern.size();
}

void SplitExtension(const std::string& name, std::string& base, std::string& extension) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) {
    base = name;
    extension.clear();
  } else {
    base = name.substr(0, dot);
    extension = name.substr(dot + 1);
  }
}

// A host path relative to the disk's root; none when it lies outside it.
std::optional<std::string> BelowRoot(const DosDisk& disk, const std::string& hostPath) {
  std::string root = disk.root;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  if (root == "/") return hostPath;
  if (hostPath.compare(0, root.size(), root) == 0 &&
      (hostPath.size() == root.size() || hostPath[root.size()] == '/'))
    return hostPath.substr(root.size());
  return std::nullopt;
}

// The components of a host path joined by "\" in their DOS spelling; none
// when one of them has no DOS spelling.
std::optional<std::string> DosComponents(const std::string& hostPath) {
  std::string form;
  for (const std::string& part : SplitComponents(hostPath)) {
    std::optional<std::string> dosName = DosSpelling(part);
    if (!dosName) return std::nullopt;
    if (!form.empty()) form += '\\';
    form += *dosName;
  }
  return form;
}

// The host's current directory below the disk's root; none when it lies
// outside the root.
std::optional<std::string> HostCurrentDirectory(const DosDisk& disk) {
  std::vector<char> buffer(4096);
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return std::nullopt;
  return BelowRoot(disk, buffer.data());
}

// The host names of the directory a relative DOS name starts from, below
// the root. The host's own current directory is taken as it is, so that
// relative names work there even when DOS cannot spell its path.
std::vector<std::string> StartingDirectory(const DosDisk& disk) {
  if (!disk.followHostDirectory) return {};
  return SplitComponents(HostCurrentDirectory(disk).value_or(std::string()));
}

// The last component of a name that is no directory, below `directory`:
// the entry it matches, or its host spelling there with error 2; a
// wildcard, unless the component is taken literally, matches nothing yet.
HostName ResolveLast(const std::string& directory, const std::string& component, HostName result) {
  bool literal = false;
  std::string last(WithoutLiteralMark(component, literal));
  result.pattern = last;
  result.wildcard = !literal && last.find_first_of("?*") != std::string::npos;
  std::string found = result.wildcard ? std::string() : MatchComponent(directory, last);
  if (found.empty() && !result.wildcard) result.error = dosError::fileNotFound;
  result.path = Join(directory, found.empty() ? HostSpelling(last) : found);
  return result;
}

// The components of a name below a host directory: every one but the last
// a directory, the last one too when the name ends at a directory.
HostName ResolveBelow(std::string directory, const std::vector<std::string>& components, bool directoryName) {
  HostName result;
  std::size_t directories = directoryName ? components.size() : components.size() - 1;
  for (std::size_t i = 0; i < directories; ++i) {
    bool literal = false;
    std::string found = MatchComponent(directory, std::string(WithoutLiteralMark(components[i], literal)));
    if (found.empty() || !IsDirectory(Join(directory, found))) {
      result.error = dosError::pathNotFound;
      return result;
    }
    directory = Join(directory, found);
  }
  result.directory = directory;
  if (directoryName) {
    result.error = dosError::fileNotFound;
    result.path = directory;
    result.namesDirectory = true;
    return result;
  }
  return ResolveLast(directory, components.back(), result);
}

// A name that begins with a host path handed over whole: that path as the
// host spells it, and the DOS components after it matched below it. "."
// and ".." after it go by the text, past its end too.
HostName ResolveCarried(const DosDisk& disk, const std::string& name, const std::string& hostPath) {
  HostName result;
  std::string place = HostPlace(disk, hostPath);
  std::size_t end = name.find_first_of("\\/");
  if (end == std::string::npos) {
    // The path itself, an entry of whatever kind, spelt as the host has it.
    std::size_t slash = place.find_last_of('/');
    result.directory = slash == std::string::npos ? "." : place.substr(0, slash == 0 ? 1 : slash);
    result.pattern = place.substr(slash + 1);
    result.path = place;
    if (!Exists(place))
      result.error =
          errno == ENOTDIR || !IsDirectory(result.directory) ? dosError::pathNotFound : dosError::fileNotFound;
    return result;
  }
  if (!IsDirectory(place)) {
    result.error = dosError::pathNotFound;
    return result;
  }
  std::string directory = place;
  std::vector<std::string> components;
  bool endsWithDots = false;
  for (const std::string& part : SplitComponents(name.substr(end))) {
    endsWithDots = part == "." || part == "..";
    if (part == ".") continue;
    if (part != "..")
      components.push_back(part);
    else if (!components.empty())
      components.pop_back();
    else
      directory = Join(directory, part);
  }
  return ResolveBelow(directory, components, components.empty() || endsWithDots || IsSeparator(name.back()));
}

}  // namespace

std::string HostPlace(const DosDisk& disk, const std::string& hostPath) {
  bool absolute = !hostPath.empty() && hostPath[0] == '/';
  if (absolute) return disk.root == "/" ? hostPath : Join(disk.root, hostPath.substr(1));
  if (disk.followHostDirectory) return hostPath;
  return Join(ResolveDosName(disk, "\\" + disk.currentDirectory + "\\").path, hostPath);
}

std::vector<std::string> SortedEntries(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

DosDisk HostDisk() {
  DosDisk disk;
  disk.root = "/";
  disk.followHostDirectory = true;
  return disk;
}

bool MatchesDosPattern(const std::string& pattern, const std::string& name) {
  std::string patternBase, patternExtension, nameBase, nameExtension;
  SplitExtension(pattern, patternBase, patternExtension);
  SplitExtension(name, nameBase, nameExtension);
  return MatchField(patternBase, nameBase) && MatchField(patternExtension, nameExtension);
}

std::optional<std::string> DosCurrentDirectory(const DosDisk& disk) {
  if (!disk.followHostDirectory) return disk.currentDirectory;
  std::optional<std::string> host = HostCurrentDirectory(disk);
  if (!host) return std::nullopt;
  return DosComponents(*host);
}

std::string DosFormOf(const DosDisk& disk, const std::string& hostPath) {
  std::optional<std::string> rest = BelowRoot(disk, hostPath);
  if (!rest) return {};
  std::optional<std::string> form = DosComponents(*rest);
  return form ? "C:\\" + *form : std::string();
}

HostName ResolveDosName(const DosDisk& disk, const std::string& dosName) {
  HostName result;
  // DOS takes a name as an ASCIIZ string: it ends at its first zero byte.
  std::string name = dosName.substr(0, dosName.find('\0'));
  if (name.size() >= 2 && name[1] == ':') {
    if (UpperLetter(name[0]) != 'C') {
      result.error = dosError::invalidDrive;
      return result;
    }
    name = name.substr(2);
  }
  if (name.empty()) {
    result.error = dosError::fileNotFound;
    return result;
  }
  if (std::optional<std::string> carried = CarriedHostPath(name.substr(0, name.find_first_of("\\/"))))
    return ResolveCarried(disk, name, *carried);
  // "." and ".." go first, as DOS reads them: by the name's text alone.
  bool absolute = name[0] == '\\' || name[0] == '/';
  std::vector<std::string> start;       // host names of the starting directory
  std::vector<std::string> components;  // DOS components below it
  if (!absolute) {
    start = StartingDirectory(disk);
    if (!disk.followHostDirectory) components = SplitComponents(disk.currentDirectory);
  }
  // A name that ends with "." or ".." ends at a directory too.
  bool endsWithDots = false;
  for (const std::string& part : SplitComponents(name)) {
    endsWithDots = part == "." || part == "..";
    if (part == ".") continue;
    if (part == "..") {
      if (!components.empty())
        components.pop_back();
      else if (!start.empty())
        start.pop_back();
      continue;
    }
    components.push_back(part);
  }
  std::string directory = disk.root;
  for (const std::string& part : start) directory = Join(directory, part);
  // A name ending in a separator is a directory, which no file operation
  // opens or finds; otherwise every component but the last is one.
  return ResolveBelow(directory, components, components.empty() || endsWithDots || IsSeparator(name.back()));
}

}  // namespace pc
