// Line splitting: every case of the text rule, tab stops, and an array too
// small.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/error_slot.h"
#include "files/strrest.h"
#include "pc/scripted_machine.h"

namespace files {
namespace {

using namespace std::string_literals;

// The lines by the text rule alone, tabs kept as a parameter file keeps
// them.
std::vector<std::string> SplitKept(std::string_view bytes) { return ReadTextLines(bytes, "", Tabs::kept).lines; }

// Runs the two steps a caller takes: the bytes are first split into a list of their own, then
// StoreLines copies that list into the array. The outcome is reported through the error code in
// state, so the tests read it with ErrorCode after the call.
void SplitLines(FileState& state, std::vector<std::string>& lines, std::size_t lowerBound, std::string_view bytes) {
  std::vector<std::string> text = SplitKept(bytes);
  StoreLines(state, lines, lowerBound, text);
}

struct SplitCase {
  const char* what;
  // A std::string and not a C string, because some cases hold zero bytes. Their literals need the
  // s suffix: without it "\0\0" would arrive as empty text and the case would test nothing new.
  std::string bytes;
  std::vector<std::string> lines;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure in
  // place of its raw bytes.
  friend void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.what; }
};

class TextRule : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TextRule, SplitsIntoTheseLines) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(SplitKept(c.bytes), c.lines);
}

// Two cases look alike and differ in the byte before the LF. In "A\rX\nB" the CR ends "A", X is
// skipped and the LF ends an empty line. In "A\r\r\nB" the skipped byte is itself a CR, and the LF
// after it stays as the first character of "\nB". At the end of the data all zero bytes go first,
// then a single Ctrl-Z.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextRule,
    ::testing::Values(
        SplitCase{"CR LF after each line", "A\r\nB\r\n", {"A", "B"}},
        SplitCase{"no line end after the last", "A\r\nB", {"A", "B"}},
        SplitCase{"an empty line at the end", "A\r\nB\r\n\r\n", {"A", "B", ""}},
        SplitCase{"Ctrl-Z after the text", "A\r\nB\r\n\x1A", {"A", "B"}},
        SplitCase{"zero bytes after the text", "A\r\nB\r\n\0\0\0"s, {"A", "B"}},
        SplitCase{"Ctrl-Z, then the odd-size pad", "A\r\nB\r\n\x1A\0"s, {"A", "B"}},
        SplitCase{"one character", "A", {"A"}},
        SplitCase{"one CR", "\r", {""}},
        SplitCase{"one CR LF", "\r\n", {""}},
        SplitCase{"a lone CR at the end", "A\r\nB\r", {"A", "B"}},
        SplitCase{"an empty line, then a lone CR", "A\r\n\r", {"A", ""}},
        SplitCase{"the byte after a CR is skipped", "A\rB", {"A"}},
        SplitCase{"CR without LF inside", "A\rXB\rYC", {"A", "B", "C"}},
        SplitCase{"a CR after a CR is the skipped byte", "A\r\r\nB", {"A", "\nB"}},
        SplitCase{"LF-only line ends", "A\nB\n", {"A", "B"}},
        SplitCase{"LF ends, none after the last", "A\nB", {"A", "B"}},
        SplitCase{"an empty line between LF ends", "A\n\nB\n", {"A", "", "B"}},
        SplitCase{"one LF", "\n", {""}},
        SplitCase{"mixed CR LF and LF", "A\r\nB\nC\r\nD\n", {"A", "B", "C", "D"}},
        SplitCase{"an LF after a CR LF is an empty line", "A\r\n\nB", {"A", "", "B"}},
        SplitCase{"an LF after a skipped byte is an empty line", "A\rX\nB", {"A", "", "B"}},
        SplitCase{"an LF, then a lone CR at the end", "A\nB\r", {"A", "B"}},
        SplitCase{"an LF before a CR LF", "A\n\r\nB", {"A", "", "B"}},
        SplitCase{"Ctrl-Z after LF ends", "A\nB\n\x1A", {"A", "B"}},
        SplitCase{"empty data", "", {}},
        SplitCase{"zero bytes only", "\0\0"s, {}},
        SplitCase{"Ctrl-Z only", "\x1A", {}},
        SplitCase{"only the last Ctrl-Z goes", "\x1A\x1A", {"\x1A"}},
        SplitCase{"zeros go before the Ctrl-Z", "A\x1A\0\0"s, {"A"}},
        SplitCase{"a Ctrl-Z that is not last stays", "A\x1A\r\nB", {"A\x1A", "B"}},
        SplitCase{"zero bytes inside stay", "A\0B\r\n\0C"s, {"A\0B"s, "\0C"s}},
        SplitCase{"tabs and blanks stay", "\tA  \r\n  B\t", {"\tA  ", "  B\t"}},
        SplitCase{"bytes above 127 stay", "\xB3\xC4\xDA\r\n\xFF", {"\xB3\xC4\xDA", "\xFF"}}));

class SplitInto : public ::testing::Test {
 protected:
  pc::ScriptedMachine m;
  // Built from m, so it must stay declared after it: members are initialised in the order of
  // declaration.
  FileState state{m};
  const std::string text = "one\r\ntwo\r\nthree\r\n";
};

// Line i lands in element lowerBound + i, so three lines from 1 need exactly the four elements
// given here.
TEST_F(SplitInto, ALowerBoundOfOneLeavesElementZeroAlone) {
  std::vector<std::string> lines = {"kept", "", "", ""};
  SplitLines(state, lines, 1, text);
  EXPECT_EQ(ErrorCode(state), code::none);
  EXPECT_EQ(lines, (std::vector<std::string>{"kept", "one", "two", "three"}));
}

