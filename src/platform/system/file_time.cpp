/*
 * Converts between file times and broken-down dates, and between UTC and local file times. Every
 * conversion splits a file time into whole seconds since 1970 plus leftover 100-ns ticks, works on
 * the seconds with the calendar and local-time helpers, and joins the result back with
 * JoinFileTime, which refuses anything before 1601 or at 2^63 and beyond. Each public function
 * checks the 2^63 bound before splitting, because SplitFileTime casts to a signed 64-bit value.
 */
#include "platform/system/file_time.h"

#include "platform/system/calendar.h"
#include "platform/system/local_time.h"

namespace platform {

namespace {

// The first invalid file time; every value below it fits a signed 64-bit integer.
constexpr FileTime kFileTimeEnd = FileTime{1} << 63;
constexpr std::int64_t kTicks = static_cast<std::int64_t>(kFileTicksPerSecond);

// A file time split into whole seconds since 1970 and the 100-ns ticks left over.
struct Split {
  std::int64_t seconds1970;
  std::int64_t ticks;
};

// The value is never negative, so truncating division and remainder act as floor division:
// 10,000,005 ticks gives 1 - 11,644,473,600 seconds and 5 ticks.
Split SplitFileTime(FileTime t) {
  const auto value = static_cast<std::int64_t>(t);  // below 2^63, checked by the callers
  return {value / kTicks - kFileTimeEpochTo1970, value % kTicks};
}

// The seconds are checked first so that the unsigned multiply below cannot wrap; seconds below 0
// lie before 1601.
std::optional<FileTime> JoinFileTime(std::int64_t seconds1970, std::int64_t ticks) {
  const std::int64_t seconds = seconds1970 + kFileTimeEpochTo1970;
  if (seconds < 0 || seconds >= static_cast<std::int64_t>(kFileTimeEnd / kFileTicksPerSecond)) {
    return std::nullopt;
  }
  const FileTime value =
      static_cast<FileTime>(seconds) * kFileTicksPerSecond + static_cast<FileTime>(ticks);
  // Seconds just under the limit plus up to 9,999,999 ticks can still reach 2^63.
  if (value >= kFileTimeEnd) return std::nullopt;
  return value;
}

}  // namespace

// The day is checked against its own month and year; dayOfWeek is never read.
std::optional<FileTime> SystemTimeToFileTime(const SystemTime& t) {
  if (t.year < 1601 || t.year > 30827 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59 ||
      t.milliseconds > 999) {
    return std::nullopt;
  }
  const std::int64_t seconds =
      DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  // One millisecond is 10,000 ticks, so 500 ms becomes 5,000,000 ticks.
  return JoinFileTime(seconds, std::int64_t{t.milliseconds} * 10'000);
}

std::optional<SystemTime> FileTimeToSystemTime(FileTime time) {
  if (time >= kFileTimeEnd) return std::nullopt;
  const Split split = SplitFileTime(time);
  // Floor division keeps secondOfDay in 0 to 86399 for times before 1970 too (-1 second is day -1,
  // second 86399), which the unsigned hour, minute and second fields below need.
  const std::int64_t days = FloorDiv(split.seconds1970, 86400);
  const std::int64_t secondOfDay = split.seconds1970 - days * 86400;
  const CivilDay civil = CivilFromDays(days);
  SystemTime out;
  out.year = static_cast<std::uint16_t>(civil.year);
  out.month = static_cast<std::uint16_t>(civil.month);
  out.dayOfWeek = static_cast<std::uint16_t>(DayOfWeek(days));
  out.day = static_cast<std::uint16_t>(civil.day);
  out.hour = static_cast<std::uint16_t>(secondOfDay / 3600);
  out.minute = static_cast<std::uint16_t>(secondOfDay / 60 % 60);
  out.second = static_cast<std::uint16_t>(secondOfDay % 60);
  // Ticks finer than a millisecond are dropped.
  out.milliseconds = static_cast<std::uint16_t>(split.ticks / 10'000);
  return out;
}

// Only the whole seconds are shifted by the zone's offset; the leftover ticks are carried over
// unchanged.
std::optional<FileTime> FileTimeToLocalFileTime(FileTime utc) {
  if (utc >= kFileTimeEnd) return std::nullopt;
  const Split split = SplitFileTime(utc);
  const auto local = UtcToLocalSeconds(split.seconds1970);
  if (!local) return std::nullopt;
  return JoinFileTime(*local, split.ticks);
}

// Skipped and repeated wall times take whatever LocalToUtcSeconds picks for them.
std::optional<FileTime> LocalFileTimeToFileTime(FileTime local) {
  if (local >= kFileTimeEnd) return std::nullopt;
  const Split split = SplitFileTime(local);
  const auto utc = LocalToUtcSeconds(split.seconds1970);
  if (!utc) return std::nullopt;
  return JoinFileTime(*utc, split.ticks);
}

}  // namespace platform
