#pragma once
// The local time zone: UTC offsets by the zone rules in force at the date asked about (the
// historical rules of the TZ database, not today's offset). Times are whole seconds since
// 1 January 1970 00:00; a "local" count is the local wall clock read as if it were UTC.
// The zone is the process's (TZ, else /etc/localtime); a change of TZ is seen on the next call.
#include <cstdint>
#include <optional>

namespace platform {

// The offset of local time from UTC, in seconds east, at the given UTC instant; nothing when the
// system cannot convert that instant.
std::optional<std::int64_t> UtcOffsetAt(std::int64_t utcSeconds);

// The local wall clock at a UTC instant.
std::optional<std::int64_t> UtcToLocalSeconds(std::int64_t utcSeconds);

// The UTC instant of a local wall-clock time. Wall times that do not occur or occur twice have a
// fixed answer:
// - skipped (clocks jump forward): read with the offset in force before the jump, so 02:30 in a
//   02:00-to-03:00 jump is 03:30 after it;
// - repeated (clocks go back): the first occurrence, still on the offset before the change.
std::optional<std::int64_t> LocalToUtcSeconds(std::int64_t localSeconds);

}  // namespace platform
