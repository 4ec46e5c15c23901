// termcheck's screen over the scripted machine: what it shows for keys,
// the Alt key and the mouse, and how it ends.
#include "tests/termcheck/termcheck.h"

#include <gtest/gtest.h>

#include "pc/scan_codes.h"
#include "pc/scripted_machine.h"
#include "tests/support/screen_picture.h"

namespace termcheck {
namespace {

// One letter for each colour constant of termcheck.cpp; another attribute would show as '?'.
const support::Legend legend = {{0x17, '.'}, {0x1E, 'Y'}, {0x1F, '#'}, {0x30, 's'}, {0x70, 't'}};

// Cuts as well as pads, so an expected row may be written out in full or stop at column 40 of the
// picture, as the mouse rows do.
std::string Row(std::string text, std::size_t width = 40) {
  text.resize(width, ' ');
  return text;
}

TEST(Termcheck, ShowsEachKeyTheAltKeyAndTheMouseInItsLog) {
  pc::ScriptedMachine m;
  m.SetCommandTail("/X:4");
  // Byte 0x0e is Ctrl+N and 0x18 is Ctrl+X, whose two presses end the run. The click at row 6,
  // column 11 shows in the log as x 80, y 40.
  m.Extended(pc::scan::f1).AltKey('f').Type("\x0e").Click(6, 11).Type("\x18\x18");
  pc::ScriptedMachine::Result result = m.Run(RunTermcheck);
  EXPECT_EQ(result.exitCode, 4);
  const std::string dots(40, '.');
  // The picture covers the whole height of the log. Ten entries leave the eleventh row blank, and
  // their order shows that a change of Alt or of a button comes before the key or press that
  // belongs to it.
  EXPECT_SCREEN(m, 7, 2, 17, 41, legend,
                (std::vector<std::string>{
                    Row("    1  key    0 59      F1"),
                    Row("    2  alt    down"),
                    Row("    3  key    0 33      Alt+F"),
                    Row("    4  alt    up"),
                    Row("    5  key    14        Ctrl+N"),
                    Row("    6  mouse  left down x 80 y 40 row 6 c"),
                    Row("    7  press  left 1 at x 80 y 40 row 6 c"),
                    Row("    8  mouse  left up x 80 y 40 row 6 col"),
                    Row("    9  key    24        Ctrl+X"),
                    Row("   10  key    24        Ctrl+X"),
                    Row(""),
                }),
                (std::vector<std::string>(11, dots)));
  // The second Ctrl+X is drawn as well, because the loop looks at leave after the pass has ended.
  EXPECT_SCREEN(m, 25, 1, 25, 40, legend, {Row(" Last key: bytes 24   KeyCode 24   Ctrl+X")},
                {std::string(40, 's')});
}

TEST(Termcheck, TheVersionSwitchPrintsALineAndDrawsNothing) {
  pc::ScriptedMachine m;
  m.SetCommandTail("/V");
  EXPECT_EQ(m.Run(RunTermcheck).exitCode, 0);
  EXPECT_EQ(m.Output(), "termcheck: the terminal check of Quilo\r\n");
  // Detecting the monitor comes before the switch is looked at, so this also holds it to writing
  // nothing to the screen.
  EXPECT_EQ(m.Counters().videoWrites, 0u);
}

TEST(Termcheck, TheTextWindowScrollsAFileByLinesAndPages) {
  pc::ScriptedMachine m;
  std::string text;
  for (int line = 1; line <= 40; ++line) text += "Line " + std::to_string(line) + "\r\n";
  m.WriteHostFile("\\SAMPLE.TXT", text);
  m.SetCommandTail("/S:\\SAMPLE.TXT");
  // The top line goes from 1 to 2, 3 and back to 2.
  m.Extended(pc::scan::down).Extended(pc::scan::down).Extended(pc::scan::up);
  m.Then([](pc::ScriptedMachine& at) {
    // The first column is the box's left edge, in the frame's colour. The escape \xBA ends at the
    // L, which is no hex digit.
    EXPECT_SCREEN(at, 4, 1, 5, 10, legend, (std::vector<std::string>{"\xBALine 2   ", "\xBALine 3   "}),
                  (std::vector<std::string>{"#YYYYYYYYY", "#YYYYYYYYY"}));
    EXPECT_SCREEN(at, 25, 1, 25, 30, legend, {Row(" Line 2 of 40   Last key: Up", 30)}, {std::string(30, 's')});
  });
  // Pages stop at the last full window: lines 24 to 40.
  m.Extended(pc::scan::pageDown).Extended(pc::scan::pageDown);
  m.Then([](pc::ScriptedMachine& at) {
    EXPECT_SCREEN(at, 4, 1, 4, 10, legend, {"\xBALine 24  "}, {"#YYYYYYYYY"});
    // Row 20 is the last text row and row 21 the box's bottom edge, so text that ran on over the
    // frame would show here.
    EXPECT_SCREEN(at, 20, 1, 21, 10, legend, (std::vector<std::string>{"\xBALine 40  ", "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"}),
                  (std::vector<std::string>{"#YYYYYYYYY", "##########"}));
  });
  // The window's loop has no other way out than two Ctrl+X in a row.
  m.Type("\x18\x18");
  EXPECT_EQ(m.Run(RunTermcheck).exitCode, 0);
}

TEST(Termcheck, KeyNames) {
  // The extended keys need their length given: they start with a zero byte, at which a string made
  // from the bare literal would end. Byte 0x82 is above the control range and comes back as it is;
  // scan code 1 has no name and shows its number.
  const std::vector<std::pair<std::string, std::string>> table = {
      {std::string("\0H", 2), "Up"},          {std::string("\0w", 2), "Ctrl+Home"},
      {std::string("\0u", 2), "Ctrl+End"},    {std::string("\0\x44", 2), "F10"},
      {std::string("\0\x86", 2), "F12"},      {std::string("\0\x21", 2), "Alt+F"},
      {std::string("\0\x78", 2), "Alt+1"},    {std::string("\0\x81", 2), "Alt+0"},
      {std::string("\0\x54", 2), "Shift+F1"}, {std::string("\0\x01", 2), "scan code 1"},
      {"\x1b", "Esc"},                        {"\x0d", "Enter"},
      {"\x1a", "Ctrl+Z"},                     {"\x82", "\x82"},
  };
  for (const auto& [key, name] : table) EXPECT_EQ(KeyName(key), name) << name;
}

}  // namespace
}  // namespace termcheck
