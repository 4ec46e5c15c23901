// Single-file mode: the size limit, the load, the first line's title and
// switches, the configured records, /M and /O.
#include "helpwin/single_file.h"

#include <gtest/gtest.h>

#include "common/record_layout.h"
#include "common/setting_letters.h"
#include "files/file_state.h"
#include "screen/cursor.h"
#include "screen/pointer.h"
#include "tests/helpwin/window_fixture.h"

namespace helpwin::test {
namespace {

// Runs ShowSingleFile on a scripted machine and checks its exit code, the settings it leaves in s
// and the cells on the screen. A test writes the help file, queues its screen checks and keys on
// m, and calls Show last, because the script is played inside that call. Checks queued with Then
// see the open window; those after Show see what remains once the mode has ended. Two tables, of
// first lines and of settings records, go through this path and are compared word by word; the
// other tests cover titles, drawing, file size and files without text.
const std::string helpFile = "C:\\HELP\\TOPIC.HLP";

// What the settings records gave the start-up.
struct Records {
  // While this is false the first line's switches set the window; when it is true the records take
  // their place, even if their texts are unusable.
  bool configured = false;
  std::string b, s, t;
};

// Places each text by the letter at the same index of settingLetters, so the result follows that
// table's order. Letters other than B, S and T get an empty text.
common::SettingTexts TextsOf(const Records& records) {
  common::SettingTexts texts;
  for (std::size_t r = 0; r < texts.size(); ++r) {
    char letter = common::settingLetters[r].letter;
    texts[r] = letter == 'B' ? records.b : letter == 'S' ? records.s : letter == 'T' ? records.t : "";
  }
  return texts;
}

class SingleFile : public WindowTest {
 protected:
  // A test that assigns a whole new set to s overwrites this flag and has to set it again before
  // Show.
  SingleFile() { s.singleFile = -1; }

  // ShowSingleFile on the help file, after the script set up before.
  int Show(const std::string& typed = "", const Records& records = {}) {
    // No test expects -1, so a run that stops before ShowSingleFile returns cannot pass for exit
    // code 0 or 1.
    int code = -1;
    m.Run([&](pc::Machine&) {
      code = ShowSingleFile(video, fileState, state, menuState, helpFile, fileTitle, records.configured,
                            TextsOf(records), s, typed);
      return code;
    });
    return code;
  }

