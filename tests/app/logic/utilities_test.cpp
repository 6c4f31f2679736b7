/*
 * These tests check the text and path helpers and the date conversions. The date tests run in a
 * fixture that fixes the time zone to one with daylight time and replaces "now" with a virtual
 * clock. Dates are compared as ISO text, so a failed conversion shows up as its readable fallback.
 * The cases cover round trips between UTC and local time, rounding to the second, skipped and
 * repeated local hours, and out-of-range inputs.
 */
#include "app/logic/utilities.h"

#include "platform/system/dates.h"
#include "platform/system/scoped_time_zone.h"
#include "platform/timing/virtual_clock.h"
#include "support/temp_dir.h"

#include <QDir>

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace app {

// The result is cut at the first NUL, so a leading NUL gives an empty string and text without a
// NUL comes back whole.
TEST(StripNulls, KeepsTextBeforeFirstNul) {
  struct Case {
    QString in;
    QString out;
  };
  const Case cases[] = {
      {QString::fromUtf8("abc\0def", 7), "abc"},
      {"abc", "abc"},
      {"", ""},
      {QString::fromUtf8("\0abc", 4), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StripNulls(c.in), c.out) << c.in.toStdString();
}

// Each helper answers 0 when a path of its own kind exists and `PathOtherKind` when the other kind
// is there. A path that is absent, lies under a file, or is empty gets the same error code from
// both helpers, and that code is neither 0 nor `PathOtherKind`.
TEST(DirMissingFileMissing, AnswerZeroTheOtherKindOrTheError) {
  testsupport::TempDir tmp;
  ASSERT_TRUE(QDir(tmp.path()).mkdir("Loop Images"));
  const QString file = tmp.write("Cumulor.ini", "x");
  struct Case {
    const char* what;
    QString path;
    Long dir;
    Long file;
  };
  const Case cases[] = {
      {"existing directory", tmp.file("Loop Images"), 0, PathOtherKind},
      {"existing file", file, PathOtherKind, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirMissing(c.path), c.dir) << c.what;
    EXPECT_EQ(FileMissing(c.path), c.file) << c.what;
  }
  const QString missing[] = {tmp.file("Saved Image Sets"), tmp.file("OpCities/Set1/a.gif"),
                             file + "/inner", QString()};
  for (const QString& path : missing) {
    const Long dir = DirMissing(path);
    EXPECT_NE(dir, 0) << path.toStdString();
    EXPECT_NE(dir, PathOtherKind) << path.toStdString();
    EXPECT_EQ(FileMissing(path), dir) << path.toStdString();
  }
}

// Conversions under a zone with daylight time; UTC image times become local ones.
class DateConversions : public ::testing::Test {
 protected:
  testsupport::ScopedTimeZone tz_{"America/Chicago"};
  // Members are built in declaration order, so the clock exists before `useClock_` installs it for
  // the test.
  platform::VirtualClock clock_{QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC)};
  platform::ScopedClock useClock_{clock_};

  static Date D(int y, int mo, int d, int h, int mi, int s = 0) {
    return platform::PartsToDate({y, mo, d, h, mi, s}).value();
  }
  // Dates are shown as ISO text without a zone; a date that can't be split into parts prints "no
  // date".
  static std::string Show(Date date) {
    const auto p = platform::DateToParts(date);
    if (!p) return "no date";
    return QDateTime(QDate(p->year, p->month, p->day), QTime(p->hour, p->minute, p->second))
        .toString(Qt::ISODate)
        .toStdString();
  }
  // The answer of a failed conversion at the clock's "now" (07:00 local on 1 June 2024).
  static std::string Fallback() { return "2014-06-01T07:00:00"; }
};

// In winter the zone is UTC-6 and in summer UTC-5: 12:00:59 UTC in July is 07:00:59 local. In 2006
// March 20 was still on standard time, and in 2007 it was on daylight time.
TEST_F(DateConversions, UtcToLocalAndBackByTheRulesOfThatDate) {
  struct Case {
    const char* what;
    Date utc;
    Date local;
  };
  const Case cases[] = {
      {"winter", D(2024, 1, 15, 12, 0), D(2024, 1, 15, 6, 0)},
      {"summer", D(2024, 7, 15, 12, 0, 59), D(2024, 7, 15, 7, 0, 59)},
      {"over midnight", D(2024, 7, 1, 3, 30), D(2024, 6, 30, 22, 30)},
      {"March 2006, before that year's daylight time", D(2006, 3, 20, 12, 0), D(2006, 3, 20, 6, 0)},
      {"March 2007, after the rule change", D(2007, 3, 20, 12, 0), D(2007, 3, 20, 7, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Show(FileTimeToDate(DateToFileTime(c.utc))), Show(c.local)) << c.what;
    EXPECT_EQ(Show(LocalDateToUtc(c.local)), Show(c.utc)) << c.what;
  }
}

TEST_F(DateConversions, DateToFileTimeHasNoZoneAndRoundsToTheSecond) {
  // File times count 100 ns ticks, so one second is 10,000,000. The date 45306.5 is noon on this
  // day, and the conversion rounds to the nearest second: 0.4 s past noon gives noon, while 0.6 s
  // past gives noon plus one second.
  const platform::FileTime noon = 133497936000000000;  // 15 January 2024 12:00:00
  EXPECT_EQ(DateToFileTime(D(2024, 1, 15, 12, 0)), noon);
  EXPECT_EQ(DateToFileTime(45306.49999999), noon);
  EXPECT_EQ(DateToFileTime(45306.5 + 0.4 / 86400), noon);
  EXPECT_EQ(DateToFileTime(45306.5 + 0.6 / 86400), noon + 10'000'000);
  EXPECT_EQ(DateToFileTime(45306.5 - 0.6 / 86400), noon - 10'000'000);
  // The value rounds to 12:00 local time, which in January is 18:00 UTC.
  EXPECT_EQ(Show(LocalDateToUtc(45306.49999999)), "2024-01-15T18:00:00");
}

TEST_F(DateConversions, FileTimeToDateDropsMilliseconds) {
  const platform::FileTime noon = 133497936000000000;
  // 9,999,999 ticks is just under a second, and it is dropped rather than rounded, leaving 12:00
  // UTC, shown as 06:00 local.
  EXPECT_EQ(Show(FileTimeToDate(noon + 9'999'999)), "2024-01-15T06:00:00");
}

TEST_F(DateConversions, SkippedAndRepeatedLocalTimesHaveOneAnswer) {
  // 02:30 on 10 March 2024 was skipped: it reads on standard time.
  EXPECT_EQ(Show(LocalDateToUtc(D(2024, 3, 10, 2, 30))), "2024-03-10T08:30:00");
  // 01:30 on 3 November 2024 came twice: the first, on daylight time.
  EXPECT_EQ(Show(LocalDateToUtc(D(2024, 11, 3, 1, 30))), "2024-11-03T06:30:00");
}

// Date-to-file-time failures answer 0: a NaN, anything before 1601, and values too large.
// File-time-to-date failures and local-to-UTC failures answer the clock's fallback date. File time
// 0 is midnight UTC at the start of 1601, which is still in 1600 at UTC-6.
TEST_F(DateConversions, FailuresAnswerTheFallbacks) {
  EXPECT_EQ(DateToFileTime(std::nan("")), 0u);
  EXPECT_EQ(DateToFileTime(D(1600, 12, 31, 23, 59, 59)), 0u);
  EXPECT_EQ(DateToFileTime(D(1601, 1, 1, 0, 0)), 0u);  // the first file time is 0 too
  EXPECT_EQ(DateToFileTime(1e12), 0u);
  EXPECT_EQ(Show(FileTimeToDate(0x8000000000000000)), Fallback());
  EXPECT_EQ(Show(FileTimeToDate(0)), Fallback());                   // before 1601 in local time
  EXPECT_EQ(Show(FileTimeToDate(0x7FFFFFFFFFFFFFFF)), Fallback());  // beyond the year 9999
  EXPECT_EQ(Show(LocalDateToUtc(std::nan(""))), Fallback());
  EXPECT_EQ(Show(LocalDateToUtc(D(1500, 1, 1, 0, 0))), Fallback());
}

}  // namespace app
