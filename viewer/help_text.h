// A help set read as the viewer reads a topic's help file when its item is
// chosen, for the runs that show it outside the full screen: printed,
// searched and published. Each goes by the viewer's own look-up, loading
// and settings, so that what it shows is what the window shows.
#pragma once

#include <string>
#include <vector>

#include "viewer/check_report.h"
#include "viewer/menu_topics.h"
#include "viewer/viewer.h"

namespace viewer {

struct TopicText {
  Topic topic;                     // of the menu; the one file alone has none
  std::string name;                // "Heading > Item" in UTF-8; empty for the one file alone
  std::string title;               // its window's, in code page 437
  std::string path;                // the help file's DOS name, as looked up
  std::string file;                // the same as the shell knows it
  bool shown = false;              // found, not too large and read: the window shows it
  std::vector<std::string> lines;  // lines 1 to n, element 0 unused
  int firstLine = 1;               // the file's line that is line 1: 2 below a title line taken out
  // What the viewer passes over (its help file missing or too large) or
  // cannot read, as the check reports it; once for a file that several
  // topics name.
  std::vector<Finding> findings;
};

struct HelpText {
  std::vector<TopicText> topics;  // in menu order, inactive items left out; or the one file
  std::string parameterFile;      // as the shell knows it; "" for the one file alone
};

// Reads the help set that the run names, the menu's into the viewer's menu
// and settings: 0, or the viewer's exit code for one it refuses, with the
// failure in the viewer (the help file to show alone not read gives 1).
int ReadHelpText(Viewer& viewer, HelpText& text);

// The findings of these topics on standard error, one line each, in the
// check's form. Whether one is an error: a file that cannot be read.
bool ReportPassedOver(Viewer& viewer, const HelpText& text, const std::vector<const TopicText*>& topics);

// The rows of the screen that the window is laid out on.
int ScreenRows(Viewer& viewer);

}  // namespace viewer
