/*
 * Models a terminal's screen from the bytes sent to it, so that a test can compare the result with
 * a PC screen image. Feed splits the stream into text and escape sequences; text goes through Put
 * into the cell grid, and sequences go through Control, which moves the cursor, edits cells or
 * hands colours to Graphics. The pen holds the current colours and blink, which Put copies into
 * written cells, while erased ones take only its background. Input the model does not accept is
 * added to faults and parsing goes on, and queries are logged in questions. Shows and Mismatch
 * then compare the cells with the image.
 */
#include "tests/pc/terminal_model.h"

#include <array>

#include "pc/code_page_437.h"

namespace termtest {
namespace {

// ANSI numbers colours with red as bit 0 and blue as bit 2, and the PC has them the other way
// round. ANSI 1 (red) gives PC 4, and ANSI 3 (yellow) gives PC 6.
constexpr std::array<int, 8> pcOfAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
// The index is the PC colour number, so the order matters: Graphics turns a 24-bit colour back
// into its position here. Only the first eight can be backgrounds.
constexpr std::array<std::array<int, 3>, 16> pcColours = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// Splits at semicolons and marks an absent number with -1, so that it differs from a written 0. An
// empty string gives {-1}, and "5;" gives {5, -1}; the result is never empty.
std::vector<int> Numbers(const std::string& parameters) {
  std::vector<int> values(1, -1);
  for (char c : parameters) {
    if (c == ';') {
      values.push_back(-1);
    } else if (c >= '0' && c <= '9') {
      // The first digit replaces the -1 mark; without this, "7" would come out as -10 + 7.
      if (values.back() < 0) values.back() = 0;
      values.back() = values.back() * 10 + (c - '0');
    }
  }
  return values;
}

// Covers both ways a parameter can be absent: past the end of the list, or left empty between
// semicolons.
int Value(const std::vector<int>& values, std::size_t i, int absent) {
  return i < values.size() && values[i] >= 0 ? values[i] : absent;
}

}  // namespace

TerminalModel::TerminalModel(int rowCount, int columnCount, pc::ColourMode colourMode)
    : rows(rowCount),
      columns(columnCount),
      colours(colourMode),
      cells(static_cast<std::size_t>(rowCount * columnCount)),
      marginBottom(rowCount) {}

void TerminalModel::Put(std::string glyph) {
  ModelCell& cell = At(cursorRow, cursorColumn);
  // The whole pen is copied first and the glyph set after it, since the assignment would otherwise
  // overwrite the glyph.
  cell = pen;
  cell.glyph = std::move(glyph);
  // The machine turns autowrap off: the cursor stops at the last column.
  if (cursorColumn < columns) ++cursorColumn;
}

ModelCell TerminalModel::Blank() const {
  ModelCell cell;
  cell.background = pen.background;
  return cell;
}

// Takes the text between the string's introducer and its terminator. A "$q" request asks for a
// setting, so "$qm" is logged as "setting m".
void TerminalModel::DeviceString(std::string_view body) {
  if (body.starts_with("$q")) {
    questions.push_back("setting " + std::string(body.substr(2)));
    return;
  }
  faults.push_back("unknown device control string " + std::string(body));
}

// Moves the cursor one row down (1) or up (-1), scrolling only when it stands on the margin in
// that direction. Outside the region the cursor just stops at the screen's edge.
void TerminalModel::Index(int direction) {
  bool atMargin = direction > 0 ? cursorRow == marginBottom : cursorRow == marginTop;
  if (!atMargin) {
    cursorRow = std::min(std::max(cursorRow + direction, 1), rows);
    return;
  }
  // At the margin the region scrolls; the new line is blank.
  if (direction > 0) {
    // Rows are copied starting at the end where content leaves, so each row is read before it is
    // overwritten. The opposite order would smear one row over the whole region.
    for (int row = marginTop; row < marginBottom; ++row)
      for (int column = 1; column <= columns; ++column) At(row, column) = At(row + 1, column);
  } else {
    for (int row = marginBottom; row > marginTop; --row)
      for (int column = 1; column <= columns; ++column) At(row, column) = At(row - 1, column);
  }
  for (int column = 1; column <= columns; ++column) At(cursorRow, column) = Blank();
}

// Applies the parameters from left to right to the pen, so a later one overrides an earlier one.
// An absent number counts as 0, which makes a bare "ESC [ m" a full reset.
void TerminalModel::Graphics(const std::vector<int>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    int v = values[i] < 0 ? 0 : values[i];
    if (v == 0) {
      pen = ModelCell{};
    } else if (v >= 30 && v <= 37) {
      pen.foreground = pcOfAnsi[static_cast<std::size_t>(v - 30)];
    } else if (v >= 90 && v <= 97) {
      // The bright colours are the same eight with the intensity bit added: 91 gives 4 + 8 = 12.
      pen.foreground = pcOfAnsi[static_cast<std::size_t>(v - 90)] + 8;
    } else if (v >= 40 && v <= 47) {
      pen.background = pcOfAnsi[static_cast<std::size_t>(v - 40)];
    } else if (v == 5 || v == 25) {
      // An extended colour takes five parameters: 38 or 48, then 2, red, green and blue. For
      // example 48;2;0;0;170 sets background 1. If any of the five is missing from the list, the
      // 38 or 48 is a fault and the numbers after it are read as parameters of their own.
      pen.blink = v == 5;
    } else if ((v == 38 || v == 48) && Value(values, i + 1, -1) == 2 && i + 4 < values.size()) {
      std::array<int, 3> rgb = {values[i + 2], values[i + 3], values[i + 4]};
      int found = -1;
      for (std::size_t c = 0; c < pcColours.size(); ++c)
        if (pcColours[c] == rgb) found = static_cast<int>(c);
      // The machine asks whether the terminal keeps a 24-bit colour with
      // a background that is none of the PC's.
      bool probe = v == 48 && rgb == std::array<int, 3>{1, 2, 3};
      if (!probe && (found < 0 || (v == 48 && found > 7))) faults.push_back("colour not of the PC's");
      (v == 38 ? pen.foreground : pen.background) = found;
      // Skips the four parameters just used; the loop's own increment passes the 38 or 48.
      i += 4;
    } else {
      faults.push_back("graphics parameter " + std::to_string(v));
    }
  }
}

