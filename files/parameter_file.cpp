#include "files/parameter_file.h"

#include <algorithm>
#include <optional>

#include "common/letter_case.h"
#include "common/setting_strings.h"
#include "files/error_slot.h"
#include "files/fastload.h"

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

}  // namespace

int ReadParameterFile(FileState& state, common::MenuModel& menu,
                      std::vector<std::string>& switchList, bool configured,
                      const std::string& name, common::Settings& settings,
                      std::string_view typedCommand) {
  int count = LoadTextFile(state, name);
  if (ErrorPending(state)) return parameterExit::unreadable;
  std::vector<std::string> lines(static_cast<std::size_t>(count) + 1);
  TakeLines(state, lines, 0);

  // Only heading, item and switch lines count; everything else is a comment.
  std::erase_if(lines, [](const std::string& line) {
    return !IsHeadingLine(line) && !IsItemLine(line) && !IsSwitchLine(line);
  });
  auto headings = std::count_if(lines.begin(), lines.end(), IsHeadingLine);
  auto switches = configured ? 0 : std::count_if(lines.begin(), lines.end(), IsSwitchLine);
  if (headings == 0 || headings > maxHeadings) return parameterExit::headings;

  common::CreateMenuTables(menu, static_cast<int>(headings));
  if (!configured) switchList.assign(std::max<std::size_t>(switches, 1), std::string());

  std::size_t nextSwitch = 0;
  int heading = -1;  // none before the first heading line
  int item = 0;
  for (const std::string& line : lines) {
    if (IsSwitchLine(line)) {
      if (!configured) switchList[nextSwitch++] = common::UpperCased(line.substr(1));
    } else if (IsHeadingLine(line)) {
      std::optional<std::vector<std::string>> fields = FieldsOf(line, '>');
      if (!fields) return parameterExit::malformed;
      ++heading;
      menu.MenuText[heading][0] = (*fields)[0];
      menu.HeadingHint[heading][0] = (*fields)[1];
      menu.MenuInfo[heading][0] = HotLetterInfo(common::NumberOf((*fields)[2]));
      item = 1;
    } else {
      std::optional<std::vector<std::string>> fields = FieldsOf(line, ']');
      if (!fields) return parameterExit::malformed;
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
