// The judgement of a parameter file's lines that the reader and the check
// share: which lines count, their shape with the column where it goes
// wrong, and the heading and item each one is.
#include "files/parameter_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace files {
namespace {

struct ShapeCase {
  const char* line;
  int wrongColumn;  // 0: the right shape
  bool tooFewFields;
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, AreJudgedByTheLastCharacterAndTheFields) {
  std::vector<ParameterLine> judged = JudgeParameterLines({GetParam().line});
  ASSERT_EQ(judged.size(), 1u);
  EXPECT_EQ(judged[0].wrongColumn, GetParam().wrongColumn);
  EXPECT_EQ(judged[0].tooFewFields, GetParam().tooFewFields);
  EXPECT_EQ(judged[0].fields.size(), WellFormed(judged[0]) ? 3u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Shapes,
    ::testing::Values(ShapeCase{"<File;Working with files;0>", 0, false},
                      ShapeCase{"[Open;Opening a file;0]", 0, false},
                      // A blank after the closing character: wrong just after it.
                      ShapeCase{"<File;x;0> ", 11, false},
                      ShapeCase{"<File;x;0>x>y", 13, false},
                      // No closing character at all: wrong after the end.
                      ShapeCase{"<File;x;0", 10, false},
                      ShapeCase{"<", 2, false},
                      ShapeCase{"[Open;x;0>", 11, false},
                      // Too few fields: wrong at the closing character.
                      ShapeCase{"<File;Working with files>", 25, true},
                      ShapeCase{"[]", 2, true},
                      ShapeCase{"<>", 2, true}));

TEST(ParameterLines, CommentsAreLeftOutAndEveryLineKeepsItsNumber) {
  std::vector<ParameterLine> judged =
      JudgeParameterLines({"A comment", "[Early;x;0]", "/S6;5;23;68", " <Not a heading;x;0>", "",
                           "<File;x;0>", "[Open;x;0]", "<File;x>", "[Copy;x;0]", "[Paste;x;0]"});
  ASSERT_EQ(judged.size(), 7u);
  std::vector<int> numbers, headings, items;
  for (const ParameterLine& line : judged) {
    numbers.push_back(line.number);
    headings.push_back(line.heading);
    items.push_back(line.item);
  }
  EXPECT_EQ(numbers, (std::vector<int>{2, 3, 6, 7, 8, 9, 10}));
  // A heading line of the wrong shape is a heading still: the items after
  // it are its own, as in the viewer's walk.
  EXPECT_EQ(headings, (std::vector<int>{-1, -1, 0, 0, 1, 1, 1}));
  EXPECT_EQ(items, (std::vector<int>{0, 0, 0, 1, 0, 1, 2}));
  EXPECT_EQ(judged[1].kind, LineKind::switchLine);
  EXPECT_FALSE(HasPlace(judged[0]));
  EXPECT_TRUE(HasPlace(judged[3]));
  EXPECT_EQ(HeadingCount(judged), 2);
}

TEST(ParameterLines, AnEleventhItemHasNoPlaceInTheTables) {
  std::vector<std::string> lines = {"<File;x;0>"};
  for (int i = 1; i <= 11; ++i) lines.push_back("[Item" + std::to_string(i) + ";x;0]");
  lines.push_back("<Quit;x;0>");
  std::vector<ParameterLine> judged = JudgeParameterLines(lines);
  EXPECT_TRUE(HasPlace(judged[10]));
  EXPECT_EQ(judged[11].item, 11);
  EXPECT_FALSE(HasPlace(judged[11]));
  common::MenuModel menu;
  FillMenuTables(judged, menu);
  EXPECT_EQ(menu.MenuText[0][10], "Item10");
  EXPECT_EQ(menu.MenuText[1][0], "Quit");
}

}  // namespace
}  // namespace files
