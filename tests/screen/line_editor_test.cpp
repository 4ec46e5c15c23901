/*
 * Runs the field editor against scripted keys and checks the text, exit code, shown length,
 * colours and cursor it leaves. Keys are queued first, then Edit makes a single EditLine call
 * inside the machine's run, which takes them in order. The editor state, text and code live in the
 * fixture and carry over from one Edit to the next, which the tests of modes 1 and 2 depend on.
 * Callbacks queued with Then look at the screen between two keys, while the editor is still at
 * work.
 */
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include "pc/scan_codes.h"
#include "pc/scripted_machine.h"
#include "screen/cursor.h"
#include "tests/support/screen_picture.h"

namespace screen {
namespace {

using pc::scan::left;
using pc::scan::right;

class LineEditor : public ::testing::Test {
 protected:
  // The machine must be built before the video, which takes it by reference or reads it at
  // construction; members are initialised in the order they are declared below, so m has to stay
  // ahead of video.
  explicit LineEditor(int monitorType = 7) : m(Options(monitorType)), video(m) {}
  static pc::ScriptedOptions Options(int type) {
    pc::ScriptedOptions options;
    options.monitorType = type;
    return options;
  }

  // One call of the editor on row 5, column 10, after the keys scripted so far.
  void Edit(std::int16_t mode, std::int16_t numericOnly = 0, std::int16_t upperCase = 0,
            std::int16_t column = 10) {
    // code goes in as the mode and comes out as the exit code, so it is set afresh before each
    // call.
    code = mode;
    m.Run([&](pc::Machine&) {
      EditLine(video, state, text, shown, code, numericOnly, upperCase, 0x17, 0x70, 5, column);
      return 0;
    });
  }

