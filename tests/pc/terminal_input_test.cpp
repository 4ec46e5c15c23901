#include "pc/terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc {
namespace {

// Events written as short words, so that a table reads as what the user
// pressed and what the PC's keyboard gives for it.
std::string Describe(const TerminalEvent& event) {
  switch (event.kind) {
    case TerminalEvent::Kind::key:
      return std::string(event.alt ? "alt+key " : "key ") + std::to_string(event.key.character) + " " +
             std::to_string(event.key.scan);
    case TerminalEvent::Kind::altTap: return "alt tap";
    case TerminalEvent::Kind::altPress: return event.side == 0 ? "left alt down" : "right alt down";
    case TerminalEvent::Kind::altRelease: return event.side == 0 ? "left alt up" : "right alt up";
    case TerminalEvent::Kind::mouse:
      return "mouse " + std::to_string(event.column) + " " + std::to_string(event.row) + " buttons " +
             std::to_string(event.buttons);
    case TerminalEvent::Kind::focusOut: return "focus out";
    case TerminalEvent::Kind::keyboardFlags: return "flags " + std::to_string(event.keyboardFlags);
    case TerminalEvent::Kind::deviceAttributes: return "device attributes";
    case TerminalEvent::Kind::terminalVersion: return "version " + event.text;
    case TerminalEvent::Kind::settingReport:
      return std::string(event.settingValid ? "setting " : "no setting ") + event.text;
  }
  return "?";
}

std::vector<std::string> Describe(const std::vector<TerminalEvent>& events) {
  std::vector<std::string> words;
  for (const TerminalEvent& event : events) words.push_back(Describe(event));
  return words;
}

std::vector<std::string> DecodeAll(std::string_view bytes) {
  InputDecoder decoder;
  std::vector<TerminalEvent> events;
  DecodeInput(decoder, bytes, events);
  return Describe(events);
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::string> events;
};

void CheckTable(const std::vector<Case>& table) {
  for (const Case& c : table) EXPECT_EQ(DecodeAll(c.bytes), c.events) << c.what;
}

// A sequence cut anywhere between two reads gives the same events as in one.
void CheckSplits(const std::vector<Case>& table) {
  for (const Case& c : table) {
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      InputDecoder decoder;
      std::vector<TerminalEvent> events;
      DecodeInput(decoder, std::string_view(c.bytes).substr(0, cut), events);
      DecodeInput(decoder, std::string_view(c.bytes).substr(cut), events);
      EXPECT_EQ(Describe(events), c.events) << c.what << " cut after " << cut << " bytes";
      EXPECT_FALSE(InputPending(decoder)) << c.what;
    }
  }
}

