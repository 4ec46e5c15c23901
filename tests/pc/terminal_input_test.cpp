/*
 * Feeds bytes, as terminals send them, to an InputDecoder and compares the events that come out,
 * written as short words, with tables of what is expected. DecodeInput takes one read and appends
 * events; the decoder carries unfinished sequences and held mouse buttons on to the next read, so
 * reads of one stream have to share one decoder. The same tables run whole and cut in two, and
 * some a byte at a time, to show that read boundaries make no difference. Where bytes stay
 * ambiguous, such as a lone ESC, ExpireInput plays the timeout that settles them.
 */
#include "pc/terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/scan_codes.h"

namespace pc {
namespace {

// Events written as short words, so that a table reads as what the user
// pressed and what the PC's keyboard gives for it.
std::string Describe(const TerminalEvent& event) {
  // There is no default label; a kind without a case falls through to the "?" at the end and fails
  // the comparison instead of going unseen.
  switch (event.kind) {
    case TerminalEvent::Kind::key:
      // Key and AltKey have to build exactly this text: Alt+f is "alt+key 0 33", the character
      // before the scan code.
      return std::string(event.alt ? "alt+key " : "key ") + std::to_string(event.key.character) + " " +
             std::to_string(event.key.scan);
    case TerminalEvent::Kind::altTap: return "alt tap";
    // Side 0 is the left Alt; any other value reads as the right one.
    case TerminalEvent::Kind::altPress: return event.side == 0 ? "left alt down" : "right alt down";
    case TerminalEvent::Kind::altRelease: return event.side == 0 ? "left alt up" : "right alt up";
    case TerminalEvent::Kind::mouse:
      return "mouse " + std::to_string(event.column) + " " + std::to_string(event.row) + " buttons " +
             std::to_string(event.buttons);
    case TerminalEvent::Kind::focusOut: return "focus out";
    case TerminalEvent::Kind::keyboardFlags: return "flags " + std::to_string(event.keyboardFlags);
    case TerminalEvent::Kind::deviceAttributes: return "device attributes";
    case TerminalEvent::Kind::secondaryAttributes: return "terminal " + std::to_string(event.identity);
    case TerminalEvent::Kind::terminalVersion: return "version " + event.text;
    case TerminalEvent::Kind::settingReport:
      // The blank after the prefix stays when the text is empty, so a refused request is expected
      // as "no setting " with its blank at the end.
      return std::string(event.settingValid ? "setting " : "no setting ") + event.text;
  }
  return "?";
}

// Gives one string per event in the order they came, so an extra, missing or misplaced event fails
// the comparison.
std::vector<std::string> Describe(const std::vector<TerminalEvent>& events) {
  std::vector<std::string> words;
  for (const TerminalEvent& event : events) words.push_back(Describe(event));
  return words;
}

// A keystroke as Describe writes it: character code and scan code, the
// scan code by its pc::scan name where the PC's keyboard names it.
std::string Key(int character, int scan) { return "key " + std::to_string(character) + " " + std::to_string(scan); }
// Puts "alt+" before the words of Key, which gives the same text that Describe writes for a key
// event with alt set.
std::string AltKey(int character, int scan) { return "alt+" + Key(character, scan); }

// Decodes everything as a single read with a fresh decoder. It does not call ExpireInput, so bytes
// still pending at the end leave no trace in the result: a lone ESC gives an empty list.
std::vector<std::string> DecodeAll(std::string_view bytes, bool eightBitAlt = false) {
  InputDecoder decoder;
  // Has to be set before the bytes go in, as it changes how they are read: "\xc3\xa6" is Alt+f
  // with it and a typed character without it.
  decoder.eightBitAlt = eightBitAlt;
  std::vector<TerminalEvent> events;
  DecodeInput(decoder, bytes, events);
  return Describe(events);
}

// The bytes are a std::string and not a char pointer so that a case can hold a NUL, as Ctrl+Space
// does; such a case has to give its length.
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
    // The cut runs from 1 to one less than the length, so neither part is empty: "\x1b[A" is cut
    // after 1 and after 2 bytes, and a case of one byte is not cut at all.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      // A new decoder for each cut keeps buttons or bytes left over from one cut from colouring
      // the next.
      InputDecoder decoder;
      std::vector<TerminalEvent> events;
      DecodeInput(decoder, std::string_view(c.bytes).substr(0, cut), events);
      // No ExpireInput comes between the two reads, so an ESC at the end of the first has to be
      // held back rather than given out as the Esc key.
      DecodeInput(decoder, std::string_view(c.bytes).substr(cut), events);
      EXPECT_EQ(Describe(events), c.events) << c.what << " cut after " << cut << " bytes";
      // The events alone could match while bytes are still held; this makes sure that the sequence
      // was used up.
      EXPECT_FALSE(InputPending(decoder)) << c.what;
    }
  }
}

