// Line splitting: every case of the text rule, and an array too small.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/error_slot.h"
#include "files/strrest.h"
#include "pc/scripted_machine.h"

namespace files {
namespace {

using namespace std::string_literals;

// Pins down how SplitLines cuts a file's bytes into lines and stores them in an array the caller
// has sized, and that CountLines gives the number of lines to make room for. A table of byte
// strings runs through one parameterised test; a second fixture covers the lower bound, leftover
// elements, arrays without room and long input. Success or failure is read from the error code
// kept in the FileState.
struct SplitCase {
  const char* what;
  // A std::string carries its own length, so a case can hold zero bytes; those literals need the s
  // suffix, or they would end at the first zero.
  std::string bytes;
  std::vector<std::string> lines;
  friend void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.what; }
};

class TextRule : public ::testing::TestWithParam<SplitCase> {
 protected:
  // Declared before state because members are built in order and state's initialiser takes it.
  pc::ScriptedMachine m;
  FileState state{m};
};

TEST_P(TextRule, SplitsIntoTheseLines) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(CountLines(c.bytes), static_cast<int>(c.lines.size()));
  // Sized to the expected lines with no spare element, so a split that needs one more ends in
  // arrayTooSmall.
  std::vector<std::string> lines(c.lines.size());
  SplitLines(state, lines, 0, c.bytes);
  EXPECT_EQ(ErrorCode(state), code::none);
  EXPECT_EQ(lines, c.lines);
}

// The end is trimmed first: trailing zeros, then a single Ctrl-Z. A CR ends a line and swallows
// the next byte, whatever it is; an LF ends one too, unless a CR stands right before it. So in A
// CR CR LF B the first CR skips the second, and the LF stays as text in the second line.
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
  FileState state{m};
  const std::string text = "one\r\ntwo\r\nthree\r\n";
};

TEST_F(SplitInto, ALowerBoundOfOneLeavesElementZeroAlone) {
  std::vector<std::string> lines = {"kept", "", "", ""};
  SplitLines(state, lines, 1, text);
  EXPECT_EQ(ErrorCode(state), code::none);
  EXPECT_EQ(lines, (std::vector<std::string>{"kept", "one", "two", "three"}));
}

// The array alone does not show how many lines were stored; that number comes from CountLines.
TEST_F(SplitInto, ElementsAfterTheLastLineKeepWhatTheyHeld) {
  std::vector<std::string> lines = {"a", "b", "c", "d", "e"};
  SplitLines(state, lines, 0, text);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "d", "e"}));
}

// Room is the size less the lower bound, here 3 - 1 = 2 for three lines, and a failed call must
// leave the elements as they were.
TEST_F(SplitInto, AnArrayOneElementShortGetsCode100AndNothing) {
  std::vector<std::string> lines = {"a", "b", "c"};
  SplitLines(state, lines, 1, text);  // room for two lines of three
  EXPECT_EQ(ErrorCode(state), code::arrayTooSmall);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c"}));
  std::vector<std::string> none;
  SplitLines(state, none, 0, text);
  EXPECT_EQ(ErrorCode(state), code::arrayTooSmall);
  // The bound lies past the end, so 1 - 5 must count as no room and not wrap round to a huge
  // unsigned number.
  std::vector<std::string> shortOfTheBound = {"a"};
  SplitLines(state, shortOfTheBound, 5, text);
  EXPECT_EQ(ErrorCode(state), code::arrayTooSmall);
  EXPECT_EQ(shortOfTheBound, std::vector<std::string>{"a"});
}

// The 99 shows that a successful call resets an old code; a bound of 3 in an empty array is
// accepted because no line is stored.
TEST_F(SplitInto, EmptyTextNeedsNoRoom) {
  SetErrorCode(state, 99);
  std::vector<std::string> none;
  SplitLines(state, none, 3, "\x1A\0\0"s);
  EXPECT_EQ(ErrorCode(state), code::none);  // cleared when it starts
  EXPECT_TRUE(none.empty());
}

TEST_F(SplitInto, LongLinesAndManyLinesComeWhole) {
  std::string longLine(10000, 'x');
  std::string many;
  for (int i = 0; i < 5000; ++i) many += "\r\n";
  std::string bytes = longLine + "\r\n" + many + std::string(3000, ';');
  // One long line, 5000 empty ones and the unended last line make 5002, which fill elements 1 to
  // 5002 of the 5003.
  ASSERT_EQ(CountLines(bytes), 5002);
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
