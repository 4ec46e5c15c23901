// The text a window shows as it is scrolled through, page by page: what
// the viewer prints and publishes of a help file. The window of these
// cases has 6 text rows (text rows 4 to 9).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpwin/page_mode.h"
#include "tests/helpwin/window_fixture.h"

namespace helpwin::test {
namespace {

struct PagesCase {
  const char* what;
  std::vector<std::string> texts;  // lines 1 to n
  // Each page as "first line: its lines joined by |".
  std::vector<std::string> pages;
};

void PrintTo(const PagesCase& c, std::ostream* out) { *out << c.what; }

std::vector<std::string> Described(const std::vector<ShownPage>& pages) {
  std::vector<std::string> described;
  for (const ShownPage& page : pages) {
    std::string text = std::to_string(page.firstLine) + ":";
    for (std::size_t k = 0; k < page.lines.size(); ++k) text += (k == 0 ? " " : "|") + page.lines[k];
    described.push_back(text);
  }
  return described;
}

class Shown : public ::testing::TestWithParam<PagesCase> {};

TEST_P(Shown, PagesAreTheLinesBetweenTheMarkersTheWindowTurnsAt) {
  common::Settings settings = common::colourSet;
  settings.windowTop = 4;
  settings.windowBottom = 10;
  EXPECT_EQ(Described(ShownPages(Lines(GetParam().texts), settings, 25)), GetParam().pages) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Shown,
    ::testing::Values(PagesCase{"a text that fits, marks and all", {"<", "a", "<", "b", "", ""}, {"1: <|a|<|b"}},
                      PagesCase{"a long text without a mark in its first column",
                                {"a", "b <", "<", "c", "d", "e", "f", "g"},
                                {"1: a|b <|<|c|d|e|f|g"}},
                      PagesCase{"pages from line 1",
                                {"<", "a", "b", "<", "c", "d", "e", "f", "g", "<", "h"},
                                {"2: a|b", "5: c|d|e|f|g", "11: h"}},
                      PagesCase{"lines above the first mark",
                                {"top", "<", "a", "b", "c", "d", "e", "f", "<", "g"},
                                {"1: top", "3: a|b|c|d|e|f", "10: g"}},
                      PagesCase{"marks closing the text, and empty lines after them",
                                {"<", "a", "b", "c", "d", "e", "f", "g", "<", "<", "", ""},
                                {"2: a|b|c|d|e|f|g"}},
                      PagesCase{"two marks together, and a less-than sign inside a line, which is text",
                                {"<", "a", "<", "<", "b", "c", "d", "e", "x < y", "f", "g"},
                                {"2: a", "4:", "5: b|c|d|e|x < y|f|g"}},
                      PagesCase{"empty lines kept inside a page",
                                {"<", "a", "", "", "b", "c", "d", "e", "<", "f"},
                                {"2: a|||b|c|d|e", "10: f"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Nor does a window over a text of empty lines, which has no text rows.
TEST(ShownPages, AWindowWithoutTextRowsOrColumnsShowsNothing) {
  common::Settings settings = common::colourSet;
  settings.windowTop = 10;
  settings.windowBottom = 10;
  EXPECT_TRUE(ShownPages(Lines({"a", "b"}), settings, 25).empty());
  settings = common::colourSet;
  settings.windowWidth = 0;
  EXPECT_TRUE(ShownPages(Lines({"a", "b"}), settings, 25).empty());
  EXPECT_TRUE(ShownPages(Lines({"", ""}), common::colourSet, 25).empty());
}

}  // namespace
}  // namespace helpwin::test