// Carries out one complete sequence. Those with a private mark are handled first, because the same
// final byte means something else without it: "r" restores modes after "?" but sets the margins
// when bare.
void TerminalModel::Control(char privateMark, const std::string& parameters,
                            const std::string& intermediates, char final) {
  std::vector<int> values = Numbers(parameters);
  std::string sequence = std::string(1, privateMark) + parameters + intermediates + final;
  if (privateMark == '?' && (final == 'h' || final == 'l')) {
    for (int mode : values) privateModes[mode] = final == 'h';
    if (Value(values, 0, 0) == 25) cursorVisible = final == 'h';
    return;
  }
  if (privateMark == '?' && final == 's') {
    // A mode never set is at its default: autowrap and the cursor shown
    // on, the others off.
    for (int mode : values)
      savedModes[mode] = privateModes.contains(mode) ? privateModes[mode] : mode == 7 || mode == 25;
    return;
  }
  if (privateMark == '?' && final == 'r') {
    // Only modes saved earlier are restored; the others keep their present state.
    for (int mode : values)
      if (savedModes.contains(mode)) privateModes[mode] = savedModes[mode];
    if (savedModes.contains(25) && Value(values, 0, 0) == 25) cursorVisible = savedModes[25];
    return;
  }
  if (privateMark == '?' && final == 'u') {
    ++keyboardQueries;
    questions.push_back("keyboard");
    return;
  }
  if (privateMark == '>' && final == 'q') {
    questions.push_back("version");
    return;
  }
  if (privateMark == '>' && final == 'c') {
    questions.push_back("secondary attributes");
    return;
  }
  if (privateMark == '>' && final == 'u') {
    keyboardStack.push_back(Value(values, 0, 0));
    return;
  }
  if (privateMark == '<' && final == 'u') {
    // Pops one entry when no count is given, and stops quietly once the stack is empty.
    for (int n = Value(values, 0, 1); n > 0 && !keyboardStack.empty(); --n) keyboardStack.pop_back();
    return;
  }
  if (privateMark != 0) {
    faults.push_back("unknown sequence " + sequence);
    return;
  }
  if (intermediates == " " && final == 'q') {
    cursorStyle = Value(values, 0, 0);
    return;
  }
  if (!intermediates.empty()) {
    faults.push_back("unknown sequence " + sequence);
    return;
  }
  switch (final) {
    case 'H':
      // Absent or zero coordinates mean 1 and large ones stop at the edge, so the cursor stays on
      // the grid. "ESC [ ; 5 H" goes to row 1, column 5.
      cursorRow = std::min(std::max(Value(values, 0, 1), 1), rows);
      cursorColumn = std::min(std::max(Value(values, 1, 1), 1), columns);
      return;
    case 'C':
      cursorColumn = std::min(cursorColumn + std::max(Value(values, 0, 1), 1), columns);
      return;
    case 'X':
      // Erased cells take the background colour set, and nothing else.
      for (int n = 0; n < std::max(Value(values, 0, 1), 1) && cursorColumn + n <= columns; ++n) {
        At(cursorRow, cursorColumn + n) = Blank();
      }
      return;
    case 'J':
      // All, or from the cursor to the end.
      if (Value(values, 0, 0) == 2) {
        for (ModelCell& cell : cells) cell = Blank();
      } else if (Value(values, 0, 0) == 0) {
        for (int column = cursorColumn; column <= columns; ++column) At(cursorRow, column) = Blank();
        for (int row = cursorRow + 1; row <= rows; ++row)
          for (int column = 1; column <= columns; ++column) At(row, column) = Blank();
      } else {
        faults.push_back("erase above");
      }
      return;
    case 'K':
      if (Value(values, 0, 0) != 0) faults.push_back("erase of a line's start");
      for (int column = cursorColumn; column <= columns; ++column) At(cursorRow, column) = Blank();
      return;
    case 'm':
      Graphics(values);
      return;
    case 'r':
      // Absent margins give the full screen, so a bare "ESC [ r" undoes the region. Setting
      // margins also sends the cursor home, so the sender has to position it again afterwards.
      marginTop = Value(values, 0, 1);
      marginBottom = Value(values, 1, rows);
      if (marginTop >= marginBottom || marginBottom > rows) faults.push_back("bad margins " + sequence);
      cursorRow = 1;
      cursorColumn = 1;
      return;
    case 'M':
    case 'L': {
      int count = std::max(Value(values, 0, 1), 1);
      if (cursorRow < marginTop || cursorRow > marginBottom) {
        faults.push_back("line edit outside the margins");
        return;
      }
      // Each pass shifts the rows from the cursor to the bottom margin by one; rows above the
      // cursor and below the margin stay put. Deleting at row 10 with the margin at 24 moves 11 to
      // 10 and so on up to 24 to 23, then blanks 24. A count larger than the region leaves it all
      // blank.
      for (int n = 0; n < count; ++n) {
        if (final == 'M') {
          for (int row = cursorRow; row < marginBottom; ++row)
            for (int column = 1; column <= columns; ++column) At(row, column) = At(row + 1, column);
          for (int column = 1; column <= columns; ++column) At(marginBottom, column) = Blank();
        } else {
          for (int row = marginBottom; row > cursorRow; --row)
            for (int column = 1; column <= columns; ++column) At(row, column) = At(row - 1, column);
          for (int column = 1; column <= columns; ++column) At(cursorRow, column) = Blank();
        }
      }
      return;
    }
    case 'c':
      ++attributeQueries;
      questions.push_back("attributes");
      return;
    default:
      faults.push_back("unknown sequence " + sequence);
  }
}

