/*
 * Checks the local offset, in seconds, for a UTC instant under the current TZ. It also checks the
 * conversions each way, including the hour a spring change skips and the hour an autumn change
 * repeats. The TZ is set per case, so the rules applied are those of that zone and date.
 */
#include "platform/system/local_time.h"

#include "platform/system/scoped_time_zone.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace platform {

namespace {

// Seconds since 1970 of a wall-clock time read as UTC; local wall times in the tables use it too.
std::int64_t Seconds(int y, int mo, int d, int h, int mi, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch();
}

}  // namespace

TEST(UtcOffsetAt, FollowsTheRulesInForceAtThatDate) {
  testsupport::ScopedTimeZone tz("America/Chicago");
  struct Case {
    const char* what;
    std::int64_t utc;
    std::int64_t offset;
  };
  // 08:00 UTC is 02:00 standard time, the moment clocks jumped, so one second earlier still gets
  // -6 hours. Before 1883 the zone has no standard offset: -21036 seconds.
  const Case cases[] = {
      {"winter", Seconds(2024, 1, 15, 12, 0), -6 * 3600},
      {"summer", Seconds(2024, 7, 15, 12, 0), -5 * 3600},
      // Daylight time began on 2 April in 2006 and on 11 March from 2007 on.
      {"March 2006", Seconds(2006, 3, 20, 12, 0), -6 * 3600},
      {"March 2007", Seconds(2007, 3, 20, 12, 0), -5 * 3600},
      {"local mean time before 1883", Seconds(1850, 1, 1, 12, 0), -(5 * 3600 + 50 * 60 + 36)},
      {"just before the spring jump", Seconds(2024, 3, 10, 7, 59, 59), -6 * 3600},
      {"at the spring jump", Seconds(2024, 3, 10, 8, 0), -5 * 3600},
  };
  // Local seconds are UTC seconds plus the offset. For example, winter noon UTC minus 6 hours
  // gives 06:00.
  for (const auto& c : cases) {
    EXPECT_EQ(UtcOffsetAt(c.utc), c.offset) << c.what;
    EXPECT_EQ(UtcToLocalSeconds(c.utc), c.utc + c.offset) << c.what;
  }
}

// The offset follows a TZ changed while running. A fixed offset read once would give 0 for both
// zones.
TEST(UtcOffsetAt, SeesAChangeOfTz) {
  const std::int64_t t = Seconds(2024, 1, 15, 12, 0);
  {
    testsupport::ScopedTimeZone tz("UTC");
    EXPECT_EQ(UtcOffsetAt(t), 0);
  }
  testsupport::ScopedTimeZone tz("Asia/Tokyo");
  EXPECT_EQ(UtcOffsetAt(t), 9 * 3600);
}

TEST(LocalToUtcSeconds, InvertsAndAnswersSkippedAndRepeatedTimes) {
  struct Case {
    const char* zone;
    const char* what;
    std::int64_t local;
    std::int64_t utc;
  };
  // A skipped local time is read with the offset before the jump: 02:30 plus 6 hours gives 08:30
  // UTC. A repeated one takes its first pass: 01:30 plus 5 hours gives 06:30. In Berlin, 02:30
  // skipped minus 1 hour gives 01:30, and 02:30 repeated minus 2 hours gives 00:30.
  const Case cases[] = {
      {"America/Chicago", "winter", Seconds(2024, 1, 15, 6, 0), Seconds(2024, 1, 15, 12, 0)},
      {"America/Chicago", "summer", Seconds(2024, 7, 15, 7, 0), Seconds(2024, 7, 15, 12, 0)},
      {"America/Chicago", "March 2006", Seconds(2006, 3, 20, 6, 0), Seconds(2006, 3, 20, 12, 0)},
      // 02:00 to 03:00 did not happen: read on standard time, 02:30 is 03:30 daylight time.
      {"America/Chicago", "skipped", Seconds(2024, 3, 10, 2, 30), Seconds(2024, 3, 10, 8, 30)},
      {"America/Chicago", "after the jump", Seconds(2024, 3, 10, 3, 0), Seconds(2024, 3, 10, 8, 0)},
      // 01:00 to 02:00 happened twice: the first time, on daylight time.
      {"America/Chicago", "repeated", Seconds(2024, 11, 3, 1, 30), Seconds(2024, 11, 3, 6, 30)},
      {"America/Chicago", "before the repeat", Seconds(2024, 11, 3, 0, 59, 59),
       Seconds(2024, 11, 3, 5, 59, 59)},
      {"America/Chicago", "after the repeat", Seconds(2024, 11, 3, 2, 0),
       Seconds(2024, 11, 3, 8, 0)},
      {"Europe/Berlin", "skipped east of UTC", Seconds(2024, 3, 31, 2, 30),
       Seconds(2024, 3, 31, 1, 30)},
      {"Europe/Berlin", "repeated east of UTC", Seconds(2024, 10, 27, 2, 30),
       Seconds(2024, 10, 27, 0, 30)},
  };
  for (const auto& c : cases) {
    // Scoped inside the loop, so each case's zone is put back before the next case sets its own.
    testsupport::ScopedTimeZone tz(c.zone);
    EXPECT_EQ(LocalToUtcSeconds(c.local), c.utc) << c.zone << " " << c.what;
  }
}

}  // namespace platform
