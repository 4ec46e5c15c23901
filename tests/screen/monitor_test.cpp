/*
 * Checks adapter detection, attribute arithmetic and the video mode report on machines scripted as
 * different adapters. Detection stores the type, video segment and snow port in the Video object,
 * and a later call answers from there. Each test builds its own machine and Video, because a Video
 * that has already been through detection would not probe again.
 */
#include "screen/monitor.h"

#include <gtest/gtest.h>

#include "pc/scripted_machine.h"
#include "screen/attributes.h"

namespace screen {
namespace {

struct Profile {
  int type;
  std::uint16_t segment;
  std::uint16_t snowPort;
  bool colour;
  friend void PrintTo(const Profile& p, std::ostream* out) { *out << "type " << p.type; }
};

class Detection : public ::testing::TestWithParam<Profile> {};

TEST_P(Detection, FindsTheTypeOfEachAdapter) {
  pc::ScriptedOptions options;
  options.monitorType = GetParam().type;
  pc::ScriptedMachine m(options);
  Video video(m);
  EXPECT_EQ(DetectMonitor(video), GetParam().type);
  EXPECT_EQ(video.monitorType, GetParam().type);
  EXPECT_EQ(video.videoSegment, GetParam().segment);
  EXPECT_EQ(video.snowPort, GetParam().snowPort);
  EXPECT_EQ(IsColourMonitor(video.monitorType), GetParam().colour);
}

TEST_P(Detection, ASecondCallTouchesNothing) {
  pc::ScriptedOptions options;
  options.monitorType = GetParam().type;
  pc::ScriptedMachine m(options);
  Video video(m);
  DetectMonitor(video);
  // Clears the counts of the first detection, so what follows measures the second call alone.
  m.ResetCounters();
  EXPECT_EQ(DetectMonitor(video), GetParam().type);
  EXPECT_EQ(m.Counters().biosQueries, 0u);
  EXPECT_TRUE(m.Counters().portReads.empty());
  EXPECT_EQ(m.Counters().videoReads + m.Counters().videoWrites, 0u);
}

// Colour cannot be told from the segment: type 6 is colour at 0xB000 and type 10 is not at 0xB800.
// Type 3 alone has a snow port; 0 means there is none to wait on.
INSTANTIATE_TEST_SUITE_P(
    Adapters, Detection,
    ::testing::Values(Profile{1, 0xB000, 0, false}, Profile{2, 0xB000, 0, false},
                      Profile{3, 0xB800, 0x3DA, true}, Profile{4, 0xB000, 0, false},
                      Profile{5, 0xB800, 0, true}, Profile{6, 0xB000, 0, true},
                      Profile{7, 0xB800, 0, true}, Profile{8, 0xB800, 0, true},
                      Profile{9, 0xB800, 0, true}, Profile{10, 0xB800, 0, false},
                      Profile{11, 0xB800, 0, true}));

TEST(Detection, AMonochromePortThatNeverTogglesIsReadAFullRoundFirst) {
  pc::ScriptedOptions options;
  options.monitorType = 1;
  pc::ScriptedMachine m(options);
  Video video(m);
  EXPECT_EQ(DetectMonitor(video), monitor::mda);
  // 0x3BA is the monochrome status port. With no bit ever changing, it is read 32769 times before
  // the answer is settled.
  EXPECT_EQ(m.Counters().portReads.at(0x3BA), 0x8001u);
}

// The low four foreground bits stay in place, foreground bit 4 moves to bit 7, and the background
// keeps three bits at 4 to 6. So (17, 1) gives 128 + 16 + 1 = 145, and background 9 is cut to 1,
// giving 16 + 7 = 23.
TEST(Attributes, MakeAndSplit) {
  EXPECT_EQ(MakeAttribute(14, 1), 30);
  EXPECT_EQ(MakeAttribute(17, 1), 145);
  EXPECT_EQ(MakeAttribute(7, 9), 23);
  EXPECT_EQ(MakeAttribute(31, 7), 255);
  EXPECT_EQ(SplitAttribute(145).foreground, 17);
  EXPECT_EQ(SplitAttribute(145).background, 1);
  for (int attribute = 0; attribute < 256; ++attribute) {
    Colours c = SplitAttribute(attribute);
    EXPECT_EQ(MakeAttribute(c.foreground, c.background), attribute);
  }
}

TEST(QueryVideoMode, ReportsModeRowsColumnsAndPage) {
  pc::ScriptedOptions options;
  options.rows = 43;
  pc::ScriptedMachine m(options);
  Video video(m);
  VideoModeReport mode = QueryVideoMode(video);
  EXPECT_EQ(mode.mode, 3);
  EXPECT_EQ(mode.columns, 80);
  EXPECT_EQ(mode.rows, 43);
  EXPECT_EQ(mode.page, 0);
  // The 43 rows of 80 cells take 6880 bytes; the reported page is 32 bytes larger, so it must not
  // be used as a cell count.
  EXPECT_EQ(mode.pageBytes, 6912);
}

TEST(QueryVideoMode, WithoutAnEgaBiosTheScreenHasTwentyFiveRows) {
  pc::ScriptedOptions options;
  options.monitorType = 9;  // MCGA: no EGA information, no row byte
  options.rows = 50;
  pc::ScriptedMachine m(options);
  Video video(m);
  // Shows that the row count of 50 never reached the BIOS data, so the 25 below is a fallback and
  // not the byte plus one.
  EXPECT_EQ(m.BiosDataByte(pc::bda::rowsLessOne), 0);
  EXPECT_EQ(QueryVideoMode(video).rows, 25);
}

}  // namespace
}  // namespace screen
