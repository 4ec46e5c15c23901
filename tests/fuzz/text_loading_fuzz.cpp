// Text files of any bytes: LoadTextFile and TakeLines give the lines the
// text rule gives, compared with the rule written out plainly: split by the
// stored bytes, decoded character by character where the file is UTF-8
// text, and then each tab taken to the next multiple of 8 columns.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/error_slot.h"
#include "files/fastload.h"
#include "files/file_state.h"
#include "files/utf8_text.h"
#include "pc/scripted_machine.h"
#include "pc/utf8.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// A line as shown: each tab as the blanks to the next multiple of 8
// columns, and in UTF-8 text each character as the loader shows it, each
// bad sequence one "?".
std::string Shown(const std::string& line, bool utf8) {
  std::string shown;
  for (std::size_t at = 0; at < line.size();) {
    std::size_t start = at;
    std::optional<char32_t> character =
        utf8 ? pc::NextUtf8Character(line, at) : std::optional<char32_t>(static_cast<unsigned char>(line[at++]));
    if (!character) {
      shown += '?';
      at = files::PastBadSequence(line, start, line.size());
    } else if (*character == '\t') {
      shown.append(8 - shown.size() % 8, ' ');
    } else if (!utf8 || *character < 0x80) {
      shown += static_cast<char>(*character);
    } else {
      files::AppendShownCharacter(shown, *character);
    }
  }
  return shown;
}

// The text rule written out plainly: a line ends at a CR, whose next byte
// is skipped, or at an LF that does not follow a CR byte. UTF-8 text loses
// its byte-order mark and has its lines decoded.
std::vector<std::string> ReferenceLines(std::string data) {
  while (!data.empty() && data.back() == '\0') data.pop_back();
  if (!data.empty() && data.back() == 26) data.pop_back();
  // ASCII reads the same either way.
  bool utf8 = files::IsWellFormedUtf8(data);
  if (utf8 && data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);
  std::vector<std::string> lines;
  std::string line;
  bool inLine = false;
  for (std::size_t i = 0; i < data.size(); ++i) {
    inLine = true;
    if (data[i] == '\r') {
      lines.push_back(line);
      line.clear();
      inLine = false;
      ++i;  // the byte after the CR
    } else if (data[i] == '\n' && (i == 0 || data[i - 1] != '\r')) {
      lines.push_back(line);
      line.clear();
      inLine = false;
    } else {
      line += data[i];
    }
  }
  if (inLine) lines.push_back(line);
  for (std::string& each : lines) each = Shown(each, utf8);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static pc::ScriptedMachine machine;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  machine.WriteHostFile("\\TEXT.HLP", bytes);
  files::FileState state(machine);
  int count = files::LoadTextFile(state, "C:\\TEXT.HLP");
  if (size == 0) {
    FUZZ_CHECK(state.errorSlot == files::code::pastEndOfFile);
    return 0;
  }
  FUZZ_CHECK(state.errorSlot == files::code::none);
  std::vector<std::string> expected = ReferenceLines(bytes);
  FUZZ_CHECK(count == static_cast<int>(expected.size()));
  std::vector<std::string> lines(static_cast<std::size_t>(count) + 1, "untouched");
  files::TakeLines(state, lines, 1);
  FUZZ_CHECK(state.errorSlot == files::code::none);
  FUZZ_CHECK(lines[0] == "untouched");
  for (int k = 0; k < count; ++k) FUZZ_CHECK(lines[k + 1] == expected[k]);
  FUZZ_CHECK(state.textBuffer.empty());
  return 0;
}
