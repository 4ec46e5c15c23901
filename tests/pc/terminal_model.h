// A small model of a terminal for the tests: it reads what the live machine
// sends and keeps the screen a terminal would show, the colours in PC
// numbers, the cursor and the modes set. It knows only the sequences the
// machine is meant to send; anything else, and any raw control byte, is
// noted in `faults`, so that a test sees it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pc/terminal/terminal_render.h"

namespace termtest {

struct ModelCell {
  std::string glyph = " ";
  int foreground = -1;  // PC colour 0-15; -1 the terminal's default
  int background = -1;  // PC colour 0-7; -1 the terminal's default
  bool blink = false;
};

struct TerminalModel {
  TerminalModel(int rows, int columns, pc::ColourMode colours);

  void Feed(std::string_view bytes);

  // Whether the cell shows the glyph and colours of the image's cell (for
  // a blank, its background).
  bool Shows(int row, int column, pc::ScreenCell cell) const;
  // The first cell of the top-left rows x columns of the image that the
  // model does not show, as "row R column C: ...", or empty.
  std::string Mismatch(const pc::ScreenImage& image, int rows, int columns) const;

  int rows;
  int columns;
  pc::ColourMode colours;
  std::vector<ModelCell> cells;
  int cursorRow = 1;
  int cursorColumn = 1;
  int marginTop = 1;
  int marginBottom;
  ModelCell pen;  // the colours the next glyph is drawn in
  bool cursorVisible = true;
  int cursorStyle = 0;  // DECSCUSR's parameter
  std::map<int, bool> privateModes;  // ?n h and ?n l, as last set
  std::map<int, bool> savedModes;    // ?n s, put back by ?n r
  bool keypadApplication = false;    // ESC = sets it, ESC > resets it
  std::vector<int> keyboardStack;    // kitty flags pushed with CSI > n u
  int keyboardQueries = 0;           // CSI ? u
  int attributeQueries = 0;          // CSI c
  // Every question in the order asked: "keyboard" (CSI ? u), "version"
  // (CSI > q), "setting " and what DECRQSS asks for, "secondary
  // attributes" (CSI > c), "attributes" (CSI c).
  std::vector<std::string> questions;
  int bells = 0;  // BEL
  std::vector<std::string> faults;

  ModelCell& At(int row, int column) { return cells[static_cast<std::size_t>((row - 1) * columns + column - 1)]; }
  const ModelCell& At(int row, int column) const {
    return cells[static_cast<std::size_t>((row - 1) * columns + column - 1)];
  }

 private:
  void Control(char privateMark, const std::string& parameters, const std::string& intermediates, char final);
  void Graphics(const std::vector<int>& values);
  void Index(int direction);  // ESC D (1) and ESC M (-1)
  void DeviceString(std::string_view body);  // ESC P, the body, ESC and backslash
  ModelCell Blank() const;  // a cell erased or scrolled in: the background set
  void Put(std::string glyph);
  std::string partial_;  // a sequence or character cut between two feeds
};

}  // namespace termtest
