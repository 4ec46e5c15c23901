// The steps of a help set check (viewer/check_help_set.h) and what they share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/menu_model.h"
#include "common/settings.h"
#include "files/file_state.h"
#include "files/parameter_lines.h"
#include "files/strrest.h"
#include "viewer/check_help_set.h"
#include "viewer/check_report.h"
#include "viewer/menu_topics.h"

namespace viewer {

// A topic of the menu that can be chosen, by the name of its help file.
struct NamedTopic {
  std::string name;  // as DOS matches it, letter case aside
  std::string what;  // "item "Open"", "heading "About"" for one without items
  int line = 0;
};

struct CheckState {
  explicit CheckState(Viewer& viewer) : v(viewer), pc(viewer.pc), fileState(viewer.fileState) {}
  Viewer& v;  // the look-up, the program's folder and the settings records
  pc::Machine& pc;
  files::FileState& fileState;
  // The settings block as the viewer has it after the settings records and
  // the parameter file's switch lines: the window that help files meet.
  common::Settings settings{};
  CheckReport report;                   // with the parameter file as the shell knows it
  std::vector<std::string> namedFiles;  // the help files that items name, as the shell knows them
  std::vector<NamedTopic> topics;       // the topics that can be chosen, in menu order
};

// A file read as the viewer reads it, or the error slot's code when it
// cannot be.
struct LoadedText {
  bool loaded = false;
  std::uint16_t code = 0;
  bool storedBytes = false;        // its lines are its bytes as stored (files/strrest.h)
  std::vector<std::string> lines;  // from element `lowerBound` on
};

LoadedText LoadForCheck(files::FileState& state, const std::string& name, std::size_t lowerBound,
                        files::Tabs tabs = files::Tabs::expanded);

// A file whose bytes are neither UTF-8 nor plain code page 437 text, and
// one that reads as Latin-1 text, which --encoding=latin1 shows right.
void CheckEncoding(CheckState& check, const std::string& file, const LoadedText& text,
                   std::size_t lowerBound);

// The parameter file's lines: their shape, the count of headings, the bar's
// width, ignored items, hot letters and switch lines.
void CheckMenuLines(CheckState& check, const std::vector<files::ParameterLine>& judged,
                    const common::MenuModel& menu);

// Every topic of the menu: its help file looked up as the viewer looks it
// up, and read; the title of its window; an inactive item's file.
void CheckTopics(CheckState& check, const std::vector<files::ParameterLine>& judged,
                 const common::MenuModel& menu);

// The help files in the folders looked in that no item names.
void CheckUnnamedFiles(CheckState& check);

// A topic's help file, looked up as the viewer looks it up when its item
// is chosen.
std::string TopicHelpFile(CheckState& check, const common::MenuModel& menu, const Topic& topic);

// The topic as the findings name it: item "Open", heading "About".
std::string TopicWhat(const common::MenuModel& menu, const Topic& topic);

// What the viewer passes over or ends with, as the check reports it: a
// topic whose help file it does not find (at the topic's line of the
// parameter file, with the name looked for and the folders tried), a help
// file larger than it reads (false when the file is not), and one it
// cannot read.
void ReportMissingHelpFile(CheckState& check, const common::MenuModel& menu, const Topic& topic);
bool ReportOversizedHelpFile(CheckState& check, const std::string& path, const std::string& file);
void ReportUnreadableHelpFile(CheckState& check, const std::string& file, std::uint16_t code);

}  // namespace viewer
