#include "viewer/locate_files.h"

#include "files/dos_files.h"
#include "files/error_slot.h"
#include "files/file_lookup.h"
#include "files/file_messages.h"
#include "pc/dos/host_names.h"
#include "pc/shown_text.h"
#include "viewer/menu_width.h"

namespace viewer {

namespace {

// Compared by value in LocateSingleFile and LocateMenu, which add folders to the message or look
// further only for this fault, so Unusable must return exactly this text for a missing file.
const std::string noSuchFile = "no such file";

// A folder the look-up tried, as a message shows it.
std::string ShownFolder(const std::string& dosName) { return pc::ShownName(files::HostForm(dosName)); }

// "no such folder" or "is not a folder", for a folder that must be one;
// the host's reason for one it will not reach.
std::string NotAFolder(Viewer& v, const std::string& name) {
  std::string reason;
  // The default answers for a folder too, so call this only once the name is known not to be one,
  // as DirectoryNamed does.
  switch (files::KindOfEntry(v.fileState, name, &reason)) {
    case files::EntryKind::none: return "no such folder";
    case files::EntryKind::unreachable: return reason;
    default: return "is not a folder";
  }
}

// Why a file that is to be read whole cannot be: it is missing, no file,
// or larger than the viewer reads; "" when it can be read.
std::string Unusable(Viewer& v, const std::string& path) {
  if (files::FileExists(v.fileState, path)) {
    std::int32_t size = files::FileSize(v.fileState, path);
    // A file of exactly the maximum size is still accepted.
    if (size <= files::maxTextFileSize) return {};
    return "is too large: " + std::to_string(size) + " bytes, more than the " +
           std::to_string(files::maxTextFileSize) + " that quilo reads";
  }
  std::string reason;
  switch (files::EntryKind kind = files::KindOfEntry(v.fileState, path, &reason)) {
    case files::EntryKind::folder:
    case files::EntryKind::other:
    case files::EntryKind::unreachable: return NotAFile(kind, reason);
    case files::EntryKind::file:
      // A file, named with a "/" after it as a folder is.
      return "is not a folder";
    default:
      return noSuchFile;
  }
}

}  // namespace

std::string NotAFile(files::EntryKind kind, const std::string& reason) {
  if (kind == files::EntryKind::unreachable) return reason;
  // Any kind but a folder ends as "not a regular file", so a plain or missing file must not be
  // passed in.
  return kind == files::EntryKind::folder ? "is a folder, not a file" : "is not a regular file";
}

bool DirectoryNamed(Viewer& v) {
  if (v.dirOption.empty() || files::KindOfEntry(v.fileState, v.lookup.directory) == files::EntryKind::folder)
    return true;
  Fail(v, v.dirOption, NotAFolder(v, v.lookup.directory) + " (--dir)");
  return false;
}

bool LocateSingleFile(Viewer& v, std::string& helpFile) {
  helpFile = files::SingleFilePath(v.fileState, v.lookup);
  std::string fault = Unusable(v, helpFile);
  if (fault.empty()) return true;
  std::string folder = v.lookup.filePath.empty() ? files::HelpDirectory(v.fileState, v.lookup) : "";
  if (fault == noSuchFile && !folder.empty()) fault += " in " + ShownFolder(folder);
  // A topic of --file as it was typed, which code page 437 may not spell.
  std::string name = v.topicOption.empty() ? files::HostForm(helpFile.substr(folder.size()))
                                           : v.topicOption + files::HostForm(files::HelpExtension(v.lookup));
  Fail(v, name, fault);
  return false;
}

bool LocateMenu(Viewer& v, const std::string& programPath) {
  std::string defaultName = files::DefaultParameterFileName(programPath);
  v.parameterFile = files::LocateParameterFile(v.lookup, defaultName);
  if (v.parameterFile.empty()) {
    Fail(v, "", "no parameter file named, and the program's own folder is unknown");
    return false;
  }
  v.parameterFileShown = files::HostForm(v.parameterFile);
  if (v.lookup.parameterFile.empty()) {
    // The folders as the host spells them: the look-up upper-cases the
    // program's path, which DOS's matching ignores but a message would show.
    std::string ownFolder = files::DirectoryPart(files::ProgramPath(v.fileState));
    std::string name = defaultName.substr(v.programDirectory.size());
    v.parameterFileShown = files::HostForm(ownFolder + name);
    if (!files::FileExists(v.fileState, v.parameterFile)) {
      std::string installedFolder = files::InstalledHelpFolder(ownFolder);
      if (!files::FileExists(v.fileState, installedFolder + name)) {
        Fail(v, files::HostForm(name),
             noSuchFile + " in " + ShownFolder(ownFolder) + " or " + ShownFolder(installedFolder));
        return false;
      }
      v.parameterFile = installedFolder + name;
      v.parameterFileShown = files::HostForm(v.parameterFile);
      v.lookup.menuFolder = installedFolder;
    }
  }
  std::string fault = Unusable(v, v.parameterFile);
  // --menu naming a folder: that folder, not the name with ".prm" added.
  if (fault == noSuchFile && !v.menuOption.empty() &&
      files::KindOfEntry(v.fileState, pc::HostPathName(v.menuOption)) == files::EntryKind::folder) {
    v.parameterFileShown = v.menuOption;
    fault = NotAFile(files::EntryKind::folder);
  }
  if (!fault.empty()) Fail(v, v.parameterFileShown, fault);
  return fault.empty();
}

bool LocateFiles(Viewer& v, std::string& helpFile) {
  std::string programPath = files::FullProgramPath(v.fileState);
  v.programDirectory = files::DirectoryPart(programPath);
  // The folder check runs first and stops the rest when it fails, so its failure is not
  // overwritten.
  return DirectoryNamed(v) && (v.lookup.singleFile ? LocateSingleFile(v, helpFile) : LocateMenu(v, programPath));
}

int ReadMenu(Viewer& v, files::ParameterReport& report) {
  common::CreateMenuTables(v.menu, 2);
  int code = files::ReadParameterFile(v.fileState, v.menu, v.records.switchList, v.records.configured, v.parameterFile,
                                      v.settings, v.typed, report);
  if (code != 0) {
    FailParameterFile(v, report.fault, report.faultLine);
    return code;
  }
  // Heading 0 can be the one too wide, so only a negative result means that the bar fits.
  if (int wide = WideHeading(v.menu); wide >= 0) {
    FailParameterFile(v,
                      "the menu bar would be " + std::to_string(MenuBarWidth(v.menu)) + " columns wide, more than " +
                          std::to_string(widestMenuBar) + ", with this heading",
                      report.headingLines[static_cast<std::size_t>(wide)]);
    return files::parameterExit::headings;
  }
  return 0;
}

void Fail(Viewer& v, const std::string& file, const std::string& fault) {
  v.failedFile = file;
  v.failure = fault;
}

void FailParameterFile(Viewer& v, const std::string& fault, const files::NumberedLine& line) {
  if (line.number == 0) return Fail(v, v.parameterFileShown, fault);
  Fail(v, v.parameterFileShown,
       "line " + std::to_string(line.number) + ": " + fault + ": " + pc::Quoted(line.text, pc::Spelling::codePage437));
}

void FailUnreadable(Viewer& v, const std::string& path) {
  Fail(v, files::HostForm(path), "cannot be read: " + files::ErrorText(files::ErrorCode(v.fileState)));
}

}  // namespace viewer