  pc::ScriptedMachine m;
  Video video;
  EditorState state;
  std::string text;
  std::int16_t shown = -5;
  std::int16_t code = 0;
  support::Legend legend{{0x07, '.'}, {0x17, 'x'}, {0x70, 'e'}};
};

TEST_F(LineEditor, AnEmptyTextReturnsAtOnceDrawingNothing) {
  SetCursorShape(video, 0x26, 7);
  // A value the empty field could not produce, so that finding 9 afterwards shows the early return
  // left it alone.
  shown = 9;
  Edit(0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(shown, 9);
  EXPECT_EQ(m.Counters().videoWrites, 0u);
  EXPECT_EQ(m.Cursor().startLine, 0x26);
}

TEST_F(LineEditor, TypesOverTheTextAndCopiesTheFieldBack) {
  text = "abcdef";
  m.Type("XY").Type("\r");
  Edit(0);
  EXPECT_EQ(code, 13);
  EXPECT_EQ(text, "XYcdef");
  EXPECT_EQ(shown, 6);
  // The field fills columns 10 to 15; the picture takes in one cell on either side to show that
  // nothing spills over.
  EXPECT_SCREEN(m, 5, 9, 5, 16, legend, {" XYcdef "}, {".xxxxxx."});  // exit colour
  // Counted from zero, so this is column 12, the third cell, reached after typing two characters
  // from column 10.
  EXPECT_EQ(m.Cursor().column, 11);  // the cursor stays where editing ended
}

TEST_F(LineEditor, DrawsInTheEditColourWhileEditing) {
  text = "ab";
  // Queued ahead of Esc, so it runs once the field is drawn and before the key that ends the edit.
  m.Then([&](pc::ScriptedMachine& sm) {
    EXPECT_SCREEN(sm, 5, 10, 5, 11, legend, {"ab"}, {"ee"});
    EXPECT_EQ(sm.Cursor().startLine, 6);  // overtype on a colour adapter
    EXPECT_EQ(sm.Cursor().endLine, 7);
  });
  m.Type("\x1b");
  SetCursorShape(video, 0x26, 7);
  Edit(0);
  EXPECT_EQ(code, 27);
  EXPECT_EQ(m.Cursor().startLine, 0x26);  // the shape at entry comes back
}

struct ExitCase {
  const char* name;
  std::vector<pc::BiosKey> keys;
  std::int16_t code;
  std::string text;
  friend void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }
};

class ExitCodes : public LineEditor, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCodes, EndTheEditWithTheirCode) {
  text = "abc";
  for (pc::BiosKey key : GetParam().keys) m.Key(key.character, key.scan);
  Edit(0);
  EXPECT_EQ(code, GetParam().code);
  EXPECT_EQ(text, GetParam().text);
}

// A key with character 0 ends the edit with its scan code negated (Up, 72, gives -72), other keys
// with their character. The field is three cells wide, so the first two Rights move to the last
// cell and the third leaves with -77. Scan code 79 is End: on a full field it goes to the last
// cell, where a typed character is stored and also ends the edit, so that case needs no Enter.
// Deleting pulls the rest left and fills with a blank, which keeps the text at its width.
INSTANTIATE_TEST_SUITE_P(
    Keys, ExitCodes,
    ::testing::Values(
        ExitCase{"Left in the first column", {{0, left}}, -75, "abc"},
        ExitCase{"Right in the last column", {{0, right}, {0, right}, {0, right}}, -77, "abc"},
        ExitCase{"Backspace in the first column", {{8, 14}}, 8, "abc"},
        ExitCase{"Backspace elsewhere", {{0, right}, {8, 14}, {13, 28}}, 13, "bc "},
        ExitCase{"Tab", {{9, 15}}, 9, "abc"},
        ExitCase{"Ctrl+A", {{1, 30}}, 1, "abc"},
        ExitCase{"Up", {{0, 72}}, -72, "abc"},
        ExitCase{"F1", {{0, 59}}, -59, "abc"},
        ExitCase{"F10", {{0, 68}}, -68, "abc"},
        ExitCase{"Ctrl+Break", {{0, 0}}, 0, "abc"},
        ExitCase{"a character in the last column", {{0, 79}, {'z', 44}}, 'z', "abz"},
        ExitCase{"Del in the last column", {{0, 79}, {0, 83}, {13, 28}}, 13, "ab "},
        ExitCase{"Del in the middle", {{0, right}, {0, 83}, {13, 28}}, 13, "ac "},
        ExitCase{"Home", {{0, 79}, {0, 71}, {'Q', 16}, {13, 28}}, 13, "Qbc"},
        ExitCase{"Alt-C clears", {{0, right}, {0, 46}, {'k', 37}, {13, 28}}, 13, "k  "},
        ExitCase{"Alt-R restores", {{'x', 45}, {'y', 21}, {0, 19}, {13, 28}}, 13, "abc"}));

// The single cell is both the first and the last column, so a letter, Left and Right each end the
// edit without Enter.
TEST_F(LineEditor, AFieldOfWidthOneEndsAtOnce) {
  text = "a";
  m.Type("q");
  Edit(0);
  EXPECT_EQ(code, 'q');
  EXPECT_EQ(text, "q");
  m.Extended(left);
  Edit(0);
  EXPECT_EQ(code, -75);
  m.Extended(right);
  Edit(0);
  EXPECT_EQ(code, -77);
}

// The z replaces the b, yet the a and c that were never typed over come back in upper case too.
TEST_F(LineEditor, UpperCaseAppliesToTheWholeField) {
  text = "ab c";
  m.Extended(right).Type("z\r");
  Edit(0, 0, 1);
  EXPECT_EQ(text, "AZ C");
}

// Inserting X at the second cell shifts b and c right and pushes d out, since the field never
// grows.
TEST_F(LineEditor, InsertModeInAFullFieldLosesTheLastCharacter) {
  text = "abcd";
  m.Extended(pc::scan::insert).Extended(right).Type("X\r");
  Edit(0);
  EXPECT_EQ(text, "aXbc");
}

TEST_F(LineEditor, ATallCursorAtEntryStartsInInsertMode) {
  text = "abcd";
  SetCursorShape(video, 0, 7);
  m.Then([&](pc::ScriptedMachine& sm) {
    EXPECT_EQ(sm.Cursor().startLine, 3);  // insert shape on a colour adapter
    EXPECT_EQ(sm.Cursor().endLine, 7);
  });
  m.Type("Z\r");
  Edit(0);
  EXPECT_EQ(text, "Zabc");
}

TEST_F(LineEditor, TheNumericFilterIgnoresOtherCharacters) {
  // Seven of the nine characters pass the filter. The eighth cell keeps the 3 off the last column,
  // where it would end the edit before Enter is read.
  text = std::string(8, ' ');
  m.Type("1x.5Ee-3q\r");
  Edit(0, 1);
  EXPECT_EQ(text, "1.5Ee-3 ");
}

// With "ab" in the field End lands on the third cell, and in a blank field on the first.
TEST_F(LineEditor, EndGoesPastTheLastNonBlankCharacter) {
  text = "ab   ";
  m.Extended(pc::scan::end).Type("!\r");
  Edit(0);
  EXPECT_EQ(text, "ab!  ");
  text = "     ";
  m.Extended(pc::scan::end).Type("!\r");
  Edit(0);
  EXPECT_EQ(text, "!    ");
}

struct Shown {
  std::string field;
  std::int16_t length;
};

TEST_F(LineEditor, ShownLengthCountsUpToTheLastNonBlankCharacter) {
  // Blanks between characters count: "A B " gives 3, and only the trailing one is dropped.
  for (const Shown& c : {Shown{"    ", 0}, Shown{"AB  ", 2}, Shown{"A B ", 3}, Shown{"ABCD", 4}}) {
    text = c.field;
    m.Type("\r");
    Edit(0);
    EXPECT_EQ(shown, c.length) << '"' << c.field << '"';
  }
}

// Two Rights leave the cursor on the third cell; the second call resumes there, so Z replaces c
// rather than a.
TEST_F(LineEditor, ModeOneContinuesWhereTheLastEditEnded) {
  text = "abcdef";
  m.Extended(right).Extended(right).Type("\x01");  // Ctrl+A ends with code 1
  Edit(0);
  ASSERT_EQ(code, 1);
  m.ResetCounters();
  m.Type("Z\r");
  Edit(1);
  EXPECT_EQ(text, "abZdef");
}

// In mode 2 the column argument is a cursor position, not the start of the field, which is
// remembered in the state from the preceding mode 0 call. Hence the plain Edit(0) before each use.
// No Enter follows the Y, because a letter in the last cell ends the edit itself.
TEST_F(LineEditor, ModeTwoPutsTheCursorAtTheGivenColumnWithinTheField) {
  text = "abcdef";
  m.Type("\x02");
  Edit(0);
  ASSERT_EQ(code, 2);
  m.Type("Z\r");
  Edit(2, 0, 0, 12);  // column 12 is the third cell of the field at column 10
  EXPECT_EQ(text, "abZdef");
  m.Type("\x02");
  Edit(0);
  m.Type("Y");
  Edit(2, 0, 0, 70);  // past the field: its last cell, which a letter typed ends
  EXPECT_EQ(code, 'Y');
  EXPECT_EQ(text, "abZdeY");
}

// The state is still new here, so there is no earlier position to resume and typing starts at the
// first cell.
TEST_F(LineEditor, AFirstCallInModeOneIsAFreshStart) {
  text = "abc";
  m.Type("X\r");
  Edit(1);
  EXPECT_EQ(text, "Xbc");
}

class MonochromeEditor : public LineEditor {
 protected:
  MonochromeEditor() : LineEditor(1) {}
};

// The two callbacks stand on either side of the Insert key, so the first pair, 12 and 13, is the
// overtype shape and the second, 6 and 13, the insert shape. The entry shape of 11 to 12 is short
// enough not to start in insert mode.
TEST_F(MonochromeEditor, UsesTheTallerShapesOfTheMonochromeAdapter) {
  text = "ab";
  std::vector<int> shapes;
  m.Then([&](pc::ScriptedMachine& sm) {
    shapes.push_back(sm.Cursor().startLine);
    shapes.push_back(sm.Cursor().endLine);
  });
  m.Extended(pc::scan::insert);
  m.Then([&](pc::ScriptedMachine& sm) {
    shapes.push_back(sm.Cursor().startLine);
    shapes.push_back(sm.Cursor().endLine);
  });
  m.Type("\r");
  SetCursorShape(video, 11, 12);
  Edit(0);
  EXPECT_EQ(shapes, (std::vector<int>{12, 13, 6, 13}));
}

}  // namespace
}  // namespace screen
