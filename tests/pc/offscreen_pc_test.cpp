// The PC whose screen no terminal shows: drawn on and read back, with no
// keys and no time, its other services the host machine's.
#include <gtest/gtest.h>

#include "pc/code_page_437.h"
#include "pc/offscreen_pc.h"
#include "pc/scan_codes.h"
#include "pc/scripted_machine.h"

namespace pc {
namespace {

// Draws through video memory and reads the result back by cell. Rows and columns count from 1, so
// (25, 80) is the bottom right corner.
TEST(OffscreenPc, IsABlankColourScreenThatKeepsWhatIsDrawnOnIt) {
  ScriptedMachine host;
  OffscreenPc screen(host);
  EXPECT_EQ(screen.Rows(), 25);
  EXPECT_EQ(screen.Columns(), 80);
  EXPECT_EQ(screen.VideoSegment(), colourSegment);
  EXPECT_EQ(screen.CellCharacter(25, 80), ' ');
  EXPECT_EQ(screen.CellAttribute(25, 80), 0x07);
  // A cell takes two bytes, character then attribute. Skipping the 80 cells of row 1 and two of
  // row 2 gives offset 164 for the character and 165 for the attribute of row 2, column 3.
  screen.WriteVideo(colourSegment, 2 * (80 + 2), 0xC9);
  screen.WriteVideo(colourSegment, 2 * (80 + 2) + 1, 0x1F);
  EXPECT_EQ(screen.CellCharacter(2, 3), 0xC9);
  EXPECT_EQ(screen.CellAttribute(2, 3), 0x1F);
  EXPECT_FALSE(screen.MouseDriverInstalled());
  EXPECT_EQ(host.Counters().videoWrites, 0u) << "the host's screen is not touched";
}

TEST(OffscreenPc, AWaitForAKeyGetsEscAndTheRestGoesToTheHost) {
  ScriptedMachine host;
  host.SetCommandTail("/PQUILO");
  OffscreenPc screen(host);
  BiosKey key = screen.WaitKey();
  EXPECT_EQ(key.character, character::escape);
  EXPECT_EQ(key.scan, scan::escape);
  // Peeking finds no key even though waiting returns Esc at once.
  EXPECT_EQ(screen.PeekKey().has_value(), false);
  EXPECT_EQ(screen.BiosDataWord(bda::tickCount), 0) << "its clock stands still";
  screen.WriteStandardOutput("out");
  screen.WriteStandardError("err");
  EXPECT_EQ(host.Output(), "out");
  EXPECT_EQ(host.ErrorOutput(), "err");
  EXPECT_EQ(screen.CommandTail(), "/PQUILO");
  // A scripted host has a terminal by default, so this answer is the screen's own and is not
  // passed on from the host.
  EXPECT_NE(screen.TerminalUnavailable(), "");
}

TEST(GlyphsOf, ShowsEveryByteAsItsGlyphAndNoControlByte) {
  EXPECT_EQ(GlyphsOf("A\x01\t\x1b<&\xC9\xFE\x7F"),
            "A\xE2\x98\xBA\xE2\x97\x8B\xE2\x86\x90<&\xE2\x95\x94\xE2\x96\xA0\xE2\x8C\x82");
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  std::string shown = GlyphsOf(every);
  // The cast matters where char is signed: UTF-8 bytes above 127 would otherwise be negative and
  // count as below 32.
  for (char c : shown) EXPECT_FALSE(static_cast<unsigned char>(c) < 32 || c == 127) << int(c);
}

}  // namespace
}  // namespace pc
