#include "files/parameter_lines.h"

#include <algorithm>
#include <string_view>

#include "common/letter_case.h"
#include "common/setting_strings.h"

namespace files {
namespace {

// MenuInfo of an inactive item: high byte 0, low byte 1.
constexpr std::int16_t inactiveItem = 1;

std::int16_t HotLetterInfo(std::int16_t offset) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(offset) << 8);
}

// A heading or item line is judged by its last character, which must be
// `closing`, and by the text between its first and last characters, which
// must hold at least two ";". A blank after the closing character makes it
// malformed. Where it goes wrong: just after its last closing character
// (or after its end, when it has none), or at the closing character when
// fields are missing.
void JudgeShape(ParameterLine& line, char closing) {
  const std::string& text = line.text;
  if (text.size() < 2 || text.back() != closing) {
    std::size_t last = text.rfind(closing);
    line.wrongColumn = static_cast<int>(last == std::string::npos ? text.size() : last + 1) + 1;
    return;
  }
  std::string_view inner = std::string_view(text).substr(1, text.size() - 2);
  if (common::CountSemicolons(inner) < 2) {
    line.wrongColumn = static_cast<int>(text.size());
    line.tooFewFields = true;
    return;
  }
  line.fields = common::SplitFields(inner);
}

}  // namespace

std::vector<ParameterLine> JudgeParameterLines(const std::vector<std::string>& lines) {
  std::vector<ParameterLine> judged;
  int heading = -1;  // none before the first heading line
  int item = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& text = lines[k];
    if (text.empty() || (text[0] != '<' && text[0] != '[' && text[0] != '/')) continue;
    ParameterLine line;
    line.number = static_cast<int>(k) + 1;
    line.text = text;
    if (text[0] == '/') {
      line.kind = LineKind::switchLine;
    } else if (text[0] == '<') {
      line.kind = LineKind::heading;
      JudgeShape(line, '>');
      line.heading = ++heading;
      item = 1;
    } else {
      line.kind = LineKind::item;
      JudgeShape(line, ']');
      line.heading = heading;
      line.item = item++;
    }
    judged.push_back(std::move(line));
  }
  return judged;
}

int HeadingCount(const std::vector<ParameterLine>& lines) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const ParameterLine& line) {
    return line.kind == LineKind::heading;
  }));
}

void FillMenuTables(const std::vector<ParameterLine>& lines, common::MenuModel& menu) {
  common::CreateMenuTables(menu, HeadingCount(lines));
  for (const ParameterLine& line : lines) {
    if (!WellFormed(line)) continue;
    const std::vector<std::string>& fields = line.fields;
    if (line.kind == LineKind::heading) {
      menu.MenuText[line.heading][0] = fields[0];
      menu.HeadingHint[line.heading][0] = fields[1];
      menu.MenuInfo[line.heading][0] = HotLetterInfo(common::NumberOf(fields[2]));
    } else if (HasPlace(line)) {
      // Item lines ahead of the first heading belong to no heading, and the
      // tables hold ten items a heading: such lines are judged by their
      // shape like any other, and then passed over, so that they never
      // overwrite another heading's entries.
      if (!fields[0].empty()) menu.MenuText[line.heading][line.item] = fields[0];
      if (!fields[1].empty()) menu.ItemTitle[line.heading][line.item] = fields[1];
      std::int16_t hot = common::NumberOf(fields[2]);
      menu.MenuInfo[line.heading][line.item] = hot < 0 ? inactiveItem : HotLetterInfo(hot);
    }
  }
}

std::vector<std::string> SwitchListOf(const std::vector<ParameterLine>& lines) {
  std::vector<std::string> switchList;
  for (const ParameterLine& line : lines)
    if (line.kind == LineKind::switchLine) switchList.push_back(common::UpperCased(line.text.substr(1)));
  if (switchList.empty()) switchList.emplace_back();
  return switchList;
}

}  // namespace files
