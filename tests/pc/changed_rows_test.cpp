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

// A run puts in video memory what as many single writes would, and marks
// the same rows, whichever of its bytes differ: over a screen of its own
// pattern, runs that change their first byte, their last, one in the
// middle, characters alone across rows, and a run from page 0 into page 1
// shown.
TEST(ChangedRows, ARunWritesAndMarksAsSingleWritesWould) {
  struct Case {
    const char* what;
    int shownPage;
    int page;
    int row;
    int column;
    int count;
    int step;
    int changedAt;  // the one byte of the run that differs, -1 for none
    std::vector<int> marked;
  };
  const std::vector<Case> cases = {
      {"nothing differs", 0, 0, 3, 1, 160, 1, -1, {}},
      {"the first byte", 0, 0, 3, 1, 160, 1, 0, {3}},
      {"the last byte", 0, 0, 3, 1, 160, 1, 159, {3}},
      {"one in the middle of three rows", 0, 0, 3, 41, 400, 1, 201, {4}},
      {"characters alone across two rows", 0, 0, 9, 70, 30, 2, 25, {10}},
      {"page 0 into page 1 shown", 1, 0, 25, 71, 200, 1, 150, {1}},
  };
  for (const Case& c : cases) {
    ScriptedMachine run;
    ScriptedMachine single;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.count));
    for (ScriptedMachine* machine : {&run, &single}) {
      machine->ShowPage(static_cast<std::uint8_t>(c.shownPage));
      for (int at = 0; at < 2 * 4096; ++at)
        machine->WriteVideo(machine->VideoSegment(), static_cast<std::uint16_t>(at), static_cast<std::uint8_t>(at * 7));
      machine->ForgetChangedRows();
    }
    std::uint16_t offset = OffsetOf(c.page, c.row, c.column);
    for (int i = 0; i < c.count; ++i)
      bytes[static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>((offset + i * c.step) * 7 + (i == c.changedAt ? 1 : 0));
    run.WriteVideoRun(run.VideoSegment(), offset, bytes.data(), c.count, c.step);
    for (int i = 0; i < c.count; ++i)
      single.WriteVideo(single.VideoSegment(), static_cast<std::uint16_t>(offset + i * c.step),
                        bytes[static_cast<std::size_t>(i)]);
    bool same = true;
    for (int at = 0; at < 2 * 4096; ++at)
      same = same && run.ReadVideo(run.VideoSegment(), static_cast<std::uint16_t>(at)) ==
                         single.ReadVideo(single.VideoSegment(), static_cast<std::uint16_t>(at));
    EXPECT_TRUE(same) << c.what;
    EXPECT_EQ(Marked(run), Marked(single)) << c.what;
    EXPECT_EQ(Marked(run), c.marked) << c.what;
  }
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