// Every byte in a read of its own gives the same events as all in one.
void CheckByteAtATime(const std::vector<Case>& table) {
  for (const Case& c : table) {
    InputDecoder decoder;
    std::vector<TerminalEvent> events;
    // The view covers the loop's own variable, which lives for one round, so the decoder has to
    // copy whatever it holds for later. CheckSplits does not show this, because its bytes stay in
    // place between the reads.
    for (char byte : c.bytes) DecodeInput(decoder, std::string_view(&byte, 1), events);
    EXPECT_EQ(Describe(events), c.events) << c.what << ", a byte at a time";
    EXPECT_FALSE(InputPending(decoder)) << c.what;
  }
}

// The number after the semicolon is 1 plus the modifiers: 1 for Shift, 2 for Alt, 4 for Ctrl. So
// in "\x1b[1;5H" 5 - 1 = 4 is Ctrl+Home, and in "\x1b[1;3A" 3 - 1 = 2 is Alt+Up. Only the bare F10
// and F12 are a tap of Alt; with a modifier they are keys. On the keypad "w" is 7 places after
// "p", hence the digit 7, with the scan code of the 7 in the digit row.
const std::vector<Case> xtermKeys = {
    {"Up", "\x1b[A", {Key(0, scan::up)}},
    {"Down", "\x1b[B", {Key(0, scan::down)}},
    {"Right", "\x1b[C", {Key(0, scan::right)}},
    {"Left", "\x1b[D", {Key(0, scan::left)}},
    {"Up, application cursor keys", "\x1bOA", {Key(0, scan::up)}},
    {"Down, application cursor keys", "\x1bOB", {Key(0, scan::down)}},
    {"Right, application cursor keys", "\x1bOC", {Key(0, scan::right)}},
    {"Left, application cursor keys", "\x1bOD", {Key(0, scan::left)}},
    {"Home", "\x1b[H", {Key(0, scan::home)}},
    {"End", "\x1b[F", {Key(0, scan::end)}},
    {"Home, application mode", "\x1bOH", {Key(0, scan::home)}},
    {"End, application mode", "\x1bOF", {Key(0, scan::end)}},
    {"Home, VT220 form", "\x1b[1~", {Key(0, scan::home)}},
    {"End, VT220 form", "\x1b[4~", {Key(0, scan::end)}},
    {"Ins", "\x1b[2~", {Key(0, scan::insert)}},
    {"Del", "\x1b[3~", {Key(0, scan::del)}},
    {"PgUp", "\x1b[5~", {Key(0, scan::pageUp)}},
    {"PgDn", "\x1b[6~", {Key(0, scan::pageDown)}},
    {"F1", "\x1bOP", {Key(0, scan::f1)}},
    {"F2", "\x1bOQ", {Key(0, scan::f2)}},
    {"F3", "\x1bOR", {Key(0, scan::f3)}},
    {"F4", "\x1bOS", {Key(0, scan::f4)}},
    {"F1, VT220 form", "\x1b[11~", {Key(0, scan::f1)}},
    {"F5", "\x1b[15~", {Key(0, scan::f5)}},
    {"F6", "\x1b[17~", {Key(0, scan::f6)}},
    {"F7", "\x1b[18~", {Key(0, scan::f7)}},
    {"F8", "\x1b[19~", {Key(0, scan::f8)}},
    {"F9", "\x1b[20~", {Key(0, scan::f9)}},
    {"F10 is a tap of Alt", "\x1b[21~", {"alt tap"}},
    {"F11", "\x1b[23~", {Key(0, scan::f11)}},
    {"F12 is a tap of Alt", "\x1b[24~", {"alt tap"}},
    {"Ctrl+Home", "\x1b[1;5H", {Key(0, scan::ctrlHome)}},
    {"Ctrl+End", "\x1b[1;5F", {Key(0, scan::ctrlEnd)}},
    {"Ctrl+Home, VT220 form", "\x1b[1;5~", {Key(0, scan::ctrlHome)}},
    {"Shift+Up is Up", "\x1b[1;2A", {Key(0, scan::up)}},
    {"Ctrl+Up", "\x1b[1;5A", {Key(0, scan::ctrlUp)}},
    {"Ctrl+PgUp", "\x1b[5;5~", {Key(0, scan::ctrlPageUp)}},
    {"Alt+Up", "\x1b[1;3A", {AltKey(0, scan::altUp)}},
    {"Shift+F1", "\x1b[1;2P", {Key(0, scan::shiftF1)}},
    {"Shift+F10 is a key", "\x1b[21;2~", {Key(0, scan::shiftF10)}},
    {"Alt+F10 is a key", "\x1b[21;3~", {AltKey(0, scan::altF10)}},
    {"Ctrl+F12", "\x1b[24;5~", {Key(0, scan::ctrlF12)}},
    {"Shift+F1, modifier before the final", "\x1bO2P", {Key(0, scan::shiftF1)}},
    {"Shift+Tab", "\x1b[Z", {Key(0, scan::tab)}},
    {"keypad Enter, application mode", "\x1bOM", {Key('\r', scan::enter)}},
    {"keypad 7, application mode", "\x1bOw", {Key('7', 8)}},
};

