// The host's monotonic clock, which the live machine's timer tick, its
// timeouts and the terminal session's waits count by.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr std::uint64_t nanosPerMillisecond = 1000000ULL;

// Nanoseconds since some fixed moment; never goes back.
std::uint64_t MonotonicNanos();

// Whole milliseconds from now until `due`, rounded up; 0 when it has passed.
int MillisecondsUntil(std::uint64_t due);

}  // namespace pc
