#include "pc/scripted_machine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pc/scan_codes.h"

namespace pc {
namespace {

TEST(ScriptedMachine, ExtendedKeysComeAsZeroThenTheScanCode) {
  ScriptedMachine m;
  m.Extended(scan::f1).Type("a");
  std::string seen;
  m.Run([&](Machine& pc) {
    while (seen.size() < 3)
      if (auto c = pc.DirectConsoleInput()) seen += static_cast<char>(*c);
    return 0;
  });
  EXPECT_EQ(seen, std::string("\0\x3B" "a", 3));
}

TEST(ScriptedMachine, EventsArriveOneAtATimeSeenByPollsInBetween) {
  ScriptedMachine m;
  m.AltDown().AltUp();
  bool sawDown = false;
  m.Run([&](Machine& pc) {
    for (int i = 0; i < 1000; ++i)
      if (pc.BiosDataByte(bda::keyboardFlags) & altFlag) sawDown = true;
    return 0;
  });
  EXPECT_TRUE(sawDown);
}

TEST(ScriptedMachine, APollingProgramIsStoppedAfterItsScript) {
  ScriptedMachine m;
  m.Type("x");
  EXPECT_THROW(m.Run([](Machine& pc) {
    for (;;) pc.DirectConsoleInput();
    return 0;
  }),
               ScriptExhausted);
}

TEST(ScriptedMachine, AWaitForAKeyPastTheScriptIsStopped) {
  ScriptedMachine m;
  EXPECT_THROW(m.Run([](Machine& pc) {
    pc.WaitKey();
    return 0;
  }),
               ScriptExhausted);
}

TEST(ScriptedMachine, ExitAndHaltEndTheRun) {
  ScriptedMachine m;
  EXPECT_EQ(m.Run([](Machine& pc) {
    pc.Exit(3);
    return 0;  // never reached: Exit unwinds to Run
  }).exitCode, 3);
  ScriptedMachine halting;
  halting.Halt();
  ScriptedMachine::Result result = halting.Run([](Machine& pc) {
    for (;;) pc.PeekKey();
    return 0;
  });
  EXPECT_TRUE(result.halted);
}

// The report of a run that ended with steps of its script left, caught
// here in place of the test failure that the test programs make of it.
class StepsLeftReported : public ::testing::Test {
 protected:
  StepsLeftReported()
      : saved_(SetStepsLeftReport([this](const StepsLeft& left) { reports.push_back(left); })) {}
  ~StepsLeftReported() override { SetStepsLeftReport(std::move(saved_)); }

  std::vector<StepsLeft> reports;

 private:
  StepsLeftReport saved_;
};

TEST_F(StepsLeftReported, ARunThatEndsEarlyNamesTheFirstStepLeftAndWhereItRan) {
  ScriptedMachine m;
  m.Type("ab").Extended(scan::down);
  int line = __LINE__ + 1;
  m.Run([](Machine& pc) { return pc.WaitKey().character == 'a' ? 0 : 1; });
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].count, 2u);
  EXPECT_EQ(reports[0].firstStep, "step 2 of 3: key 'b' 62h (scan 30h)");
  EXPECT_EQ(reports[0].line, line);
  EXPECT_STREQ(reports[0].file, __FILE__);
}

TEST_F(StepsLeftReported, AnExitOrAHaltWithStepsAfterItIsReportedToo) {
  ScriptedMachine exiting;
  exiting.Type("x");
  exiting.Run([](Machine& pc) {
    pc.Exit(0);
    return 0;  // never reached
  });
  ScriptedMachine halting;
  halting.Halt().AltDown();
  halting.Run([](Machine& pc) {
    for (;;) pc.PeekKey();
    return 0;
  });
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].firstStep, "step 1 of 1: key 'x' 78h (scan 2Dh)");
  EXPECT_EQ(reports[1].firstStep, "step 2 of 2: Alt down");
}

