// Running a built program as the user would, with no terminal attached:
// standard input from /dev/null, standard output and error captured apart.
#pragma once

#include <string>
#include <vector>

namespace support {

struct ProcessResult {
  int exitCode = -1;  // -1 when it did not end normally, or was killed after 20 seconds
  std::string output;  // standard output
  std::string errors;  // standard error
};

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& directory = "");

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes, bool executable = false);

// A fresh directory under the system's temporary directory, removed with
// the object.
struct TemporaryDirectory {
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  std::string path;
};

}  // namespace support
