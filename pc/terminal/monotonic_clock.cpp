/*
 * Reads the monotonic clock and turns deadlines on it into waits.
 */
#include "pc/terminal/monotonic_clock.h"

#include <time.h>

namespace pc {

std::uint64_t MonotonicNanos() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ULL + static_cast<std::uint64_t>(now.tv_nsec);
}

int MillisecondsUntil(std::uint64_t due) {
  std::uint64_t now = MonotonicNanos();
  // Comparing first keeps the unsigned subtraction from wrapping; 1 ns left gives 1.
  return due > now ? static_cast<int>((due - now + nanosPerMillisecond - 1) / nanosPerMillisecond) : 0;
}

}  // namespace pc