TEST_F(StepsLeftReported, EveryKindOfStepIsNamed) {
  const std::vector<std::pair<std::function<void(ScriptedMachine&)>, std::string>> cases = {
      {[](ScriptedMachine& m) { m.Key(13, scan::enter); }, "key 0Dh (scan 1Ch)"},
      {[](ScriptedMachine& m) { m.Extended(scan::f1); }, "key 00h (scan 3Bh)"},
      {[](ScriptedMachine& m) { m.AltUp(); }, "Alt up"},
      {[](ScriptedMachine& m) { m.MouseTo(3, 5); }, "mouse to row 3, column 5 (32, 16)"},
      {[](ScriptedMachine& m) { m.ButtonDown(2); }, "middle button down"},
      {[](ScriptedMachine& m) { m.ButtonUp(1); }, "right button up"},
      {[](ScriptedMachine& m) { m.Wait(40); }, "wait 40 ms"},
      {[](ScriptedMachine& m) { m.Then([](ScriptedMachine&) {}); }, "a step of the test"},
      {[](ScriptedMachine& m) { m.Halt(); }, "halt"},
  };
  for (const auto& [script, name] : cases) {
    reports.clear();
    ScriptedMachine m;
    script(m);
    m.Run([](Machine&) { return 0; });
    ASSERT_EQ(reports.size(), 1u) << name;
    EXPECT_EQ(reports[0].firstStep, "step 1 of 1: " + name);
  }
}

TEST_F(StepsLeftReported, AWholeScriptUsedOrStepsAllowedToBeLeftReportNothing) {
  ScriptedMachine whole;
  whole.Type("ab");
  whole.Run([](Machine& pc) {
    pc.WaitKey();
    pc.WaitKey();
    return 0;
  });
  ScriptedMachine allowed;
  allowed.Type("ab");
  allowed.AllowStepsLeft();
  allowed.Run([](Machine&) { return 0; });
  EXPECT_TRUE(reports.empty());
}

TEST_F(StepsLeftReported, WithoutAReportTheRunThrows) {
  SetStepsLeftReport(nullptr);
  ScriptedMachine m;
  m.Type("a");
  EXPECT_THROW(m.Run([](Machine&) { return 0; }), ScriptUnfinished);
}

TEST(ScriptedMachine, TheKeyboardBufferHoldsFifteenKeysAndWraps) {
  ScriptedMachine m;
  m.TypeAhead("abcdefghijklmnopq");  // 17 keys: the last two do not fit, and beep
  std::string got;
  m.Run([&](Machine& pc) {
    pc.WaitKey();  // takes the keys in, and the first out
    got += 'a';
    while (pc.PeekKey()) got += static_cast<char>(pc.WaitKey().character);
    return 0;
  });
  EXPECT_EQ(got, "abcdefghijklmno");
  EXPECT_EQ(m.Beeps(), 2);
}

TEST(ScriptedMachine, WaitAdvancesTheTimerTick) {
  ScriptedMachine m;
  m.Wait(1000).Type("x");
  std::uint16_t before = 0, after = 0;
  m.Run([&](Machine& pc) {
    before = pc.BiosDataWord(bda::tickCount);
    pc.WaitKey();
    after = pc.BiosDataWord(bda::tickCount);
    return 0;
  });
  EXPECT_GE(after - before, 18);
  EXPECT_LE(after - before, 19);
}

TEST(ScriptedMachine, MouseDriverCountsShowsHidesAndPresses) {
  ScriptedMachine m;
  MousePressReport first, second;
  m.MouseTo(3, 10).ButtonDown(0).ButtonUp(0).MouseTo(5, 1).ButtonDown(0);
  m.Then([&](ScriptedMachine& sm) {
    first = sm.MouseGetPresses(0);
    second = sm.MouseGetPresses(0);
  });
  m.Halt();
  m.Run([&](Machine& pc) {
    EXPECT_EQ(pc.MouseResetDriver(), 0xFFFF);
    EXPECT_FALSE(m.Pointer().visible);
    pc.MouseShowPointer();
    EXPECT_TRUE(m.Pointer().visible);
    pc.MouseHidePointer();
    pc.MouseHidePointer();
    pc.MouseShowPointer();
    EXPECT_FALSE(m.Pointer().visible);  // two hides take two shows
    pc.MouseShowPointer();
    EXPECT_TRUE(m.Pointer().visible);
    pc.MouseShowPointer();  // never more than shown
    pc.MouseHidePointer();
    EXPECT_FALSE(m.Pointer().visible);
    for (;;) pc.MouseGetStatus();
    return 0;
  });
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.count, 2);
  EXPECT_EQ(first.x, 0);
  EXPECT_EQ(first.y, 32);
  EXPECT_EQ(second.count, 0);  // reading the count sets it back
}

