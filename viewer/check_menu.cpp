// The parameter file's own lines, judged as the viewer's reader judges
// them: what ends the viewer is an error, what it passes over a warning.
#include "common/letter_case.h"
#include "common/setting_letters.h"
#include "common/setting_strings.h"
#include "files/parameter_file.h"
#include "pc/dos/host_names.h"
#include "viewer/check_steps.h"
#include "viewer/menu_width.h"

namespace viewer {
namespace {

using files::LineKind;
using files::ParameterLine;

void CheckShape(CheckState& check, const ParameterLine& line) {
  if (files::WellFormed(line)) return;
  bool heading = line.kind == LineKind::heading;
  std::string what = heading ? "heading line" : "item line";
  std::string message;
  if (line.tooFewFields) {
    int fields = common::CountSemicolons(line.text) + 1;
    message = what + " has " + Counted(fields, "field") +
              "; it needs three: " + (heading ? "<text;hint;hot>" : "[text;title;hot]");
  } else {
    message = what + " does not end with " + (heading ? "\">\"" : "\"]\"");
  }
  Report(check.report, Severity::error, check.parameterFile, line.number, message, line.wrongColumn);
}

void CheckHeadingCount(CheckState& check, const std::vector<ParameterLine>& judged) {
  int headings = files::HeadingCount(judged);
  if (headings == 0) {
    Report(check.report, Severity::error, check.parameterFile, 1,
           "no heading line: the menu needs at least one <text;hint;hot>");
    return;
  }
  for (const ParameterLine& line : judged)
    if (line.kind == LineKind::heading && line.heading == files::maxHeadings)
      Report(check.report, Severity::error, check.parameterFile, line.number,
             std::to_string(headings) + " heading lines: the menu holds at most " +
                 std::to_string(files::maxHeadings));
}

void CheckBarWidth(CheckState& check, const std::vector<ParameterLine>& judged,
                   const common::MenuModel& menu) {
  int wide = WideHeading(menu);
  if (wide < 0) return;
  for (const ParameterLine& line : judged)
    if (line.kind == LineKind::heading && line.heading == wide)
      Report(check.report, Severity::error, check.parameterFile, line.number,
             "the menu bar is " + std::to_string(MenuBarWidth(menu)) + " columns wide, more than " +
                 std::to_string(widestMenuBar));
}

void CheckIgnoredItem(CheckState& check, const ParameterLine& line) {
  if (line.kind != LineKind::item || files::HasPlace(line)) return;
  if (line.heading < 0)
    Report(check.report, Severity::warning, check.parameterFile, line.number,
           "item line before the first heading line is ignored");
  else
    Report(check.report, Severity::warning, check.parameterFile, line.number,
           "item " + std::to_string(line.item) + " of its heading is ignored: a heading holds at most " +
               std::to_string(common::itemsPerHeading) + " items");
}

// A hot letter's place must lie within the text; the heading or item then
// has no hot letter at all.
bool HotLetterInText(CheckState& check, int lineNumber, const std::string& text, std::int16_t info) {
  int hot = common::HotOffset(info);
  if (hot < static_cast<int>(text.size())) return true;
  Report(check.report, Severity::warning, check.parameterFile, lineNumber,
         "hot letter place " + std::to_string(hot) + " is past the end of " + Quoted(text) + " (" +
             std::to_string(text.size()) + " characters): it has no hot letter");
  return false;
}

void CheckHotLetters(CheckState& check, const std::vector<ParameterLine>& judged,
                     const common::MenuModel& menu) {
  std::vector<const ParameterLine*> headingsWithLetters;
  for (const ParameterLine& line : judged) {
    if (!files::WellFormed(line)) continue;
    if (line.kind == LineKind::heading) {
      const std::string& text = menu.MenuText[line.heading][0];
      std::int16_t info = menu.MenuInfo[line.heading][0];
      if (!HotLetterInText(check, line.number, text, info)) continue;
      char letter = common::UpperLetter(text[common::HotOffset(info)]);
      for (const ParameterLine* earlier : headingsWithLetters) {
        const std::string& other = menu.MenuText[earlier->heading][0];
        if (common::UpperLetter(other[common::HotOffset(menu.MenuInfo[earlier->heading][0])]) != letter)
          continue;
        Report(check.report, Severity::warning, check.parameterFile, line.number,
               "heading " + Quoted(text) + " has the same hot letter " + Quoted(std::string(1, letter)) +
                   " as heading " + Quoted(other) + " on line " + std::to_string(earlier->number) +
                   ", which Alt+" + pc::HostSpelling(std::string(1, letter)) + " chooses");
        break;
      }
      headingsWithLetters.push_back(&line);
    } else if (files::HasPlace(line)) {
      const std::string& text = menu.MenuText[line.heading][line.item];
      std::int16_t info = menu.MenuInfo[line.heading][line.item];
      if (!text.empty() && text != "-" && !common::IsInactive(info))
        HotLetterInText(check, line.number, text, info);
    }
  }
}

void CheckSwitchLine(CheckState& check, const ParameterLine& line) {
  if (line.kind != LineKind::switchLine || line.text.size() < 2) return;
  char letter = common::UpperLetter(line.text[1]);
  if (common::FindSettingLetter(letter) == nullptr) return;
  int fields = common::CountSemicolons(line.text) + 1;
  if (fields == 4) return;
  Report(check.report, Severity::warning, check.parameterFile, line.number,
         "switch line has " + Counted(fields, "field") +
             "; it needs four, so it is ignored");
}

}  // namespace

void CheckMenuLines(CheckState& check, const std::vector<ParameterLine>& judged,
                    const common::MenuModel& menu) {
  for (const ParameterLine& line : judged) {
    CheckShape(check, line);
    CheckIgnoredItem(check, line);
    CheckSwitchLine(check, line);
  }
  CheckHeadingCount(check, judged);
  CheckBarWidth(check, judged, menu);
  CheckHotLetters(check, judged, menu);
}

}  // namespace viewer