const std::vector<Case> xtermKeys = {
    {"Up", "\x1b[A", {"key 0 72"}},
    {"Down", "\x1b[B", {"key 0 80"}},
    {"Right", "\x1b[C", {"key 0 77"}},
    {"Left", "\x1b[D", {"key 0 75"}},
    {"Up, application cursor keys", "\x1bOA", {"key 0 72"}},
    {"Down, application cursor keys", "\x1bOB", {"key 0 80"}},
    {"Right, application cursor keys", "\x1bOC", {"key 0 77"}},
    {"Left, application cursor keys", "\x1bOD", {"key 0 75"}},
    {"Home", "\x1b[H", {"key 0 71"}},
    {"End", "\x1b[F", {"key 0 79"}},
    {"Home, application mode", "\x1bOH", {"key 0 71"}},
    {"End, application mode", "\x1bOF", {"key 0 79"}},
    {"Home, VT220 form", "\x1b[1~", {"key 0 71"}},
    {"End, VT220 form", "\x1b[4~", {"key 0 79"}},
    {"Ins", "\x1b[2~", {"key 0 82"}},
    {"Del", "\x1b[3~", {"key 0 83"}},
    {"PgUp", "\x1b[5~", {"key 0 73"}},
    {"PgDn", "\x1b[6~", {"key 0 81"}},
    {"F1", "\x1bOP", {"key 0 59"}},
    {"F2", "\x1bOQ", {"key 0 60"}},
    {"F3", "\x1bOR", {"key 0 61"}},
    {"F4", "\x1bOS", {"key 0 62"}},
    {"F1, VT220 form", "\x1b[11~", {"key 0 59"}},
    {"F5", "\x1b[15~", {"key 0 63"}},
    {"F6", "\x1b[17~", {"key 0 64"}},
    {"F7", "\x1b[18~", {"key 0 65"}},
    {"F8", "\x1b[19~", {"key 0 66"}},
    {"F9", "\x1b[20~", {"key 0 67"}},
    {"F10 is a tap of Alt", "\x1b[21~", {"alt tap"}},
    {"F11", "\x1b[23~", {"key 0 133"}},
    {"F12 is a tap of Alt", "\x1b[24~", {"alt tap"}},
    {"Ctrl+Home", "\x1b[1;5H", {"key 0 119"}},
    {"Ctrl+End", "\x1b[1;5F", {"key 0 117"}},
    {"Ctrl+Home, VT220 form", "\x1b[1;5~", {"key 0 119"}},
    {"Shift+Up is Up", "\x1b[1;2A", {"key 0 72"}},
    {"Ctrl+Up", "\x1b[1;5A", {"key 0 141"}},
    {"Ctrl+PgUp", "\x1b[5;5~", {"key 0 132"}},
    {"Alt+Up", "\x1b[1;3A", {"alt+key 0 152"}},
    {"Shift+F1", "\x1b[1;2P", {"key 0 84"}},
    {"Shift+F10 is a key", "\x1b[21;2~", {"key 0 93"}},
    {"Alt+F10 is a key", "\x1b[21;3~", {"alt+key 0 113"}},
    {"Ctrl+F12", "\x1b[24;5~", {"key 0 138"}},
    {"Shift+F1, modifier before the final", "\x1bO2P", {"key 0 84"}},
    {"Shift+Tab", "\x1b[Z", {"key 0 15"}},
    {"keypad Enter, application mode", "\x1bOM", {"key 13 28"}},
    {"keypad 7, application mode", "\x1bOw", {"key 55 8"}},
};

const std::vector<Case> typedCharacters = {
    {"a", "a", {"key 97 30"}},
    {"A", "A", {"key 65 30"}},
    {"digit", "5", {"key 53 6"}},
    {"blank", " ", {"key 32 57"}},
    {"Enter", "\r", {"key 13 28"}},
    {"Backspace as DEL", "\x7f", {"key 8 14"}},
    {"Backspace as Ctrl+H", "\x08", {"key 8 14"}},
    {"Tab", "\t", {"key 9 15"}},
    {"Ctrl+Z", "\x1a", {"key 26 44"}},
    {"Ctrl+N", "\x0e", {"key 14 49"}},
    {"Ctrl+C", "\x03", {"key 3 46"}},
    {"Ctrl+S", "\x13", {"key 19 31"}},
    {"Ctrl+Q", "\x11", {"key 17 16"}},
    {"Ctrl+Space", std::string("\0", 1), {"key 0 3"}},
    {"e acute", "\xc3\xa9", {"key 130 0"}},
    {"u umlaut", "\xc3\xbc", {"key 129 0"}},
    {"light shade", "\xe2\x96\x91", {"key 176 0"}},
    {"no-break space", "\xc2\xa0", {"key 255 0"}},
    {"euro sign, not in the code page", "\xe2\x82\xac", {}},
    {"CJK character, not in the code page", "\xe6\x97\xa5", {}},
    {"emoji, four bytes", "\xf0\x9f\x98\x80", {}},
    {"a smiley glyph is no control key", "\xe2\x98\xba", {}},
    {"invalid byte between letters", "a\xff" "b", {"key 97 30", "key 98 48"}},
    {"overlong NUL is no Ctrl+Space", "\xe0\x80\x80", {}},
    {"overlong e acute", "\xe0\x83\xa9", {}},
    {"surrogate", "\xed\xa0\x80", {}},
    {"paste of several characters", "Ab\xc3\xa9!", {"key 65 30", "key 98 48", "key 130 0", "key 33 2"}},
};

