// Parameter and help files of any bytes and any length: the reader always
// ends in a menu or one of its exit codes, and the loader always gives an
// array that holds exactly the counted lines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "files/error_slot.h"
#include "files/fastload.h"
#include "files/parameter_file.h"
#include "files/utf8_text.h"
#include "pc/scripted_machine.h"

namespace files {
namespace {

using namespace std::string_literals;

// Bytes that matter to the reader, mixed with any byte at all.
std::string RandomText(std::mt19937& random, std::size_t length) {
  static const std::string telling = "<>[]/;;;\r\r\n\n\0\x1A \tBSTbst0123456789-"s;
  std::string text(length, '\0');
  for (char& c : text) {
    std::uint32_t pick = random();
    c = (pick & 3) == 0 ? static_cast<char>(pick >> 8)
                        : telling[(pick >> 8) % telling.size()];
  }
  return text;
}

// A field of any bytes but CR, which would end its line.
std::string RandomField(std::mt19937& random) {
  std::string field = RandomText(random, random() % 12);
  for (char& c : field)
    if (c == '\r') c = ' ';
  return field;
}

// A field of UTF-8 characters, some that the code page has, some not, and
// now and then one cut short or in an overlong form.
std::string RandomUtf8Field(std::mt19937& random) {
  static const std::vector<std::string> pieces = {
      "a", "Z", " ", ";", "<", "\xC3\xA9", "\xE2\x94\x80", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
      "\xE2\x99\xAA", "\xEF\xBB\xBF", "\xC2\xBD"};
  std::string field;
  int count = static_cast<int>(random() % 10);
  for (int i = 0; i < count; ++i) field += pieces[random() % pieces.size()];
  if (random() % 400 == 0) field += "\xE2\x94";  // cut short
  if (random() % 400 == 0) field += "\xC0\xAF";  // overlong
  return field;
}

// Heading, item and switch lines of the right shape, with any bytes in
// their fields (or UTF-8 text) and now and then a line spoilt, so that the
// reader gets past its first checks into the fields and the tables. Lines
// end with CR LF, or a lone CR, or in UTF-8 files now and then LF.
std::string RandomMenu(std::mt19937& random, bool utf8 = false) {
  auto field = [&] { return utf8 ? RandomUtf8Field(random) : RandomField(random); };
  std::string text;
  int lines = static_cast<int>(random() % 25);
  for (int i = 0; i < lines; ++i) {
    std::uint32_t kind = random() % 8;
    std::string line;
    if (kind < 6) {
      bool heading = kind < 2;
      line = heading ? "<" : "[";
      int fields = 3 + static_cast<int>(random() % 3);
      for (int f = 0; f < fields; ++f) line += (f ? ";" : "") + field();
      line += heading ? ">" : "]";
    } else if (kind == 6) {
      line = "/" + std::string(1, "BSTbstQ"[random() % 7]) + field() + ";" +
             field() + ";" + field() + ";" + field();
    } else {
      line = field();
    }
    if (random() % 30 == 0) line += ' ';  // spoilt: a blank after the closing character
    std::uint32_t end = random() % 10;
    text += line + (utf8 && end < 5 ? "\n" : end ? "\r\n" : "\r");
  }
  return text;
}

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

class AnyBytes : public ::testing::Test {
 protected:
  void Check(const std::string& bytes) {
    m.WriteHostFile("\\ANY.PRM", bytes);
    settings = common::colourSet;
    int code = ReadParameterFile(state, menu, switchList, false, "\\ANY.PRM", settings, "");
    ASSERT_TRUE(code == 0 || code == 1 || code == 3 || code == 4) << "code " << code;
    if (code == 0) {
      ASSERT_GE(menu.LastHeading(), 0);
      ASSERT_LT(menu.LastHeading(), maxHeadings);
      ASSERT_EQ(menu.MenuInfo.size(), menu.MenuText.size());
    }
    if (code == 1) {
      ASSERT_EQ(bytes.size(), 0u);  // nothing else keeps the file from loading
    }

    int count = LoadTextFile(state, "\\ANY.PRM");
    if (bytes.empty()) {
      ASSERT_EQ(ErrorCode(state), code::pastEndOfFile);
      return;
    }
    ASSERT_EQ(ErrorCode(state), code::none);
    std::vector<std::string> lines(static_cast<std::size_t>(count) + 1);
    TakeLines(state, lines, 1);
    ASSERT_EQ(ErrorCode(state), code::none);
    // A tab grows to at most 8 columns, and a look-alike is no longer than
    // that for each byte of its character.
    std::size_t stored = 0;
    for (const std::string& line : lines) stored += line.size();
    ASSERT_LE(stored, tabStop * bytes.size());
  }
  pc::ScriptedMachine m;
  FileState state{m};
  common::MenuModel menu;
  std::vector<std::string> switchList;
  common::Settings settings = common::colourSet;
};

TEST_F(AnyBytes, RandomFilesEndInAMenuOrAnExitCode) {
  std::mt19937 random(20240917);
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE("file " + std::to_string(i));
    Check(RandomText(random, random() % 20000));
    Check(RandomMenu(random));
  }
}

TEST_F(AnyBytes, RandomUtf8MenusEndInAMenuOrAnExitCode) {
  std::string beyondAscii;
  for (int c = 0x80; c < 0x100; ++c) beyondAscii += static_cast<char>(c);
  std::mt19937 random(1313);
  int decoded = 0;
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE("file " + std::to_string(i));
    std::string text = RandomMenu(random, true);
    decoded += IsWellFormedUtf8(text) && text.find_first_of(beyondAscii) != std::string::npos;
    Check(text);
  }
  EXPECT_GT(decoded, 100);  // most of them are UTF-8 text
}