// UTF-8 is turned into a code page 437 character: C3 A9 is U+00E9, which is 130 there, with scan
// code 0 because it has no key of its own. A character outside the code page gives no event at
// all. Overlong forms are refused even when they would name a usable character: E0 83 A9 also
// works out as U+00E9. The smiley is glyph 1 in the code page, and has to be dropped so that it
// does not pass for Ctrl+A.
const std::vector<Case> typedCharacters = {
    {"a", "a", {Key('a', 30)}},
    {"A", "A", {Key('A', 30)}},
    {"digit", "5", {Key('5', 6)}},
    {"blank", " ", {Key(' ', scan::space)}},
    {"Enter", "\r", {Key('\r', scan::enter)}},
    {"Backspace as DEL", "\x7f", {Key('\b', scan::backspace)}},
    {"Backspace as Ctrl+H", "\x08", {Key('\b', scan::backspace)}},
    {"Tab", "\t", {Key('\t', scan::tab)}},
    {"Ctrl+Z", "\x1a", {Key(26, 44)}},
    {"Ctrl+N", "\x0e", {Key(14, 49)}},
    {"Ctrl+C", "\x03", {Key(3, 46)}},
    {"Ctrl+S", "\x13", {Key(19, 31)}},
    {"Ctrl+Q", "\x11", {Key(17, 16)}},
    {"Ctrl+Space", std::string("\0", 1), {Key(0, 3)}},
    {"e acute", "\xc3\xa9", {Key(130, 0)}},
    {"u umlaut", "\xc3\xbc", {Key(129, 0)}},
    {"light shade", "\xe2\x96\x91", {Key(176, 0)}},
    {"no-break space", "\xc2\xa0", {Key(255, 0)}},
    {"euro sign, not in the code page", "\xe2\x82\xac", {}},
    {"CJK character, not in the code page", "\xe6\x97\xa5", {}},
    {"emoji, four bytes", "\xf0\x9f\x98\x80", {}},
    {"a smiley glyph is no control key", "\xe2\x98\xba", {}},
    {"invalid byte between letters",
     "a\xff"
     "b",
     {Key('a', 30), Key('b', 48)}},
    {"overlong NUL is no Ctrl+Space", "\xe0\x80\x80", {}},
    {"overlong e acute", "\xe0\x83\xa9", {}},
    {"surrogate", "\xed\xa0\x80", {}},
    {"paste of several characters", "Ab\xc3\xa9!", {Key('A', 30), Key('b', 48), Key(130, 0), Key('!', 2)}},
};

// An ESC and the key after it are two literals ("\x1b" "f"), which the
// formatter would put on lines of their own.
// clang-format off
const std::vector<Case> escapePrefixedAlt = {
    {"Alt+f", "\x1b" "f", {AltKey(0, 33)}},
    {"Alt+F with Shift", "\x1b" "F", {AltKey(0, 33)}},
    {"Alt+1", "\x1b" "1", {AltKey(0, scan::alt1)}},
    {"Alt+9", "\x1b" "9", {AltKey(0, scan::alt1 + 8)}},
    {"Alt+0", "\x1b" "0", {AltKey(0, scan::alt1 + 9)}},
    {"Alt-C", "\x1b" "c", {AltKey(0, 46)}},
    {"Alt-R", "\x1b" "r", {AltKey(0, 19)}},
    {"Alt+-", "\x1b-", {AltKey(0, scan::altMinus)}},
    {"Alt+=", "\x1b=", {AltKey(0, scan::altEquals)}},
    {"Alt+Enter", "\x1b\r", {AltKey(0, scan::enter)}},
    {"Alt+Backspace", "\x1b\x7f", {AltKey(0, scan::backspace)}},
    {"Alt+Up, rxvt", "\x1b\x1b[A", {AltKey(0, scan::altUp)}},
    {"Esc, then a letter typed at once", "\x1b\x1b" "a", {Key('\x1b', scan::escape), AltKey(0, 30)}},
};
// clang-format on

const std::vector<Case> consoleAndRxvt = {
    {"console F1", "\x1b[[A", {Key(0, scan::f1)}},
    {"console F2", "\x1b[[B", {Key(0, scan::f2)}},
    {"console F3", "\x1b[[C", {Key(0, scan::f3)}},
    {"console F4", "\x1b[[D", {Key(0, scan::f4)}},
    {"console F5", "\x1b[[E", {Key(0, scan::f5)}},
    {"console Shift+F3", "\x1b[25~", {Key(0, scan::shiftF3)}},
    {"console Shift+F10", "\x1b[34~", {Key(0, scan::shiftF10)}},
    {"rxvt Home", "\x1b[7~", {Key(0, scan::home)}},
    {"rxvt End", "\x1b[8~", {Key(0, scan::end)}},
    {"rxvt Ctrl+Home", "\x1b[7^", {Key(0, scan::ctrlHome)}},
    {"rxvt Ctrl+End", "\x1b[8^", {Key(0, scan::ctrlEnd)}},
    {"rxvt Shift+Ins", "\x1b[2$", {Key(0, scan::insert)}},
    {"rxvt Shift+Up", "\x1b[a", {Key(0, scan::up)}},
    {"rxvt Ctrl+Up", "\x1bOa", {Key(0, scan::ctrlUp)}},
    {"xterm modifyOtherKeys Ctrl+a", "\x1b[27;5;97~", {Key(1, 30)}},
};