  files::FileState fileState{m};
  std::string fileTitle;  // the title of a file named by its path
};

// The window's words after the start-up's set and one first line.
struct Words {
  // In the order of the switches' fields: four of /B, four of /S, then the shadow, which neither
  // sets. "/B112;113;114;3 /S4;10;20;40" therefore reads 112, 113, 114, 3, 4, 10, 20, 40.
  int text, frame, highlight, frameType, top, left, bottom, width, shadow;
  // Compares all nine words, so a case also fails when a word it is not about has changed.
  bool operator==(const Words&) const = default;
  friend void PrintTo(const Words& w, std::ostream* out) {
    *out << "B " << w.text << ";" << w.frame << ";" << w.highlight << ";" << w.frameType << " S " << w.top
         << ";" << w.left << ";" << w.bottom << ";" << w.width << " shadow " << w.shadow;
  }
};

// The order must match the fields of Words: they are all ints, so a swapped pair would still
// compile.
Words WordsOf(const common::Settings& t) {
  return {t.textColour, t.frameColour, t.highlightColour, t.frameType, t.windowTop,
          t.windowLeft, t.windowBottom, t.windowWidth, t.shadowFlag};
}

// The words the colour set keeps when the file changes nothing. The two below differ from it in
// the shadow alone, and in the colours and the shadow.
const Words colourWords{23, 31, 30, 1, 6, 5, 23, 68, -1};
const Words colourWithoutShadow{23, 31, 30, 1, 6, 5, 23, 68, 0};
const Words monoWords{112, 112, 127, 1, 6, 5, 23, 68, 0};

struct SwitchCase {
  const char* what;
  std::string firstLine;
  std::string typed;
  bool mono;  // the start-up chose the monochrome set
  Words expected;
  friend void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.what; }
};

class FirstLine : public SingleFile, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(FirstLine, SetsTheWindowThroughTheSameChecksAsTheParameterFile) {
  const SwitchCase& c = GetParam();
  // The typed /M does not choose the colours here: ShowSingleFile is handed settings in which the
  // monochrome set is already in place.
  if (c.mono) {
    s = common::monochromeSet;
    s.singleFile = -1;
  }
  m.WriteHostFile(helpFile, c.firstLine + "\r\nSome help\r\n");
  m.Type("\x1b");
  EXPECT_EQ(Show(c.typed), 0);
  EXPECT_EQ(WordsOf(s), c.expected);
  // Stays 56 in colour even for the cases whose line changes the text colour from 23 to 112.
  EXPECT_EQ(s.inactiveColour, c.mono ? 120 : 56) << "not recomputed";
}

// Bad values are replaced one by one: left 10 with width 70 ends as 5 and 68, top 2 and left 0
// become 4 and 1, and frame types 5 and 200 become 1, while 0 and 219 stand. An empty field leaves
// its word alone, so "/B;;;2" changes only the frame type. A line of the wrong form changes
// nothing: "/B1;2;3" lacks a semicolon, and one or three slashes are not the two that are needed.
// A bare "/S" does not stop the /B before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstLine,
    ::testing::Values(
        SwitchCase{"B and S", "/B112;113;114;3 /S4;10;20;40", "", false, {112, 113, 114, 3, 4, 10, 20, 40, -1}},
        SwitchCase{"lower case", "/b112;113;114;3/s4;10;20;40", "", false, {112, 113, 114, 3, 4, 10, 20, 40, -1}},
        SwitchCase{"the double frame", "/B23;31;30;2/S6;5;23;68", "", false, {23, 31, 30, 2, 6, 5, 23, 68, -1}},
        SwitchCase{"/M keeps the colours", "/B23;31;30;2/S7;3;20;60", "/M", true, {112, 112, 127, 1, 7, 3, 20, 60, 0}},
        SwitchCase{"/O", "/B23;31;30;2/S6;5;23;68", "/O", false, {23, 31, 30, 2, 6, 5, 23, 68, 0}},
        SwitchCase{"too wide", "/B23;31;30;1/S6;10;23;70", "", false, colourWords},
        SwitchCase{"top row 2", "/B23;31;30;1/S2;0;23;68", "", false, {23, 31, 30, 1, 4, 1, 23, 68, -1}},
        SwitchCase{"frame type 5", "/B23;31;30;5/S6;5;23;68", "", false, colourWords},
        SwitchCase{"frame type 200", "/B23;31;30;200/S6;5;23;68", "", false, colourWords},
        SwitchCase{"frame type 0", "/B23;31;30;0/S6;5;23;68", "", false, {23, 31, 30, 0, 6, 5, 23, 68, -1}},
        SwitchCase{"frame type 219", "/B23;31;30;219/S", "", false, {23, 31, 30, 219, 6, 5, 23, 68, -1}},
        SwitchCase{"empty fields", "/B;;;2/S;;;", "", false, {23, 31, 30, 2, 6, 5, 23, 68, -1}},
        SwitchCase{"two semicolons", "/B1;2;3/S6;5;23;68", "", false, colourWords},
        SwitchCase{"one slash: /O still takes the shadow away", "/B1;2;3;4", "/O", false, colourWithoutShadow},
        SwitchCase{"three slashes", "/B1;2;3;4/S6;5;23;68/X", "/O", false, colourWithoutShadow},
        SwitchCase{"no switch line", "Some title", "", false, colourWords},
        SwitchCase{"no switch line, /O", "Some title", "/O", false, colourWithoutShadow},
        SwitchCase{"no switch line, monochrome", "Some title", "/M", true, monoWords},
        SwitchCase{"with a title", "[Help]/B23;31;30;2/S6;5;23;68", "", false, {23, 31, 30, 2, 6, 5, 23, 68, -1}}));

struct RecordCase {
  const char* what;
  std::string b, s, t, typed;
  Words expected;
  friend void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.what; }
};

// Leaves out the filler's first character. The damaged case gives this text to all three records
// and still expects the set's own colours and place.
const std::string builtText(common::recordFiller.substr(1));

