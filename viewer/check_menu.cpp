// The parameter file's own lines, judged as the viewer's reader judges
// them: what ends the viewer is an error, what it passes over a warning.
#include "common/letter_case.h"
#include "common/setting_letters.h"
#include "common/setting_strings.h"
#include "files/parameter_file.h"
#include "pc/shown_text.h"
#include "viewer/check_steps.h"
#include "viewer/menu_width.h"

namespace viewer {
namespace {

using files::LineKind;
using files::ParameterLine;

// What stands after the closing character of a line that does not end
// with it: blanks and tabs, which the eye does not see, or text.
std::string AfterTheEnd(const std::string& trailing, char closing) {
  std::string quoted = std::string("\"") + closing + "\"";
  int blanks = 0, tabs = 0;
  for (char c : trailing) {
    if (c == ' ')
      ++blanks;
    else if (c == '\t')
      ++tabs;
    else
      return " must end with " + quoted + " as its last character";
  }
  if (blanks + tabs == 1) return std::string(blanks == 1 ? ": a blank" : ": a tab") + " follows the closing " + quoted;
  std::string what = tabs == 0     ? Counted(blanks, "blank")
                     : blanks == 0 ? Counted(tabs, "tab")
                                   : std::to_string(blanks + tabs) + " blanks and tabs";
  return ": " + what + " follow the closing " + quoted;
}

void CheckShape(CheckState& check, const ParameterLine& line) {
  if (files::WellFormed(line)) return;
  bool heading = line.kind == LineKind::heading;
  char closing = heading ? '>' : ']';
  std::string what = heading ? "heading line" : "item line";
  const std::string& file = check.report.parameterFile;
  if (line.tooFewFields) {
    int fields = common::CountSemicolons(line.text) + 1;
    Report(check.report, FindingKind::tooFewFields, file, line.number,
           what + " has " + Counted(fields, "field") +
               "; it needs three: " + (heading ? "<text;hint;hot>" : "[text;title;hot]"),
           line.wrongColumn);
    return;
  }
  std::size_t last = line.text.rfind(closing);
  std::string message = last == std::string::npos ? what + " does not end with \"" + closing + "\""
                                                  : what + AfterTheEnd(line.text.substr(last + 1), closing);
  Report(check.report, FindingKind::badLineEnd, file, line.number, message, line.wrongColumn);
}

void CheckHeadingCount(CheckState& check, const std::vector<ParameterLine>& judged) {
  int headings = files::HeadingCount(judged);
  if (headings == 0) {
    Report(check.report, FindingKind::noHeading, check.report.parameterFile, 1,
           "no heading line: the menu needs at least one <text;hint;hot>");
    return;
  }
  for (const ParameterLine& line : judged)
    if (line.kind == LineKind::heading && line.heading == files::maxHeadings)
      Report(check.report, FindingKind::tooManyHeadings, check.report.parameterFile, line.number,
             std::to_string(headings) + " heading lines: the menu holds at most " + std::to_string(files::maxHeadings));
}

void CheckBarWidth(CheckState& check, const std::vector<ParameterLine>& judged,
                   const common::MenuModel& menu) {
  int wide = WideHeading(menu);
  if (wide < 0) return;
  for (const ParameterLine& line : judged)
    if (line.kind == LineKind::heading && line.heading == wide)
      Report(check.report, FindingKind::menuBarTooWide, check.report.parameterFile, line.number,
             "the menu bar is " + std::to_string(MenuBarWidth(menu)) + " columns wide, more than " +
                 std::to_string(widestMenuBar));
}

void CheckIgnoredItem(CheckState& check, const ParameterLine& line) {
  if (line.kind != LineKind::item || files::HasPlace(line)) return;
  if (line.heading < 0)
    Report(check.report, FindingKind::itemBeforeHeading, check.report.parameterFile, line.number,
           "item line before the first heading line is ignored");
  else
    Report(check.report, FindingKind::tooManyItems, check.report.parameterFile, line.number,
           "item " + std::to_string(line.item) + " of its heading is ignored: a heading holds at most " +
               std::to_string(common::itemsPerHeading) + " items");
}

// The item lines of one heading that have a place in the tables, in order.
std::vector<const ParameterLine*> ItemLinesOf(const std::vector<ParameterLine>& judged, int heading) {
  std::vector<const ParameterLine*> items;
  for (const ParameterLine& line : judged)
    if (files::HasPlace(line) && line.heading == heading) items.push_back(&line);
  return items;
}

// The pull-down shows a heading's items up to the first without a text: an
// item line whose text is empty hides itself and every item after it.
void CheckEmptyTexts(CheckState& check, const std::vector<ParameterLine>& judged, const common::MenuModel& menu) {
  for (int h = 0; h <= menu.LastHeading(); ++h) {
    std::vector<const ParameterLine*> items = ItemLinesOf(judged, h);
    for (std::size_t k = 0; k < items.size(); ++k) {
      const ParameterLine& line = *items[k];
      if (!files::WellFormed(line) || !line.fields[0].empty()) continue;
      std::size_t after = items.size() - k - 1;
      std::string message = "item without a text: its pull-down ends before it";
      if (after > 0) message += ", and does not show the " + Counted(static_cast<int>(after), "item") + " after it";
      Report(check.report, FindingKind::emptyItemText, check.report.parameterFile, line.number, message);
      break;
    }
  }
}

// The hot letter of a heading's or an item's text, uppercased as the bar
// and the pull-down compare it, or -1 when its place lies outside the text,
// which the warning then names with the place as written.
int HotLetter(CheckState& check, const ParameterLine& line, const std::string& text, std::int16_t info) {
  int hot = common::HotOffset(info);
  if (hot < static_cast<int>(text.size())) return common::UpperLetter(static_cast<unsigned char>(text[hot]));
  int place = common::NumberOf(line.fields[2]);
  std::string where = place < 0 ? " is before the start of " + Quoted(text)
                                : " is past the end of " + Quoted(text) + " (" +
                                      Counted(static_cast<int>(text.size()), "character") + ")";
  Report(check.report, FindingKind::hotLetterOutside, check.report.parameterFile, line.number,
         "hot letter place " + std::to_string(place) + where + ": it has no hot letter");
  return -1;
}

std::string ShownLetter(int letter) { return Quoted(std::string(1, static_cast<char>(letter))); }

// Two headings with one hot letter: Alt and the letter choose the first.
void CheckHeadingLetters(CheckState& check, const std::vector<ParameterLine>& judged, const common::MenuModel& menu) {
  std::vector<std::pair<const ParameterLine*, int>> earlier;
  for (const ParameterLine& line : judged) {
    if (line.kind != LineKind::heading || !files::WellFormed(line)) continue;
    const std::string& text = menu.MenuText[line.heading][0];
    int letter = HotLetter(check, line, text, menu.MenuInfo[line.heading][0]);
    if (letter < 0) continue;
    for (const auto& [other, otherLetter] : earlier) {
      if (otherLetter != letter) continue;
      std::string shown = pc::ShownText(std::string(1, static_cast<char>(letter)), pc::Spelling::codePage437);
      Report(check.report, FindingKind::sameHeadingLetter, check.report.parameterFile, line.number,
             "heading " + Quoted(text) + " has the same hot letter " + ShownLetter(letter) + " as heading " +
                 Quoted(menu.MenuText[other->heading][0]) + " on line " + std::to_string(other->number) +
                 ", which Alt+" + shown + " chooses");
      break;
    }
    earlier.emplace_back(&line, letter);
  }
}

// Two items of one pull-down with one hot letter: the letter chooses the
// first of them after the highlight, so that either is reached by it only
// from some of the items. The pull-down ends at the first item without a
// text; the items after it have hot letters that no one sees.
void CheckItemLetters(CheckState& check, const std::vector<ParameterLine>& judged, const common::MenuModel& menu) {
  for (int h = 0; h <= menu.LastHeading(); ++h) {
    bool shown = true;
    std::vector<std::pair<const ParameterLine*, int>> earlier;
    for (const ParameterLine* line : ItemLinesOf(judged, h)) {
      const std::string& text = menu.MenuText[h][line->item];
      std::int16_t info = menu.MenuInfo[h][line->item];
      shown = shown && !text.empty();
      if (!files::WellFormed(*line) || text.empty() || text == "-" || common::IsInactive(info)) continue;
      int letter = HotLetter(check, *line, text, info);
      if (letter < 0 || !shown) continue;
      for (const auto& [other, otherLetter] : earlier) {
        if (otherLetter != letter) continue;
        Report(check.report, FindingKind::sameItemLetter, check.report.parameterFile, line->number,
               "item " + Quoted(text) + " has the same hot letter " + ShownLetter(letter) + " as item " +
                   Quoted(menu.MenuText[h][other->item]) + " on line " + std::to_string(other->number) +
                   ": the letter chooses whichever comes first after the highlight");
        break;
      }
      earlier.emplace_back(line, letter);
    }
  }
}

void CheckSwitchLine(CheckState& check, const ParameterLine& line) {
  if (line.kind != LineKind::switchLine || line.text.size() < 2) return;
  char letter = common::UpperLetter(line.text[1]);
  if (common::FindSettingLetter(letter) == nullptr) return;
  int fields = common::CountSemicolons(line.text) + 1;
  if (fields == 4) return;
  Report(check.report, FindingKind::switchLineFields, check.report.parameterFile, line.number,
         "switch line has " + Counted(fields, "field") + "; it needs four, so it is ignored");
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
  CheckHeadingLetters(check, judged, menu);
  CheckEmptyTexts(check, judged, menu);
  CheckItemLetters(check, judged, menu);
}

}  // namespace viewer