// The fields are key code, with an optional shifted key after a colon, then modifiers with an
// event type, then the text typed. Event type 2 is a repeat and 3 a release. Releases are dropped
// except for the Alt keys, which report going up. In "\x1b[55;2;47u" the text 47 is "/", and the
// scan code 53 is that of "/", not of the 7 key pressed. Ctrl+c is 99 - 96 = 3.
const std::vector<Case> kittyProtocol = {
    {"left Alt down", "\x1b[57443u", {"left alt down"}},
    {"left Alt down with its modifier", "\x1b[57443;3u", {"left alt down"}},
    {"left Alt repeat keeps it down", "\x1b[57443;3:2u", {"left alt down"}},
    {"left Alt up", "\x1b[57443;1:3u", {"left alt up"}},
    {"right Alt down", "\x1b[57449;3u", {"right alt down"}},
    {"right Alt up", "\x1b[57449;1:3u", {"right alt up"}},
    {"Alt+f", "\x1b[102;3u", {AltKey(0, 33)}},
    {"Alt+f released", "\x1b[102;3:3u", {}},
    {"Alt+2", "\x1b[50;3u", {AltKey(0, scan::alt1 + 1)}},
    {"a", "\x1b[97u", {Key('a', 30)}},
    {"a with its text", "\x1b[97;1;97u", {Key('a', 30)}},
    {"Shift+a without text", "\x1b[97;2u", {Key('A', 30)}},
    {"Shift+a with its text", "\x1b[97;2;65u", {Key('A', 30)}},
    {"Shift+a with the shifted key", "\x1b[97:65;2u", {Key('A', 30)}},
    {"Shift+7 with the shifted key of another layout", "\x1b[55:47;2u", {Key('/', 53)}},
    {"Shift+7 typing / on another layout", "\x1b[55;2;47u", {Key('/', 53)}},
    {"e acute key of another layout", "\x1b[233u", {Key(130, 0)}},
    {"AltGr key typing a character", "\x1b[101;1;233u", {Key(130, 0)}},
    {"Ctrl+c", "\x1b[99;5u", {Key(3, 46)}},
    {"Ctrl+z", "\x1b[122;5u", {Key(26, 44)}},
    {"Ctrl+n", "\x1b[110;5u", {Key(14, 49)}},
    {"Esc", "\x1b[27u", {Key('\x1b', scan::escape)}},
    {"Enter", "\x1b[13u", {Key('\r', scan::enter)}},
    {"Backspace", "\x1b[127u", {Key('\b', scan::backspace)}},
    {"Tab", "\x1b[9u", {Key('\t', scan::tab)}},
    {"Shift+Tab", "\x1b[9;2u", {Key(0, scan::tab)}},
    {"Up pressed", "\x1b[A", {Key(0, scan::up)}},
    {"Up repeated", "\x1b[1;1:2A", {Key(0, scan::up)}},
    {"Up released", "\x1b[1;1:3A", {}},
    {"Ctrl+Home", "\x1b[1;5H", {Key(0, scan::ctrlHome)}},
    {"PgDn released", "\x1b[6;1:3~", {}},
    {"F10 is a tap of Alt", "\x1b[21~", {"alt tap"}},
    {"F10 released", "\x1b[21;1:3~", {}},
    {"F12 is a tap of Alt", "\x1b[24;1:1~", {"alt tap"}},
    {"keypad 0", "\x1b[57399u", {Key('0', 11)}},
    {"keypad Enter", "\x1b[57414u", {Key('\r', scan::enter)}},
    {"keypad Left", "\x1b[57417u", {Key(0, scan::left)}},
    {"keypad Del", "\x1b[57426u", {Key(0, scan::del)}},
    {"left Shift alone", "\x1b[57441;2u", {}},
    {"Caps Lock", "\x1b[57358u", {}},
    {"keyboard flags reply", "\x1b[?15u", {"flags 15"}},
    {"focus lost", "\x1b[O", {"focus out"}},
    {"focus gained is nothing to do", "\x1b[I", {}},
    {"device attributes reply", "\x1b[?62;22c", {"device attributes"}},
};

