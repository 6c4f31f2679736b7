/*
 * Checks conversion between calendar fields and a 64-bit tick count from 1601, the check of each
 * field's range, the split into 32-bit halves, and the shift between UTC and local ticks by the
 * offset in force at that date. The top of the range and the sign bit are tested on every
 * conversion.
 */
#include "platform/system/file_time.h"

#include "platform/system/scoped_time_zone.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace platform {

namespace {

// Builds the tick count of a UTC wall-clock time: seconds since 1970, shifted by
// kFileTimeEpochTo1970, times kFileTicksPerSecond.
FileTime Ft(int y, int mo, int d, int h, int mi, int s = 0) {
  const qint64 unix = QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch();
  return static_cast<FileTime>(unix + kFileTimeEpochTo1970) * kFileTicksPerSecond;
}

}  // namespace

TEST(FileTime, ConvertsKnownSystemTimesBothWays) {
  struct Case {
    SystemTime time;
    FileTime file;
  };
  // The third value in each SystemTime is the day of the week. The 999 ms case adds 9990000 ticks,
  // so one millisecond is 10000 ticks.
  const Case cases[] = {
      {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
      {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000},
      {{2024, 1, 1, 15, 12, 0, 0, 0}, 133497936000000000},
      {{2024, 2, 4, 29, 23, 59, 59, 999}, Ft(2024, 2, 29, 23, 59, 59) + 9990000},
      {{30827, 12, 5, 31, 23, 59, 59, 999}, 0x7FFF35F4F06C58F0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time.year);
    EXPECT_EQ(SystemTimeToFileTime(c.time), c.file);
    EXPECT_EQ(FileTimeToSystemTime(c.file), c.time);
  }
}

// Each case breaks one field of a date that is otherwise valid, so a refusal can only come from
// that field.
TEST(FileTime, EveryFieldChecksItsRange) {
  const SystemTime good{2023, 2, 0, 28, 10, 20, 30, 400};
  ASSERT_TRUE(SystemTimeToFileTime(good));
  struct Case {
    const char* what;
    void (*spoil)(SystemTime&);
  };
  const Case cases[] = {
      {"year 1600", [](SystemTime& t) { t.year = 1600; }},
      {"year 30828", [](SystemTime& t) { t.year = 30828; }},
      {"month 0", [](SystemTime& t) { t.month = 0; }},
      {"month 13", [](SystemTime& t) { t.month = 13; }},
      {"day 0", [](SystemTime& t) { t.day = 0; }},
      {"29 February 2023", [](SystemTime& t) { t.day = 29; }},
      {"hour 24", [](SystemTime& t) { t.hour = 24; }},
      {"minute 60", [](SystemTime& t) { t.minute = 60; }},
      {"second 60", [](SystemTime& t) { t.second = 60; }},
      {"1000 ms", [](SystemTime& t) { t.milliseconds = 1000; }},
  };
  for (const auto& c : cases) {
    SystemTime t = good;
    c.spoil(t);
    EXPECT_FALSE(SystemTimeToFileTime(t)) << c.what;
  }
  // The day of the week is the caller's business.
  SystemTime anyDay = good;
  // Nine is no day of the week, yet the result matches the valid date, so the day of the week is
  // never checked.
  anyDay.dayOfWeek = 9;
  EXPECT_EQ(SystemTimeToFileTime(anyDay), SystemTimeToFileTime(good));
}

TEST(FileTime, EndsBelowTwoToTheSixtyThird) {
  // The largest signed 64-bit count still converts; one above it is refused by all three
  // conversions.
  const auto last = FileTimeToSystemTime(0x7FFFFFFFFFFFFFFF);
  ASSERT_TRUE(last);
  EXPECT_EQ(*last, (SystemTime{30828, 9, 4, 14, 2, 48, 5, 477}));
  EXPECT_FALSE(FileTimeToSystemTime(0x8000000000000000));
  EXPECT_FALSE(FileTimeToLocalFileTime(0x8000000000000000));
  EXPECT_FALSE(LocalFileTimeToFileTime(0x8000000000000000));
}

// MakeFileTime takes the low half first, then the high half.
TEST(FileTime, HalvesAreLowFirst) {
  const FileTime t = 0x01D7'4E2A'89AB'CDEF;
  EXPECT_EQ(FileTimeLow(t), 0x89ABCDEFu);
  EXPECT_EQ(FileTimeHigh(t), 0x01D74E2Au);
  EXPECT_EQ(MakeFileTime(0x89ABCDEF, 0x01D74E2A), t);
}

TEST(FileTime, LocalConversionUsesTheOffsetOfThatDate) {
  testsupport::ScopedTimeZone tz("America/Chicago");
  struct Case {
    const char* what;
    FileTime utc;
    FileTime local;
  };
  // The winter case carries 1234567 extra ticks to show that parts of a second survive the shift.
  const Case cases[] = {
      {"winter", Ft(2024, 1, 15, 12, 0) + 1234567, Ft(2024, 1, 15, 6, 0) + 1234567},
      {"summer", Ft(2024, 7, 15, 12, 0), Ft(2024, 7, 15, 7, 0)},
      {"March 2006", Ft(2006, 3, 20, 12, 0), Ft(2006, 3, 20, 6, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileTimeToLocalFileTime(c.utc), c.local) << c.what;
    EXPECT_EQ(LocalFileTimeToFileTime(c.local), c.utc) << c.what;
  }
  // West of UTC the first hours of 1601 have no local time; the last ones east of it neither.
  EXPECT_FALSE(FileTimeToLocalFileTime(0));
  // At the top of the range, a zone nine hours east of UTC would have to add time past the largest
  // count, so the conversion is refused.
  testsupport::ScopedTimeZone tokyo("Asia/Tokyo");
  EXPECT_FALSE(FileTimeToLocalFileTime(0x7FFFFFFFFFFFFFFF));
}

}  // namespace platform
