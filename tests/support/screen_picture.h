// Screen pictures for tests: rows of text and rows of attributes of a
// rectangle of the screen, each attribute shown as the letter a legend gives
// it, compared as a whole and printed on failure.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pc/virtual_pc.h"

namespace support {

using Legend = std::map<std::uint8_t, char>;  // attribute -> letter; others show as '?'

struct Picture {
  std::vector<std::string> text;        // code page 437 bytes as they are
  std::vector<std::string> attributes;  // one legend letter per cell
};

Picture Capture(const pc::VirtualPc& machine, int top, int left, int bottom, int right,
                const Legend& legend);

// All rows of the screen, characters and attribute bytes, for comparing two
// moments of a run exactly.
struct Cells {
  std::vector<std::uint8_t> bytes;
  bool operator==(const Cells&) const = default;
};
Cells Snapshot(const pc::VirtualPc& machine);
// The rows and columns where two snapshots differ, for failure messages.
std::string Differences(const Cells& expected, const Cells& actual, int columns);

::testing::AssertionResult SamePicture(const Picture& expected, const Picture& actual);

inline ::testing::AssertionResult ScreenIs(const pc::VirtualPc& machine, int top, int left,
                                           int bottom, int right, const Legend& legend,
                                           std::vector<std::string> text,
                                           std::vector<std::string> attributes) {
  return SamePicture(Picture{std::move(text), std::move(attributes)},
                     Capture(machine, top, left, bottom, right, legend));
}

}  // namespace support

// EXPECT_SCREEN(machine, top, left, bottom, right, legend, {text rows}, {attribute rows})
#define EXPECT_SCREEN(machine, top, left, bottom, right, legend, ...)                         \
  do {                                                                                        \
    ::testing::AssertionResult screenResult =                                                 \
        ::support::ScreenIs(machine, top, left, bottom, right, legend, __VA_ARGS__);          \
    EXPECT_TRUE(screenResult);                                                                \
  } while (0)
