#include "files/parameter_file.h"

#include <algorithm>

#include "common/setting_strings.h"
#include "files/error_slot.h"
#include "files/fastload.h"
#include "files/file_messages.h"

namespace files {
namespace {

NumberedLine Numbered(const ParameterLine& line) { return {line.number, line.text}; }

// What the judged lines make of the run: 0, or exit code 3 for no heading
// line or more than ten, which the reader tests first, else 4 for the first
// heading or item line of the wrong shape; the report says what is wrong.
int MenuExitCode(const std::vector<ParameterLine>& judged, ParameterReport& report) {
  for (const ParameterLine& line : judged)
    if (line.kind == LineKind::heading) report.headingLines.push_back(Numbered(line));
  int headings = HeadingCount(judged);
  if (headings == 0) {
    report.fault = "no heading line (<text;hint;hot letter>)";
    return parameterExit::headings;
  }
  if (headings > maxHeadings) {
    report.fault = "more than 10 heading lines; the 11th";
    report.faultLine = report.headingLines[maxHeadings];
    return parameterExit::headings;
  }
  auto malformed = std::find_if_not(judged.begin(), judged.end(), WellFormed);
  if (malformed == judged.end()) return 0;
  bool heading = malformed->kind == LineKind::heading;
  report.faultLine = Numbered(*malformed);
  report.fault = std::string(heading ? "a heading" : "an item") + " line " +
                 (malformed->tooFewFields
                      ? std::string("needs three fields (text;") + (heading ? "hint" : "title") + ";hot letter)"
                      : std::string("must end with \"") + (heading ? '>' : ']') + "\" as its last character");
  return parameterExit::malformed;
}

}  // namespace

void TakeSwitches(const std::vector<ParameterLine>& judged, std::vector<std::string>& switchList,
                  bool configured, common::Settings& settings, std::string_view typedCommand) {
  if (!configured) switchList = SwitchListOf(judged);
  // Also without settings, so that /M and /O take the shadow away in every
  // run; the checks change nothing in the built-in set.
  common::ApplySwitches(switchList, settings, typedCommand);
}

int ReadParameterFile(FileState& state, common::MenuModel& menu,
                      std::vector<std::string>& switchList, bool configured,
                      const std::string& name, common::Settings& settings,
                      std::string_view typedCommand, ParameterReport& report) {
  report = ParameterReport{};
  int count = LoadTextFile(state, name, Tabs::kept);
  if (ErrorPending(state)) {
    report.fault = "cannot be read: " + ErrorText(ErrorCode(state));
    return parameterExit::unreadable;
  }
  std::vector<std::string> lines(static_cast<std::size_t>(count) + 1);
  TakeLines(state, lines, 0);
  report.judged = JudgeParameterLines(lines);
  const std::vector<ParameterLine>& judged = report.judged;
  if (int code = MenuExitCode(judged, report); code != 0) return code;
  FillMenuTables(judged, menu);
  TakeSwitches(judged, switchList, configured, settings, typedCommand);
  return 0;
}

}  // namespace files
