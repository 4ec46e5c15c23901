// The lines of a parameter file as its reader judges them: which are
// heading, item and switch lines, whether a heading or item line has its
// shape, and which heading and item each one is. The viewer's reader and
// the help set check walk the same judgement; the reader stops at the
// first fault, the check reports them all.
#pragma once

#include <string>
#include <vector>

#include "common/menu_model.h"

namespace files {

enum class LineKind { heading, item, switchLine };

struct ParameterLine {
  int number = 0;  // its line in the file, from 1
  LineKind kind = LineKind::heading;
  std::string text;
  // A heading or item line of the wrong shape: the 1-based column where it
  // goes wrong (0 for a line of the right shape, and for switch lines), and
  // whether what is wrong is its count of fields rather than its end.
  int wrongColumn = 0;
  bool tooFewFields = false;
  std::vector<std::string> fields;  // of a heading or item line of the right shape
  // The heading that a heading line is, or that an item line comes under
  // (-1 for item lines before the first heading line), and an item line's
  // number under it, from 1; numbers past 10 have no place in the tables.
  int heading = -1;
  int item = 0;
};

// The heading, item and switch lines among the lines of a file, in their
// order; every other line is a comment and is left out.
std::vector<ParameterLine> JudgeParameterLines(const std::vector<std::string>& lines);

inline bool WellFormed(const ParameterLine& line) { return line.wrongColumn == 0; }

// An item line that the tables hold: under a heading, and one of its first ten.
inline bool HasPlace(const ParameterLine& line) {
  return line.kind == LineKind::item && line.heading >= 0 && line.item <= common::itemsPerHeading;
}

// The number of heading lines.
int HeadingCount(const std::vector<ParameterLine>& lines);

// Re-creates the menu tables for the heading lines and fills them from the
// heading and item lines of the right shape that have a place.
void FillMenuTables(const std::vector<ParameterLine>& lines, common::MenuModel& menu);

// The switch list that the file's switch lines make: the text after each
// "/", upper-cased, in their order; one empty string when there are none.
std::vector<std::string> SwitchListOf(const std::vector<ParameterLine>& lines);

}  // namespace files