const std::vector<Case> escapePrefixedAlt = {
    {"Alt+f", "\x1b" "f", {"alt+key 0 33"}},
    {"Alt+F with Shift", "\x1b" "F", {"alt+key 0 33"}},
    {"Alt+1", "\x1b" "1", {"alt+key 0 120"}},
    {"Alt+9", "\x1b" "9", {"alt+key 0 128"}},
    {"Alt+0", "\x1b" "0", {"alt+key 0 129"}},
    {"Alt-C", "\x1b" "c", {"alt+key 0 46"}},
    {"Alt-R", "\x1b" "r", {"alt+key 0 19"}},
    {"Alt+-", "\x1b-", {"alt+key 0 130"}},
    {"Alt+=", "\x1b=", {"alt+key 0 131"}},
    {"Alt+Enter", "\x1b\r", {"alt+key 0 28"}},
    {"Alt+Backspace", "\x1b\x7f", {"alt+key 0 14"}},
    {"Alt+Up, rxvt", "\x1b\x1b[A", {"alt+key 0 152"}},
    {"Esc, then a letter typed at once", "\x1b\x1b" "a", {"key 27 1", "alt+key 0 30"}},
};

const std::vector<Case> consoleAndRxvt = {
    {"console F1", "\x1b[[A", {"key 0 59"}},
    {"console F2", "\x1b[[B", {"key 0 60"}},
    {"console F3", "\x1b[[C", {"key 0 61"}},
    {"console F4", "\x1b[[D", {"key 0 62"}},
    {"console F5", "\x1b[[E", {"key 0 63"}},
    {"console Shift+F3", "\x1b[25~", {"key 0 86"}},
    {"console Shift+F10", "\x1b[34~", {"key 0 93"}},
    {"rxvt Home", "\x1b[7~", {"key 0 71"}},
    {"rxvt End", "\x1b[8~", {"key 0 79"}},
    {"rxvt Ctrl+Home", "\x1b[7^", {"key 0 119"}},
    {"rxvt Ctrl+End", "\x1b[8^", {"key 0 117"}},
    {"rxvt Shift+Ins", "\x1b[2$", {"key 0 82"}},
    {"rxvt Shift+Up", "\x1b[a", {"key 0 72"}},
    {"rxvt Ctrl+Up", "\x1bOa", {"key 0 141"}},
    {"xterm modifyOtherKeys Ctrl+a", "\x1b[27;5;97~", {"key 1 30"}},
};

