// quilo --search: every help file of the help set searched by the help
// window's own search rule, its matching lines reported as grep reports
// them.
#include <optional>

#include "files/utf8_text.h"
#include "helpwin/search_rule.h"
#include "pc/code_page_437.h"
#include "pc/shown_text.h"
#include "pc/text_encodings.h"
#include "pc/utf8.h"
#include "viewer/help_text.h"
#include "viewer/outside_screen.h"

namespace viewer {
namespace {

constexpr int matched = 0;
constexpr int noMatch = 1;
constexpr int trouble = 2;

// The pattern as a help file's lines hold text: code page 437, each
// character of the shell's UTF-8 as the byte that shows it, or as its
// look-alike where the code page lacks it, as the file's own would be
// (bytes that are not UTF-8 taken as they are). None when a character has
// neither, which would match nothing.
std::optional<std::string> SearchText(std::string_view typed) {
  if (!files::IsWellFormedUtf8(typed)) return std::string(typed);
  std::string text;
  for (std::size_t at = 0; at < typed.size();) {
    char32_t character = *pc::NextUtf8Character(typed, at);
    if (std::optional<std::uint8_t> byte = pc::ByteShowing(character)) {
      text += static_cast<char>(*byte);
      continue;
    }
    std::string lookAlike = pc::LookAlike(character);
    if (lookAlike == "?") return std::nullopt;
    text += lookAlike;
  }
  return text;
}

bool SearchedBefore(const std::vector<TopicText>& topics, const TopicText& topic) {
  for (const TopicText& other : topics) {
    if (&other == &topic) return false;
    if (other.path == topic.path) return true;
  }
  return false;
}

}  // namespace

int SearchHelpSet(Viewer& v, const std::string& typed) {
  std::optional<std::string> pattern = SearchText(typed);
  if (!pattern)
    return UsageError(v.pc, "--search " + pc::Quoted(typed) + " holds a character that code page 437 has not");
  // The search box drops the blanks after the text, and searches nothing
  // for a text of blanks alone.
  pattern->erase(pattern->find_last_not_of(' ') + 1);
  if (pattern->empty()) return UsageError(v.pc, "--search needs a text that is not blanks alone");
  HelpText text;
  if (ReadHelpText(v, text) != 0) return trouble;
  std::string out;
  std::vector<const TopicText*> searched;
  for (const TopicText& topic : text.topics) {
    searched.push_back(&topic);
    if (!topic.shown || SearchedBefore(text.topics, topic)) continue;
    std::string where = topic.name.empty() ? ": " : ": " + topic.name + ": ";
    for (std::size_t k = 1; k < topic.lines.size(); ++k)
      if (helpwin::LineMatches(topic.lines[k], *pattern))
        out += pc::ShownName(topic.file) + ":" + std::to_string(static_cast<int>(k) + topic.firstLine - 1) + where +
               pc::GlyphsOf(topic.lines[k]) + "\n";
  }
  v.pc.WriteStandardOutput(out);
  if (ReportPassedOver(v, text, searched)) return trouble;
  return out.empty() ? noMatch : matched;
}

}  // namespace viewer