// Bytes may arrive cut at any point. An unfinished sequence or character breaks out of the loop
// with "at" still on its first byte, so it stays in partial_ and is read again from the start on
// the next call. "ESC [ 3" followed by "1m" thus works like "ESC [ 31m".
void TerminalModel::Feed(std::string_view bytes) {
  partial_.append(bytes);
  // This view points into partial_, so partial_ must not change until the loop has ended.
  std::string_view in = partial_;
  std::size_t at = 0;
  while (at < in.size()) {
    auto b = static_cast<std::uint8_t>(in[at]);
    if (b == 0x1B) {
      if (at + 1 >= in.size()) break;
      if (in[at + 1] == 'D' || in[at + 1] == 'M') {
        Index(in[at + 1] == 'D' ? 1 : -1);
        at += 2;
        continue;
      }
      if (in[at + 1] == '=' || in[at + 1] == '>') {
        keypadApplication = in[at + 1] == '=';
        at += 2;
        continue;
      }
      if (in[at + 1] == 'P') {
        std::size_t end = in.find("\x1b\\", at + 2);
        if (end == std::string_view::npos) break;
        DeviceString(in.substr(at + 2, end - at - 2));
        at = end + 2;
        continue;
      }
      if (in[at + 1] != '[') {
        faults.push_back("ESC without [");
        at += 2;
        continue;
      }
      std::size_t i = at + 2;
      char privateMark = 0;
      if (i < in.size() && (in[i] == '?' || in[i] == '>' || in[i] == '<' || in[i] == '=')) privateMark = in[i++];
      std::string parameters;
      while (i < in.size() && ((in[i] >= '0' && in[i] <= '9') || in[i] == ';')) parameters += in[i++];
      std::string intermediates;
      while (i < in.size() && in[i] >= 0x20 && in[i] <= 0x2F) intermediates += in[i++];
      // The final byte has not arrived yet. Nothing has been applied so far, so reading the
      // sequence again later does not carry it out twice.
      if (i >= in.size()) break;
      Control(privateMark, parameters, intermediates, in[i]);
      at = i + 1;
    } else if (b == 0x18) {
      ++at;  // CAN ends any sequence the terminal was reading
    } else if (b == 0x07) {
      ++bells;
      ++at;
    } else if (b < 0x20 || b == 0x7F) {
      faults.push_back("raw control byte " + std::to_string(b));
      ++at;
    } else if (b < 0x80) {
      Put(std::string(1, static_cast<char>(b)));
      ++at;
    } else {
      // The lead byte tells the length of the character; 0 marks a byte from 0x80 to 0xBF, which
      // cannot start one.
      std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
      if (length == 0) {
        faults.push_back("stray UTF-8 continuation byte");
        ++at;
        continue;
      }
      if (at + length > in.size()) break;
      std::string glyph(in.substr(at, length));
      // The shift leaves just the lead byte's payload bits: 0x1F for two bytes, 0x0F for three,
      // 0x07 for four. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
      char32_t codePoint = b & (0x7F >> length);
      for (std::size_t k = 1; k < length; ++k) codePoint = (codePoint << 6) | (static_cast<std::uint8_t>(glyph[k]) & 0x3F);
      if (codePoint >= 0x80 && codePoint < 0xA0) faults.push_back("C1 control character");
      Put(std::move(glyph));
      at += length;
    }
  }
  // Drops what was consumed and keeps the unfinished tail, if there is one.
  partial_.erase(0, at);
}

