// The help files of a help set, looked up and read as the viewer does when
// their items are chosen, and measured against the window that shows them.
#include <algorithm>

#include "files/dos_files.h"
#include "files/file_lookup.h"
#include "files/file_messages.h"
#include "helpwin/page_mode.h"
#include "helpwin/window_layout.h"
#include "pc/dos/host_names.h"
#include "pc/shown_text.h"
#include "viewer/check_steps.h"
#include "viewer/locate_files.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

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
    shown = shown.empty() ? "." : pc::ShownName(shown);
    if (std::find(folders.begin(), folders.end(), shown) == folders.end()) folders.push_back(shown);
  }
  std::string tried = folders[0];
  for (std::size_t k = 1; k < folders.size(); ++k) tried += (k + 1 < folders.size() ? ", " : " and ") + folders[k];
  return tried;
}

void ReportTopic(CheckState& check, const Topic& topic, FindingKind kind, const std::string& message) {
  if (topic.causeLine > 0)
    ReportConsequence(check.report, kind, check.report.parameterFile, topic.line, message, topic.causeLine,
                      topic.causeColumn);
  else
    Report(check.report, kind, check.report.parameterFile, topic.line, message);
}

// A help file's name as the menu's texts make it, with its extension.
std::string ShownFileName(CheckState& check, const std::string& name) {
  return pc::ShownText(name + files::HelpExtension(check.v.lookup), pc::Spelling::codePage437);
}

// Why the viewer finds no help file for a topic: nothing by its name in the
// folders looked in, or a folder, a pipe or a device there, which no file
// operation reads.
void ReportMissingFile(CheckState& check, const Topic& topic, const std::string& name, const std::string& what) {
  std::string fileName = pc::LiteralName(name + files::HelpExtension(check.v.lookup));
  for (const std::string& folder : FoldersLookedIn(check)) {
    std::string reason;
    files::EntryKind kind = files::KindOfEntry(check.fileState, folder + fileName, &reason);
    if (kind == files::EntryKind::none) continue;
    ReportTopic(check, topic, FindingKind::helpFileNotAFile,
                "the help file of " + what + ", " + pc::ShownName(check.pc.ShellName(folder + fileName)) + ", " +
                    NotAFile(kind, reason));
    return;
  }
  ReportTopic(check, topic, FindingKind::missingHelpFile,
              "no help file " + ShownFileName(check, name) + " for " + what + ": looked in " + FoldersTried(check));
}

// Two topics whose texts give one help file name show one text: DOS
// matches names without regard to letter case, as it folds it in names.
void CheckSameFile(CheckState& check, const Topic& topic, const std::string& name, const std::string& what) {
  std::string key = name;
  for (char& c : key) c = pc::FileNameUpper(c);
  for (const NamedTopic& earlier : check.topics) {
    if (earlier.name != key) continue;
    ReportTopic(check, topic, FindingKind::sameHelpFile,
                what + " shows the same help file, " + ShownFileName(check, name) + ", as " + earlier.what +
                    " on line " + std::to_string(earlier.line));
    return;
  }
  check.topics.push_back(NamedTopic{key, what, topic.line});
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
  Report(check.report, FindingKind::lineTooWide, file, first,
         "line is " + std::to_string(lines[first].size()) + " characters, wider than the window's " +
             std::to_string(width) + " columns: it can only be read sideways" + more);
}

// A page longer than the window is read a window at a time. A shorter one
// that another page follows shows that page's marker line under it, and
// its first lines when there is room: PgDn and a search turn to a page at
// its marker line and show the window's height from there. The last page
// shows blank rows instead, and so does one that only closing marks follow.
void CheckPages(CheckState& check, const std::string& file, const std::vector<std::string>& lines) {
  int lineCount = helpwin::LastNonEmptyLine(lines);
  common::Settings settings = check.settings;
  helpwin::WindowLayout layout = helpwin::LayOutWindow(settings, screenRows, lineCount);
  int pageHeight = layout.pageHeight;
  if (pageHeight < 1) return;  // a window without text rows shows no page
  int lastLine = helpwin::LastPageLine(lines, lineCount);
  int marker = helpwin::FirstPageMarker(lines, pageHeight, lineCount);
  while (marker != 0) {
    int next = helpwin::NextMarker(lines, marker + 1);
    int length = (next != 0 ? next - 1 : lineCount) - marker;
    std::string page = "page is " + Counted(length, "line") + " long";
    if (length > pageHeight)
      Report(check.report, FindingKind::pageTooLong, file, marker,
             page + "; the window shows " + std::to_string(pageHeight));
    else if (length < pageHeight && next != 0 && next <= lastLine)
      Report(check.report, FindingKind::pageTooShort, file, marker,
             page + ", shorter than the window's " + std::to_string(pageHeight) +
                 ": the window shows the next page's marker line under it" +
                 (length + 1 < pageHeight ? " and that page's text" : ""));
    marker = next;
  }
}

