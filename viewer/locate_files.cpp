#include "viewer/locate_files.h"

#include "files/dos_files.h"
#include "files/error_slot.h"
#include "files/file_lookup.h"
#include "files/file_messages.h"
#include "pc/command_line.h"

namespace viewer {

namespace {

const std::string noSuchFile = "no such file";

// A name the look-up made, as the shell names it.
std::string ShownFile(const std::string& dosName) { return pc::ShownName(files::HostForm(dosName)); }

// "no such folder" or "is not a folder", for a folder that must be one.
std::string NotAFolder(Viewer& v, const std::string& name) {
  return files::KindOfEntry(v.fileState, name) == files::EntryKind::none ? "no such folder" : "is not a folder";
}

// Why a file that is to be read whole cannot be: it is missing, no file,
// or larger than the viewer reads; "" when it can be read.
std::string Unusable(Viewer& v, const std::string& path) {
  if (files::FileExists(v.fileState, path)) {
    std::int32_t size = files::FileSize(v.fileState, path);
    if (size <= files::maxTextFileSize) return {};
    return "is too large: " + std::to_string(size) + " bytes, more than the " +
           std::to_string(files::maxTextFileSize) + " that quilo reads";
  }
  switch (files::KindOfEntry(v.fileState, path)) {
    case files::EntryKind::folder:
      return "is a folder, not a file";
    case files::EntryKind::other:
      return "is not a regular file";
    case files::EntryKind::file:
      // There, but past the 79 characters of DOS's name buffer.
      return "cannot be found by DOS: its name is longer than 79 characters";
    default:
      return noSuchFile;
  }
}

}  // namespace

bool DirectoryNamed(Viewer& v) {
  if (v.dirOption.empty() || files::KindOfEntry(v.fileState, v.lookup.directory) == files::EntryKind::folder)
    return true;
  v.failure = pc::ShownName(v.dirOption) + ": " + NotAFolder(v, v.lookup.directory) + " (--dir)";
  return false;
}

bool LocateSingleFile(Viewer& v, std::string& helpFile) {
  helpFile = files::SingleFilePath(v.fileState, v.lookup);
  std::string fault = Unusable(v, helpFile);
  if (fault.empty()) return true;
  std::string folder = v.lookup.filePath.empty() ? files::HelpDirectory(v.fileState, v.lookup) : "";
  v.failure = ShownFile(helpFile.substr(folder.size())) + ": " + fault;
  if (fault == noSuchFile && !folder.empty()) v.failure += " in " + files::HostForm(folder);
  return false;
}

bool LocateMenu(Viewer& v, const std::string& programPath) {
  std::string defaultName = files::DefaultParameterFileName(programPath);
  v.parameterFile = files::LocateParameterFile(v.lookup, defaultName);
  if (v.parameterFile.empty()) {
    v.failure = "no parameter file named, and the program's own folder is unknown";
    return false;
  }
  v.parameterFileShown = ShownFile(v.parameterFile);
  if (v.lookup.parameterFile.empty()) {
    // The folders as the host spells them: the look-up upper-cases the
    // program's path, which DOS's matching ignores but a message would show.
    std::string ownFolder = files::DirectoryPart(files::ProgramPath(v.fileState));
    std::string name = defaultName.substr(v.programDirectory.size());
    v.parameterFileShown = ShownFile(ownFolder + name);
    if (!files::FileExists(v.fileState, v.parameterFile)) {
      std::string installedFolder = files::InstalledHelpFolder(ownFolder);
      if (!files::FileExists(v.fileState, installedFolder + name)) {
        v.failure = ShownFile(name) + ": " + noSuchFile + " in " + files::HostForm(ownFolder) + " or " +
                    files::HostForm(installedFolder);
        return false;
      }
      v.parameterFile = installedFolder + name;
      v.parameterFileShown = ShownFile(v.parameterFile);
      v.lookup.menuFolder = installedFolder;
    }
  }
  std::string fault = Unusable(v, v.parameterFile);
  // --menu naming a folder: that folder, not the name with ".prm" added.
  if (fault == noSuchFile && !v.menuOption.empty() &&
      files::KindOfEntry(v.fileState, v.menuOption) == files::EntryKind::folder) {
    v.parameterFileShown = pc::ShownName(v.menuOption);
    fault = "is a folder, not a file";
  }
  if (!fault.empty()) v.failure = v.parameterFileShown + ": " + fault;
  return fault.empty();
}

std::string ParameterFailure(Viewer& v, const std::string& fault, const files::NumberedLine& line) {
  std::string text = v.parameterFileShown + ": ";
  if (line.number > 0) text += "line " + std::to_string(line.number) + ": ";
  text += fault;
  if (line.number > 0) text += ": " + pc::Quoted(line.text);
  return text;
}

std::string CannotBeRead(Viewer& v, const std::string& path) {
  return ShownFile(path) + ": cannot be read: " + files::ErrorText(files::ErrorCode(v.fileState));
}

}  // namespace viewer
