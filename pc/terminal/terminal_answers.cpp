/*
 * Folds one decoded reply at a time into the caller's record and returns flags for what that reply
 * newly changed; the same reply again raises none but lastAnswer. TakeAnswer chooses by event kind
 * and hands the text of version and setting replies to the parsers below it, which give 0, false
 * or an empty string for text they do not accept. The keyboard protocol depends on order: it is
 * settled when device attributes arrive.
 */
#include "pc/terminal/terminal_answers.h"

#include <algorithm>
#include <vector>

#include "pc/terminal/sequences.h"

namespace pc {
namespace {

// xterm draws 24-bit colour from this patch on.
constexpr int firstDirectColourXterm = 331;

// Both a version and a setting reply can lead here; the early return lets just the first raise the
// change.
void LearnDirectColour(TerminalAnswers& known, AnswerChanges& changes) {
  if (known.directColour) return;
  known.directColour = true;
  changes.directColour = true;
}

}  // namespace

AnswerChanges TakeAnswer(TerminalAnswers& known, const TerminalEvent& answer) {
  AnswerChanges changes;
  switch (answer.kind) {
    case TerminalEvent::Kind::keyboardFlags: known.keyboardFlagsAnswered = true; break;
    case TerminalEvent::Kind::terminalVersion:
      if (XtermPatchOf(answer.text) >= firstDirectColourXterm) LearnDirectColour(known, changes);
      if (answer.text != known.version) {
        known.version = answer.text;
        changes.kind = true;
      }
      break;
    case TerminalEvent::Kind::secondaryAttributes:
      if (answer.identity != known.identity) {
        known.identity = answer.identity;
        changes.kind = true;
      }
      break;
    case TerminalEvent::Kind::settingReport:
      if (!answer.settingValid) break;
      if (KeepsDirectColour(answer.text)) LearnDirectColour(known, changes);
      if (std::string shape = ShapeSequenceOf(answer.text); !shape.empty() && shape != known.shape) {
        known.shape = shape;
        changes.shape = true;
      }
      break;
    case TerminalEvent::Kind::deviceAttributes:
      changes.lastAnswer = true;
      // A flags reply that comes after this one counts for nothing until device attributes arrive
      // again.
      if (known.keyboardFlagsAnswered && !known.keyboardProtocol) {
        known.keyboardProtocol = true;
        changes.keyboardProtocol = true;
      }
      break;
    case TerminalEvent::Kind::key:
    case TerminalEvent::Kind::altTap:
    case TerminalEvent::Kind::altPress:
    case TerminalEvent::Kind::altRelease:
    case TerminalEvent::Kind::mouse:
    case TerminalEvent::Kind::focusOut: break;
  }
  return changes;
}

int XtermPatchOf(std::string_view version) {
  constexpr std::string_view name = "XTerm(";
  if (!version.starts_with(name)) return 0;
  int patch = 0;
  std::size_t at = name.size();
  // The bound keeps patch at 999999 or less, so it cannot overflow. With "1234567)" the loop stops
  // at the 7, which is not ")", and the result is 0.
  for (; at < version.size() && version[at] >= '0' && version[at] <= '9' && patch < 100000; ++at)
    patch = patch * 10 + (version[at] - '0');
  return at < version.size() && version[at] == ')' ? patch : 0;
}

// The answer is the SGR parameters and "m": 48, 2, a colour space (empty,
// a number) or none, and the probe's red, green and blue, in any of the
// ways of writing it.
bool KeepsDirectColour(std::string_view setting) {
  if (!setting.ends_with('m')) return false;
  std::vector<int> values(1, -1);
  for (char c : setting.substr(0, setting.size() - 1)) {
    if (c == ';' || c == ':') {
      values.push_back(-1);
    } else if (c >= '0' && c <= '9' && values.back() < 1000) {
      values.back() = std::max(values.back(), 0) * 10 + (c - '0');
    } else {
      return false;
    }
  }
  for (std::size_t i = 0; i + 4 < values.size(); ++i) {
    if (values[i] != 48 || values[i + 1] != 2) continue;
    // Red is at i + 2 without a colour space and at i + 3 with one, even empty: 48:2::r:g:b reads
    // as 48, 2, -1, r, g, b. The second place needs one value more than the outer loop ensures,
    // hence the size test.
    for (std::size_t rgb : {i + 2, i + 3})
      if (rgb + 2 < values.size() && values[rgb] == sequence::directColourProbe[0] &&
          values[rgb + 1] == sequence::directColourProbe[1] && values[rgb + 2] == sequence::directColourProbe[2])
        return true;
  }
  return false;
}

std::string ShapeSequenceOf(std::string_view setting) {
  // Leaves room for one or two digits before " q".
  if (setting.size() < 3 || setting.size() > 4 || !setting.ends_with(" q")) return {};
  for (char c : setting.substr(0, setting.size() - 2))
    if (c < '0' || c > '9') return {};
  return "\x1b[" + std::string(setting);
}

}  // namespace pc
