// UTF-8 text files: which files count as UTF-8, and the lines they give in
// code page 437.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/error_slot.h"
#include "files/strrest.h"
#include "files/utf8_text.h"
#include "pc/scripted_machine.h"

namespace files {
namespace {

using namespace std::string_literals;

struct DecodeCase {
  const char* what;
  // A std::string, so that a case can hold zero bytes; its literal then needs the s suffix, as a
  // plain one would stop at the first zero.
  std::string bytes;
  // True where the bytes are well-formed UTF-8 and at least one of them is above 0x7F. Plain ASCII
  // is well-formed too but has false here, while a byte-order mark before ASCII is enough for
  // true.
  bool utf8;
  std::vector<std::string> lines;
  // GoogleTest finds this by argument-dependent lookup and names a failing case by its text
  // instead of dumping the bytes of the struct.
  friend void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.what; }
};

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, GivesTheseLines) {
  const DecodeCase& c = GetParam();
  TextLines text = ReadTextLines(c.bytes, "", Tabs::expanded);
  // Checked over the whole input: one bad sequence anywhere makes the reader keep the bytes of all
  // lines as stored, so "\xC3\xA9\xA9" keeps even its valid first character undecoded.
  EXPECT_EQ(text.storedBytes, !IsWellFormedUtf8(c.bytes));
  // The mask works whether char is signed or not, since a negative value keeps bit 7 when it is
  // widened to int.
  bool beyondAscii = std::any_of(c.bytes.begin(), c.bytes.end(), [](char b) { return b & 0x80; });
  // Both halves are needed: "Cafe" has storedBytes false but no high byte, and "\xC3\xA9\xA9" has
  // high bytes but storedBytes true, so both come out as false.
  EXPECT_EQ(!text.storedBytes && beyondAscii, c.utf8) << "read as UTF-8 text";
  std::vector<std::string> lines = text.lines;
  EXPECT_EQ(lines, c.lines);
}

// Literals are split where a hex digit follows an escape, because "\xBFA" would be read as one
// escape. Lines are cut before they are decoded: in A, CR, C3 A9, B the CR takes C3 with it, and
// the A9 left over becomes "?". At the end of the data the zero bytes go first and then one
// Ctrl-Z, so those inside a line stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decoding,
    ::testing::Values(
        DecodeCase{"ASCII only is code page 437 as it stands", "Cafe\r\n~\x7F", false, {"Cafe", "~\x7F"}},
        DecodeCase{"accents and box drawing", "Caf\xC3\xA9 \xE2\x94\x80\xE2\x94\x82\n", true, {"Caf\x82 \xC4\xB3"}},
        DecodeCase{"the shades, a half and degrees",
                   "\xE2\x96\x91\xE2\x96\x92\xE2\x96\x93 \xC2\xBD 20\xC2\xB0",
                   true,
                   {"\xB0\xB1\xB2 \xAB 20\xF8"}},
        DecodeCase{"code page 437 bytes are no UTF-8", "Caf\x82 \xC4\xB3\r\n", false, {"Caf\x82 \xC4\xB3"}},
        DecodeCase{"a byte-order mark is dropped", "\xEF\xBB\xBF<A;h;0>\r\nB", true, {"<A;h;0>", "B"}},
        DecodeCase{"a byte-order mark before ASCII is dropped too",
                   "\xEF\xBB\xBF"
                   "A",
                   true,
                   {"A"}},
        DecodeCase{"a byte-order mark alone leaves no line", "\xEF\xBB\xBF", true, {}},
        DecodeCase{"a byte-order mark in code page 437 bytes stays", "\xEF\xBB\xBF\x82", false, {"\xEF\xBB\xBF\x82"}},
        DecodeCase{"a character the code page lacks is its look-alike, else ?",
                   "\xE2\x82\xAC"
                   "5 \xC2\xA9 \xE2\x80\x9Cq\xE2\x80\x9D \xF0\x9F\x98\x80",
                   true,
                   {"EUR5 (C) \"q\" ?"}},
        DecodeCase{"glyphs of the control range end no line",
                   "a\xE2\x99\xAA"
                   "b\xE2\x97\x99\r\n\xE2\x98\xBA\xE2\x86\x92",
                   true,
                   {"a\rb\n", "\x01\x1A"}},
        DecodeCase{"the house is 127", "\xE2\x8C\x82", true, {"\x7F"}},
        DecodeCase{"valid by chance: code page 437 that reads as UTF-8", "\xC3\xA9t\xC3\xA9", true, {"\x82t\x82"}},
        DecodeCase{"a character cut by the byte a CR skips",
                   "A\r\xC3\xA9"
                   "B",
                   true,
                   {"A", "?B"}},
        DecodeCase{"zero bytes and a Ctrl-Z around UTF-8", "\xC3\xA9\0\x1A\r\n\x1A\0\0"s, true, {"\x82\0\x1A"s}},
        DecodeCase{"an overlong form", "\xC0\xAF\xC3\xA9", false, {"\xC0\xAF\xC3\xA9"}},
        DecodeCase{"an overlong three-byte form", "\xE0\x80\xAF\xC3\xA9", false, {"\xE0\x80\xAF\xC3\xA9"}},
        DecodeCase{"a surrogate", "\xED\xA0\x80\xC3\xA9", false, {"\xED\xA0\x80\xC3\xA9"}},
        DecodeCase{"past U+10FFFF", "\xF4\x90\x80\x80", false, {"\xF4\x90\x80\x80"}},
        DecodeCase{"a character cut at the end of the file", "\xC3\xA9\xE2\x94", false, {"\xC3\xA9\xE2\x94"}},
        DecodeCase{"a character cut before a line end", "\xC3\xA9\xE2\r\nB", false, {"\xC3\xA9\xE2", "B"}},
        DecodeCase{"a continuation byte alone", "\xC3\xA9\xA9", false, {"\xC3\xA9\xA9"}}));

