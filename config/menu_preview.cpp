#include "config/menu_preview.h"

#include <array>
#include <string>

#include "config/colour_chooser.h"
#include "config/dialog_box.h"
#include "input/input.h"
#include "menu/status_line.h"
#include "pc/scan_codes.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace config {
namespace {

constexpr std::string_view sampleBar = "TESTCOLORS   KEYBOARD   TREE   INFO   HELP   RETURN";
constexpr std::array<int, 6> hotColumns = {4, 17, 30, 35, 42, 49};  // T, K, E, I, H, R
constexpr std::string_view idleHintKeys = " key to activate menu. [F1]-Colors [F4]-Tests [Esc]-Exit";
constexpr std::string_view windowHint = "[F1]-Colors [F2]-Size [Esc]-Back";
constexpr std::string_view selectHint = "Use cursor keys to move on desired selection. [Enter]-Select [Esc]-Back";
constexpr std::string_view activeHint = "Press T or [Enter] to see pull down menu. [F1]-Colors [Esc]-Back";
constexpr std::string_view pullDownHint = "[F1]-Colors [Enter]-Screen [Esc]-Back";
constexpr std::string_view chooserHint = "Use cursor keys. [Enter]-Select [Esc]-Back";

// The pull-down hangs under TESTCOLORS as the viewer's engine places a
// 20-character-wide one there: frame rows 2 to 8, columns 2 to 25.
constexpr int firstLowerItem = 5;
constexpr int inactiveItem = 7;

// Where the terminal keeps F1 for its own help, F5 opens the colours too,
// and the key lines name it in F1's place.
constexpr std::string_view coloursKeyName = "[F1]";
constexpr std::string_view otherColoursKeyName = "[F5]";

// A key line as this keyboard needs it: the colours' key that reaches the
// program.
std::string KeyLine(std::string_view line, pc::KeyboardReach reach) {
  std::string text(line);
  std::size_t at = text.find(coloursKeyName);
  if (!reach.f1 && at != std::string::npos) text.replace(at, coloursKeyName.size(), otherColoursKeyName);
  return text;
}

// The idle hint names the key that opens the menu: Alt, or where the
// keyboard cannot tell a tap of Alt alone, the key that stands for it.
std::string IdleHint(pc::KeyboardReach reach) {
  return KeyLine("Touch " + std::string(menu::MenuKeyName(reach)) + std::string(idleHintKeys), reach);
}

void ClearBarRows(Configurator& c) { screen::ClearRect(c.video, 1, 1, 2, 80, c.settings.menuColour); }

void ShowPullDownHint(Configurator& c, std::string_view hint) {
  screen::ClearRect(c.video, 2, 28, 2, 80, c.settings.menuColour);
  screen::PrintAt(c.video, KeyLine(hint, c.pc.KeysReached()), 2, 28, c.settings.menuColour);
}

void PrintItem(Configurator& c, std::string_view text, int row, int colour, bool hotLetter) {
  screen::PrintAt(c.video, text, row, 3, colour);
  if (hotLetter) screen::PaintRect(c.video, row, 4, row, 4, c.settings.hotColour);
}

// Rows 5 to 7 with the highlight bar on `highlighted`; the inactive item has
// no hot letter, on the bar or off it.
void DrawLowerItems(Configurator& c, int highlighted) {
  const common::Settings& s = c.settings;
  PrintItem(c, " Yet     Another One  ", 5, s.menuColour, true);
  PrintItem(c, " Third Pulldown Item  ", 6, s.menuColour, true);
  PrintItem(c, " Inactive  Menu Item  ", 7, s.inactiveColour, false);
  screen::PaintRect(c.video, highlighted, 3, highlighted, 24, s.barColour);
  if (highlighted != inactiveItem) screen::PaintRect(c.video, highlighted, 4, highlighted, 4, s.barHotColour);
}

// F1 in the pull-down: the chooser for the bar's hot letter, as often as the
// user accepts a colour, until Escape.
void EditBarHotColour(Configurator& c, int highlighted) {
  ShowPullDownHint(c, chooserHint);
  int mode = chooserMode::draw;
  for (;;) {
    std::int16_t old = c.settings.barHotColour;
    input::KeyString key;
    ChooseColour(c, c.settings.barHotColour, "PulDn H Letter", mode, key);
    if (key == input::enterKey) {
      if (c.settings.barHotColour != old) {
        DrawLowerItems(c, highlighted);
        mode = chooserMode::draw;
      } else {
        mode = chooserMode::fromCopy;
      }
      continue;
    }
    mode = chooserMode::remove;
    ChooseColour(c, c.settings.barHotColour, "PulDn H Letter", mode, key);
    ShowPullDownHint(c, pullDownHint);
    return;
  }
}

}  // namespace