// Compares a cell with a PC character and attribute byte: bits 0 to 3 are the foreground, 4 to 6
// the background and 7 the blink. Attribute 0x9E wants foreground 14 on background 1, blinking.
bool TerminalModel::Shows(int row, int column, pc::ScreenCell cell) const {
  const ModelCell& shown = At(row, column);
  bool background = shown.background == ((cell.attribute >> 4) & 7);
  // A blank shows its background alone: the foreground and blink of an
  // erased cell are nothing to see.
  if (shown.glyph == " " && pc::GlyphOf(cell.character) == " ") return background;
  return shown.glyph == pc::GlyphOf(cell.character) && shown.foreground == (cell.attribute & 0x0F) &&
         background && shown.blink == ((cell.attribute & 0x80) != 0);
}

// Describes the first differing cell, going row by row from 1, 1, and returns an empty string when
// the whole area matches.
std::string TerminalModel::Mismatch(const pc::ScreenImage& image, int rowCount, int columnCount) const {
  for (int row = 1; row <= rowCount; ++row) {
    for (int column = 1; column <= columnCount; ++column) {
      pc::ScreenCell want = image.At(row, column);
      if (Shows(row, column, want)) continue;
      const ModelCell& got = At(row, column);
      return "row " + std::to_string(row) + " column " + std::to_string(column) + ": wants byte " +
             std::to_string(want.character) + " attribute " + std::to_string(want.attribute) + ", shows \"" +
             got.glyph + "\" colours " + std::to_string(got.foreground) + "/" + std::to_string(got.background) +
             (got.blink ? " blinking" : "");
    }
  }
  return {};
}

}  // namespace termtest
