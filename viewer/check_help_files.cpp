// The help files of a help set, looked up and read as the viewer does when
// their items are chosen, and measured against the window that shows them.
#include <algorithm>

#include "common/letter_case.h"
#include "files/dos_files.h"
#include "files/file_lookup.h"
#include "files/file_messages.h"
#include "helpwin/page_mode.h"
#include "helpwin/search_rule.h"
#include "helpwin/window_layout.h"
#include "pc/shown_text.h"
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
    shown = shown.empty() ? "." : pc::ShownName(shown);
    if (std::find(folders.begin(), folders.end(), shown) == folders.end()) folders.push_back(shown);
  }
  std::string tried = folders[0];
  for (std::size_t k = 1; k < folders.size(); ++k) tried += (k + 1 < folders.size() ? ", " : " and ") + folders[k];
  return tried;
}

// A topic of the menu, from the line that gives it: a heading and its item
// (0 for a heading without items). A heading is a topic of its own when its
// first item line gives the pull-down no item (it is malformed, or has no
// text); what is found of it then follows from that line, whose place is
// the cause.
struct Topic {
  int heading = 0;
  int item = 0;
  int line = 0;
  int causeLine = 0;
  int causeColumn = 0;
};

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
  std::string fileName = name + files::HelpExtension(check.v.lookup);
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
// matches names without regard to letter case.
void CheckSameFile(CheckState& check, const Topic& topic, const std::string& name, const std::string& what) {
  std::string key = common::UpperCased(name);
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
      Report(check.report, FindingKind::pageTooLong, file, marker,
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
    Report(check.report, FindingKind::helpFileTooLarge, file, 1,
           "the help file is " + std::to_string(size) + " bytes; the viewer passes over a file of more than " +
               std::to_string(files::maxTextFileSize));
  LoadedText text = LoadForCheck(check.fileState, path, 1);
  if (!text.loaded) {
    // The viewer passes an oversized file over before it reads it.
    if (!oversized)
      Report(check.report, FindingKind::helpFileUnreadable, file, 1,
             "the help file cannot be read: " + files::ErrorText(text.code) +
                 "; choosing its item ends the viewer with exit code 1");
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
  files::FileState& state = check.fileState;
  int h = topic.heading, i = topic.item;
  const std::string& text = menu.MenuText[h][i];
  std::string name = files::HelpFileName(menu.MenuText[h][0], i == 0 ? std::string() : text);
  std::string path = files::LocateHelpFile(state, name, check.v.lookup, check.v.programDirectory);
  bool exists = files::FileExists(state, path) != 0;
  std::string what = i == 0 ? "heading " + Quoted(menu.MenuText[h][0]) : "item " + Quoted(text);
  if (i != 0 && common::IsInactive(menu.MenuInfo[h][i])) {
    if (exists) {
      NoteNamed(check, check.pc.ShellName(path));
      ReportTopic(check, topic, FindingKind::inactiveHelpFile,
                  "inactive " + what + " has a help file, " + pc::ShownName(check.pc.ShellName(path)) +
                      ", which cannot be shown");
    }
    return;
  }
  CheckTitle(check, topic, menu.ItemTitle[h][i]);
  CheckSameFile(check, topic, name, what);
  if (!exists) {
    ReportMissingFile(check, topic, name, what);
    return;
  }
  std::string file = check.pc.ShellName(path);
  if (NoteNamed(check, file)) CheckHelpFile(check, path, file);
}

}  // namespace

void CheckTopics(CheckState& check, const std::vector<ParameterLine>& judged,
                 const common::MenuModel& menu) {
  // The last heading ends the viewer: it has no topic, nor do items under
  // it. The topics of a heading line of the wrong shape have no name. A
  // heading's first item line, when there is one, says why the heading
  // has no items.
  std::vector<bool> named(menu.MenuText.size());
  std::vector<const ParameterLine*> firstItem(menu.MenuText.size());
  for (const ParameterLine& line : judged) {
    if (line.kind == LineKind::heading) named[line.heading] = files::WellFormed(line);
    if (line.kind == LineKind::item && line.heading >= 0 && line.item == 1) firstItem[line.heading] = &line;
  }
  for (const ParameterLine& line : judged) {
    if (!files::WellFormed(line) || line.heading < 0 || line.heading >= menu.LastHeading()) continue;
    int h = line.heading;
    if (!named[h]) continue;
    if (line.kind == LineKind::heading) {
      if (!menu.MenuText[h][1].empty()) continue;
      Topic topic{h, 0, line.number};
      if (const ParameterLine* cause = firstItem[h]) {
        topic.causeLine = cause->number;
        topic.causeColumn = cause->wrongColumn;
      }
      CheckTopic(check, menu, topic);
      continue;
    }
    if (!files::HasPlace(line)) continue;
    // The pull-down shows the items up to the first without a text; a
    // separator is no topic.
    bool shown = true;
    for (int k = 1; k <= line.item; ++k) shown = shown && !menu.MenuText[h][k].empty();
    if (shown && menu.MenuText[h][line.item] != "-") CheckTopic(check, menu, Topic{h, line.item, line.number});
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
      Report(check.report, FindingKind::unnamedHelpFile, file, 1, "no item names this help file");
    }
  }
}

}  // namespace viewer
