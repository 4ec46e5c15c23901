// What the terminal's answers tell of it: each case is the answers in the
// order they come, what each one changed, and what is known at the end.
#include "pc/terminal/terminal_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc {
namespace {

// Sets just the kind and the field that goes with it, as the other event makers here do; what is
// left out keeps the default that TerminalEvent gives it.
TerminalEvent Flags(int flags) {
  TerminalEvent event;
  event.kind = TerminalEvent::Kind::keyboardFlags;
  event.keyboardFlags = flags;
  return event;
}

// Carries no value: the cases use this answer for its place among the others, since it is the one
// reported as the last answer.
TerminalEvent Attributes() {
  TerminalEvent event;
  event.kind = TerminalEvent::Kind::deviceAttributes;
  return event;
}

// The number is the one the terminal gives for itself, such as 65 in the VTE case.
TerminalEvent Identity(int number) {
  TerminalEvent event;
  event.kind = TerminalEvent::Kind::secondaryAttributes;
  event.identity = number;
  return event;
}

// Takes the text by value and moves it into the event, so a literal in a table is copied into a
// string once.
TerminalEvent Version(std::string text) {
  TerminalEvent event;
  event.kind = TerminalEvent::Kind::terminalVersion;
  event.text = std::move(text);
  return event;
}

// A DECRQSS answer: the setting, or the same text in an answer that says
// the request was not known.
TerminalEvent Setting(std::string text, bool valid = true) {
  TerminalEvent event;
  event.kind = TerminalEvent::Kind::settingReport;
  event.text = std::move(text);
  event.settingValid = valid;
  return event;
}

// With the same text as a valid answer, it shows that validity counts as well: Setting("2 q")
// gives a new shape, NoSetting("2 q") changes nothing.
TerminalEvent NoSetting(std::string text) { return Setting(std::move(text), false); }

// Leaves the kind at its default and fills in a key, so the case that uses it shows that an event
// which is no answer changes nothing.
TerminalEvent KeyUp() {
  TerminalEvent event;
  event.key = {0, 72};
  return event;
}

// Joins with ", " and gives an empty string for no words, which is why "" in a table stands for an
// answer that changed nothing, or for nothing known.
std::string Words(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += ", ";
    text += word;
  }
  return text;
}

// The order of the words is the order of these tests, not the order in which TakeAnswer set the
// fields. Expected strings have to follow it: "last answer" comes before "push the keyboard
// protocol", and "draw in direct colour" before "look up the quirks".
std::string Describe(const AnswerChanges& changes) {
  std::vector<std::string> words;
  if (changes.lastAnswer) words.push_back("last answer");
  if (changes.keyboardProtocol) words.push_back("push the keyboard protocol");
  if (changes.directColour) words.push_back("draw in direct colour");
  if (changes.shape) words.push_back("new shape undo");
  if (changes.kind) words.push_back("look up the quirks");
  return Words(words);
}

// An identity of 0 or more counts as known, so a fresh TerminalAnswers needs a negative one for
// the cases that expect "" to pass. The shape is written raw, with its escape byte, so expected
// strings spell it as "shape \x1b[1 q".
std::string Describe(const TerminalAnswers& known) {
  std::vector<std::string> words;
  if (known.keyboardFlagsAnswered) words.push_back("flags answered");
  if (known.keyboardProtocol) words.push_back("keyboard protocol");
  if (known.directColour) words.push_back("direct colour");
  if (!known.shape.empty()) words.push_back("shape " + known.shape);
  if (!known.version.empty()) words.push_back("version " + known.version);
  if (known.identity >= 0) words.push_back("terminal " + std::to_string(known.identity));
  return Words(words);
}

// The changes need one string for each answer, "" included, because the two lists are compared
// whole and a different length fails.
struct Case {
  const char* what;
  std::vector<TerminalEvent> answers;
  std::vector<std::string> changes;  // what each answer changed, in order
  std::string known;                 // what is known after the last
};

// Each case starts from a fresh TerminalAnswers, so cases can be added or moved freely; within a
// case the answers build on each other.
void CheckTable(const std::vector<Case>& table) {
  for (const Case& c : table) {
    TerminalAnswers known;
    std::vector<std::string> changes;
    // TakeAnswer updates the known state and returns what this one answer changed. Passing the
    // same object on is what lets a repeated version, identity or shape come out as "".
    for (const TerminalEvent& answer : c.answers) changes.push_back(Describe(TakeAnswer(known, answer)));
    EXPECT_EQ(changes, c.changes) << c.what;
    EXPECT_EQ(Describe(known), c.known) << c.what;
  }
}

