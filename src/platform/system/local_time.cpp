#include "platform/system/local_time.h"

#include <ctime>
#include <limits>

namespace platform {

namespace {

static_assert(sizeof(std::time_t) >= 8, "local time needs a 64-bit time_t");

// A day either side of a wall time reaches past any offset (at most about 15 hours), so the
// offsets seen there are the ones that can apply to it.
constexpr std::int64_t kProbe = 86400;
constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 4;

}  // namespace

std::optional<std::int64_t> UtcOffsetAt(std::int64_t utcSeconds) {
  if (utcSeconds > kLimit || utcSeconds < -kLimit) return std::nullopt;
  // localtime_r alone does not re-read TZ.
  tzset();
  const std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm parts{};
  if (localtime_r(&t, &parts) == nullptr) return std::nullopt;
  return static_cast<std::int64_t>(parts.tm_gmtoff);
}

std::optional<std::int64_t> UtcToLocalSeconds(std::int64_t utcSeconds) {
  const auto offset = UtcOffsetAt(utcSeconds);
  if (!offset) return std::nullopt;
  return utcSeconds + *offset;
}

std::optional<std::int64_t> LocalToUtcSeconds(std::int64_t localSeconds) {
  if (localSeconds > kLimit || localSeconds < -kLimit) return std::nullopt;
  std::optional<std::int64_t> earliest;
  std::optional<std::int64_t> largestOffset;
  for (const std::int64_t probe : {localSeconds - kProbe, localSeconds, localSeconds + kProbe}) {
    const auto offset = UtcOffsetAt(probe);
    if (!offset) return std::nullopt;
    if (!largestOffset || *offset > *largestOffset) largestOffset = offset;
    const std::int64_t candidate = localSeconds - *offset;
    const auto check = UtcOffsetAt(candidate);
    if (!check) return std::nullopt;
    if (*check == *offset && (!earliest || candidate < *earliest)) earliest = candidate;
  }
  if (earliest) return earliest;
  // A skipped wall time: the earliest instant it could name still lies before the jump, and
  // the offset there is the one in force before it.
  const auto before = UtcOffsetAt(localSeconds - *largestOffset);
  if (!before) return std::nullopt;
  return localSeconds - *before;
}

}  // namespace platform
