// Text files of any bytes: LoadTextFile and TakeLines give the lines the
// text rule gives, compared with the rule written out plainly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/fastload.h"
#include "files/file_state.h"
#include "pc/scripted_machine.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::vector<std::string> ReferenceLines(std::string data) {
  while (!data.empty() && data.back() == '\0') data.pop_back();
  if (!data.empty() && data.back() == 26) data.pop_back();
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t cr = data.find('\r', start);
    if (cr == std::string::npos) {
      lines.push_back(data.substr(start));
      break;
    }
    lines.push_back(data.substr(start, cr - start));
    start = cr + 2;
  }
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
    FUZZ_CHECK(state.errorSlot == 62);
    return 0;
  }
  FUZZ_CHECK(state.errorSlot == 0);
  std::vector<std::string> expected = ReferenceLines(bytes);
  FUZZ_CHECK(count == static_cast<int>(expected.size()));
  std::vector<std::string> lines(static_cast<std::size_t>(count) + 1, "untouched");
  files::TakeLines(state, lines, 1);
  FUZZ_CHECK(state.errorSlot == 0);
  FUZZ_CHECK(lines[0] == "untouched");
  for (int k = 0; k < count; ++k) FUZZ_CHECK(lines[k + 1] == expected[k]);
  FUZZ_CHECK(state.textBuffer.empty());
  return 0;
}