TEST(ScriptedMachine, WithoutAMouseDriverEveryReadingIsZero) {
  ScriptedOptions options;
  options.mouseDriver = false;
  ScriptedMachine m(options);
  m.MouseTo(10, 10).ButtonDown(0).Halt();
  m.Run([&](Machine& pc) {
    EXPECT_EQ(pc.InterruptVectorSegment(0x33), 0);
    EXPECT_EQ(pc.MouseResetDriver(), 0);
    for (;;) {
      MouseStatus status = pc.MouseGetStatus();
      MousePressReport report = pc.MouseGetPresses(0);
      EXPECT_EQ(status.buttons | status.x | status.y, 0);
      EXPECT_EQ(report.status | report.count | report.x | report.y, 0);
      pc.PeekKey();
    }
    return 0;
  });
}

TEST(ScriptedMachine, VideoMemoryOutsideTheAdapterIsNeverTouched) {
  ScriptedOptions options;
  options.monitorType = 1;  // 4 KB at B000h
  ScriptedMachine m(options);
  m.WriteVideo(colourSegment, 0, 'X');        // no memory there on this adapter
  m.WriteVideo(monoSegment, 0x1000, 'X');     // just past the end
  m.WriteVideo(0xFFFF, 0xFFFF, 'X');
  EXPECT_EQ(m.ReadVideo(monoSegment, 0x1000), 0xFF);
  EXPECT_EQ(m.ReadVideo(colourSegment, 0), 0xFF);
  m.WriteVideo(monoSegment, 0x0F9E, 'Z');
  EXPECT_EQ(m.CellCharacter(25, 80), 'Z');
}

TEST(ScriptedMachine, PagesFollowThePageLength) {
  ScriptedOptions options;
  options.rows = 50;
  ScriptedMachine m(options);
  EXPECT_EQ(m.BiosDataWord(bda::pageLength), 8192);
  EXPECT_EQ(m.BiosDataByte(bda::rowsLessOne), 49);
  m.ShowPage(1);
  m.WriteVideo(colourSegment, 8192, 'P');
  EXPECT_EQ(m.CellCharacter(1, 1), 'P');
}

TEST(ScriptedMachine, AdaptersWithoutEgaKeepTwentyFiveRows) {
  ScriptedOptions options;
  options.monitorType = 3;
  options.rows = 50;
  ScriptedMachine m(options);
  EXPECT_EQ(m.Rows(), 25);
}

TEST(ScriptedMachine, ScrollUpWithNoLinesBlanksTheWindow) {
  ScriptedMachine m;
  m.PokeCell(2, 2, 'A', 0x17);
  m.PokeCell(3, 3, 'B', 0x17);
  m.PokeCell(1, 1, 'C', 0x17);
  m.ScrollUp(0, 0x70, 1, 1, 2, 2);  // 0-based: rows and columns 2 to 3
  EXPECT_EQ(m.CellCharacter(2, 2), ' ');
  EXPECT_EQ(m.CellCharacter(3, 3), ' ');
  EXPECT_EQ(m.CellAttribute(3, 3), 0x70);
  EXPECT_EQ(m.CellCharacter(1, 1), 'C');
  EXPECT_EQ(m.CellAttribute(4, 4), 0x07);
}

}  // namespace
}  // namespace pc