void DrawSampleBar(Configurator& c) {
  ClearBarRows(c);
  screen::PrintAt(c.video, sampleBar, 1, 4, c.settings.menuColour);
  c.keyLineReach = c.pc.KeysReached();
  std::string hint = c.windowShown ? KeyLine(windowHint, c.keyLineReach) : IdleHint(c.keyLineReach);
  screen::PrintAt(c.video, hint, 2, 4, c.settings.menuColour);
}

void ShowSelectHint(Configurator& c) {
  screen::ClearRect(c.video, 2, 1, 2, 80, c.settings.menuColour);
  screen::PrintAt(c.video, selectHint, 2, 4, c.settings.menuColour);
}

void DrawActiveSampleBar(Configurator& c) {
  const common::Settings& s = c.settings;
  ClearBarRows(c);
  screen::PrintAt(c.video, sampleBar, 1, 4, s.menuColour);
  screen::PaintRect(c.video, 1, 3, 1, 14, s.barColour);
  for (int column : hotColumns) screen::PaintRect(c.video, 1, column, 1, column, s.hotColour);
  c.keyLineReach = c.pc.KeysReached();
  screen::PrintAt(c.video, KeyLine(activeHint, c.keyLineReach), 2, 4, s.menuColour);
}

int RunMenuPreview(Configurator& c) {
  const common::Settings& s = c.settings;
  screen::Video& v = c.video;
  screen::PrintAt(v, std::string(80, ' '), 2, 1, s.menuColour);
  screen::SaveBuffer under = screen::SaveArea(v, 2, 2, 9, 27);
  int highlighted = firstLowerItem;
  // The bar text again wipes the hot letters of the activated bar.
  screen::PrintAt(v, sampleBar, 1, 4, s.menuColour);
  screen::PaintRect(v, 1, 3, 1, 14, s.barColour);
  screen::PrintAt(v, KeyLine(pullDownHint, c.pc.KeysReached()), 2, 28, s.menuColour);
  screen::DrawBox(v, 2, 2, 8, 25, 1, s.menuColour);
  screen::ClearRect(v, 3, 3, 7, 24, s.menuColour);
  screen::PaintRect(v, 9, 4, 9, 27, shadowColour);
  screen::PaintRect(v, 3, 26, 9, 27, shadowColour);
  PrintItem(c, " First Pulldown Item  ", 3, s.menuColour, true);
  screen::PrintAt(v, "\xC3" + std::string(22, '\xC4') + "\xB4", 4, 2, s.menuColour);
  DrawLowerItems(c, highlighted);
  for (;;) {
    input::KeyString key = input::ReadKey(v);
    if (key == input::enterKey || key == input::escapeKey) {
      screen::RestoreRect(v, 2, 2, 9, 27, under);
      return static_cast<std::uint8_t>(key[0]);
    }
    if (ColoursKey(c, key)) {
      EditBarHotColour(c, highlighted);
      continue;
    }
    switch (input::ScanOf(key)) {
      case pc::scan::up:
        highlighted = highlighted == firstLowerItem ? inactiveItem : highlighted - 1;
        DrawLowerItems(c, highlighted);
        break;
      case pc::scan::down:
        highlighted = highlighted == inactiveItem ? firstLowerItem : highlighted + 1;
        DrawLowerItems(c, highlighted);
        break;
      default:
        break;
    }
  }
}

bool ColoursKey(const Configurator& c, const input::KeyString& key) {
  return key == input::Extended(pc::scan::f1) || (!c.pc.KeysReached().f1 && key == input::Extended(pc::scan::f5));
}

void RefreshKeyLine(Configurator& c, bool barActive) {
  if (c.pc.KeysReached() == c.keyLineReach) return;
  if (barActive)
    DrawActiveSampleBar(c);
  else
    DrawSampleBar(c);
}

}  // namespace config
