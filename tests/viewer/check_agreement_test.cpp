// The check agrees with the viewer: over the parameter files of the fuzz
// corpus, and seeded changes to each, the viewer ends with code 3 or 4
// exactly when the check reports an error of that kind, and gets as far as
// its menu exactly when the check reports no error.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/check_agreement.h"
#include "tests/support/process.h"

namespace support {
namespace {

// A line-wise change: a line dropped, doubled, cut short, given a blank at
// its end or a ";" or a closing character somewhere, or two lines swapped.
std::string Changed(const std::string& bytes, std::mt19937& random) {
  std::vector<std::string> lines;
  std::istringstream stream(bytes);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  if (lines.empty()) lines.emplace_back();
  std::size_t k = random() % lines.size();
  std::string& line = lines[k];
  std::size_t at = line.empty() ? 0 : random() % line.size();
  switch (random() % 7) {
    case 0: lines.erase(lines.begin() + static_cast<long>(k)); break;
    case 1: lines.insert(lines.begin() + static_cast<long>(k), line); break;
    case 2: line.resize(at); break;
    case 3: line.insert(line.size() - (!line.empty() && line.back() == '\r'), " "); break;
    case 4: line.insert(at, ";"); break;
    case 5: line.insert(at, random() % 2 ? "<Head;hint;0>" : "[Item;title;1]"); break;
    case 6: std::swap(line, lines[random() % lines.size()]); break;
  }
  std::string changed;
  for (const std::string& l : lines) changed += l + "\n";
  return changed;
}

TEST(CheckAgreement, TheViewerEndsWithTheCodeOfTheErrorsTheCheckReports) {
  std::vector<std::string> corpus;
  for (const auto& entry : std::filesystem::directory_iterator(QUILO_PARAMETER_CORPUS))
    corpus.push_back(entry.path().string());
  std::sort(corpus.begin(), corpus.end());
  ASSERT_GE(corpus.size(), 100u);
  std::mt19937 random(17);
  std::array<int, 5> codes{};
  for (const std::string& path : corpus) {
    std::string bytes = ReadWholeFile(path);
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(path + " change " + std::to_string(round));
      int code = ViewerCodeOf(bytes);
      ASSERT_GE(code, 0);
      ASSERT_LE(code, 4);
      ++codes[static_cast<std::size_t>(code)];
      CheckCodes check = CheckCodesOf(bytes);
      EXPECT_EQ(check.viewerCode, code) << check.output;
      EXPECT_EQ(check.status, check.viewerCode == menuReached ? 0 : 1) << check.output;
      bytes = Changed(bytes, random);
    }
  }
  // The files take every way the viewer has past the parameter file.
  EXPECT_GT(codes[menuReached], 0);
  EXPECT_GT(codes[3], 0);
  EXPECT_GT(codes[4], 0);
}

}  // namespace
}  // namespace support