// The report numbers the buttons 0 left, 1 middle, 2 right, while the event holds a set of bits: 1
// left, 2 right, 4 middle. With two held, 1 becomes 1 + 2 = 3, and releasing the left leaves 2. In
// a report 32 marks motion, so 35 = 32 + 3 is motion with no button; 16 is Ctrl and is ignored; 64
// and 65 are the wheel, which acts as the Up and Down keys.
const std::vector<Case> mouseReports = {
    {"left press", "\x1b[<0;11;6M", {"mouse 11 6 buttons 1"}},
    {"left press and release", "\x1b[<0;11;6M\x1b[<0;11;6m", {"mouse 11 6 buttons 1", "mouse 11 6 buttons 0"}},
    {"right press", "\x1b[<2;1;1M", {"mouse 1 1 buttons 2"}},
    {"middle press", "\x1b[<1;80;25M", {"mouse 80 25 buttons 4"}},
    {"motion with no button", "\x1b[<35;20;10M", {"mouse 20 10 buttons 0"}},
    {"drag keeps the button", "\x1b[<0;1;1M\x1b[<32;2;1M", {"mouse 1 1 buttons 1", "mouse 2 1 buttons 1"}},
    {"two buttons held",
     "\x1b[<0;1;1M\x1b[<2;1;1M\x1b[<0;1;1m",
     {"mouse 1 1 buttons 1", "mouse 1 1 buttons 3", "mouse 1 1 buttons 2"}},
    {"ctrl+click is a click", "\x1b[<16;4;4M", {"mouse 4 4 buttons 1"}},
    {"wheel up is Up", "\x1b[<64;5;5M", {Key(0, scan::up)}},
    {"wheel down is Down", "\x1b[<65;5;5M", {Key(0, scan::down)}},
    {"sideways wheel is nothing", "\x1b[<66;5;5M", {}},
    {"X10 left press", "\x1b[M !!", {"mouse 1 1 buttons 1"}},
    {"X10 press and release", "\x1b[M +&\x1b[M#+&", {"mouse 11 6 buttons 1", "mouse 11 6 buttons 0"}},
    {"X10 wheel up", "\x1b[M`!!", {Key(0, scan::up)}},
    {"X10 wheel down", "\x1b[Ma!!", {Key(0, scan::down)}},
    {"a cell number 0 is the first cell", "\x1b[<0;0;0M", {"mouse 1 1 buttons 1"}},
    {"an X10 cell below 1 is the first cell", "\x1b[M  \x1f", {"mouse 1 1 buttons 1"}},
};

// What each terminal tried sends for the keys, in the keypad's transmit
// mode that the machine sets (measured in each under Xvfb, the keys typed
// with xdotool). Ctrl+Home in st is Home: st sends the same for both.
const std::vector<Case> terminalsKeys = {
    {"xterm Home", "\x1bOH", {Key(0, scan::home)}},
    {"xterm End", "\x1bOF", {Key(0, scan::end)}},
    {"xterm Ctrl+Home", "\x1b[1;5H", {Key(0, scan::ctrlHome)}},
    {"xterm Ctrl+End", "\x1b[1;5F", {Key(0, scan::ctrlEnd)}},
    {"xterm Up", "\x1bOA", {Key(0, scan::up)}},
    {"xterm F1", "\x1bOP", {Key(0, scan::f1)}},
    {"xterm F5", "\x1b[15~", {Key(0, scan::f5)}},
    {"urxvt F1", "\x1b[11~", {Key(0, scan::f1)}},
    {"urxvt Home", "\x1b[7~", {Key(0, scan::home)}},
    {"urxvt End", "\x1b[8~", {Key(0, scan::end)}},
    {"urxvt Ctrl+Home", "\x1b[7^", {Key(0, scan::ctrlHome)}},
    {"urxvt Ctrl+End", "\x1b[8^", {Key(0, scan::ctrlEnd)}},
    {"st Home", "\x1b[1~", {Key(0, scan::home)}},
    {"st End", "\x1b[4~", {Key(0, scan::end)}},
    {"st Ctrl+End", "\x1b[1;5F", {Key(0, scan::ctrlEnd)}},
    {"tmux and GNU screen Home", "\x1b[1~", {Key(0, scan::home)}},
    {"tmux and GNU screen End", "\x1b[4~", {Key(0, scan::end)}},
    {"GNOME Terminal, xfce4-terminal, konsole, kitty, Alacritty, mlterm Home", "\x1bOH", {Key(0, scan::home)}},
    {"the same, End", "\x1bOF", {Key(0, scan::end)}},
    {"every one's F12 is a tap of Alt", "\x1b[24~", {"alt tap"}},
    // Alt+F as ESC and F (all but tmux and GNU screen in xterm, which pass
    // on xterm's eighth-bit form).
    {"Alt+f",
     "\x1b"
     "f",
     {AltKey(0, 33)}},
};

