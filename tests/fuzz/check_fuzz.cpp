// Parameter files of any bytes: the check of the help set reports the
// errors that stand for the exit code the viewer ends with, and ends with
// 1 exactly when the viewer does not get as far as its menu.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_check.h"
#include "tests/support/check_agreement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  int viewerCode = support::ViewerCodeOf(bytes);
  support::CheckCodes check = support::CheckCodesOf(bytes);
  FUZZ_CHECK(check.viewerCode == viewerCode);
  FUZZ_CHECK(check.status == (viewerCode == support::menuReached ? 0 : 1));
  return 0;
}
