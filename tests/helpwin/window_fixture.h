// What the help window's tests share: a scripted machine with a mouse, the
// window's run state, and one window call run as the machine's program.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/settings.h"
#include "helpwin/help_window.h"
#include "input/input.h"
#include "pc/scan_codes.h"
#include "pc/scripted_machine.h"
#include "tests/support/screen_picture.h"

namespace helpwin::test {

// A line array: element 0 is no line, the texts are lines 1 to n.
inline std::vector<std::string> Lines(std::vector<std::string> texts) {
  texts.insert(texts.begin(), std::string());
  return texts;
}

// Lines "Line 1" to "Line n".
inline std::vector<std::string> Numbered(int n) {
  std::vector<std::string> lines(1);
  for (int k = 1; k <= n; ++k) lines.push_back("Line " + std::to_string(k));
  return lines;
}

inline std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Frame characters of FrameType 1.
inline const std::string H = "\xC4", V = "\xB3";
inline const std::string topLeft = "\xDA", topRight = "\xBF", bottomLeft = "\xC0", bottomRight = "\xD9";

// A scripted machine that notes, at every timed wait, the rows holding cells
// in the hot colour, and how many (the search's flash lights a row only
// while the window pauses), and counts the writes to video memory that miss
// the screen's cells.
class WatchingMachine : public pc::ScriptedMachine {
 public:
  int writesOffScreen = 0;

  void WriteVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) override {
    std::uint32_t linear = static_cast<std::uint32_t>(segment) * 16 + offset;
    std::uint32_t first = static_cast<std::uint32_t>(VideoSegment()) * 16;
    if (linear < first || linear >= first + static_cast<std::uint32_t>(Rows() * Columns() * 2))
      ++writesOffScreen;
    pc::ScriptedMachine::WriteVideo(segment, offset, value);
  }

  struct LitRow {
    int row;
    int cells;
    bool operator==(const LitRow&) const = default;
  };
  std::vector<std::vector<LitRow>> waits;  // one entry per wait

  void Sleep(std::uint32_t microseconds) override {
    std::vector<LitRow> lit;
    for (int row = 1; row <= Rows(); ++row) {
      int cells = 0;
      for (int column = 1; column <= Columns(); ++column) cells += CellAttribute(row, column) == hotColour;
      if (cells > 0) lit.push_back({row, cells});
    }
    waits.push_back(lit);
    pc::ScriptedMachine::Sleep(microseconds);
  }

  static constexpr std::uint8_t hotColour = 62;  // of the colour set
};

inline void PrintTo(const WatchingMachine::LitRow& lit, std::ostream* out) {
  *out << "row " << lit.row << " (" << lit.cells << " cells)";
}

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    input::MouseReset(video);
    state.calibration = input::CalibrateDelay(video);
  }

  // A small window: text rows 4 to at most 9 (frame rows 3 to 10), frame
  // columns 1 to 24, text columns 3 to 22, shadow on columns 25 and 26 and
  // on the row below the frame.
  void UseSmallWindow() {
    s.windowTop = 4;
    s.windowLeft = 1;
    s.windowWidth = 20;
    s.windowBottom = 10;
  }

  // One call of the window as the machine's program, after the script set
  // up before it.
  pc::ScriptedMachine::Result Call(int mode, std::vector<std::string> lines = {},
                                   const std::string& title = "") {
    return m.Run([&](pc::Machine&) {
      HelpWindow(video, state, menuState, title, lines, s.windowWidth, s.windowBottom, key, mode,
                 windowState, s);
      return 0;
    });
  }

  // The first text row's characters, which tell which line the view starts with.
  std::string TopRowText(int width = 20) const {
    std::string text;
    for (int c = 0; c < width; ++c)
      text += static_cast<char>(m.CellCharacter(state.view.layout.textTop, state.view.layout.frameLeft + 2 + c));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  WatchingMachine m;
  screen::Video video{m};
  HelpState state;
  menu::MenuState menuState;
  common::Settings s = common::colourSet;
  std::int16_t windowState = 0;
  input::KeyString key;
  support::Legend legend{{0x07, '.'}, {31, 'f'}, {23, 't'}, {30, 'h'}, {8, 's'},
                         {63, 'm'},   {62, 'o'}, {15, 'e'}, {112, 'x'}};
};

// Fills the screen with a pattern so that a restored screen is told from a blank one.
inline void FillScreen(pc::ScriptedMachine& m) {
  for (int row = 1; row <= m.Rows(); ++row)
    for (int column = 1; column <= m.Columns(); ++column)
      m.PokeCell(row, column, static_cast<std::uint8_t>('a' + (row * 7 + column) % 26),
                 static_cast<std::uint8_t>((row + column) % 2 ? 0x07 : 0x1E));
}

}  // namespace helpwin::test
