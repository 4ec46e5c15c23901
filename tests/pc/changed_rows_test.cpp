#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/scripted_machine.h"

namespace pc {
namespace {

// The rows marked changed, as 1-based row numbers.
std::vector<int> Marked(const VirtualPc& machine) {
  std::vector<int> rows;
  for (std::size_t row = 0; row < machine.ChangedRows().size(); ++row)
    if (machine.ChangedRows()[row]) rows.push_back(static_cast<int>(row) + 1);
  return rows;
}

std::uint16_t OffsetOf(int page, int row, int column) {
  return static_cast<std::uint16_t>(page * 4096 + ((row - 1) * 80 + column - 1) * 2);
}

// Video memory marks a row when one of its bytes changes: the live machine
// copies and draws only those.
TEST(ChangedRows, AWriteMarksTheRowsWhoseBytesItChanges) {
  struct Case {
    const char* what;
    int page;
    int row;
    int column;
    std::string bytes;
    int step;
    std::vector<int> marked;
  };
  const std::vector<Case> cases = {
      {"a character", 0, 3, 10, "A", 1, {3}},
      {"the same bytes again", 0, 1, 1, " \x07 \x07", 1, {}},
      {"a run across the end of a row",
       0,
       4,
       79,
       "a\x07"
       "b\x07"
       "c\x07",
       1,
       {4, 5}},
      {"characters alone, every other byte", 0, 25, 1, "xyz", 2, {25}},
      {"a page that is not shown", 1, 2, 1, "hidden", 1, {}},
      {"the last row, not past it", 0, 25, 80, "!", 1, {25}},
  };
  for (const Case& c : cases) {
    ScriptedMachine machine;
    machine.ForgetChangedRows();
    EXPECT_FALSE(machine.AnyRowChanged()) << c.what;
    machine.WriteVideoRun(machine.VideoSegment(), OffsetOf(c.page, c.row, c.column),
                          reinterpret_cast<const std::uint8_t*>(c.bytes.data()), static_cast<int>(c.bytes.size()),
                          c.step);
    EXPECT_EQ(Marked(machine), c.marked) << c.what;
    EXPECT_EQ(machine.AnyRowChanged(), !c.marked.empty()) << c.what;
  }
}

// A run that leaves video memory and wraps round its segment writes what
// lies inside, as that many single writes would.
TEST(ChangedRows, ARunRoundTheEndOfItsSegmentWritesWhatIsInside) {
  ScriptedMachine machine;
  machine.ForgetChangedRows();
  const std::uint8_t bytes[] = {'a', 'b', 'c', 0x1E};
  machine.WriteVideoRun(machine.VideoSegment(), 0xFFFE, bytes, 4, 1);
  EXPECT_EQ(machine.ReadVideo(machine.VideoSegment(), 0xFFFE), 0xFF) << "beyond video memory";
  EXPECT_EQ(machine.CellCharacter(1, 1), 'c');
  EXPECT_EQ(machine.CellAttribute(1, 1), 0x1E);
  EXPECT_EQ(Marked(machine), std::vector<int>{1});
  EXPECT_EQ(machine.Counters().videoWrites, 4u);
}

TEST(ChangedRows, ASingleWriteAScrollAndAPageChangeMarkTheirRows) {
  ScriptedMachine machine;
  machine.ForgetChangedRows();
  machine.WriteVideo(machine.VideoSegment(), OffsetOf(0, 7, 1) + 1, 0x1E);
  EXPECT_EQ(Marked(machine), std::vector<int>{7});
  machine.WriteVideo(machine.VideoSegment(), OffsetOf(0, 7, 1) + 1, 0x1E);
  machine.ForgetChangedRows();
  // Rows 6 to 8 scroll up; only 6 and 7, whose bytes change, are marked.
  machine.ScrollUp(1, 0x07, 5, 0, 7, 79);
  EXPECT_EQ(Marked(machine), (std::vector<int>{6, 7}));
  machine.ForgetChangedRows();
  machine.ShowPage(1);
  EXPECT_EQ(Marked(machine).size(), 25u) << "a page change marks every row";
  machine.ForgetChangedRows();
  machine.ShowPage(1);
  EXPECT_TRUE(Marked(machine).empty()) << "the page shown again changes nothing";
}

}  // namespace
}  // namespace pc
