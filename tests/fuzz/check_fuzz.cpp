// Parameter files of any bytes: the check of the help set reports the
// errors that stand for the exit code the viewer ends with, and ends with
// 1 exactly when the viewer does not get as far as its menu. Whatever the
// bytes, it prints nothing but printable text, its JSON lines are JSON,
// and both forms give one line for each finding and the summary.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "tests/fuzz/fuzz_check.h"
#include "tests/support/check_agreement.h"
#include "tests/support/check_output.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  int viewerCode = support::ViewerCodeOf(bytes);
  support::CheckCodes check = support::CheckCodesOf(bytes);
  FUZZ_CHECK(check.viewerCode == viewerCode);
  FUZZ_CHECK(check.status == (viewerCode == support::menuReached ? 0 : 1));

  FUZZ_CHECK(support::PrintableText(check.output));
  std::istringstream lines(check.output);
  for (std::string line; std::getline(lines, line);) FUZZ_CHECK(support::JsonValue(line));
  std::string text = support::CheckOutputOf(bytes, "text");
  FUZZ_CHECK(support::PrintableText(text));
  FUZZ_CHECK(std::count(text.begin(), text.end(), '\n') == std::count(check.output.begin(), check.output.end(), '\n'));
  return 0;
}
