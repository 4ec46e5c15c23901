/*
 * Turns the switch values and the program's path into the paths of the parameter and help files.
 * Folder strings here carry their closing separator, so a path is made by plain joining. Only
 * LocateHelpFile asks the disk whether a file is there; the other functions return names that may
 * match nothing. A Lookup comes first, since the help file functions read it.
 */
#include "files/file_lookup.h"

#include "common/letter_case.h"
#include "common/switch_value.h"
#include "files/dos_files.h"
#include "pc/dos/host_names.h"

namespace files {
namespace {

constexpr std::size_t nameCharacters = 4;  // taken from the heading's and the item's text

}  // namespace

Lookup LookupOf(std::string_view packedCommand) {
  Lookup lookup;
  std::string menu = common::SwitchValue(packedCommand, 'P');
  if (!menu.empty()) lookup.parameterFile = menu + ".PRM";
  lookup.directory = common::SwitchValue(packedCommand, 'D');
  lookup.extension = common::SwitchValue(packedCommand, 'E');
  // Kept apart from the topic, so that /F with an empty value can still select single-file mode.
  lookup.singleFile = common::HasSwitch(packedCommand, 'F');
  lookup.topic = common::SwitchValue(packedCommand, 'F');
  return lookup;
}

std::string DirectoryPart(const std::string& path) {
  std::size_t separator = path.rfind('\\');
  if (separator == std::string::npos) separator = path.find(':');
  if (separator == std::string::npos) return {};
  return path.substr(0, separator + 1);
}

std::string FullProgramPath(FileState& state) {
  std::string path = common::UpperCased(ProgramPath(state));
  // An empty path must stay empty: DefaultParameterFileName tests for that, and a bare "C:" would
  // pass as a program path.
  if (!path.empty() && path.find(':') == std::string::npos)
    path = std::string(1, CurrentDrive(state)) + ":" + path;
  return path;
}

std::string DefaultParameterFileName(const std::string& programPath) {
  if (programPath.empty()) return {};
  std::string name = programPath;
  std::size_t fileName = DirectoryPart(name).size();
  std::size_t dot = name.rfind('.');
  // A dot in a folder name is no extension: in "C:\V1.2\QUILO" the dot is at 5 and the file name
  // starts at 8, so ".PRM" is appended.
  if (dot == std::string::npos || dot <= fileName) return name + ".PRM";
  const std::string extension = "PRM";
  // The length never changes: "QUILO.COM" becomes "QUILO.PRM", but "QUILO.C" becomes "QUILO.P".
  for (std::size_t i = 0; i < extension.size() && dot + 1 + i < name.size(); ++i)
    name[dot + 1 + i] = extension[i];
  return name;
}

std::string LocateParameterFile(const Lookup& lookup, const std::string& defaultName) {
  return lookup.parameterFile.empty() ? defaultName : lookup.parameterFile;
}

std::string InstalledHelpFolder(const std::string& programDirectory) {
  std::string folder = programDirectory;
  // Without this, DirectoryPart would return the program's own folder, not the one above:
  // "C:\APPS\BIN\" must lead to "C:\APPS\".
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return DirectoryPart(folder) + "share\\quilo\\";
}

std::string HelpFileName(const std::string& headingText, const std::string& itemText) {
  return headingText.substr(0, nameCharacters) + itemText.substr(0, nameCharacters);
}

// Without /D this runs the guarded CurrentDirectory, which clears the error slot and may leave a
// new code in it.
std::string HelpDirectory(FileState& state, const Lookup& lookup) {
  if (!lookup.directory.empty()) return lookup.directory + "\\";
  // A current directory that DOS cannot name (the host's, spelt with
  // characters beyond code page 437) leaves the name relative: DOS then
  // looks for it in the current directory all the same, not in the root.
  std::string directory = CurrentDirectory(state, "");
  if (!directory.empty() && directory.back() != '\\') directory += '\\';
  return directory;
}

std::string HelpExtension(const Lookup& lookup) {
  return lookup.extension.empty() ? ".HLP" : "." + lookup.extension;
}

std::vector<std::string> HelpFolders(FileState& state, const Lookup& lookup,
                                     const std::string& programDirectory) {
  if (!lookup.directory.empty()) return {HelpDirectory(state, lookup)};
  std::vector<std::string> folders;
  if (!lookup.menuFolder.empty()) folders.push_back(lookup.menuFolder);
  folders.push_back(HelpDirectory(state, lookup));
  folders.push_back(programDirectory);
  return folders;
}

std::string LocateHelpFile(FileState& state, const std::string& helpName, const Lookup& lookup,
                           const std::string& programDirectory) {
  // The name is the item's text: a "?" or "*" in it is a character of the
  // name, no wildcard.
  std::string name = pc::LiteralName(helpName + HelpExtension(lookup));
  std::vector<std::string> folders = HelpFolders(state, lookup, programDirectory);
  // The last folder is not probed, so a missing file shows only when the returned path is opened.
  // With /D there is one folder and the loop does not run.
  for (std::size_t i = 0; i + 1 < folders.size(); ++i)
    if (FileExists(state, folders[i] + name)) return folders[i] + name;
  return folders.back() + name;
}

std::string SingleFilePath(FileState& state, const Lookup& lookup) {
  // A path given outright overrides /D, the topic and /E together.
  if (!lookup.filePath.empty()) return lookup.filePath;
  return HelpDirectory(state, lookup) + lookup.topic + HelpExtension(lookup);
}

}  // namespace files