const std::vector<Case> kittyProtocol = {
    {"left Alt down", "\x1b[57443u", {"left alt down"}},
    {"left Alt down with its modifier", "\x1b[57443;3u", {"left alt down"}},
    {"left Alt repeat keeps it down", "\x1b[57443;3:2u", {"left alt down"}},
    {"left Alt up", "\x1b[57443;1:3u", {"left alt up"}},
    {"right Alt down", "\x1b[57449;3u", {"right alt down"}},
    {"right Alt up", "\x1b[57449;1:3u", {"right alt up"}},
    {"Alt+f", "\x1b[102;3u", {"alt+key 0 33"}},
    {"Alt+f released", "\x1b[102;3:3u", {}},
    {"Alt+2", "\x1b[50;3u", {"alt+key 0 121"}},
    {"a", "\x1b[97u", {"key 97 30"}},
    {"a with its text", "\x1b[97;1;97u", {"key 97 30"}},
    {"Shift+a without text", "\x1b[97;2u", {"key 65 30"}},
    {"Shift+a with its text", "\x1b[97;2;65u", {"key 65 30"}},
    {"Shift+a with the shifted key", "\x1b[97:65;2u", {"key 65 30"}},
    {"Shift+7 with the shifted key of another layout", "\x1b[55:47;2u", {"key 47 53"}},
    {"Shift+7 typing / on another layout", "\x1b[55;2;47u", {"key 47 53"}},
    {"e acute key of another layout", "\x1b[233u", {"key 130 0"}},
    {"AltGr key typing a character", "\x1b[101;1;233u", {"key 130 0"}},
    {"Ctrl+c", "\x1b[99;5u", {"key 3 46"}},
    {"Ctrl+z", "\x1b[122;5u", {"key 26 44"}},
    {"Ctrl+n", "\x1b[110;5u", {"key 14 49"}},
    {"Esc", "\x1b[27u", {"key 27 1"}},
    {"Enter", "\x1b[13u", {"key 13 28"}},
    {"Backspace", "\x1b[127u", {"key 8 14"}},
    {"Tab", "\x1b[9u", {"key 9 15"}},
    {"Shift+Tab", "\x1b[9;2u", {"key 0 15"}},
    {"Up pressed", "\x1b[A", {"key 0 72"}},
    {"Up repeated", "\x1b[1;1:2A", {"key 0 72"}},
    {"Up released", "\x1b[1;1:3A", {}},
    {"Ctrl+Home", "\x1b[1;5H", {"key 0 119"}},
    {"PgDn released", "\x1b[6;1:3~", {}},
    {"F10 is a tap of Alt", "\x1b[21~", {"alt tap"}},
    {"F10 released", "\x1b[21;1:3~", {}},
    {"F12 is a tap of Alt", "\x1b[24;1:1~", {"alt tap"}},
    {"keypad 0", "\x1b[57399u", {"key 48 11"}},
    {"keypad Enter", "\x1b[57414u", {"key 13 28"}},
    {"keypad Left", "\x1b[57417u", {"key 0 75"}},
    {"keypad Del", "\x1b[57426u", {"key 0 83"}},
    {"left Shift alone", "\x1b[57441;2u", {}},
    {"Caps Lock", "\x1b[57358u", {}},
    {"keyboard flags reply", "\x1b[?15u", {"flags 15"}},
    {"focus lost", "\x1b[O", {"focus out"}},
    {"focus gained is nothing to do", "\x1b[I", {}},
    {"device attributes reply", "\x1b[?62;22c", {"device attributes"}},
};

const std::vector<Case> mouseReports = {
    {"left press", "\x1b[<0;11;6M", {"mouse 11 6 buttons 1"}},
    {"left press and release", "\x1b[<0;11;6M\x1b[<0;11;6m", {"mouse 11 6 buttons 1", "mouse 11 6 buttons 0"}},
    {"right press", "\x1b[<2;1;1M", {"mouse 1 1 buttons 2"}},
    {"middle press", "\x1b[<1;80;25M", {"mouse 80 25 buttons 4"}},
    {"motion with no button", "\x1b[<35;20;10M", {"mouse 20 10 buttons 0"}},
    {"drag keeps the button", "\x1b[<0;1;1M\x1b[<32;2;1M", {"mouse 1 1 buttons 1", "mouse 2 1 buttons 1"}},
    {"two buttons held", "\x1b[<0;1;1M\x1b[<2;1;1M\x1b[<0;1;1m",
     {"mouse 1 1 buttons 1", "mouse 1 1 buttons 3", "mouse 1 1 buttons 2"}},
    {"ctrl+click is a click", "\x1b[<16;4;4M", {"mouse 4 4 buttons 1"}},
    {"wheel up is Up", "\x1b[<64;5;5M", {"key 0 72"}},
    {"wheel down is Down", "\x1b[<65;5;5M", {"key 0 80"}},
    {"sideways wheel is nothing", "\x1b[<66;5;5M", {}},
    {"X10 left press", "\x1b[M !!", {"mouse 1 1 buttons 1"}},
    {"X10 press and release", "\x1b[M +&\x1b[M#+&", {"mouse 11 6 buttons 1", "mouse 11 6 buttons 0"}},
    {"X10 wheel up", "\x1b[M`!!", {"key 0 72"}},
    {"X10 wheel down", "\x1b[Ma!!", {"key 0 80"}},
    {"a cell number 0 is the first cell", "\x1b[<0;0;0M", {"mouse 1 1 buttons 1"}},
    {"an X10 cell below 1 is the first cell", "\x1b[M  \x1f", {"mouse 1 1 buttons 1"}},
};

