/*
 * Turns the judged lines of a parameter file into the list of topics, and answers questions about
 * one topic from the menu. The list takes two passes over the lines, because whether and why a
 * heading is its own topic depends on its items as well as on itself. A topic holds only indexes
 * and line numbers, so the other functions need the same menu that the list was made from.
 */
#include "viewer/menu_topics.h"

#include "files/file_lookup.h"
#include "pc/code_page_437.h"

namespace viewer {

using files::LineKind;
using files::ParameterLine;

std::vector<Topic> MenuTopics(const std::vector<ParameterLine>& judged, const common::MenuModel& menu) {
  std::vector<bool> named(menu.MenuText.size());
  std::vector<const ParameterLine*> firstItem(menu.MenuText.size());
  for (const ParameterLine& line : judged) {
    if (line.kind == LineKind::heading) named[line.heading] = files::WellFormed(line);
    // Kept even when the line is malformed, since its wrong column is then the cause given for the
    // heading.
    if (line.kind == LineKind::item && line.heading >= 0 && line.item == 1) firstItem[line.heading] = &line;
  }
  std::vector<Topic> topics;
  for (const ParameterLine& line : judged) {
    if (!files::WellFormed(line) || line.heading < 0 || line.heading >= menu.LastHeading()) continue;
    int h = line.heading;
    if (!named[h]) continue;
    if (line.kind == LineKind::heading) {
      // A text in item 1 means that the heading has a pull-down, so its items are the topics.
      if (!menu.MenuText[h][1].empty()) continue;
      Topic topic{h, 0, line.number};
      if (const ParameterLine* cause = firstItem[h]) {
        topic.causeLine = cause->number;
        topic.causeColumn = cause->wrongColumn;
      }
      topics.push_back(topic);
      continue;
    }
    if (!files::HasPlace(line)) continue;
    // The pull-down shows the items up to the first without a text; a
    // separator is no topic.
    bool shown = true;
    // Each text from 1 up to this item must be there: with "Open", "", "Exit", item 3 fails at k =
    // 2.
    for (int k = 1; k <= line.item; ++k) shown = shown && !menu.MenuText[h][k].empty();
    if (shown && menu.MenuText[h][line.item] != "-") topics.push_back({h, line.item, line.number});
  }
  return topics;
}

bool IsInactive(const common::MenuModel& menu, const Topic& topic) {
  return topic.item != 0 && common::IsInactive(menu.MenuInfo[topic.heading][topic.item]);
}

std::string TopicFileName(const common::MenuModel& menu, const Topic& topic) {
  const auto& texts = menu.MenuText[topic.heading];
  return files::HelpFileName(texts[0], topic.item == 0 ? std::string() : texts[topic.item]);
}

std::string TopicName(const common::MenuModel& menu, const Topic& topic) {
  const auto& texts = menu.MenuText[topic.heading];
  std::string name = pc::GlyphsOf(texts[0]);
  if (topic.item != 0) name += " > " + pc::GlyphsOf(texts[topic.item]);
  return name;
}

const std::string& TopicTitle(const common::MenuModel& menu, const Topic& topic) {
  return menu.ItemTitle[topic.heading][topic.item];
}

}  // namespace viewer