// The array is neither cleared nor shortened past the last line, so its contents alone don't tell
// how many lines were stored.
TEST_F(SplitInto, ElementsAfterTheLastLineKeepWhatTheyHeld) {
  std::vector<std::string> lines = {"a", "b", "c", "d", "e"};
  SplitLines(state, lines, 0, text);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "d", "e"}));
}

// All or nothing: the room has to be checked before the first element is written, or "one" and
// "two" would already have replaced "b" and "c".
TEST_F(SplitInto, AnArrayOneElementShortGetsCode100AndNothing) {
  std::vector<std::string> lines = {"a", "b", "c"};
  SplitLines(state, lines, 1, text);  // room for two lines of three
  EXPECT_EQ(ErrorCode(state), code::arrayTooSmall);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c"}));
  std::vector<std::string> none;
  SplitLines(state, none, 0, text);
  EXPECT_EQ(ErrorCode(state), code::arrayTooSmall);
  std::vector<std::string> shortOfTheBound = {"a"};
  // The bound lies past the end of the array. In std::size_t, 1 - 5 wraps round to a huge number,
  // so a room check by plain subtraction would let this through.
  SplitLines(state, shortOfTheBound, 5, text);
  EXPECT_EQ(ErrorCode(state), code::arrayTooSmall);
  EXPECT_EQ(shortOfTheBound, std::vector<std::string>{"a"});
}

TEST_F(SplitInto, EmptyTextNeedsNoRoom) {
  // A code left over from earlier, so that the none expected below can't simply be the starting
  // value.
  SetErrorCode(state, 99);
  std::vector<std::string> none;
  // The zeros go, then the Ctrl-Z, which leaves no lines; a bound of 3 on an array without
  // elements is then no error.
  SplitLines(state, none, 3, "\x1A\0\0"s);
  EXPECT_EQ(ErrorCode(state), code::none);  // cleared when it starts
  EXPECT_TRUE(none.empty());
}

TEST_F(SplitInto, LongLinesAndManyLinesComeWhole) {
  std::string longLine(10000, 'x');
  std::string many;
  for (int i = 0; i < 5000; ++i) many += "\r\n";
  std::string bytes = longLine + "\r\n" + many + std::string(3000, ';');
  // The long line, 5000 empty ones and the last line, which has no line end: 5002. Stored from
  // element 1 they fill 5003 elements, the empty ones being 2 to 5001.
  ASSERT_EQ(SplitKept(bytes).size(), 5002u);
  std::vector<std::string> lines(5003);
  SplitLines(state, lines, 1, bytes);
  EXPECT_EQ(ErrorCode(state), code::none);
  EXPECT_EQ(lines[1], longLine);
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[5001], "");
  EXPECT_EQ(lines[5002], std::string(3000, ';'));
}

}  // namespace
}  // namespace files

namespace files {
namespace {

// Tabs in a help file: each moves on to the next multiple of 8 columns of
// the line as shown, a decoded character and a look-alike counted by the
// columns they take.
struct TabCase {
  const char* what;
  std::string bytes;
  std::string line;
  friend void PrintTo(const TabCase& c, std::ostream* out) { *out << c.what; }
};

class TabStops : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabStops, MoveTheTextOnToTheNextMultipleOfEight) {
  const TabCase& c = GetParam();
  std::vector<std::string> lines = ReadTextLines(c.bytes, "", Tabs::expanded).lines;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], c.line);
  // Every case has a tab in its bytes, so this asks that one is still there when tabs are kept.
  EXPECT_EQ(ReadTextLines(c.bytes, "", Tabs::kept).lines[0].find('\t') != std::string::npos,
            c.bytes.find('\t') != std::string::npos);
}

// Columns are counted on the decoded text, not on the bytes read: \xC3\xA9 is two bytes but one
// column, so its tab gives seven blanks, while \xC2\xA9 becomes the three columns of "(C)" and
// gets five. The glyph case decodes to byte 9 itself, so expanding every byte 9 after decoding
// would wrongly turn it into blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabStops,
    ::testing::Values(TabCase{"a tab first", "\tA", "        A"}, TabCase{"after two characters", "ab\tc", "ab      c"},
                      TabCase{"after seven, one blank", "1234567\tx", "1234567 x"},
                      TabCase{"after eight, a whole stop", "12345678\tx", "12345678        x"},
                      TabCase{"two tabs", "\t\tx", std::string(16, ' ') + "x"},
                      TabCase{"a tab last", "ab\t", "ab      "},
                      TabCase{"after a decoded letter, which is one column", "\xC3\xA9\tx", "\x82       x"},
                      TabCase{"after a look-alike of three columns", "\xC2\xA9\tx", "(C)     x"},
                      TabCase{"in code page 437 bytes", "\xC4\xC4\t|\r\n", "\xC4\xC4      |"},
                      TabCase{"the glyph of byte 9 stays a glyph", "\xE2\x97\x8B\tx", "\x09       x"},
                      TabCase{"nine tabs and x measure 73", std::string(9, '\t') + "x", std::string(72, ' ') + "x"}));

TEST(LongTabbedLines, GoPast16000ColumnsWhole) {
  // A file within the size limit whose tabs make a line of 128000 columns.
  std::string bytes(15999, '\t');
  bytes += 'x';
  std::vector<std::string> lines = ReadTextLines(bytes, "", Tabs::expanded).lines;
  ASSERT_EQ(lines.size(), 1u);
  // Each tab starts on a multiple of 8 and so adds 8 columns: 15999 * 8 + 1 = 127993, more than a
  // 16-bit count can hold.
  EXPECT_EQ(lines[0].size(), 15999u * 8 + 1);
  EXPECT_EQ(lines[0].back(), 'x');
}

}  // namespace
}  // namespace files