// The decision falls when the device attributes arrive: flags seen before them lead to a push,
// whatever their value (0 and 15 alike). Flags that come later are noted as answered but push
// nothing. A second device attributes answer is again "last answer", without a second push.
TEST(TerminalAnswers, TheKeyboardProtocolIsSpokenWhenItsAnswerComesFirst) {
  CheckTable({
      {"only the device attributes", {Attributes()}, {"last answer"}, ""},
      {"flags, then the device attributes",
       {Flags(0), Attributes()},
       {"", "last answer, push the keyboard protocol"},
       "flags answered, keyboard protocol"},
      {"flags with some set",
       {Flags(15), Attributes()},
       {"", "last answer, push the keyboard protocol"},
       "flags answered, keyboard protocol"},
      {"flags after the device attributes come too late",
       {Attributes(), Flags(1)},
       {"last answer", ""},
       "flags answered"},
      {"pushed once, however often the attributes come",
       {Flags(1), Attributes(), Attributes()},
       {"", "last answer, push the keyboard protocol", "last answer"},
       "flags answered, keyboard protocol"},
      {"a key is no answer", {KeyUp()}, {""}, ""},
  });
}

// The version is kept as a sign of the terminal's kind, whatever it is.
TEST(TerminalAnswers, DirectColourByXtermsVersion) {
  // Each new version text asks for a look-up, even a damaged one; direct colour needs the exact
  // form XTerm(number) as well, with 331 passing and 330 not. In the "known once" case the colour
  // setting would be enough by itself, but direct colour is already known, so it reports no
  // change.
  const std::string lookUp = "look up the quirks";
  CheckTable({
      {"xterm 388", {Version("XTerm(388)")}, {"draw in direct colour, " + lookUp}, "direct colour, version XTerm(388)"},
      {"xterm 331, the first with it",
       {Version("XTerm(331)")},
       {"draw in direct colour, " + lookUp},
       "direct colour, version XTerm(331)"},
      {"xterm 330", {Version("XTerm(330)")}, {lookUp}, "version XTerm(330)"},
      {"another terminal", {Version("kitty(0.26.5)")}, {lookUp}, "version kitty(0.26.5)"},
      {"a name like xterm's", {Version("XTermish(400)")}, {lookUp}, "version XTermish(400)"},
      {"a damaged version", {Version("XTerm(3x8)")}, {lookUp}, "version XTerm(3x8)"},
      {"a version cut off", {Version("XTerm(388")}, {lookUp}, "version XTerm(388"},
      {"known once",
       {Version("XTerm(388)"), Setting("0;48:2::1:2:3m")},
       {"draw in direct colour, " + lookUp, ""},
       "direct colour, version XTerm(388)"},
      {"the same version again changes nothing",
       {Version("tmux 3.3a"), Version("tmux 3.3a")},
       {lookUp, ""},
       "version tmux 3.3a"},
  });
}

// A new number asks for the quirks again, and the same number does not. The last case shows that
// the device attributes do not close the matter: an identity after them still counts.
TEST(TerminalAnswers, TheSecondaryAttributesNameTheTerminal) {
  CheckTable({
      {"VTE", {Identity(65), Attributes()}, {"look up the quirks", "last answer"}, "terminal 65"},
      {"the same again", {Identity(83), Identity(83)}, {"look up the quirks", ""}, "terminal 83"},
      {"after the device attributes too",
       {Attributes(), Identity(84)},
       {"last answer", "look up the quirks"},
       "terminal 84"},
  });
}

// The answer has to give back the background (48) as the direct colour 1, 2, 3, with colons or
// semicolons, and end in "m". In "0;48:2::1:2:3m" the field between 2 and 1 is the empty colour
// space. A last component of 4, a 38 for the foreground or a stray "x" makes it no match.
TEST(TerminalAnswers, DirectColourByTheColourGivenBack) {
  CheckTable({
      {"colons, empty colour space", {Setting("0;48:2::1:2:3m")}, {"draw in direct colour"}, "direct colour"},
      {"colons, a colour space", {Setting("0;48:2:0:1:2:3m")}, {"draw in direct colour"}, "direct colour"},
      {"colons, no colour space", {Setting("48:2:1:2:3m")}, {"draw in direct colour"}, "direct colour"},
      {"semicolons", {Setting("0;48;2;1;2;3m")}, {"draw in direct colour"}, "direct colour"},
      {"with more after it", {Setting("1;48;2;1;2;3;4m")}, {"draw in direct colour"}, "direct colour"},
      {"another colour", {Setting("0;48;2;1;2;4m")}, {""}, ""},
      {"the foreground", {Setting("0;38;2;1;2;3m")}, {""}, ""},
      {"a palette colour", {Setting("0;48;5;1m")}, {""}, ""},
      {"not an SGR answer", {Setting("0;48;2;1;2;3")}, {""}, ""},
      {"a stray byte", {Setting("0;48;2;1;2;3xm")}, {""}, ""},
      {"a request the terminal does not know", {NoSetting("0;48:2::1:2:3m")}, {""}, ""},
  });
}

