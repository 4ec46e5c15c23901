#include "config/colour_editing.h"

#include <gtest/gtest.h>

#include <string>

#include "config/help_preview.h"
#include "config/menu_preview.h"
#include "pc/scan_codes.h"
#include "tests/config/configurator_fixture.h"

namespace config {
namespace {

class ColourEditing : public ConfiguratorTest {
 protected:
  void Edit(ColourList list) { EXPECT_FALSE(RunPart([&] { EditColours(c, list); }).halted); }
  void ShowWindow() {
    PreviewHelpWindow(c, previewMode::draw);
    c.windowShown = true;
    DrawSampleBar(c);
  }
};

TEST_F(ColourEditing, MenusColourOnBackgroundFourMakesTheInactiveColour72) {
  DrawSampleBar(c);
  m.Extended(pc::scan::down).Type("\r");
  m.Then([&](pc::ScriptedMachine& machine) {
    // The bar and the hint in the new colour, and the chooser drawn anew
    // over them with the colour's title in it.
    support::Legend menus{{79, 'M'}, {112, '.'}};
    EXPECT_SCREEN(machine, 1, 1, 2, 12, menus, {"   TESTCOLOR", "   Use curso"}, {Repeat(12, 'M'), Repeat(12, 'M')});
    EXPECT_SCREEN(machine, 14, 64, 14, 79, menus, {" Menus Color    "}, {Repeat(16, 'M')});
  });
  m.Type("\x1b");
  Edit(ColourList::menus);
  EXPECT_EQ(c.settings.menuColour, 79);  // bright white on red
  EXPECT_EQ(c.settings.inactiveColour, 72);
  EXPECT_SCREEN(m, 2, 1, 2, 12, {{79, 'M'}}, {"   Touch [Al"}, {Repeat(12, 'M')});
}

TEST_F(ColourEditing, TheBarListGoesRoundAndEndsOnTheActivatedBar) {
  DrawActiveSampleBar(c);
  m.Type("\r");                                   // HighLite Bar unchanged
  m.Extended(pc::scan::right).Type("\r");         // MainM H Letter 62 to 63
  m.Then([&](pc::ScriptedMachine& machine) {
    EXPECT_SCREEN(machine, 14, 64, 14, 79, legend, {" HighLite Bar   "}, {Repeat(16, 'f')});
  });
  m.Extended(pc::scan::up).Type("\r");            // HighLite Bar 31 to 15
  m.Type("\x1b");                                 // in MainM H Letter
  Edit(ColourList::bar);
  EXPECT_EQ(c.settings.barColour, 15);
  EXPECT_EQ(c.settings.hotColour, 63);
  EXPECT_EQ(c.settings.inactiveColour, 56);
  EXPECT_SCREEN(m, 1, 1, 2, 5, {{63, 'm'}, {15, 'B'}},
                {"   TE", "   Pr"}, {"mmBmB", "mmmmm"});
}

TEST_F(ColourEditing, TheWindowListEndsWithTheFrameType) {
  ShowWindow();
  m.Type("\r\r\r");                               // the three colours unchanged
  m.Extended(pc::scan::right).Type("\r");         // frame type 1 to 2
  m.Then([&](pc::ScriptedMachine& machine) {
    EXPECT_EQ(machine.CellCharacter(5, 5), 0xC9) << "the preview was not drawn again";
    EXPECT_SCREEN(machine, 14, 64, 14, 79, legend, {" Text in Window "}, {Repeat(16, 't')});
  });
  m.Type("\x1b");
  Edit(ColourList::window);
  EXPECT_EQ(c.settings.frameType, 2);
  EXPECT_SCREEN(m, 2, 1, 2, 35, legend, {"   [F1]-Colors [F2]-Size [Esc]-Back"}, {Repeat(35, 'm')});
}

TEST_F(ColourEditing, EscapeInTheFrameTypeSelectorLeavesTheList) {
  ShowWindow();
  support::Cells before = support::Snapshot(m);
  m.Type("\r\r\r");
  m.Extended(pc::scan::right).Type("\x1b");
  Edit(ColourList::window);
  EXPECT_EQ(c.settings.frameType, 1);
  EXPECT_EQ(support::Snapshot(m), before);
}

TEST_F(ColourEditing, AChangeBeforeAnUnchangedFrameTypeLeavesNoOldCellsBehind) {
  ShowWindow();
  m.Type("\r\r");
  m.Extended(pc::scan::right).Type("\r");         // HighLite Color 30 to 31
  m.Type("\r");                                   // frame type unchanged
  m.Type("\x1b");                                 // in Text in Window
  Edit(ColourList::window);
  EXPECT_EQ(c.settings.highlightColour, 31);
  // The up mark lies under the chooser; the screen shows it in the new colour.
  EXPECT_EQ(m.CellCharacter(6, 76), 0x18);
  EXPECT_EQ(m.CellAttribute(6, 76), 31);
  EXPECT_EQ(m.CellAttribute(23, 72), 31) << "Esc in the label line";
}

TEST_F(ColourEditing, AChangedWindowColourRedrawsThePreview) {
  ShowWindow();
  m.Extended(pc::scan::down).Type("\r");          // Text in Window 23 to 39
  m.Then([&](pc::ScriptedMachine& machine) {
    EXPECT_EQ(machine.CellAttribute(10, 30), 39);
    EXPECT_SCREEN(machine, 7, 7, 7, 33, {{39, 'T'}}, {"     Current text color  39"}, {Repeat(27, 'T')});
  });
  m.Type("\x1b");
  Edit(ColourList::window);
  EXPECT_EQ(c.settings.textColour, 39);
}

}  // namespace
}  // namespace config
