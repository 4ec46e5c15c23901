#include "viewer/site_files.h"

#include <algorithm>

#include "files/dos_files.h"
#include "pc/shown_text.h"
#include "viewer/locate_files.h"

namespace viewer {
namespace {

constexpr int notWritten = 1;
constexpr std::size_t writeBytes = 32768;  // one DOS write at most 65535
constexpr int newFolderTries = 100;

std::string Inside(const std::string& folder, const std::string& name) {
  bool separated = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
  return folder + (separated ? "" : "\\") + name;
}

// An entry of the site's folder by the host's name of the folder.
std::string HostInside(const std::string& hostFolder, const std::string& name) {
  return hostFolder + (hostFolder.ends_with('/') ? "" : "/") + name;
}

struct SiteWriter {
  SiteWriter(Viewer& viewer, const std::string& siteFolder) : v(viewer), folder(siteFolder) {}
  Viewer& v;
  const std::string& folder;
  std::string newName;               // its name in the site's folder
  std::string newFolder;             // where the files are written first; "" until made
  bool madeFolder = false;           // the site's folder was made by this run
  std::vector<std::string> written;  // in the new folder
  std::string failure;               // the host's words for the first refusal

  bool Done(std::uint16_t error) {
    if (error == 0) return true;
    if (failure.empty()) failure = v.pc.ErrorText();
    return false;
  }

  bool Write(const SiteFile& file) {
    std::string name = Inside(newFolder, file.name);
    std::uint16_t handle = 0;
    if (!Done(v.pc.CreateFile(name, handle))) return false;
    written.push_back(file.name);
    bool done = true;
    for (std::size_t at = 0; done && at < file.bytes.size(); at += writeBytes) {
      std::size_t count = std::min(writeBytes, file.bytes.size() - at);
      std::uint16_t put = 0;
      done = Done(v.pc.WriteFile(handle, reinterpret_cast<const std::uint8_t*>(file.bytes.data() + at),
                                 static_cast<std::uint16_t>(count), put));
    }
    done = done && Done(v.pc.CommitFile(handle));
    return Done(v.pc.CloseFile(handle)) && done;
  }

  // The new folder made and the files written into it.
  bool WriteAll(const std::vector<SiteFile>& files) {
    for (int n = 1; n <= newFolderTries && newFolder.empty(); ++n) {
      std::string name = ".quilo-site-" + std::to_string(n);
      if (files::KindOfEntry(v.fileState, Inside(folder, name)) != files::EntryKind::none) continue;
      if (!Done(v.pc.MakeDirectory(Inside(folder, name)))) return false;
      newName = name;
      newFolder = Inside(folder, name);
    }
    if (newFolder.empty()) {
      failure = "too many folders named .quilo-site-N in it";
      return false;
    }
    return std::all_of(files.begin(), files.end(), [&](const SiteFile& file) { return Write(file); });
  }

  // The new folder and what is left in it removed, and the site's folder
  // when this run made it and it holds nothing of the site. False when the
  // new folder stays.
  bool TakeDown() {
    for (const std::string& name : written) v.pc.DeleteFile(Inside(newFolder, name));
    bool removed = newFolder.empty() || v.pc.RemoveDirectory(newFolder) == 0;
    if (madeFolder) v.pc.RemoveDirectory(folder);
    return removed;
  }
};

}  // namespace

int WriteSite(Viewer& v, const std::string& folder, const std::string& hostFolder, const std::vector<SiteFile>& files) {
  files::EntryKind kind = files::KindOfEntry(v.fileState, folder);
  if (kind == files::EntryKind::file || kind == files::EntryKind::other) {
    Fail(v, hostFolder, "is not a folder");
    return missingFile;
  }
  // A name of the site that is a folder, a pipe or a device there would
  // stop the files halfway into place: refused before anything is written.
  for (const SiteFile& file : files) {
    files::EntryKind there = files::KindOfEntry(v.fileState, Inside(folder, file.name));
    if (there == files::EntryKind::folder || there == files::EntryKind::other) {
      Fail(v, HostInside(hostFolder, file.name), NotAFile(there));
      return missingFile;
    }
  }
  SiteWriter writer(v, folder);
  if (kind == files::EntryKind::none) {
    std::uint16_t error = v.pc.MakeDirectory(folder);
    if (error != 0) {
      Fail(v, hostFolder, "cannot be made: " + v.pc.ErrorText());
      return error == pc::dosError::pathNotFound ? missingFile : notWritten;
    }
    writer.madeFolder = true;
  }
  if (!writer.WriteAll(files)) {
    writer.TakeDown();
    Fail(v, hostFolder, "cannot be written: " + writer.failure + "; nothing in it has changed");
    return notWritten;
  }
  // Into place, the index last, so that it never leads to a page not there
  // yet; the signals that end the program wait meanwhile.
  v.pc.HoldOffEnding(true);
  std::size_t moved = 0;
  while (moved < files.size() &&
         writer.Done(v.pc.RenameFile(Inside(writer.newFolder, files[moved].name), Inside(folder, files[moved].name))))
    ++moved;
  v.pc.HoldOffEnding(false);
  writer.written.erase(writer.written.begin(), writer.written.begin() + static_cast<std::ptrdiff_t>(moved));
  bool whole = moved == files.size();
  writer.madeFolder = false;  // it holds the files moved
  if (!writer.TakeDown())
    v.pc.WriteStandardError("quilo: " + pc::ShownName(HostInside(hostFolder, writer.newName)) +
                            ": an empty folder left behind: " + v.pc.ErrorText() + "\n");
  if (whole) return 0;
  Fail(v, hostFolder,
       "the site could not be put in place whole: " + writer.failure + "; " + std::to_string(moved) + " of its " +
           std::to_string(files.size()) + " files are the new ones");
  return notWritten;
}

}  // namespace viewer