TEST(TerminalInput, XtermKeys) { CheckTable(xtermKeys); }
TEST(TerminalInput, TypedCharacters) { CheckTable(typedCharacters); }
TEST(TerminalInput, EscapePrefixedAlt) { CheckTable(escapePrefixedAlt); }
TEST(TerminalInput, LinuxConsoleAndRxvt) { CheckTable(consoleAndRxvt); }
TEST(TerminalInput, KittyProtocol) { CheckTable(kittyProtocol); }
TEST(TerminalInput, MouseReports) { CheckTable(mouseReports); }

TEST(TerminalInput, SequencesSplitBetweenReads) {
  for (const auto* table : {&xtermKeys, &typedCharacters, &consoleAndRxvt, &kittyProtocol, &mouseReports})
    CheckSplits(*table);
  CheckSplits(escapePrefixedAlt);
}

// A control sequence that runs past 64 bytes is line noise: it is dropped to
// its final byte, however the reads cut it, and what follows is read afresh.
const std::vector<Case> lineNoise = {
    {"overlong parameters", "\x1b[" + std::string(62, '5') + "Ax", {"key 120 45"}},
    {"overlong parameters broken off", "\x1b[" + std::string(70, '5') + "\x1b[A", {"key 0 72"}},
    {"overlong SS3 digits", "\x1bO" + std::string(62, ';') + "xy", {"key 121 21"}},
};

TEST(TerminalInput, LineNoiseIsDroppedTheSameWayInAnyReads) {
  CheckTable(lineNoise);
  CheckSplits(lineNoise);
}

TEST(TerminalInput, KeysBetweenSequencesKeepTheirOrder) {
  EXPECT_EQ(DecodeAll("a\x1b[Ab\x1b[?1u\x1b[<0;2;3Mc"),
            (std::vector<std::string>{"key 97 30", "key 0 72", "key 98 48", "flags 1",
                                      "mouse 2 3 buttons 1", "key 99 46"}));
}

struct Expiry {
  const char* what;
  std::string bytes;
  std::vector<std::string> beforeTimeout;
  std::vector<std::string> afterTimeout;
};

TEST(TerminalInput, TheTimeoutSettlesWhatIsPending) {
  const std::vector<Expiry> table = {
      {"lone Esc", "\x1b", {}, {"key 27 1"}},
      {"Esc pressed twice", "\x1b\x1b", {}, {"key 27 1", "key 27 1"}},
      {"Alt+[", "\x1b[", {}, {"alt+key 0 26"}},
      {"Alt+O", "\x1bO", {}, {"alt+key 0 24"}},
      {"a cut sequence is dropped", "\x1b[1;5", {}, {}},
      {"a cut mouse report is dropped", "\x1b[<0;11", {}, {}},
      {"a cut character is dropped", "\xc3", {}, {}},
      {"letter, then Esc", "x\x1b", {"key 120 45"}, {"key 27 1"}},
  };
  for (const Expiry& c : table) {
    InputDecoder decoder;
    std::vector<TerminalEvent> events;
    DecodeInput(decoder, c.bytes, events);
    EXPECT_EQ(Describe(events), c.beforeTimeout) << c.what;
    EXPECT_TRUE(InputPending(decoder)) << c.what;
    events.clear();
    ExpireInput(decoder, events);
    EXPECT_EQ(Describe(events), c.afterTimeout) << c.what;
    EXPECT_FALSE(InputPending(decoder)) << c.what;
    events.clear();
    DecodeInput(decoder, "\x1b[B", events);
    EXPECT_EQ(Describe(events), std::vector<std::string>{"key 0 80"}) << c.what << ": the next key";
  }
}