// Through tmux or GNU screen in xterm, Alt with a letter or a digit comes
// as that character with its eighth bit set, in UTF-8: outside a text
// field those are Alt with the letter or digit; in one, or elsewhere,
// the characters as typed.
TEST(TerminalInput, EightBitAltOutsideTextFields) {
  // Alt+f is 0x66 with the eighth bit set, 0xE6, sent as C3 A6; typed as text, that character is
  // 145 in the code page. The ranges read as Alt are 0xB0 to 0xB9 for the digits and 0xE1 to 0xFA
  // for the small letters, and the cases beside the letter range show its ends. The character for
  // Alt+9 is not in the code page, so typing it gives nothing.
  struct EightBit {
    const char* what;
    std::string bytes;
    std::vector<std::string> outside;  // with the eighth-bit Alt read
    std::vector<std::string> typed;    // in a text field, or on a terminal without it
  };
  const std::vector<EightBit> table = {
      {"Alt+f", "\xc3\xa6", {AltKey(0, 33)}, {Key(145, 0)}},
      {"Alt+q", "\xc3\xb1", {AltKey(0, 16)}, {Key(164, 0)}},
      {"Alt+a, the first letter", "\xc3\xa1", {AltKey(0, 30)}, {Key(160, 0)}},
      {"Alt+z, the last", "\xc3\xba", {AltKey(0, 44)}, {Key(163, 0)}},
      {"Alt+i", "\xc3\xa9", {AltKey(0, 23)}, {Key(130, 0)}},
      {"Alt+1", "\xc2\xb1", {AltKey(0, scan::alt1)}, {Key(241, 0)}},
      {"Alt+0", "\xc2\xb0", {AltKey(0, scan::alt1 + 9)}, {Key(248, 0)}},
      {"Alt+9", "\xc2\xb9", {AltKey(0, scan::alt1 + 8)}, {}},
      {"a grave before the range is typed", "\xc3\xa0", {Key(133, 0)}, {Key(133, 0)}},
      {"u circumflex after it is typed", "\xc3\xbb", {Key(150, 0)}, {Key(150, 0)}},
      {"capital E acute is typed", "\xc3\x89", {Key(144, 0)}, {Key(144, 0)}},
      {"plain letters stay letters", "f", {Key('f', 33)}, {Key('f', 33)}},
      {"ESC before the key stays Alt",
       "\x1b"
       "f",
       {AltKey(0, 33)},
       {AltKey(0, 33)}},
  };
  for (const EightBit& c : table) {
    // Both readings start from a decoder of their own, so the flag is the one difference between
    // them.
    EXPECT_EQ(DecodeAll(c.bytes, true), c.outside) << c.what;
    EXPECT_EQ(DecodeAll(c.bytes, false), c.typed) << c.what;
  }
}

TEST(TerminalInput, XtermKeys) { CheckTable(xtermKeys); }
// Many of these repeat sequences of the other tables; they are kept by terminal so that a failure
// names the terminal whose key broke.
TEST(TerminalInput, TheTerminalsKeys) { CheckTable(terminalsKeys); }
TEST(TerminalInput, TypedCharacters) { CheckTable(typedCharacters); }
// ESC and a key are Alt with that key: the character is 0 and Shift makes no difference, so f and
// F both give scan code 33. Alt with a digit has codes of its own, running from alt1 for 1 to alt1
// + 9 for 0. After two ESCs the next byte decides: with "[A" they make Alt+Up, with "a" they are
// the Esc key and then Alt+a.
TEST(TerminalInput, EscapePrefixedAlt) { CheckTable(escapePrefixedAlt); }
// The console's F1 to F5 have a second "[", which must not be taken for the final byte. In rxvt's
// forms a final "^" stands for Ctrl and "$" for Shift, and a small arrow letter is Shift after "["
// but Ctrl after "O". In "\x1b[27;5;97~" the 5 is Ctrl and 97 is the letter a, giving character 1.
TEST(TerminalInput, LinuxConsoleAndRxvt) { CheckTable(consoleAndRxvt); }
// The decoder is a plain one, with no switch for the protocol, so its sequences have to be
// understood whether or not the protocol was pushed. Shift or Caps Lock alone gives no event.
TEST(TerminalInput, KittyProtocol) { CheckTable(kittyProtocol); }
// The X10 form sends each number as a byte 32 higher: "+&" is 43 and 38, so column 11 and row 6.
// Its release is "#", 35 - 32 = 3, which does not say which button, so the buttons go to 0. Cells
// count from 1, and lower values are raised to it: a blank gives 0 and "\x1f" gives -1, both
// reported as 1.
TEST(TerminalInput, MouseReports) { CheckTable(mouseReports); }

TEST(TerminalInput, SequencesSplitBetweenReads) {
  // Goes over pointers, so the tables are not copied.
  for (const auto* table :
       {&xtermKeys, &terminalsKeys, &typedCharacters, &consoleAndRxvt, &kittyProtocol, &mouseReports})
    CheckSplits(*table);
  // Here a cut can fall right after the ESC, where the bytes so far look just like the Esc key;
  // Alt+f has to come out all the same.
  CheckSplits(escapePrefixedAlt);
}

