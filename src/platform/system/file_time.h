#pragma once
// The system's file times and broken-down system times, and the conversions between them and
// between UTC and local time.
#include <cstdint>
#include <optional>

namespace platform {

// 100-nanosecond intervals since 1 January 1601 00:00, in UTC, or on the local wall clock for a
// "local file time". Valid values are below 2^63 (the year 30828).
using FileTime = std::uint64_t;

inline constexpr FileTime kFileTicksPerSecond = 10'000'000;
// Seconds from 1 January 1601 to 1 January 1970.
inline constexpr std::int64_t kFileTimeEpochTo1970 = 11'644'473'600;

// The two 32-bit halves of a file time, low first, as records store it.
inline constexpr std::uint32_t FileTimeLow(FileTime t) { return static_cast<std::uint32_t>(t); }
inline constexpr std::uint32_t FileTimeHigh(FileTime t) {
  return static_cast<std::uint32_t>(t >> 32);
}
inline constexpr FileTime MakeFileTime(std::uint32_t low, std::uint32_t high) {
  return (static_cast<FileTime>(high) << 32) | low;
}

// A broken-down date and time, each field 16 bits.
struct SystemTime {
  std::uint16_t year = 0;          // 1601 to 30827
  std::uint16_t month = 0;         // 1 to 12
  std::uint16_t dayOfWeek = 0;     // 0 = Sunday; ignored when converting to a file time
  std::uint16_t day = 0;           // 1 to the month's last day
  std::uint16_t hour = 0;          // 0 to 23
  std::uint16_t minute = 0;        // 0 to 59
  std::uint16_t second = 0;        // 0 to 59
  std::uint16_t milliseconds = 0;  // 0 to 999

  friend bool operator==(const SystemTime&, const SystemTime&) = default;
};

// Nothing when a field is out of its range or the day does not exist in the month.
std::optional<FileTime> SystemTimeToFileTime(const SystemTime& time);
// Nothing for a file time of 2^63 or more. The day of the week is filled in.
std::optional<SystemTime> FileTimeToSystemTime(FileTime time);

// UTC to local wall clock, with the zone's offset at that instant (its rules of that date).
// Nothing when the system cannot convert it or the result leaves the valid range.
std::optional<FileTime> FileTimeToLocalFileTime(FileTime utc);
// Local wall clock to UTC, by the same rules; skipped and repeated wall times are answered as
// LocalToUtcSeconds (local_time.h) answers them.
std::optional<FileTime> LocalFileTimeToFileTime(FileTime local);

}  // namespace platform
