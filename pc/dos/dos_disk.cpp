#include "pc/dos/dos_disk.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "pc/machine.h"

namespace pc {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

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

// The entries of a host directory in name order, so that a look-up that
// several names match always takes the same one.
std::vector<std::string> Entries(const std::string& directory) {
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

// The host entry a DOS component names: the exact spelling when it exists,
// else the first entry that differs from it in letter case only.
std::string MatchComponent(const std::string& directory, const std::string& component) {
  if (Exists(Join(directory, component))) return component;
  for (const std::string& name : Entries(directory))
    if (SameIgnoringCase(name, component)) return name;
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
    if (i >= text.size() || Upper(p) != Upper(text[i])) return false;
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

}  // namespace

bool MatchesDosPattern(const std::string& pattern, const std::string& name) {
  std::string patternBase, patternExtension, nameBase, nameExtension;
  SplitExtension(pattern, patternBase, patternExtension);
  SplitExtension(name, nameBase, nameExtension);
  return MatchField(patternBase, nameBase) && MatchField(patternExtension, nameExtension);
}

std::string DosCurrentDirectory(const DosDisk& disk) {
  if (!disk.followHostDirectory) return disk.currentDirectory;
  std::vector<char> buffer(4096);
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return {};
  std::string form = DosFormOf(disk, buffer.data());
  return form.size() > 3 ? form.substr(3) : std::string();
}

std::string DosFormOf(const DosDisk& disk, const std::string& hostPath) {
  std::string root = disk.root;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  std::string rest;
  if (root == "/") {
    rest = hostPath;
  } else if (hostPath.compare(0, root.size(), root) == 0 &&
             (hostPath.size() == root.size() || hostPath[root.size()] == '/')) {
    rest = hostPath.substr(root.size());
  } else {
    return {};
  }
  std::string form = "C:\\";
  bool first = true;
  for (const std::string& part : SplitComponents(rest)) {
    if (!first) form += '\\';
    form += part;
    first = false;
  }
  return form;
}

HostName ResolveDosName(const DosDisk& disk, const std::string& dosName) {
  HostName result;
  // DOS takes a name as an ASCIIZ string: it ends at its first zero byte.
  std::string name = dosName.substr(0, dosName.find('\0'));
  if (name.size() >= 2 && name[1] == ':') {
    if (Upper(name[0]) != 'C') {
      result.error = dosError::invalidDrive;
      return result;
    }
    name = name.substr(2);
  }
  if (name.empty()) {
    result.error = dosError::fileNotFound;
    return result;
  }
  bool absolute = name[0] == '\\' || name[0] == '/';
  std::vector<std::string> components;
  if (!absolute) components = SplitComponents(DosCurrentDirectory(disk));
  for (const std::string& part : SplitComponents(name)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!components.empty()) components.pop_back();
      continue;
    }
    components.push_back(part);
  }
  bool endsInSeparator = name.back() == '\\' || name.back() == '/';
  std::string directory = disk.root;
  if (components.empty() || endsInSeparator) {
    // The name is a directory, which no file operation opens or finds.
    for (const std::string& part : components) {
      std::string found = MatchComponent(directory, part);
      if (found.empty() || !IsDirectory(Join(directory, found))) {
        result.error = dosError::pathNotFound;
        return result;
      }
      directory = Join(directory, found);
    }
    result.error = dosError::fileNotFound;
    result.directory = directory;
    result.path = directory;
    return result;
  }
  for (std::size_t i = 0; i + 1 < components.size(); ++i) {
    std::string found = MatchComponent(directory, components[i]);
    if (found.empty() || !IsDirectory(Join(directory, found))) {
      result.error = dosError::pathNotFound;
      return result;
    }
    directory = Join(directory, found);
  }
  const std::string& last = components.back();
  result.directory = directory;
  result.pattern = last;
  result.wildcard = last.find_first_of("?*") != std::string::npos;
  if (result.wildcard) {
    result.path = Join(directory, last);
    return result;
  }
  std::string found = MatchComponent(directory, last);
  if (found.empty()) {
    result.error = dosError::fileNotFound;
    result.path = Join(directory, last);
    return result;
  }
  result.path = Join(directory, found);
  return result;
}

}  // namespace pc