TEST_F(AnyBytes, AwkwardFilesEndInTheirResult) {
  struct Case {
    const char* what;
    std::string bytes;
    int code;
  };
  const std::vector<Case> cases = {
      {"NUL bytes inside a heading", "<A\0B;h\0int;0>\r\n"s, 0},
      {"only NUL bytes", std::string(5000, '\0'), 3},
      {"a lone CR at the end", "<A;h;0>\r\n[B;t;0]\r", 0},
      {"CR without LF swallows the next line's <", "<A;h;0>\r<B;h;0>\r\n", 0},
      {"a line of 10 000 characters", "<" + std::string(10000, 'x') + ";h;0>\r\n", 0},
      {"thousands of ; in a heading", "<A" + std::string(5000, ';') + ">\r\n", 0},
      {"thousands of ; in an item", "<A;h;0>\r\n[" + std::string(5000, ';') + "]\r\n", 0},
      {"thousands of ; in a switch line", "<A;h;0>\r\n/S" + std::string(5000, ';') + "\r\n", 0},
      {"a Ctrl-Z before the end", "<A;h;0>\r\n\x1A<B;h;0>\r\n", 0},
      {"LF-only line ends", "<A;h;0>\n<B;h;0>\n", 0},
      {"a comment, then LF-only line ends", "menu\n<A;h;0>\n[I;t;0]\n<B;h;0>\n", 0},
      {"thousands of headings", Repeated("<A;h;0>\r\n", 3000), 3},
      {"thousands of items under one heading", "<A;h;0>\r\n" + Repeated("[I;t;0]\r\n", 3000), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.WriteHostFile("\\ANY.PRM", c.bytes);
    settings = common::colourSet;
    EXPECT_EQ(ReadParameterFile(state, menu, switchList, false, "\\ANY.PRM", settings, ""), c.code);
    Check(c.bytes);
  }
}

TEST_F(AnyBytes, TheFieldsKeepTheirBytes) {
  m.WriteHostFile("\\ANY.PRM", "<A\0B;h\0int;0>\r\n<"s + std::string(10000, 'x') + ";h;0>\r\n");
  ASSERT_EQ(ReadParameterFile(state, menu, switchList, false, "\\ANY.PRM", settings, ""), 0);
  EXPECT_EQ(menu.MenuText[0][0], "A\0B"s);
  EXPECT_EQ(menu.HeadingHint[0][0], "h\0int"s);
  EXPECT_EQ(menu.MenuText[1][0], std::string(10000, 'x'));
}

}  // namespace
}  // namespace files
