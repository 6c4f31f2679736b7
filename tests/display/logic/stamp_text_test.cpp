/*
 * Tests how stamp texts are built from a UTC Date in three formats: UTC, local 24-hour and local
 * AM/PM. It also tests the format cycle and minute shifting with date roll-over. ScopedTz sets the
 * TZ variable and calls tzset, so each test's local-time conversions use a fixed zone. At builds
 * Dates from calendar parts.
 */
#include "display/logic/stamp_text.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "platform/system/dates.h"

namespace display {

namespace {

// Puts a time zone in place for one test.
class ScopedTz {
 public:
  // Remembers whether TZ was set and what it held, so the destructor can restore it or remove it.
  explicit ScopedTz(const char* tz) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
    qputenv("TZ", tz);
    tzset();
  }
  ~ScopedTz() {
    if (had_) {
      qputenv("TZ", old_);
    } else {
      qunsetenv("TZ");
    }
    // Without this second tzset, the C library would keep using the test zone after TZ is
    // restored.
    tzset();
  }

 private:
  bool had_;
  QByteArray old_;
};

Date At(int y, int mo, int d, int h, int mi, int s = 0) {
  // Dereferences without checking, so it is only meant for valid calendar parts.
  return *platform::PartsToDate({y, mo, d, h, mi, s});
}

}  // namespace

TEST(StampText, ThreeFormatsInAZoneSevenHoursBehind) {
  // MST7 is a fixed offset of seven hours with no daylight saving time, so every local time is the
  // UTC time minus 7 hours.
  ScopedTz tz("MST7");
  const struct {
    Date utc;
    const char* utcText;
    const char* localText;
    const char* amPmText;
  } cases[] = {
      {At(2026, 3, 7, 15, 7), "03/07/2026 15:07 UTC", "03/07/2026 08:07 LOC", "03/07/2026 8:07 AM"},
      // Local midnight and noon.
      {At(2026, 3, 7, 7, 0), "03/07/2026 07:00 UTC", "03/07/2026 00:00 LOC", "03/07/2026 12:00 AM"},
      {At(2026, 3, 7, 19, 0), "03/07/2026 19:00 UTC", "03/07/2026 12:00 LOC",
       "03/07/2026 12:00 PM"},
      // The local date is the day before.
      {At(2026, 3, 8, 3, 30), "03/08/2026 03:30 UTC", "03/07/2026 20:30 LOC", "03/07/2026 8:30 PM"},
      {At(2027, 1, 1, 0, 5), "01/01/2027 00:05 UTC", "12/31/2026 17:05 LOC", "12/31/2026 5:05 PM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StampText(c.utc, kStampUtc), c.utcText);
    EXPECT_EQ(StampText(c.utc, kStampLocal), c.localText);
    EXPECT_EQ(StampText(c.utc, kStampLocalAmPm), c.amPmText);
  }
}

TEST(StampText, LocalTimeFollowsTheRulesOfTheDate) {
  // This zone uses daylight saving time, so noon in January and 13:00 in July both come from 17:00
  // UTC.
  ScopedTz tz("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(StampText(At(2026, 1, 15, 17, 0), kStampLocal), "01/15/2026 12:00 LOC");
  EXPECT_EQ(StampText(At(2026, 7, 15, 17, 0), kStampLocal), "07/15/2026 13:00 LOC");
}

TEST(StampText, RoundedToTheSecondNoTimeAndOtherFormats) {
  ScopedTz tz("UTC0");
  // The time is rounded to the nearest second before the minutes are formatted, so 14:59:59.9
  // shows as 15:00.
  const Date almost = At(2026, 3, 7, 15, 0) - 0.1 / 86400;  // 14:59:59.9
  EXPECT_EQ(StampText(almost, kStampUtc), "03/07/2026 15:00 UTC");
  EXPECT_EQ(StampText(0, kStampUtc), "");
  // A format number outside the known ones produces the UTC form.
  EXPECT_EQ(StampText(At(2026, 3, 7, 15, 7), 7), "03/07/2026 15:07 UTC");
  EXPECT_EQ(StampText(std::nan(""), kStampLocal), "");
}

TEST(StampText, FormatCycle) {
  EXPECT_EQ(NextStampFormat(0), 1);
  EXPECT_EQ(NextStampFormat(1), 2);
  EXPECT_EQ(NextStampFormat(2), 0);
  // Values outside the cycle restart it at 0.
  EXPECT_EQ(NextStampFormat(-3), 0);
}

TEST(StampShift, StepsAndDateRoll) {
  EXPECT_EQ(StampShiftMinutes(true, 0), 1);
  EXPECT_EQ(StampShiftMinutes(false, 0), -1);
  // The shift argument 2 is Ctrl and gives a 10-minute step. Any other combination shown here
  // gives a 1-minute step.
  EXPECT_EQ(StampShiftMinutes(true, 2), 10);
  EXPECT_EQ(StampShiftMinutes(false, 2), -10);
  EXPECT_EQ(StampShiftMinutes(true, 3), 1);  // Ctrl with Shift: the small step

  const auto next = ShiftMinutes(At(2026, 12, 31, 23, 59), 1);
  ASSERT_TRUE(next);
  EXPECT_EQ(StampText(*next, kStampUtc), "01/01/2027 00:00 UTC");
  EXPECT_EQ(*next, At(2027, 1, 1, 0, 0));
  EXPECT_FALSE(ShiftMinutes(std::nan(""), 1));
}

TEST(StampShift, ManyOneMinuteShiftsStayExact) {
  Date t = At(2026, 3, 7, 15, 7);
  // 20000 minutes is 13 days 21 h 20 min, so 15:07 on the 7th becomes 12:27 on the 21st. Stepping
  // back the same number of minutes must return exactly to the start, with no drift left over.
  for (int i = 0; i < 20000; ++i) t = *ShiftMinutes(t, 1);
  EXPECT_EQ(t, At(2026, 3, 21, 12, 27));
  for (int i = 0; i < 20000; ++i) t = *ShiftMinutes(t, -1);
  EXPECT_EQ(t, At(2026, 3, 7, 15, 7));
  EXPECT_EQ(platform::DateToParts(t)->second, 0);
}

}  // namespace display
