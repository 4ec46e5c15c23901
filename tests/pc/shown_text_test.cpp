// Texts in messages: every byte a terminal could act on shows as an escape,
// code page 437 text as its glyphs, a host's UTF-8 as it is.
#include "pc/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pc {
namespace {

struct ShownCase {
  const char* what;
  std::string text;
  Spelling spelling;
  std::string shown;
};

class ShownTexts : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownTexts, ShowEveryByteSafely) {
  EXPECT_EQ(ShownText(GetParam().text, GetParam().spelling), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownTexts,
    ::testing::Values(
        ShownCase{"PlainText", "Open a file", Spelling::codePage437, "Open a file"},
        ShownCase{"AnEscapeSequence", "\x1b[31mred\x1b[0m", Spelling::codePage437, "\\x1b[31mred\\x1b[0m"},
        ShownCase{"NewlineAndTab", "a\nb\tc\rd", Spelling::host, "a\\nb\\tc\\x0dd"},
        ShownCase{"NulBelAndDel", std::string("\0\x07\x7f", 3), Spelling::host, "\\x00\\x07\\x7f"},
        // Code page 437: every byte above 127 is a glyph.
        ShownCase{"CodePageLetters", "\x82t\x82", Spelling::codePage437, "\xC3\xA9t\xC3\xA9"},
        ShownCase{"CodePageBoxAndBlank", "\xC3\xFE\xFF", Spelling::codePage437, "\xE2\x94\x9C\xE2\x96\xA0\xC2\xA0"},
        // The host's UTF-8 stays; what is no UTF-8 character, and the C1
        // controls, show byte by byte.
        ShownCase{"HostUtf8", "\xD0\xA1\xD0\xBF\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBA\xD0\xB0", Spelling::host,
                  "\xD0\xA1\xD0\xBF\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBA\xD0\xB0"},
        ShownCase{"StrayBytes", "a\xffz\xC3", Spelling::host, "a\\xffz\\xc3"},
        ShownCase{"AnOverlongSlash", "\xC0\xAF", Spelling::host, "\\xc0\\xaf"},
        ShownCase{"TheC1Csi", "\xC2\x9BJ", Spelling::host, "\\xc2\\x9bJ"},
        ShownCase{"ASurrogate", "\xED\xA0\x80", Spelling::host, "\\xed\\xa0\\x80"}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.what); });

TEST(Quoted, EscapesItsOwnQuoteOnly) {
  EXPECT_EQ(Quoted("it's \"so\""), "'it\\x27s \"so\"'");
  EXPECT_EQ(Quoted("it's \"so\"", Spelling::codePage437, '"'), "\"it's \\x22so\\x22\"");
}

TEST(ShownName, QuotesANameOnlyWhenItMustBe) {
  EXPECT_EQ(ShownName("menu.prm"), "menu.prm");
  EXPECT_EQ(ShownName("/home/me/\xD0\xA1.prm"), "/home/me/\xD0\xA1.prm");
  EXPECT_EQ(ShownName("my menu.prm"), "'my menu.prm'");
  EXPECT_EQ(ShownName("e\x1b[2J.prm"), "'e\\x1b[2J.prm'");
  EXPECT_EQ(ShownName("\xFF.prm"), "'\\xff.prm'");
  EXPECT_EQ(ShownName(""), "''");
}

}  // namespace
}  // namespace pc