// The terminal's answers to the questions asked at take-over.
const std::vector<Case> answers = {
    {"device attributes", "\x1b[?62;22c", {"device attributes"}},
    {"keyboard flags", "\x1b[?0u", {"flags 0"}},
    {"xterm's version", "\x1bP>|XTerm(388)\x1b\\", {"version XTerm(388)"}},
    {"cursor shape", "\x1bP1$r2 q\x1b\\", {"setting 2 q"}},
    {"24-bit background", "\x1bP1$r0;48:2::1:2:3m\x1b\\", {"setting 0;48:2::1:2:3m"}},
    {"a request not known", "\x1bP0$r\x1b\\", {"no setting "}},
    {"another string is dropped", "\x1bP1+r544e=787465726d\x1b\\a", {"key 97 30"}},
    {"all at once, in order, keys between",
     "\x1bP>|XTerm(388)\x1b\\x\x1bP1$r4 q\x1b\\\x1b[?1;2c",
     {"version XTerm(388)", "key 120 45", "setting 4 q", "device attributes"}},
    {"Alt+Shift+P then a letter", "\x1bPa", {"alt+key 0 25", "key 97 30"}},
};

TEST(TerminalInput, AnswersToTheQuestions) {
  CheckTable(answers);
  CheckSplits(answers);
}

// An answer too long to be one, or never ended, is dropped; the keys after
// it come through.
TEST(TerminalInput, BadAnswersAreDroppedAndKeysGoOn) {
  EXPECT_EQ(DecodeAll("\x1bP>|" + std::string(5000, 'x') + "\x1b\\a"), std::vector<std::string>{"key 97 30"});
  InputDecoder decoder;
  std::vector<TerminalEvent> events;
  DecodeInput(decoder, "\x1bP1$r" + std::string(300, '1'), events);
  DecodeInput(decoder, std::string(300, '2') + " q\x1b\\b", events);
  EXPECT_EQ(Describe(events), std::vector<std::string>{"key 98 48"});
  // Broken off by the timeout: what comes later of it is not typed.
  events.clear();
  DecodeInput(decoder, "\x1bP>|XTe", events);
  ExpireInput(decoder, events);
  DecodeInput(decoder, "rm(388)\x1b\\", events);
  DecodeInput(decoder, "c", events);
  EXPECT_EQ(Describe(events), std::vector<std::string>{"key 99 46"});
  // A string broken off by the next sequence: that sequence is read.
  events.clear();
  DecodeInput(decoder, "\x1bP1$r48;2;1;2;3m\x1b[?62;22c", events);
  ExpireInput(decoder, events);
  EXPECT_EQ(Describe(events), std::vector<std::string>{"device attributes"});
  // Alt+P alone is Alt+P once the moment has passed.
  events.clear();
  DecodeInput(decoder, "\x1bP", events);
  ExpireInput(decoder, events);
  EXPECT_EQ(Describe(events), std::vector<std::string>{"alt+key 0 25"});
}

TEST(TerminalInput, LineNoiseIsDroppedAndDecodingGoesOn) {
  InputDecoder decoder;
  std::vector<TerminalEvent> events;
  DecodeInput(decoder, "\x1b[" + std::string(100, '1'), events);
  EXPECT_FALSE(InputPending(decoder));
  DecodeInput(decoder, "a", events);  // the noise's final byte, in a read of its own
  DecodeInput(decoder, "b", events);
  EXPECT_EQ(Describe(events), std::vector<std::string>{"key 98 48"});
  EXPECT_EQ(DecodeAll("\x1b[" + std::string(100, '1') + "A"), std::vector<std::string>{});
  EXPECT_EQ(DecodeAll("\x1b[1;\x1b[A"), std::vector<std::string>{"key 0 72"});
  EXPECT_EQ(DecodeAll("\x1b[99X\x1b[12;3 q"), std::vector<std::string>{});
}

}  // namespace
}  // namespace pc
