// The parameter file: the Help Menu's headings and items, read once at
// start-up into the four tables of the menu model, and its switch lines
// with the B, S and T settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/menu_model.h"
#include "common/settings.h"
#include "files/file_state.h"
#include "files/parameter_lines.h"

namespace files {

// The viewer's exit codes for a parameter file it cannot use.
namespace parameterExit {
inline constexpr int unreadable = 1;  // it exists, but loading it failed
inline constexpr int headings = 3;    // no heading line, or more than 10
inline constexpr int malformed = 4;   // a heading or item line of the wrong shape
}  // namespace parameterExit

inline constexpr int maxHeadings = 10;

// A line of the file with its number, counted from 1.
struct NumberedLine {
  int number = 0;
  std::string text;
};

// What the reader tells about the file beyond its exit code, for the
// viewer's messages and for the runs that go through its topics with their
// line numbers: its lines as judged, its heading lines, and when it is
// unusable what is wrong and the line at fault (number 0 when no one line
// is).
struct ParameterReport {
  std::vector<ParameterLine> judged;  // the file's lines as the reader judged them
  std::vector<NumberedLine> headingLines;
  std::string fault;
  NumberedLine faultLine;
};

// The settings applied, as the reader applies them once the menu is read:
// the switch list as given when the settings records
// are configured, else the one that the file's switch lines make.
void TakeSwitches(const std::vector<ParameterLine>& judged, std::vector<std::string>& switchList,
                  bool configured, common::Settings& settings, std::string_view typedCommand);

// Reads the parameter file into the menu model, re-created for its number
// of headings, and applies the settings: the switch list as given when the
// settings records are configured, else the one made from the file's
// switch lines (none leaves the settings block as it is).
//
// Returns 0, or the exit code when the file is unusable. The viewer then
// ends through its error exit (MouseHide, RestoreCursor with the cursor
// saved at start-up, the exit code); nothing is drawn before this reader
// runs, so the user sees the same as when the reader ends the run itself,
// and the file operations stay free of the screen.
int ReadParameterFile(FileState& state, common::MenuModel& menu,
                      std::vector<std::string>& switchList, bool configured,
                      const std::string& name, common::Settings& settings,
                      std::string_view typedCommand, ParameterReport& report);

// The same, for callers that need the exit code alone.
inline int ReadParameterFile(FileState& state, common::MenuModel& menu,
                             std::vector<std::string>& switchList, bool configured,
                             const std::string& name, common::Settings& settings,
                             std::string_view typedCommand) {
  ParameterReport report;
  return ReadParameterFile(state, menu, switchList, configured, name, settings, typedCommand, report);
}

}  // namespace files
