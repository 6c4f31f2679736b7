/*
 * Tests conversions of Date, a double that counts days from 30 December 1899 with the time of day
 * as its fraction. DateToParts rounds to the nearest second and refuses values outside 1 January
 * 100 to 31 December 9999 23:59:59. PartsToDate is its inverse and refuses impossible fields. The
 * QDateTime converters work in UTC. NowLocalDate and NowMinusTenYears read the clock installed by
 * ScopedClock in the zone set by ScopedTimeZone.
 */
#include "platform/system/dates.h"

#include "platform/system/scoped_time_zone.h"
#include "platform/timing/virtual_clock.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace platform {

TEST(DateToParts, ReadsDatesToTheNearestSecond) {
  struct Case {
    Date date;
    DateParts parts;
  };
  // For example, 45306.99999999 has a fraction of about 86399.9991 seconds, which rounds to 86400
  // and so moves to 16 January at midnight. The fraction 0.6 / 86400 is 0.6 seconds, which rounds
  // up to one second.
  const Case cases[] = {
      {0.0, {1899, 12, 30, 0, 0, 0}},
      {1.0, {1899, 12, 31, 0, 0, 0}},
      {25569.0, {1970, 1, 1, 0, 0, 0}},
      {45306.5, {2024, 1, 15, 12, 0, 0}},
      // Sums of fractions fall a hair short of the second they mean.
      {45306.49999999, {2024, 1, 15, 12, 0, 0}},
      {45306.0 + 59.0 / 86400.0 - 1e-9, {2024, 1, 15, 0, 0, 59}},
      {45306.0 + 0.4 / 86400.0, {2024, 1, 15, 0, 0, 0}},
      {45306.0 + 0.6 / 86400.0, {2024, 1, 15, 0, 0, 1}},
      {45306.99999999, {2024, 1, 16, 0, 0, 0}},
      {45351.75, {2024, 2, 29, 18, 0, 0}},
      // Before 30 December 1899 the fraction still counts forward from midnight.
      {-1.25, {1899, 12, 29, 6, 0, 0}},
      {-0.5, {1899, 12, 30, 12, 0, 0}},
      {-2.99999999, {1899, 12, 29, 0, 0, 0}},
      {-657434.0, {100, 1, 1, 0, 0, 0}},
      {2958465.0 + 86399.0 / 86400.0, {9999, 12, 31, 23, 59, 59}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    const auto parts = DateToParts(c.date);
    ASSERT_TRUE(parts);
    EXPECT_EQ(*parts, c.parts);
  }
}

TEST(DateToParts, RefusesWhatIsNoDate) {
  // 2958465.99999999 lies below the last valid value but rounds past 31 December 9999 23:59:59, so
  // it is refused.
  const Date cases[] = {std::nan(""),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(),
                        -657435.0,
                        2958466.0,
                        2958465.99999999,
                        1e300,
                        -1e300};
  for (const Date d : cases) EXPECT_FALSE(DateToParts(d)) << d;
}

TEST(PartsToDate, IsTheInverseAndRefusesImpossibleParts) {
  const DateParts round[] = {{1899, 12, 30, 0, 0, 0},   {2024, 1, 15, 12, 0, 0},
                             {1899, 12, 29, 6, 0, 0},   {1601, 1, 1, 0, 0, 0},
                             {2000, 2, 29, 23, 59, 59}, {9999, 12, 31, 23, 59, 59}};
  for (const auto& p : round) {
    const auto date = PartsToDate(p);
    ASSERT_TRUE(date) << p.year;
    EXPECT_EQ(DateToParts(*date), p) << *date;
  }
  // Whole hours give exact values: half a day is 0.5 and 06:00 is a quarter, counted forward from
  // -2, which gives -1.25.
  EXPECT_EQ(PartsToDate({2024, 1, 15, 12, 0, 0}), 45306.5);
  EXPECT_EQ(PartsToDate({1899, 12, 29, 6, 0, 0}), -1.25);
  // Refused: 29 February in a year that is not a leap year, 31 April, months 0 and 13, hour 24,
  // minute 60, second 60, a negative hour, and the years 99 and 10000, which fall outside the
  // range.
  const DateParts bad[] = {{2023, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
                           {2024, 13, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
                           {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0}, {99, 12, 31, 0, 0, 0},
                           {10000, 1, 1, 0, 0, 0}};
  for (const auto& p : bad)
    EXPECT_FALSE(PartsToDate(p)) << p.year << "-" << p.month << "-" << p.day;
}

TEST(DateToUtcDateTime, CarriesTheFieldsBothWays) {
  // The value falls a hair short of noon and is rounded to 12:00:00 before the QDateTime is built.
  const QDateTime dt = DateToUtcDateTime(45306.49999999);
  EXPECT_EQ(dt, QDateTime(QDate(2024, 1, 15), QTime(12, 0, 0), Qt::UTC));
  EXPECT_FALSE(DateToUtcDateTime(std::nan("")).isValid());
  // 999 ms is dropped rather than rounded up, so the result is exactly noon, 45306.5.
  EXPECT_EQ(DateTimeToDate(QDateTime(QDate(2024, 1, 15), QTime(12, 0, 0, 999), Qt::UTC)), 45306.5);
  // An invalid QDateTime gives an empty result, not a number.
  EXPECT_FALSE(DateTimeToDate(QDateTime()));
}

TEST(NowMinusTenYears, IsTheLocalDateTimeTenCalendarYearsBack) {
  testsupport::ScopedTimeZone tz("America/Chicago");
  VirtualClock vc(QDateTime(QDate(2024, 6, 1), QTime(12, 0, 30, 700), Qt::UTC));
  ScopedClock use(vc);
  // In June, Chicago is on daylight time, UTC-5, so 12:00:30 UTC reads 07:00:30 local, with the
  // 700 ms dropped.
  EXPECT_EQ(DateToParts(NowLocalDate()), (DateParts{2024, 6, 1, 7, 0, 30}));
  EXPECT_EQ(DateToParts(NowMinusTenYears()), (DateParts{2014, 6, 1, 7, 0, 30}));
  // The local date is still 29 February here; ten years back there is none.
  vc.setNowUtc(QDateTime(QDate(2024, 3, 1), QTime(3, 0), Qt::UTC));
  // At 03:00 UTC on 1 March it is 21:00 on 29 February in Chicago, on standard time, UTC-6. 2014
  // has no 29 February, so the date falls back to 28 February.
  EXPECT_EQ(DateToParts(NowMinusTenYears()), (DateParts{2014, 2, 28, 21, 0, 0}));
}

}  // namespace platform