class ConfiguredRecords : public SingleFile, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ConfiguredRecords, WinOverTheFirstLineAndGoThroughTheSameChecks) {
  // These switches are valid and differ from every expected word of the same field, so a value
  // taken from the file would show.
  m.WriteHostFile(helpFile, "/B112;113;114;3/S4;10;20;40\r\nSome help\r\n");
  m.Type("\x1b");
  EXPECT_EQ(Show(GetParam().typed, {true, GetParam().b, GetParam().s, GetParam().t}), 0);
  EXPECT_EQ(WordsOf(s), GetParam().expected);
  // The T record sets the menus' colours, which a help file has no use for.
  EXPECT_EQ(s.menuColour, common::colourSet.menuColour);
  EXPECT_EQ(s.inactiveColour, common::colourSet.inactiveColour);
}

// With /M the colours stay those of the set in s, here the colour set, so 23, 31, 30 and 1 are
// expected; the S record's place 7, 3, 22, 70 still counts. In the corrected case frame type 5
// becomes 1, top 2 becomes 4 and left 0 becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfiguredRecords,
    ::testing::Values(
        RecordCase{
            "the records", "113;112;127;219", "7;3;22;70", "23;49;30;63", "", {113, 112, 127, 219, 7, 3, 22, 70, -1}},
        RecordCase{"/M", "113;112;127;219", "7;3;22;70", "23;49;30;63", "/M", {23, 31, 30, 1, 7, 3, 22, 70, 0}},
        RecordCase{"corrected", "23;31;30;5", "2;0;23;68", "23;49;30;63", "", {23, 31, 30, 1, 4, 1, 23, 68, -1}},
        // Records as built but for the mark: their texts are the filler's end.
        RecordCase{"damaged", builtText, builtText, builtText, "/O", {23, 31, 30, 1, 6, 5, 23, 68, 0}}));

TEST_F(SingleFile, TheTitleLineNamesTheWindowAndLeavesTheText) {
  m.WriteHostFile(helpFile, "[Opening a file] and more\r\nFirst\r\nSecond\r\n");
  m.Then([&](pc::ScriptedMachine& sm) {
    EXPECT_SCREEN(sm, 6, 7, 7, 12, legend, {"First ", "Second"}, {"tttttt", "tttttt"});
    // The bottom frame lies right under the two text rows, 6 and 7, not at the set's bottom row
    // 23: the window shrinks to its text. What follows the closing bracket is dropped.
    EXPECT_SCREEN(sm, 8, 5, 8, 24, legend, {bottomLeft + H + "[Opening a file]" + H + H},
                  {std::string(20, 'f')});
    EXPECT_EQ(state.view.lineCount, 2);
  });
  m.Type("\x1b");
  EXPECT_EQ(Show(), 0);
}

struct TitleCase {
  const char* what;
  std::string firstLine;
  std::string bottomRow;  // from the frame's left column
  std::string fileTitle;  // the title of a file named by its path
};

// An empty or unclosed title is taken as it stands. A file named by its path
// is titled with its name, unless its first line gives a title of its own.
TEST_F(SingleFile, TheTitleComesFromTheFirstLineOrTheFilesName) {
  const TitleCase cases[] = {
      {"brackets only", "[]", bottomLeft + H + H + H + H, ""},
      {"no closing bracket", "[No end", bottomLeft + H + "[No end]" + H, ""},
      {"no title line, named by its path", "", bottomLeft + H + "[a.txt]" + H, "a.txt"},
      {"a title of its own, named by its path", "[Own]", bottomLeft + H + "[Own]" + H, "a.txt"},
  };
  for (const TitleCase& c : cases) {
    fileTitle = c.fileTitle;
    // An empty firstLine writes no line at all, so the file then begins with "Text".
    m.WriteHostFile(helpFile, (c.firstLine.empty() ? "" : c.firstLine + "\r\n") + "Text\r\n");
    m.Then([&, c](pc::ScriptedMachine& sm) {
      EXPECT_SCREEN(sm, 6, 7, 6, 10, legend, {"Text"}, {"tttt"});
      std::string row;
      // Row 7 is the bottom frame under the single text row. Only as many cells are read as the
      // expected piece has.
      for (int column = 5; column < 5 + static_cast<int>(c.bottomRow.size()); ++column)
        row += static_cast<char>(sm.CellCharacter(7, column));
      EXPECT_EQ(row, c.bottomRow) << c.what;
    });
    m.Type("\x1b");
    EXPECT_EQ(Show(), 0) << c.what;
  }
}

