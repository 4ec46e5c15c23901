/*
 * Checks moving, shaping, hiding, saving and restoring the text cursor against the state the
 * scripted machine holds for page 0. Positions go in counted from one and come back counted from
 * zero, so each expected row and column is one less than the value given. Hiding works through bit
 * 5 of the start line, which is why shape and visibility are read from the same byte.
 */
#include "screen/cursor.h"

#include <gtest/gtest.h>

#include "pc/scripted_machine.h"

namespace screen {
namespace {

class Cursor : public ::testing::Test {
 protected:
  pc::ScriptedMachine m;
  Video video{m};
  pc::CursorState Now() { return m.GetCursor(0); }
};

TEST_F(Cursor, MoveIsOneBased) {
  MoveCursor(video, 2, 4);
  EXPECT_EQ(Now().row, 1);
  EXPECT_EQ(Now().column, 3);
}

TEST_F(Cursor, HideSetsBitFiveAndShowClearsBitsFiveToSeven) {
  // 0xC6 has bits 6 and 7 set: hiding adds 0x20 and gives 0xE6, and showing masks off 0xE0, which
  // leaves 6.
  SetCursorShape(video, 0xC6, 7);
  HideCursor(video);
  EXPECT_EQ(Now().startLine, 0xE6);
  ShowCursor(video);
  EXPECT_EQ(Now().startLine, 6);
  EXPECT_EQ(Now().endLine, 7);
}

TEST_F(Cursor, SaveAndRestoreGiveBackPositionAndShapeEvenHidden) {
  MoveCursor(video, 12, 40);
  SetCursorShape(video, 0x20 | 6, 7);
  SavedCursor saved = SaveCursor(video);
  EXPECT_EQ(saved, 0x0B272607u);
  MoveCursor(video, 1, 1);
  SetCursorShape(video, 0, 13);
  RestoreCursor(video, saved);
  EXPECT_EQ(Now().row, 11);
  EXPECT_EQ(Now().column, 39);
  EXPECT_EQ(Now().startLine, 0x26);
  EXPECT_EQ(Now().endLine, 7);
}

TEST_F(Cursor, TheConfiguratorFormKeepsWhatIsLeftOut) {
  MoveCursor(video, 5, 6);
  SetCursorShape(video, 6, 7);
  MoveCursor(video, CursorPlacement{.row = 9});
  EXPECT_EQ(Now().row, 8);
  EXPECT_EQ(Now().column, 5);
  MoveCursor(video, CursorPlacement{.visible = 0});
  EXPECT_EQ(Now().startLine, 0x26);
  MoveCursor(video, CursorPlacement{.startLine = 0, .endLine = 7});
  EXPECT_EQ(Now().startLine, 0x20);  // still hidden
  MoveCursor(video, CursorPlacement{.row = 1, .column = 1, .visible = 1, .startLine = 0, .endLine = 7});
  EXPECT_EQ(Now().startLine, 0);
  EXPECT_EQ(Now().endLine, 7);
  EXPECT_EQ(Now().row, 0);
  EXPECT_EQ(ReadCursorShape(video).startLine, 0);
  EXPECT_EQ(ReadCursorShape(video).endLine, 7);
}

}  // namespace
}  // namespace screen
