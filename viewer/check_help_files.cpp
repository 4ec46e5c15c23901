// The help files of a help set, looked up and read as the viewer does when
// their items are chosen, and measured against the window that shows them.
#include <algorithm>

#include "files/dos_files.h"
#include "files/file_lookup.h"
#include "files/file_messages.h"
#include "helpwin/page_mode.h"
#include "helpwin/search_rule.h"
#include "helpwin/window_layout.h"
#include "pc/dos/host_names.h"
#include "viewer/check_steps.h"
#include "viewer/locate_files.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

using files::LineKind;
using files::ParameterLine;

bool Named(const CheckState& check, const std::string& file) {
  return std::find(check.namedFiles.begin(), check.namedFiles.end(), file) != check.namedFiles.end();
}

// Notes a file that an item names; false when one named it before.
bool NoteNamed(CheckState& check, const std::string& file) {
  if (Named(check, file)) return false;
  check.namedFiles.push_back(file);
  return true;
}

// The folders that the look-up tries, in its order.
std::vector<std::string> FoldersLookedIn(CheckState& check) {
  return files::HelpFolders(check.fileState, check.v.lookup, check.v.programDirectory);
}

// "A, B and C": the folders looked in, as the shell knows them, each once.
std::string FoldersTried(CheckState& check) {
  std::vector<std::string> folders;
  for (const std::string& folder : FoldersLookedIn(check)) {
    std::string shown = check.pc.ShellName(folder);
    if (shown.empty()) shown = ".";
    if (std::find(folders.begin(), folders.end(), shown) == folders.end()) folders.push_back(shown);
  }
  std::string tried = folders[0];
  for (std::size_t k = 1; k < folders.size(); ++k) tried += (k + 1 < folders.size() ? ", " : " and ") + folders[k];
  return tried;
}

// Why the viewer finds no help file for a topic: nothing by its name in the
// folders looked in, or a folder, a pipe or a device there, which no file
// operation reads.
std::string MissingFile(CheckState& check, const std::string& name, const std::string& what) {
  std::string fileName = name + files::HelpExtension(check.v.lookup);
  for (const std::string& folder : FoldersLookedIn(check)) {
    std::string reason;
    files::EntryKind kind = files::KindOfEntry(check.fileState, folder + fileName, &reason);
    if (kind == files::EntryKind::none) continue;
    return "the help file of " + what + ", " + check.pc.ShellName(folder + fileName) + ", " + NotAFile(kind, reason);
  }
  return "no help file " + pc::HostSpelling(fileName) + " for " + what + ": looked in " + FoldersTried(check);
}

void CheckLongLines(CheckState& check, const std::string& file, const std::vector<std::string>& lines) {
  int width = check.settings.windowWidth;
  if (width < 1) return;
  int first = 0, count = 0;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    if (static_cast<int>(lines[k].size()) <= width) continue;
    if (count++ == 0) first = static_cast<int>(k);
  }
  if (count == 0) return;
  std::string more = count > 1 ? " (and " + Counted(count - 1, "more line") + ")" : "";
  Report(check.report, Severity::warning, file, first,
         "line is " + std::to_string(lines[first].size()) + " characters, wider than the window's " +
             std::to_string(width) + " columns: it can only be read sideways" + more);
}

void CheckPages(CheckState& check, const std::string& file, const std::vector<std::string>& lines) {
  int lineCount = helpwin::LastNonEmptyLine(lines);
  common::Settings settings = check.settings;
  helpwin::WindowLayout layout = helpwin::LayOutWindow(settings, screenRows, lineCount);
  int pageHeight = layout.pageHeight;
  if (pageHeight < 1) return;  // a window without text rows shows no page
  int marker = helpwin::FirstPageMarker(lines, pageHeight, lineCount);
  while (marker != 0) {
    int next = helpwin::FindForward(lines, "<", marker + 1);
    int length = (next != 0 ? next - 1 : lineCount) - marker;
    if (length > pageHeight)
      Report(check.report, Severity::warning, file, marker,
             "page is " + Counted(length, "line") + " long; the window shows " + std::to_string(pageHeight));
    marker = next;
  }
}

// One help file, read once however many items name it.
void CheckHelpFile(CheckState& check, const std::string& path, const std::string& file) {
  ++check.report.helpFiles;
  std::int32_t size = files::FileSize(check.fileState, path);
  bool oversized = size > files::maxTextFileSize;
  if (oversized)
    Report(check.report, Severity::warning, file, 1,
           "the help file is " + std::to_string(size) + " bytes; the viewer passes over a file of more than " +
               std::to_string(files::maxTextFileSize));
  LoadedText text = LoadForCheck(check.fileState, path, 1);
  if (!text.loaded) {
    // The viewer passes an oversized file over before it reads it.
    if (!oversized)
      Report(check.report, Severity::error, file, 1,
             "the help file cannot be read: " + files::ErrorText(text.code) +
                 "; choosing its item ends the viewer with exit code 1");
    return;
  }
  CheckEncoding(check, file, text, 1);
  CheckLongLines(check, file, text.lines);
  CheckPages(check, file, text.lines);
}

