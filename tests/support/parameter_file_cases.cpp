/*
 * Builds parameter files as strings in memory and pairs each with the exit code and message
 * expected for it. Small helpers join lines and headings; one table holds the cases, built on
 * first use and shared from then on. The narrower lists are copies filtered from that table at
 * each call, so a new case is added in one place and reaches the runs it applies to through its
 * code and its flag.
 */
#include "tests/support/parameter_file_cases.h"

namespace support {

// 29, 25 and 16 bytes with their line ends: 70 in all, from which MenuOfSize pads.
const std::string fileAndQuitMenu = "<File;Working with files;0>\r\n[Open;Opening a file;0]\r\n<Quit;Leave;0>\r\n";

// The last line gets its CR LF too, and an empty string makes a blank line. Cases about a lone CR
// or no line end therefore spell out their bytes instead.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string Headings(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "<H" + std::to_string(i) + ";hint;0>\r\n";
  return text;
}

namespace {

// The menu, then one comment line: `size` bytes in all.
std::string MenuOfSize(std::size_t size) {
  // For 16000 bytes: the menu's 70, the x and 15929 dots. The size must be at least 71, since the
  // unsigned subtraction would wrap round below that.
  return fileAndQuitMenu + "x" + std::string(size - fileAndQuitMenu.size() - 1, '.');
}

}  // namespace

const std::vector<ParameterFileCase>& ParameterFileCases() {
  // A row with code 0 has no message, and every other row has one. Some rows pin the order of the
  // tests: a malformed heading after eleven gives 3, not 4, because the eleventh is met first. The
  // table reads fileAndQuitMenu when it is built, so the first call must not come from a static
  // initialiser in another file, which might run before that string exists.
  static const std::vector<ParameterFileCase> cases = {
      {"a valid menu", fileAndQuitMenu, 0},
      {"16000 bytes", MenuOfSize(16000), 0, "", true},
      {"16001 bytes", MenuOfSize(16001), 2, "is too large: 16001 bytes, more than the 16000 that quilo reads", true},
      {"an empty file", "", 1, "cannot be read: the file is empty, or shorter than its length"},
      {"comments only", Lines({"A menu", "", "   <File;x;0>", "\t[Open;y;0]"}), 3,
       "no heading line (<text;hint;hot letter>)"},
      {"item and switch lines without a heading", Lines({"[Open;x;0]", "/S6;5;23;68"}), 3,
       "no heading line (<text;hint;hot letter>)"},
      {"eleven headings", Headings(11), 3, "line 11: more than 10 heading lines; the 11th: '<H10;hint;0>'"},
      {"ten headings", Headings(10), 0},
      // Six headings take 4 + 6 x 4 columns; the seventh's 51 characters
      // and their two blanks make 81.
      {"a bar of 81 columns", Headings(6) + "<" + std::string(51, 'W') + ";x;0>\r\n", 3,
       "line 7: the menu bar would be 81 columns wide, more than 78, with this heading: '<" + std::string(51, 'W') +
           ";x;0>'",
       true},
      {"a heading of two fields", Lines({"<File;Working with files>"}), 4,
       "line 1: a heading line needs three fields (text;hint;hot letter): '<File;Working with files>'"},
      {"a blank after the heading's >", Lines({"<File;x;0> "}), 4,
       "line 1: a heading line must end with \">\" as its last character: '<File;x;0> '"},
      {"a heading without its >", Lines({"<File;x;0"}), 4,
       "line 1: a heading line must end with \">\" as its last character: '<File;x;0'"},
      {"a heading line of one character", Lines({"<"}), 4,
       "line 1: a heading line must end with \">\" as its last character: '<'"},
      {"an empty heading line", Lines({"<>"}), 4,
       "line 1: a heading line needs three fields (text;hint;hot letter): '<>'"},
      {"an item without its ]", Lines({"<File;x;0>", "[Open;y;0"}), 4,
       "line 2: an item line must end with \"]\" as its last character: '[Open;y;0'"},
      {"an item of two fields", Lines({"<File;x;0>", "[Open;y]"}), 4,
       "line 2: an item line needs three fields (text;title;hot letter): '[Open;y]'"},
      {"an empty item line", Lines({"<File;x;0>", "[]"}), 4,
       "line 2: an item line needs three fields (text;title;hot letter): '[]'"},
      {"a blank after the item's ]", Lines({"<File;x;0>", "[Open;y;0] "}), 4,
       "line 2: an item line must end with \"]\" as its last character: '[Open;y;0] '"},
      // The line is quoted safely: control bytes as escapes, the code page's
      // characters as themselves.
      {"control bytes in a malformed line",
       Lines({std::string("<\x1b[2J\x1b]0;x\x07R\x82sum\x82\x7f") + '\0' + "\xff;x;0> "}), 4,
       "line 1: a heading line must end with \">\" as its last character: "
       "'<\\x1b[2J\\x1b]0;x\\x07R\xC3\xA9sum\xC3\xA9\\x7f\\x00\xC2\xA0;x;0> '"},
      {"a malformed item before the first heading", Lines({"[Open;y]", "<File;x;0>"}), 4,
       "line 1: an item line needs three fields (text;title;hot letter): '[Open;y]'"},
      {"a malformed heading after eleven", Headings(11) + "<Bad>\r\n", 3,
       "line 11: more than 10 heading lines; the 11th: '<H10;hint;0>'"},
      {"three empty fields", Lines({"<;;>"}), 0},
      {"a fourth field", Lines({"<File;x;0>", "[Open;Opening a file;0;extra]"}), 0},
      {"an unknown switch letter", Lines({"<File;x;0>", "/Q1;2;3;4"}), 0},
      {"a lone CR at the end", "<File;x;0>\r", 0},
      {"no line end at all", "<File;x;0>", 0},
  };
  return cases;
}

// Leaves out the rows flagged viewerDecides: 16000 bytes, 16001 bytes and the bar of 81 columns.
std::vector<ParameterFileCase> ReaderCases() {
  std::vector<ParameterFileCase> read;
  for (const ParameterFileCase& c : ParameterFileCases())
    if (!c.viewerDecides) read.push_back(c);
  return read;
}

// Goes by the code alone, so the refusals that the viewer itself decides, 16001 bytes and 81
// columns, stay in.
std::vector<ParameterFileCase> RefusedParameterFiles() {
  std::vector<ParameterFileCase> refused;
  for (const ParameterFileCase& c : ParameterFileCases())
    if (c.code != 0) refused.push_back(c);
  return refused;
}

}  // namespace support