TEST_F(SingleFile, TheFirstLinesSwitchesColourAndPlaceTheWindow) {
  std::string text = "/B23;31;30;2/S6;5;23;68\r\n";
  // With the switch line this makes 31 lines for the 17 text rows 6 to 22, so the window scrolls
  // and has an up mark.
  for (int k = 1; k <= 30; ++k) text += "Line " + std::to_string(k) + "\r\n";
  m.WriteHostFile(helpFile, text);
  m.Then([&](pc::ScriptedMachine& sm) {
    EXPECT_SCREEN(sm, 5, 5, 6, 8, legend, {"\xC9\xCD\xCD\xCD", "\xBA /B"}, {"ffff", "fttt"});
    // The mark stands in the right frame column: left 5, a blank, 68 text columns from 7 to 74, a
    // blank at 75, the frame at 76. The shadow covers 77 and 78.
    EXPECT_SCREEN(sm, 6, 75, 6, 78, legend, {" \x18  "}, {"thss"});
    EXPECT_EQ(TopRowText(30), "/B23;31;30;2/S6;5;23;68") << "the switch line is text like any other";
  });
  m.Type("\x1b");
  EXPECT_EQ(Show(), 0);
}

TEST_F(SingleFile, WithMTheMonochromeColoursStayAndNoShadowFalls) {
  s = common::monochromeSet;
  s.singleFile = -1;
  std::string text = "/B23;31;30;2/S7;3;20;60\r\n";
  for (int k = 1; k <= 30; ++k) text += "Line " + std::to_string(k) + "\r\n";
  m.WriteHostFile(helpFile, text);
  m.Then([&](pc::ScriptedMachine& sm) {
    // The corner at row 6, column 3 shows that the line's place is taken, and the single frame
    // that its type 2 is not.
    EXPECT_SCREEN(sm, 6, 3, 7, 6, legend, {topLeft + H + H + H, V + " /B"}, {"xxxx", "xxxx"});
    EXPECT_EQ(sm.CellAttribute(7, 66), 127) << "the up mark in the monochrome highlight";
    EXPECT_EQ(sm.CellAttribute(7, 67), 0x07) << "no shadow";
  });
  m.Type("\x1b");
  EXPECT_EQ(Show("/M"), 0);
}

// One byte more the viewer refuses before it calls the single-file mode.
TEST_F(SingleFile, AFileOf16000BytesIsShown) {
  // "Help" and its line end take 6 bytes; the other 15994 are one line without an end.
  std::string text = "Help\r\n" + std::string(16000 - 6, 'x');
  m.WriteHostFile(helpFile, text);
  m.Then([&](pc::ScriptedMachine& sm) { EXPECT_EQ(sm.CellCharacter(5, 5), 0xDA); });
  m.Type("\x1b");
  EXPECT_EQ(Show(), 0);
}

// NUL bytes at a text's end are no text: a file of nothing else loads
// without a line, has no first line to take switches or a title from, and
// shows a window without text rows, which Escape ends.
TEST_F(SingleFile, AFileOfNulBytesAloneShowsNoTextAndEscapeEndsIt) {
  m.WriteHostFile(helpFile, std::string(3, '\0'));
  // Every cell needs known content beforehand, so that anything left behind shows up in the
  // comparison.
  FillScreen(m);
  support::Cells before = support::Snapshot(m);
  m.Type("\x1b");
  EXPECT_EQ(Show(), 0);
  EXPECT_EQ(support::Snapshot(m), before);
  EXPECT_EQ(WordsOf(s), colourWords);
}

TEST_F(SingleFile, AFileThatCannotBeLoadedGivesExitCodeOneAndDrawsNothing) {
  m.WriteHostFile(helpFile, "");
  // Both are put in the opposite state first, so the checks below pass only if the failed call
  // itself shows the cursor and hides the pointer. No key is queued, as no window opens to wait
  // for one.
  screen::HideCursor(video);
  screen::MouseShow(video);
  support::Cells before = support::Snapshot(m);
  EXPECT_EQ(Show(), 1);
  EXPECT_EQ(support::Snapshot(m), before);
  EXPECT_EQ(m.Cursor().startLine & screen::hiddenBit, 0) << "the text cursor shows";
  EXPECT_FALSE(m.Pointer().visible);
}

}  // namespace
}  // namespace helpwin::test