TEST(Utf8Text, DecodingGivesOneByteForEachCharacterTheCodePageHas) {
  std::string text;
  // Ten bytes a round (3 + 4 + 2 + 1) for four characters, so 20000 bytes must shrink to 8000. The
  // emoji is not in the code page and counts as its single "?".
  for (int i = 0; i < 2000; ++i) text += "\xE2\x95\x90\xF0\x9F\x98\x80\xC3\xBC" "a";
  std::vector<std::string> lines = ReadTextLines(text, "", Tabs::kept).lines;
  // An ASSERT, because the checks below index lines[0], which must not happen on an empty vector.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 4u * 2000);
  EXPECT_EQ(lines[0].substr(0, 4),
            "\xCD?\x81"
            "a");
  // No bytes give no line at all, not one empty line, and they still count as well-formed.
  EXPECT_TRUE(ReadTextLines("", "", Tabs::kept).lines.empty());
  EXPECT_FALSE(ReadTextLines("", "", Tabs::kept).storedBytes);
}

}  // namespace
}  // namespace files

namespace files {
namespace {

// Files read in the encoding a run names: each line decoded, a character
// the code page lacks as its look-alike, each bad sequence one "?".
struct EncodedCase {
  const char* what;
  // Spelled in several ways across the cases ("utf-8", "UTF-8", "utf8"; "latin1", "ISO-8859-1"),
  // so that the lookup of names is tested as well.
  const char* encoding;
  std::string bytes;
  std::vector<std::string> lines;
  friend void PrintTo(const EncodedCase& c, std::ostream* out) { *out << c.what; }
};

class NamedEncodings : public ::testing::TestWithParam<EncodedCase> {};

TEST_P(NamedEncodings, GiveTheseLines) {
  const EncodedCase& c = GetParam();
  TextLines text = ReadTextLines(c.bytes, c.encoding, Tabs::expanded);
  EXPECT_EQ(text.lines, c.lines);
  // Unlike in the Decoding cases, malformed input does not fall back to stored bytes: a named
  // encoding is kept to, and bad sequences turn into "?".
  EXPECT_FALSE(text.storedBytes);
}

// A sequence that starts well is one "?" as a whole, such as E2 82 before a blank or the three
// bytes of a surrogate, while C0 and AF start no character and give one each. In the Latin-1 tab
// case the letter fills column 1, so the tab becomes seven blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedEncodings,
    ::testing::Values(
        EncodedCase{"UTF-8: a character cut short", "utf-8", "a\xE2\x82 b\r\nc\xE2", {"a? b", "c?"}},
        EncodedCase{"UTF-8: an overlong form is a ? for each byte no character starts with",
                    "UTF-8",
                    "\xC0\xAFx",
                    {"??x"}},
        EncodedCase{"UTF-8: a surrogate and a value past U+10FFFF", "utf8", "\xED\xA0\x80x\xF4\x90\x80\x80y", {"?x?y"}},
        EncodedCase{"UTF-8: stray bytes", "utf-8", "\xFF\xFE\x80", {"???"}},
        EncodedCase{"UTF-8: good characters among bad ones", "utf-8", "\xC3\xA9\xE9\xE2\x80\x9C", {"\x82?\""}},
        EncodedCase{"UTF-8: a byte-order mark goes, zero bytes stay",
                    "utf-8",
                    "\xEF\xBB\xBF"
                    "a\0b\r\n"s,
                    {"a\0b"s}},
        EncodedCase{"Latin-1 letters",
                    "latin1",
                    "caf\xE9 na\xEFve \xDC"
                    "bung\n",
                    {"caf\x82 na\x8Bve \x9A"
                     "bung"}},
        EncodedCase{"Latin-1 with CR LF and the look-alike of the copyright sign",
                    "ISO-8859-1",
                    "\xA9 2024\r\n\xE9\tx\r\n",
                    {"(C) 2024", "\x82       x"}},
        EncodedCase{"Latin-1: the byte a CR skips is no character of a line",
                    "latin1",
                    "A\r\xE9"
                    "B",
                    {"A", "B"}},
        EncodedCase{"code page 1252's quotes, dash and euro", "cp1252", "\x93q\x94 \x96 \x80", {"\"q\" - EUR"}},
        EncodedCase{"code page 1252's one undefined byte",
                    "cp1252",
                    "a\x81"
                    "b",
                    {"a?b"}},
        EncodedCase{"code page 437 byte for byte",
                    "cp437",
                    "\x82\xB3\xC4\xDB\xFE\x01\x7F\r\n",
                    {"\x82\xB3\xC4\xDB\xFE\x01\x7F"}}));

// A plain TEST without the fixture: the parameterized cases run under the prefix "Cases/", so the
// two suites stay apart.
TEST(NamedEncodings, CodePage437IsEveryByteAsItStands) {
  std::string bytes;
  // The upper half holds no CR, LF, tab, zero or Ctrl-Z, so the 128 bytes must come back as one
  // line. The counter is an int because an 8-bit one could not reach 256 and the loop would not
  // end.
  for (int b = 128; b < 256; ++b) bytes += static_cast<char>(b);
  EXPECT_EQ(ReadTextLines(bytes, "cp437", Tabs::kept).lines, std::vector<std::string>{bytes});
}

}  // namespace
}  // namespace files