// One help file, read once however many items name it.
void CheckHelpFile(CheckState& check, const std::string& path, const std::string& file) {
  ++check.report.helpFiles;
  bool oversized = ReportOversizedHelpFile(check, path, file);
  LoadedText text = LoadForCheck(check.fileState, path, 1);
  if (!text.loaded) {
    // The viewer passes an oversized file over before it reads it.
    if (!oversized) ReportUnreadableHelpFile(check, file, text.code);
    return;
  }
  CheckEncoding(check, file, text, 1);
  CheckLongLines(check, file, text.lines);
  CheckPages(check, file, text.lines);
}

void CheckTitle(CheckState& check, const Topic& topic, const std::string& title) {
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
  ReportTopic(check, topic, FindingKind::titleTooLong, message);
}

void CheckTopic(CheckState& check, const common::MenuModel& menu, const Topic& topic) {
  std::string name = TopicFileName(menu, topic);
  std::string path = TopicHelpFile(check, menu, topic);
  bool exists = files::FileExists(check.fileState, path) != 0;
  std::string what = TopicWhat(menu, topic);
  if (IsInactive(menu, topic)) {
    if (exists) {
      NoteNamed(check, check.pc.ShellName(path));
      ReportTopic(check, topic, FindingKind::inactiveHelpFile,
                  "inactive " + what + " has a help file, " + pc::ShownName(check.pc.ShellName(path)) +
                      ", which cannot be shown");
    }
    return;
  }
  CheckTitle(check, topic, TopicTitle(menu, topic));
  // The viewer takes the name literally, but a copy of the help set on DOS
  // would read the "?" or "*" as a wildcard, and the host's tools often do.
  if (name.find_first_of("?*") != std::string::npos)
    ReportTopic(check, topic, FindingKind::wildcardInName,
                "the " + what + " names its help file " + ShownFileName(check, name));
  CheckSameFile(check, topic, name, what);
  if (!exists) {
    ReportMissingFile(check, topic, name, what);
    return;
  }
  std::string file = check.pc.ShellName(path);
  if (NoteNamed(check, file)) CheckHelpFile(check, path, file);
}

}  // namespace

std::string TopicHelpFile(CheckState& check, const common::MenuModel& menu, const Topic& topic) {
  return files::LocateHelpFile(check.fileState, TopicFileName(menu, topic), check.v.lookup, check.v.programDirectory);
}

std::string TopicWhat(const common::MenuModel& menu, const Topic& topic) {
  return topic.item == 0 ? "heading " + Quoted(menu.MenuText[topic.heading][0])
                         : "item " + Quoted(menu.MenuText[topic.heading][topic.item]);
}

void ReportMissingHelpFile(CheckState& check, const common::MenuModel& menu, const Topic& topic) {
  ReportMissingFile(check, topic, TopicFileName(menu, topic), TopicWhat(menu, topic));
}

bool ReportOversizedHelpFile(CheckState& check, const std::string& path, const std::string& file) {
  std::int32_t size = files::FileSize(check.fileState, path);
  if (size <= files::maxTextFileSize) return false;
  Report(check.report, FindingKind::helpFileTooLarge, file, 1,
         "the help file is " + std::to_string(size) + " bytes; the viewer passes over a file of more than " +
             std::to_string(files::maxTextFileSize));
  return true;
}

void ReportUnreadableHelpFile(CheckState& check, const std::string& file, std::uint16_t code) {
  Report(check.report, FindingKind::helpFileUnreadable, file, 1,
         "the help file cannot be read: " + files::ErrorText(code) +
             "; choosing its item ends the viewer with exit code 1");
}

void CheckTopics(CheckState& check, const std::vector<ParameterLine>& judged, const common::MenuModel& menu) {
  for (const Topic& topic : MenuTopics(judged, menu)) CheckTopic(check, menu, topic);
}

void CheckUnnamedFiles(CheckState& check) {
  std::string extension = files::HelpExtension(check.v.lookup);
  std::vector<std::string> seen;
  for (const std::string& folder : FoldersLookedIn(check)) {
    for (const std::string& name : files::MatchingFiles(check.fileState, folder + "*" + extension)) {
      std::string path = folder + pc::LiteralName(name);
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
      Report(check.report, FindingKind::unnamedHelpFile, file, 1, "no item names this help file");
    }
  }
}

}  // namespace viewer