// The setting comes without its introducer, and the kept shape has it put back: "1 q" becomes
// "\x1b[1 q", a whole sequence that can be sent as it is. One or two digits, a blank and "q" are
// needed. A different shape replaces the earlier one and is reported anew.
TEST(TerminalAnswers, TheCursorShapeIsKeptToBeGivenBack) {
  CheckTable({
      {"blinking block", {Setting("1 q")}, {"new shape undo"}, "shape \x1b[1 q"},
      {"steady bar", {Setting("6 q")}, {"new shape undo"}, "shape \x1b[6 q"},
      {"two digits", {Setting("12 q")}, {"new shape undo"}, "shape \x1b[12 q"},
      {"three digits are no shape", {Setting("123 q")}, {""}, ""},
      {"no number", {Setting(" q")}, {""}, ""},
      {"not a number", {Setting("a q")}, {""}, ""},
      {"no space", {Setting("2q")}, {""}, ""},
      {"a request the terminal does not know", {NoSetting("2 q")}, {""}, ""},
      {"the same shape again", {Setting("2 q"), Setting("2 q")}, {"new shape undo", ""}, "shape \x1b[2 q"},
      {"another shape after it",
       {Setting("2 q"), Setting("4 q")},
       {"new shape undo", "new shape undo"},
       "shape \x1b[4 q"},
  });
}

// Version and identity each ask for a look-up when both come. For kitty, direct colour comes from
// the colour given back; for xterm it comes from patch 379, and the later setting adds nothing.
// Without a flags answer, the device attributes are the last answer but push no protocol.
TEST(TerminalAnswers, EveryAnswerAtTakeOverInItsOrder) {
  CheckTable({
      {"kitty",
       {Flags(0), Version("kitty(0.26.5)"), Setting("1 q"), Setting("48:2:1:2:3m"), Identity(1), Attributes()},
       {"", "look up the quirks", "new shape undo", "draw in direct colour", "look up the quirks",
        "last answer, push the keyboard protocol"},
       "flags answered, keyboard protocol, direct colour, shape \x1b[1 q, version kitty(0.26.5), terminal 1"},
      {"xterm",
       {Version("XTerm(379)"), Setting("2 q"), Setting("0;38:2::1:2:3;48:2::4:5:6m"), Identity(41), Attributes()},
       {"draw in direct colour, look up the quirks", "new shape undo", "", "look up the quirks", "last answer"},
       "direct colour, shape \x1b[2 q, version XTerm(379), terminal 41"},
      {"GNOME Terminal",
       {NoSetting(""), Setting("0 q"), NoSetting(""), Identity(65), Attributes()},
       {"", "new shape undo", "", "look up the quirks", "last answer"},
       "shape \x1b[0 q, terminal 65"},
      {"a terminal that knows none of the questions",
       {NoSetting(""), NoSetting(""), Attributes()},
       {"", "", "last answer"},
       ""},
  });
}

// The result is 0 for text that is not exactly "XTerm(", digits and ")". The case of the letters
// counts, a blank between digits spoils it, and a seven-digit number is refused. As 0 is below
// 331, such a version compares as too old.
TEST(TerminalAnswers, XtermsPatchNumber) {
  struct Patch {
    const char* version;
    int patch;
  };
  for (const Patch& c : std::vector<Patch>{{"XTerm(388)", 388},
                                           {"XTerm(1)", 1},
                                           {"XTerm()", 0},
                                           {"XTerm(388", 0},
                                           {"XTerm(38 8)", 0},
                                           {"xterm(388)", 0},
                                           {"XTerm(1234567)", 0},
                                           {"", 0}})
    EXPECT_EQ(XtermPatchOf(c.version), c.patch) << c.version;
}

}  // namespace
}  // namespace pc