// A control sequence that runs past 64 bytes is line noise: it is dropped to
// its final byte, however the reads cut it, and what follows is read afresh.
const std::vector<Case> lineNoise = {
    {"overlong parameters", "\x1b[" + std::string(62, '5') + "Ax", {Key('x', 45)}},
    {"overlong parameters broken off", "\x1b[" + std::string(70, '5') + "\x1b[A", {Key(0, scan::up)}},
    {"overlong SS3 digits", "\x1bO" + std::string(62, ';') + "xy", {Key('y', 21)}},
};

// ESC, "[" and 62 digits make 64 bytes, so the "A" would be the 65th: it ends the noise without
// becoming Up, and the "x" after it is a key. In the second case a new ESC breaks the noise off
// and starts a sequence that is read.
TEST(TerminalInput, LineNoiseIsDroppedTheSameWayInAnyReads) {
  CheckTable(lineNoise);
  CheckSplits(lineNoise);
}

// Answers and mouse reports share one event list with the keys, so their place in it has to match
// their place in the bytes.
TEST(TerminalInput, KeysBetweenSequencesKeepTheirOrder) {
  EXPECT_EQ(DecodeAll("a\x1b[Ab\x1b[?1u\x1b[<0;2;3Mc"),
            (std::vector<std::string>{Key('a', 30), Key(0, scan::up), Key('b', 48), "flags 1", "mouse 2 3 buttons 1",
                                      Key('c', 46)}));
}

// The second list holds just what the timeout adds, since the events are cleared before it.
struct Expiry {
  const char* what;
  std::string bytes;
  std::vector<std::string> beforeTimeout;
  std::vector<std::string> afterTimeout;
};

