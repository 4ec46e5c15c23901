#include "files/parameter_file.h"

#include <algorithm>

#include "common/setting_strings.h"
#include "files/error_slot.h"
#include "files/fastload.h"

namespace files {

int LoadParameterLines(FileState& state, const std::string& name, std::vector<ParameterLine>& judged) {
  int count = LoadTextFile(state, name);
  if (ErrorPending(state)) return parameterExit::unreadable;
  std::vector<std::string> lines(static_cast<std::size_t>(count) + 1);
  TakeLines(state, lines, 0);
  judged = JudgeParameterLines(lines);
  return 0;
}

int MenuExitCode(const std::vector<ParameterLine>& judged) {
  int headings = HeadingCount(judged);
  if (headings == 0 || headings > maxHeadings) return parameterExit::headings;
  if (!std::all_of(judged.begin(), judged.end(), WellFormed)) return parameterExit::malformed;
  return 0;
}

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
                      std::string_view typedCommand) {
  std::vector<ParameterLine> judged;
  if (int code = LoadParameterLines(state, name, judged); code != 0) return code;
  if (int code = MenuExitCode(judged); code != 0) return code;
  FillMenuTables(judged, menu);
  TakeSwitches(judged, switchList, configured, settings, typedCommand);
  return 0;
}

}  // namespace files
