#include "app/logic/clock_text.h"

#include <gtest/gtest.h>

namespace app {

namespace {
QDateTime Utc(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}
// The UTC instant of a local wall-clock time.
QDateTime LocalAsUtc(int y, int mo, int d, int h, int mi, int s) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime).toUTC();
}
}  // namespace

TEST(ClockText, FormatsOfTheThreeKinds) {
  struct Case {
    const char* what;
    Integer format;
    QDateTime now;
    const char* text;
  };
  const Case cases[] = {
      {"UTC, the example", 0, Utc(2026, 7, 4, 18, 5, 9), "7/4/2026  18:05:09 UTC"},
      {"UTC, milliseconds dropped", 0, Utc(2026, 7, 4, 18, 5, 9, 999), "7/4/2026  18:05:09 UTC"},
      {"UTC, two-digit month and day", 0, Utc(2026, 12, 31, 0, 0, 0), "12/31/2026  00:00:00 UTC"},
      {"local 24-hour", 1, LocalAsUtc(2026, 7, 4, 18, 5, 9), "7/4/2026  18:05:09 LOC"},
      {"local 12-hour evening", 2, LocalAsUtc(2026, 7, 4, 18, 5, 9), "7/4/2026  6:05:09 PM"},
      {"local 12-hour past midnight", 2, LocalAsUtc(2026, 7, 4, 0, 5, 9), "7/4/2026  12:05:09 AM"},
      {"local 12-hour noon", 2, LocalAsUtc(2026, 7, 4, 12, 0, 0), "7/4/2026  12:00:00 PM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ClockTextAt(c.format, c.now), QString::fromLatin1(c.text));
  }
  EXPECT_FALSE(ClockTextAt(3, Utc(2026, 7, 4, 18, 5, 9)));
  EXPECT_FALSE(ClockTextAt(-1, Utc(2026, 7, 4, 18, 5, 9)));
}

TEST(ClockText, RightClickStepsTheFormatAndLeavesOthers) {
  EXPECT_EQ(NextClockFormat(0), 1);
  EXPECT_EQ(NextClockFormat(1), 2);
  EXPECT_EQ(NextClockFormat(2), 0);
  EXPECT_EQ(NextClockFormat(7), 7);
  EXPECT_EQ(NextClockFormat(-1), -1);
}

}  // namespace app