// "\x1b[" and "\x1bO" begin sequences but are also Alt+[ and Alt+O, and time alone can tell them
// apart. Once a parameter has followed, as in "\x1b[1;5", no key fits any more and the timeout
// gives nothing. An unfinished UTF-8 character is dropped as well.
TEST(TerminalInput, TheTimeoutSettlesWhatIsPending) {
  const std::vector<Expiry> table = {
      {"lone Esc", "\x1b", {}, {Key('\x1b', scan::escape)}},
      {"Esc pressed twice", "\x1b\x1b", {}, {Key('\x1b', scan::escape), Key('\x1b', scan::escape)}},
      {"Alt+[", "\x1b[", {}, {AltKey(0, 26)}},
      {"Alt+O", "\x1bO", {}, {AltKey(0, 24)}},
      {"a cut sequence is dropped", "\x1b[1;5", {}, {}},
      {"a cut mouse report is dropped", "\x1b[<0;11", {}, {}},
      {"a cut character is dropped", "\xc3", {}, {}},
      {"letter, then Esc", "x\x1b", {Key('x', 45)}, {Key('\x1b', scan::escape)}},
  };
  for (const Expiry& c : table) {
    InputDecoder decoder;
    std::vector<TerminalEvent> events;
    DecodeInput(decoder, c.bytes, events);
    EXPECT_EQ(Describe(events), c.beforeTimeout) << c.what;
    // Holds for the dropped cases too: a caller that starts its timeout on InputPending needs it
    // true for a cut sequence, or the bytes would stay and spoil the next key.
    EXPECT_TRUE(InputPending(decoder)) << c.what;
    events.clear();
    ExpireInput(decoder, events);
    EXPECT_EQ(Describe(events), c.afterTimeout) << c.what;
    EXPECT_FALSE(InputPending(decoder)) << c.what;
    events.clear();
    // A whole sequence sent after the timeout shows that nothing of the old bytes was left to mix
    // with it.
    DecodeInput(decoder, "\x1b[B", events);
    EXPECT_EQ(Describe(events), std::vector<std::string>{Key(0, scan::down)}) << c.what << ": the next key";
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
    {"another string is dropped", "\x1bP1+r544e=787465726d\x1b\\a", {Key('a', 30)}},
    {"all at once, in order, keys between",
     "\x1bP>|XTerm(388)\x1b\\x\x1bP1$r4 q\x1b\\\x1b[?1;2c",
     {"version XTerm(388)", Key('x', 45), "setting 4 q", "device attributes"}},
    {"Alt+Shift+P then a letter", "\x1bPa", {AltKey(0, 25), Key('a', 30)}},
    {"VTE's secondary device attributes", "\x1b[>65;7006;1c", {"terminal 65"}},
    {"xterm's", "\x1b[>41;379;0c", {"terminal 41"}},
    {"GNU screen's", "\x1b[>83;40900;0c", {"terminal 83"}},
    {"secondary attributes with no number", "\x1b[>c", {"terminal 0"}},
};

TEST(TerminalInput, AnswersToTheQuestions) {
  CheckTable(answers);
  CheckSplits(answers);
}

// An answer holds at most 256 bytes between its ESC P and its ESC \\; a
// longer one is dropped and the key after it comes through, in one read, in
// two, or a byte at a time.
std::string DeviceString(std::string_view start, std::size_t length) {
  // The length counts the start but not the two bytes at either end: a start of "1$r" and a length
  // of 253 give 250 sevens. The start must not be longer than the length, or the unsigned
  // difference wraps round to a huge count.
  return "\x1bP" + std::string(start) + std::string(length - start.size(), '7') + "\x1b\\";
}

// The event's text lacks the start, so 256 bytes with "1$r" give 253 sevens, and 255 with ">|"
// give 253 as well. In the last case 2 + 257 = 259 bytes keep the ESC P and the contents but cut
// off the ESC \\, so the key's own ESC ends the string.
const std::vector<Case> longAnswers = {
    {"a setting of 250 bytes", DeviceString("1$r", 253) + "a", {"setting " + std::string(250, '7'), Key('a', 30)}},
    {"a version of 250 bytes", DeviceString(">|", 252) + "a", {"version " + std::string(250, '7'), Key('a', 30)}},
    {"255 bytes", DeviceString(">|", 255) + "a", {"version " + std::string(253, '7'), Key('a', 30)}},
    {"256 bytes", DeviceString("1$r", 256) + "a", {"setting " + std::string(253, '7'), Key('a', 30)}},
    {"a setting of 257 bytes", DeviceString("1$r", 257) + "a", {Key('a', 30)}},
    {"a version of 257 bytes", DeviceString(">|", 257) + "a", {Key('a', 30)}},
    {"257 bytes, broken off by a key's sequence",
     DeviceString(">|", 257).substr(0, 259) + "\x1b[A",
     {Key(0, scan::up)}},
};

// The limit has to count the whole string across reads; counted by the read, a string of 257 bytes
// would slip through when cut.
TEST(TerminalInput, AnswersUpTo256BytesAreKeptInAnyReads) {
  CheckTable(longAnswers);
  CheckSplits(longAnswers);
  CheckByteAtATime(longAnswers);
}

// An answer too long to be one, or never ended, is dropped; the keys after
// it come through.
TEST(TerminalInput, BadAnswersAreDroppedAndKeysGoOn) {
  EXPECT_EQ(DecodeAll("\x1bP>|" + std::string(5000, 'x') + "\x1b\\a"), std::vector<std::string>{Key('a', 30)});
  InputDecoder decoder;
  std::vector<TerminalEvent> events;
  // The limit is passed within the first read, so the decoder has to remember across the reads
  // that it is skipping; otherwise the second lot of digits would be typed.
  DecodeInput(decoder, "\x1bP1$r" + std::string(300, '1'), events);
  DecodeInput(decoder, std::string(300, '2') + " q\x1b\\b", events);
  EXPECT_EQ(Describe(events), std::vector<std::string>{Key('b', 48)});
  // Broken off by the timeout: what comes later of it is not typed.
  events.clear();
  DecodeInput(decoder, "\x1bP>|XTe", events);
  ExpireInput(decoder, events);
  DecodeInput(decoder, "rm(388)\x1b\\", events);
  DecodeInput(decoder, "c", events);
  EXPECT_EQ(Describe(events), std::vector<std::string>{Key('c', 46)});
  // A string broken off by the next sequence: that sequence is read.
  events.clear();
  DecodeInput(decoder, "\x1bP1$r48;2;1;2;3m\x1b[?62;22c", events);
  ExpireInput(decoder, events);
  EXPECT_EQ(Describe(events), std::vector<std::string>{"device attributes"});
  // Alt+P alone is Alt+P once the moment has passed.
  events.clear();
  // ESC P might still open an answer, so the key, with scan code 25, comes from ExpireInput and
  // not from the read.
  DecodeInput(decoder, "\x1bP", events);
  ExpireInput(decoder, events);
  EXPECT_EQ(Describe(events), std::vector<std::string>{AltKey(0, 25)});
}

TEST(TerminalInput, LineNoiseIsDroppedAndDecodingGoesOn) {
  InputDecoder decoder;
  std::vector<TerminalEvent> events;
  DecodeInput(decoder, "\x1b[" + std::string(100, '1'), events);
  // Noise being skipped does not count as pending: there is nothing a timeout could turn into a
  // key.
  EXPECT_FALSE(InputPending(decoder));
  DecodeInput(decoder, "a", events);  // the noise's final byte, in a read of its own
  DecodeInput(decoder, "b", events);
  EXPECT_EQ(Describe(events), std::vector<std::string>{Key('b', 48)});
  // In one read the "A" is the noise's final byte, so it gives neither Up nor a letter.
  EXPECT_EQ(DecodeAll("\x1b[" + std::string(100, '1') + "A"), std::vector<std::string>{});
  EXPECT_EQ(DecodeAll("\x1b[1;\x1b[A"), std::vector<std::string>{Key(0, scan::up)});
  // Both are whole sequences that stand for no key. The second has a blank before its final "q",
  // and both have to go with it instead of being typed.
  EXPECT_EQ(DecodeAll("\x1b[99X\x1b[12;3 q"), std::vector<std::string>{});
}

}  // namespace
}  // namespace pc