void CheckTitle(CheckState& check, int lineNumber, const std::string& title) {
  if (title.empty()) return;
  common::Settings settings = check.settings;
  int room = helpwin::TitleRoom(helpwin::LayOutWindow(settings, screenRows, 1));
  int shown = room - 2;  // the title stands in brackets or between blanks
  int length = static_cast<int>(title.size());
  if (length <= shown) return;
  std::string message = "title " + Quoted(title) +
                        (shown <= 0 ? " is not shown: the window is too narrow for one"
                                    : " is " + Counted(length, "character") + ", longer than the " +
                                          std::to_string(shown) + " that the window shows");
  Report(check.report, Severity::warning, check.parameterFile, lineNumber, message);
}

// The topic of heading h and item i (0 for a heading without items), from
// the line that gives it.
void CheckTopic(CheckState& check, const common::MenuModel& menu, int h, int i, int lineNumber) {
  files::FileState& state = check.fileState;
  const std::string& text = menu.MenuText[h][i];
  std::string name = files::HelpFileName(menu.MenuText[h][0], i == 0 ? std::string() : text);
  std::string path = files::LocateHelpFile(state, name, check.v.lookup, check.v.programDirectory);
  bool exists = files::FileExists(state, path) != 0;
  std::string what = i == 0 ? "heading " + Quoted(menu.MenuText[h][0]) : "item " + Quoted(text);
  if (i != 0 && common::IsInactive(menu.MenuInfo[h][i])) {
    if (exists) {
      NoteNamed(check, check.pc.ShellName(path));
      Report(check.report, Severity::warning, check.parameterFile, lineNumber,
             "inactive " + what + " has a help file, " + check.pc.ShellName(path) +
                 ", which cannot be shown");
    }
    return;
  }
  CheckTitle(check, lineNumber, menu.ItemTitle[h][i]);
  if (!exists) {
    Report(check.report, Severity::warning, check.parameterFile, lineNumber, MissingFile(check, name, what));
    return;
  }
  std::string file = check.pc.ShellName(path);
  if (NoteNamed(check, file)) CheckHelpFile(check, path, file);
}

}  // namespace

void CheckTopics(CheckState& check, const std::vector<ParameterLine>& judged,
                 const common::MenuModel& menu) {
  // The last heading ends the viewer: it has no topic, nor do items under
  // it. The topics of a heading line of the wrong shape have no name.
  std::vector<bool> named(menu.MenuText.size());
  for (const ParameterLine& line : judged)
    if (line.kind == LineKind::heading) named[line.heading] = files::WellFormed(line);
  for (const ParameterLine& line : judged) {
    if (!files::WellFormed(line) || line.heading < 0 || line.heading >= menu.LastHeading()) continue;
    int h = line.heading;
    if (!named[h]) continue;
    if (line.kind == LineKind::heading) {
      if (menu.MenuText[h][1].empty()) CheckTopic(check, menu, h, 0, line.number);
      continue;
    }
    if (!files::HasPlace(line)) continue;
    // The pull-down shows the items up to the first without a text; a
    // separator is no topic.
    bool shown = true;
    for (int k = 1; k <= line.item; ++k) shown = shown && !menu.MenuText[h][k].empty();
    if (shown && menu.MenuText[h][line.item] != "-") CheckTopic(check, menu, h, line.item, line.number);
  }
}

void CheckUnnamedFiles(CheckState& check) {
  std::string extension = files::HelpExtension(check.v.lookup);
  std::vector<std::string> seen;
  for (const std::string& folder : FoldersLookedIn(check)) {
    for (const std::string& name : files::MatchingFiles(check.fileState, folder + "*" + extension)) {
      std::string path = folder + name;
      std::string file = check.pc.ShellName(path);
      if (Named(check, file) || std::find(seen.begin(), seen.end(), file) != seen.end())
        continue;
      seen.push_back(file);
      // A file whose first line is a window title is written for /F, which
      // names it on the command line.
      if (files::FileSize(check.fileState, path) <= files::maxTextFileSize) {
        LoadedText text = LoadForCheck(check.fileState, path, 1);
        if (text.loaded && text.lines.size() > 1 && !text.lines[1].empty() && text.lines[1][0] == '[')
          continue;
      }
      Report(check.report, Severity::warning, file, 1, "no item names this help file");
    }
  }
}

}  // namespace viewer
