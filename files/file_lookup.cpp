#include "files/file_lookup.h"

#include "common/letter_case.h"
#include "common/switch_value.h"
#include "files/dos_files.h"

namespace files {
namespace {

constexpr std::size_t nameCharacters = 4;  // taken from the heading's and the item's text

}  // namespace

std::string DirectoryPart(const std::string& path) {
  std::size_t separator = path.rfind('\\');
  if (separator == std::string::npos) separator = path.find(':');
  if (separator == std::string::npos) return {};
  return path.substr(0, separator + 1);
}

std::string FullProgramPath(FileState& state) {
  std::string path = common::UpperCased(ProgramPath(state));
  if (!path.empty() && path.find(':') == std::string::npos)
    path = std::string(1, CurrentDrive(state)) + ":" + path;
  return path;
}

std::string DefaultParameterFileName(const std::string& programPath) {
  if (programPath.empty()) return {};
  std::string name = programPath;
  std::size_t fileName = DirectoryPart(name).size();
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot <= fileName) return name + ".PRM";
  const std::string extension = "PRM";
  for (std::size_t i = 0; i < extension.size() && dot + 1 + i < name.size(); ++i)
    name[dot + 1 + i] = extension[i];
  return name;
}

std::string LocateParameterFile(std::string_view packedCommand, const std::string& defaultName) {
  std::string value = common::SwitchValue(packedCommand, 'P');
  return value.empty() ? defaultName : value + ".PRM";
}

std::string HelpFileName(const std::string& headingText, const std::string& itemText) {
  return headingText.substr(0, nameCharacters) + itemText.substr(0, nameCharacters);
}

std::string HelpDirectory(FileState& state, std::string_view packedCommand) {
  std::string value = common::SwitchValue(packedCommand, 'D');
  if (!value.empty()) return value + "\\";
  // A current directory that DOS cannot name (the host's, spelt with
  // characters beyond code page 437) leaves the name relative: DOS then
  // looks for it in the current directory all the same, not in the root.
  std::string directory = CurrentDirectory(state, "");
  if (!directory.empty() && directory.back() != '\\') directory += '\\';
  return directory;
}

std::string HelpExtension(std::string_view packedCommand) {
  std::string value = common::SwitchValue(packedCommand, 'E');
  return value.empty() ? ".HLP" : "." + value;
}

std::string LocateHelpFile(FileState& state, const std::string& helpName,
                           std::string_view packedCommand, const std::string& programDirectory) {
  std::string extension = HelpExtension(packedCommand);
  std::string path = HelpDirectory(state, packedCommand) + helpName + extension;
  if (common::SwitchValue(packedCommand, 'D').empty() && !FileExists(state, path))
    path = programDirectory + helpName + extension;
  return path;
}

std::string SingleFilePath(FileState& state, std::string_view packedCommand) {
  return HelpDirectory(state, packedCommand) + common::SwitchValue(packedCommand, 'F') +
         HelpExtension(packedCommand);
}

}  // namespace files
