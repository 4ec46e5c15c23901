/*
 * Gathers the text of a help set without opening its windows. ReadHelpText finds the files, then
 * loads either the one file or, after the menu, the help file of each active topic. One CheckState
 * collects the findings of all topics, and ReadTopic copies each topic's own share into it, so
 * that ReportPassedOver can later print those of the chosen topics alone.
 */
#include "viewer/help_text.h"

#include <algorithm>

#include "files/dos_files.h"
#include "files/error_slot.h"
#include "files/fastload.h"
#include "helpwin/single_file.h"
#include "screen/monitor.h"
#include "viewer/check_steps.h"
#include "viewer/locate_files.h"

namespace viewer {
namespace {

constexpr int loadFailure = 1;  // the viewer's code for a file it cannot read

// The one file alone, with its first line's settings and title as the
// single-file window takes them.
int ReadSingleFile(Viewer& v, const std::string& helpFile, HelpText& text) {
  TopicText alone;
  alone.path = helpFile;
  alone.file = v.pc.ShellName(helpFile);
  int count = files::LoadTextFile(v.fileState, helpFile);
  // Tested before the count is used, since a failed load leaves its error in the shared file
  // state.
  if (files::ErrorPending(v.fileState)) {
    FailUnreadable(v, helpFile);
    return loadFailure;
  }
  // One element more than the count, as lines start at element 1: three lines need four elements.
  alone.lines.assign(static_cast<std::size_t>(count) + 1, std::string());
  files::TakeLines(v.fileState, alone.lines, 1);
  helpwin::SingleFileText prepared =
      helpwin::PrepareSingleFile(alone.lines, v.fileTitle, v.records.configured, v.records.texts, v.settings, v.typed);
  alone.title = prepared.title;
  alone.firstLine = prepared.titleLine ? 2 : 1;
  alone.shown = true;
  text.topics.push_back(std::move(alone));
  return 0;
}

// A topic's help file, found, measured and read once however many topics
// name it; a file passed over or unreadable is reported once.
void ReadTopic(CheckState& check, const Topic& topic, HelpText& text) {
  const common::MenuModel& menu = check.v.menu;
  // Findings from this index on are this topic's; the copy below relies on the report being only
  // appended to.
  std::size_t reported = check.report.findings.size();
  TopicText read;
  read.topic = topic;
  read.name = TopicName(menu, topic);
  read.title = TopicTitle(menu, topic);
  read.path = TopicHelpFile(check, menu, topic);
  auto earlier =
      std::find_if(text.topics.begin(), text.topics.end(), [&](const TopicText& t) { return t.path == read.path; });
  // Tested before the earlier topics, so a missing file is reported at every topic that names it.
  // A file too large or unreadable is reported at the first alone: later topics copy its `shown`,
  // false, and add no finding.
  if (!files::FileExists(check.fileState, read.path)) {
    ReportMissingHelpFile(check, menu, topic);
  } else if (earlier != text.topics.end()) {
    read.file = earlier->file;
    read.shown = earlier->shown;
    read.lines = earlier->lines;
  } else {
    read.file = check.pc.ShellName(read.path);
    if (!ReportOversizedHelpFile(check, read.path, read.file)) {
      LoadedText loaded = LoadForCheck(check.fileState, read.path, 1);
      read.shown = loaded.loaded;
      if (loaded.loaded)
        read.lines = std::move(loaded.lines);
      else
        ReportUnreadableHelpFile(check, read.file, loaded.code);
    }
  }
  read.findings.assign(check.report.findings.begin() + static_cast<std::ptrdiff_t>(reported),
                       check.report.findings.end());
  text.topics.push_back(std::move(read));
}

}  // namespace

int ReadHelpText(Viewer& v, HelpText& text) {
  std::string helpFile;
  if (!LocateFiles(v, helpFile)) return missingFile;
  if (v.lookup.singleFile) return ReadSingleFile(v, helpFile, text);
  files::ParameterReport report;
  if (int code = ReadMenu(v, report); code != 0) return code;
  CheckState check(v);
  check.report.parameterFile = v.pc.ShellName(v.parameterFile);
  text.parameterFile = check.report.parameterFile;
  for (const Topic& topic : MenuTopics(report.judged, v.menu))
    if (!IsInactive(v.menu, topic)) ReadTopic(check, topic, text);
  return 0;
}

// A missing file is a warning, so it is printed but gives false; an unreadable one gives true.
bool ReportPassedOver(Viewer& v, const HelpText& text, const std::vector<const TopicText*>& topics) {
  CheckReport report;
  report.parameterFile = text.parameterFile;
  for (const TopicText* topic : topics)
    report.findings.insert(report.findings.end(), topic->findings.begin(), topic->findings.end());
  std::string lines = FindingLines(report, ReportForm::text);
  if (!lines.empty()) v.pc.WriteStandardError(lines);
  return ErrorCount(report) > 0;
}

int ScreenRows(Viewer& v) { return screen::QueryVideoMode(v.video).rows; }

}  // namespace viewer
