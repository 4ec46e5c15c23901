// The check of a help set against the viewer, for one parameter file: the
// exit code the viewer ends with, and the one that the errors the check
// reports stand for. Free of GoogleTest, so that the fuzz target that
// explores the same agreement uses it too.
#pragma once

#include <string>

namespace support {

// A viewer run that polls for keys has drawn its menu: the file passed.
inline constexpr int menuReached = 0;

// The viewer's exit code for a parameter file of these bytes, or
// menuReached.
int ViewerCodeOf(const std::string& bytes);

// What the check says of the same file: its own exit code, and the code
// that the viewer ends with, by its order of tests, for the errors it
// reports on the parameter file (menuReached for none).
struct CheckCodes {
  int status = -1;
  int viewerCode = -1;
  std::string output;  // in JSON, whose kinds it goes by
};
CheckCodes CheckCodesOf(const std::string& bytes);

// What the check prints of the same file in the form named ("text" or
// "json").
std::string CheckOutputOf(const std::string& bytes, const std::string& format);

}  // namespace support
