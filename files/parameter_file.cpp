#include "files/parameter_file.h"

#include <algorithm>
#include <optional>

#include "common/letter_case.h"
#include "common/setting_strings.h"
#include "files/error_slot.h"
#include "files/fastload.h"
#include "files/file_messages.h"

namespace files {
namespace {

// MenuInfo of an inactive item: high byte 0, low byte 1.
constexpr std::int16_t inactiveItem = 1;

bool IsHeadingLine(const std::string& line) { return !line.empty() && line[0] == '<'; }
bool IsItemLine(const std::string& line) { return !line.empty() && line[0] == '['; }
bool IsSwitchLine(const std::string& line) { return !line.empty() && line[0] == '/'; }

// The fields of a heading or item line: the text between its first and its
// last character, when the last is `closing` and that text holds at least
// two ";". A line is judged by these alone: a blank after the closing
// character makes it malformed.
std::optional<std::vector<std::string>> FieldsOf(const std::string& line, char closing) {
  if (line.size() < 2 || line.back() != closing) return std::nullopt;
  std::string_view inner = std::string_view(line).substr(1, line.size() - 2);
  if (common::CountSemicolons(inner) < 2) return std::nullopt;
  return common::SplitFields(inner);
}

std::int16_t HotLetterInfo(std::int16_t offset) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(offset) << 8);
}

// A heading or item line of the wrong shape: what it lacks, and the line.
int Malformed(ParameterReport& report, const NumberedLine& line, const char* kind, char closing) {
  report.faultLine = line;
  report.fault = std::string(kind) + " line " +
                 (line.text.size() < 2 || line.text.back() != closing
                      ? std::string("must end with \"") + closing + "\" as its last character"
                      : std::string("needs three fields (text;") + (closing == '>' ? "hint" : "title") +
                            ";hot letter)");
  return parameterExit::malformed;
}

}  // namespace

int ReadParameterFile(FileState& state, common::MenuModel& menu,
                      std::vector<std::string>& switchList, bool configured,
                      const std::string& name, common::Settings& settings,
                      std::string_view typedCommand, ParameterReport& report) {
  report = ParameterReport{};
  int count = LoadTextFile(state, name);
  if (ErrorPending(state)) {
    report.fault = "cannot be read: " + ErrorText(ErrorCode(state));
    return parameterExit::unreadable;
  }
  std::vector<std::string> text(static_cast<std::size_t>(count) + 1);
  TakeLines(state, text, 0);

  // Only heading, item and switch lines count; everything else is a comment.
  std::vector<NumberedLine> lines;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsHeadingLine(text[i]) || IsItemLine(text[i]) || IsSwitchLine(text[i]))
      lines.push_back({static_cast<int>(i) + 1, std::move(text[i])});
  long headings = 0, switches = 0;
  for (const NumberedLine& line : lines) {
    if (IsHeadingLine(line.text) && ++headings == maxHeadings + 1) report.faultLine = line;
    if (IsSwitchLine(line.text) && !configured) ++switches;
  }
  if (headings == 0) report.fault = "no heading line (<text;hint;hot letter>)";
  if (headings > maxHeadings) report.fault = "more than 10 heading lines; the 11th";
  if (!report.fault.empty()) return parameterExit::headings;

  common::CreateMenuTables(menu, static_cast<int>(headings));
  if (!configured) switchList.assign(std::max<std::size_t>(switches, 1), std::string());

  std::size_t nextSwitch = 0;
  int heading = -1;  // none before the first heading line
  int item = 0;
  for (const NumberedLine& numbered : lines) {
    const std::string& line = numbered.text;
    if (IsSwitchLine(line)) {
      if (!configured) switchList[nextSwitch++] = common::UpperCased(line.substr(1));
    } else if (IsHeadingLine(line)) {
      std::optional<std::vector<std::string>> fields = FieldsOf(line, '>');
      if (!fields) return Malformed(report, numbered, "a heading", '>');
      ++heading;
      menu.MenuText[heading][0] = (*fields)[0];
      menu.HeadingHint[heading][0] = (*fields)[1];
      menu.MenuInfo[heading][0] = HotLetterInfo(common::NumberOf((*fields)[2]));
      report.headingLines.push_back(numbered);
      item = 1;
    } else {
      std::optional<std::vector<std::string>> fields = FieldsOf(line, ']');
      if (!fields) return Malformed(report, numbered, "an item", ']');
      // Item lines ahead of the first heading belong to no heading, and the
      // tables hold ten items a heading: such lines are judged by their
      // shape like any other, and then passed over, so that they never
      // overwrite another heading's entries.
      if (heading >= 0 && item <= common::itemsPerHeading) {
        if (!(*fields)[0].empty()) menu.MenuText[heading][item] = (*fields)[0];
        if (!(*fields)[1].empty()) menu.ItemTitle[heading][item] = (*fields)[1];
        std::int16_t hot = common::NumberOf((*fields)[2]);
        menu.MenuInfo[heading][item] = hot < 0 ? inactiveItem : HotLetterInfo(hot);
      }
      ++item;
    }
  }

  // Also without settings, so that /M and /O take the shadow away in every
  // run; the checks change nothing in the built-in set.
  common::ApplySwitches(switchList, settings, typedCommand);
  return 0;
}

}  // namespace files
