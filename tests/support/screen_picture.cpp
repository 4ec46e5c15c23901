/*
 * Turns a virtual machine's screen into plain values that tests can compare and print. A picture
 * holds part of the screen as rows of characters and rows of legend letters for the attributes; a
 * snapshot holds the whole screen as one flat list of bytes. Comparisons work on the stored bytes,
 * and escapes are made only for the report of a mismatch.
 */
#include "tests/support/screen_picture.h"

#include <cstdio>
#include <sstream>

namespace support {
namespace {

// Printable form of a text row: bytes outside 32..126 as \xNN.
std::string Readable(const std::string& row) {
  std::string out;
  // Unsigned, because a negative char would widen to int and print as more than two hex digits.
  for (unsigned char c : row) {
    // The backslash is escaped too, as \x5C, so that a \x in the report is never the row's own
    // text.
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// Row numbers count from 0 at the top of the picture, not of the screen. Attribute rows hold
// legend letters or '?', so they are printed without escapes.
void PrintRows(std::ostringstream& out, const char* what, const std::vector<std::string>& rows,
               bool text) {
  out << what << ":\n";
  for (std::size_t i = 0; i < rows.size(); ++i)
    out << "  " << i << " |" << (text ? Readable(rows[i]) : rows[i]) << "|\n";
}

}  // namespace

Picture Capture(const pc::VirtualPc& machine, int top, int left, int bottom, int right,
                const Legend& legend) {
  Picture picture;
  // Both bounds are included, and the screen counts from 1: top 1, left 1, bottom 2, right 80
  // gives two rows of 80 characters.
  for (int row = top; row <= bottom; ++row) {
    std::string text, attributes;
    for (int column = left; column <= right; ++column) {
      text += static_cast<char>(machine.CellCharacter(row, column));
      auto found = legend.find(machine.CellAttribute(row, column));
      // An attribute that the legend lacks becomes '?', which fails the comparison unless the
      // expected picture has '?' there too.
      attributes += found == legend.end() ? '?' : found->second;
    }
    picture.text.push_back(text);
    picture.attributes.push_back(attributes);
  }
  return picture;
}

Cells Snapshot(const pc::VirtualPc& machine) {
  Cells cells;
  for (int row = 1; row <= machine.Rows(); ++row)
    for (int column = 1; column <= machine.Columns(); ++column) {
      // Cell i lies at bytes 2i (character) and 2i + 1 (attribute), row by row; Differences relies
      // on this order.
      cells.bytes.push_back(machine.CellCharacter(row, column));
      cells.bytes.push_back(machine.CellAttribute(row, column));
    }
  return cells;
}

std::string Differences(const Cells& expected, const Cells& actual, int columns) {
  std::ostringstream out;
  int shown = 0;
  // Only the cells that both snapshots have are compared; a difference in size gets its own line
  // at the end.
  std::size_t cells = std::min(expected.bytes.size(), actual.bytes.size()) / 2;
  for (std::size_t i = 0; i < cells && shown < 20; ++i) {
    if (expected.bytes[2 * i] == actual.bytes[2 * i] &&
        expected.bytes[2 * i + 1] == actual.bytes[2 * i + 1])
      continue;
    char line[96];
    // `columns` must be the width of the screen captured: with 80, cell 85 is row 85 / 80 + 1 = 2,
    // column 85 % 80 + 1 = 6.
    std::snprintf(line, sizeof line, "row %zu column %zu: %02X/%02X, expected %02X/%02X\n",
                  i / columns + 1, i % columns + 1, actual.bytes[2 * i], actual.bytes[2 * i + 1],
                  expected.bytes[2 * i], expected.bytes[2 * i + 1]);
    out << line;
    ++shown;
  }
  if (expected.bytes.size() != actual.bytes.size()) out << "the screens differ in size\n";
  return out.str();
}

::testing::AssertionResult SamePicture(const Picture& expected, const Picture& actual) {
  if (expected.text == actual.text && expected.attributes == actual.attributes)
    return ::testing::AssertionSuccess();
  std::ostringstream out;
  out << "the screen differs from the picture\n";
  PrintRows(out, "expected text", expected.text, true);
  PrintRows(out, "actual text", actual.text, true);
  PrintRows(out, "expected attributes", expected.attributes, false);
  PrintRows(out, "actual attributes", actual.attributes, false);
  return ::testing::AssertionFailure() << out.str();
}

}  // namespace support
