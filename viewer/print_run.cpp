// quilo --print, and plain output where there is no terminal: the help set
// as text, each topic as its window shows it scrolled through.
#include <algorithm>

#include "common/letter_case.h"
#include "helpwin/page_mode.h"
#include "pc/code_page_437.h"
#include "pc/shown_text.h"
#include "viewer/help_text.h"
#include "viewer/locate_files.h"
#include "viewer/outside_screen.h"

namespace viewer {
namespace {

constexpr int notReadable = 1;

// The text of a topic: its pages one after the other, each page's marker
// line a blank line between them, every byte as the screen shows it.
std::string PrintedText(Viewer& v, const TopicText& topic) {
  std::string text;
  std::vector<helpwin::ShownPage> pages = helpwin::ShownPages(topic.lines, v.settings, ScreenRows(v));
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) text += '\n';
    for (const std::string& line : pages[p].lines) text += pc::GlyphsOf(line) + '\n';
  }
  return text;
}

std::string PrintedTopic(Viewer& v, const TopicText& topic) {
  std::string heading = topic.name;
  if (!topic.title.empty()) heading += ": " + pc::GlyphsOf(topic.title);
  return heading + "\n\n" + PrintedText(v, topic) + "\n";
}

// Whether `text` begins with `start`, letters a-z taken as A-Z.
bool BeginsWith(std::string_view text, std::string_view start) {
  if (start.size() > text.size()) return false;
  for (std::size_t k = 0; k < start.size(); ++k)
    if (common::UpperLetter(text[k]) != common::UpperLetter(start[k])) return false;
  return true;
}

bool Same(std::string_view a, std::string_view b) { return a.size() == b.size() && BeginsWith(a, b); }

// How a topic's texts, as the screen shows them, answer a name: exactly,
// by their beginnings, or not. The name's "/" parts heading from item;
// since either text may hold a "/" itself, each "/" of the name is tried.
enum class Answer { none, beginning, exact };

Answer AnswerTo(const common::MenuModel& menu, const Topic& topic, std::string_view name) {
  std::string heading = pc::GlyphsOf(menu.MenuText[topic.heading][0]);
  std::string item = topic.item == 0 ? std::string() : pc::GlyphsOf(menu.MenuText[topic.heading][topic.item]);
  Answer best = Answer::none;
  for (std::size_t slash = 0; slash <= name.size(); ++slash) {
    if (slash < name.size() && name[slash] != '/') continue;
    std::string_view headingPart = name.substr(0, slash);
    std::string_view itemPart = slash < name.size() ? name.substr(slash + 1) : std::string_view();
    if (!BeginsWith(heading, headingPart) || !BeginsWith(item, itemPart)) continue;
    if (Same(heading, headingPart) && Same(item, itemPart)) return Answer::exact;
    best = Answer::beginning;
  }
  return best;
}

// "Heading/Item", as --item names the topic.
std::string ItemName(const common::MenuModel& menu, const Topic& topic) {
  std::string name = pc::GlyphsOf(menu.MenuText[topic.heading][0]);
  if (topic.item != 0) name += "/" + pc::GlyphsOf(menu.MenuText[topic.heading][topic.item]);
  return name;
}

std::string Listed(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

// The topic that --item names: the one it names exactly, else the only one
// it names the beginnings of. Null, with the usage error, for none or more.
const TopicText* NamedTopic(Viewer& v, const HelpText& text, const std::string& item, std::string& error) {
  std::vector<const TopicText*> candidates;
  for (const TopicText& topic : text.topics) {
    Answer answer = AnswerTo(v.menu, topic.topic, item);
    if (answer == Answer::exact) return &topic;
    if (answer == Answer::beginning) candidates.push_back(&topic);
  }
  if (candidates.size() == 1) return candidates[0];
  std::vector<std::string> names;
  for (const TopicText* topic : candidates) names.push_back(ItemName(v.menu, topic->topic));
  if (!names.empty()) {
    error = "--item " + pc::Quoted(item) + " names more than one topic: " + Listed(names);
    return nullptr;
  }
  for (const TopicText& topic : text.topics) names.push_back(ItemName(v.menu, topic.topic));
  error = "--item " + pc::Quoted(item) + " names no topic; the topics are: " + Listed(names);
  return nullptr;
}

}  // namespace

int PrintHelpSet(Viewer& v, const std::string& item) {
  if (!item.empty() && v.lookup.singleFile)
    return UsageError(v.pc, "--item names a topic of a menu, not of a single help file");
  HelpText text;
  if (int code = ReadHelpText(v, text); code != 0) return code;
  if (v.lookup.singleFile) {
    v.pc.WriteStandardOutput(PrintedText(v, text.topics[0]));
    return 0;
  }
  std::vector<const TopicText*> printed;
  if (item.empty()) {
    for (const TopicText& topic : text.topics) printed.push_back(&topic);
  } else {
    std::string error;
    const TopicText* named = NamedTopic(v, text, item, error);
    if (named == nullptr) return UsageError(v.pc, error);
    printed.push_back(named);
  }
  std::string out;
  for (const TopicText* topic : printed)
    if (topic->shown) out += PrintedTopic(v, *topic);
  v.pc.WriteStandardOutput(out);
  bool unreadable = ReportPassedOver(v, text, printed);
  if (unreadable) return notReadable;
  return item.empty() || printed[0]->shown ? 0 : missingFile;
}

}  // namespace viewer
