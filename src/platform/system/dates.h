#pragma once
// Dates: the program's date-time values, days since 30 December 1899 with the time of day as the
// fraction. Before that day the whole part counts back and the fraction still counts forward
// from midnight (-1.25 is 29 December 1899, 06:00), as stored dates have always read. A Date
// carries no time zone; the caller knows whether it holds UTC or local time.
#include "platform/system/types.h"

#include <QDateTime>

#include <optional>

namespace platform {

struct DateParts {
  int year = 0;    // 100 to 9999
  int month = 0;   // 1 to 12
  int day = 0;     // 1 to the month's last day
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
  int second = 0;  // 0 to 59

  friend bool operator==(const DateParts&, const DateParts&) = default;
};

// The date and time of a Date, rounded to the nearest second (so 0.49999999 is 12:00:00, not
// 11:59:59). Nothing for a value that is not a number or lies outside the years 100 to 9999.
std::optional<DateParts> DateToParts(Date date);
// Nothing for a date or time that does not exist (31 April, 24:00, the year 10000).
std::optional<Date> PartsToDate(const DateParts& parts);

// The Date's date and time as a QDateTime in UTC (to the second); invalid when DateToParts has
// nothing.
QDateTime DateToUtcDateTime(Date date);
// The date and time a QDateTime shows in its own time zone, milliseconds dropped; nothing for an
// invalid or out-of-range value.
std::optional<Date> DateTimeToDate(const QDateTime& dateTime);

// Whole seconds since 30 December 1899 00:00 of a Date (rounded to the nearest second), and back.
std::optional<std::int64_t> DateToSeconds(Date date);
std::optional<Date> SecondsToDate(std::int64_t seconds);

// Whole seconds between 30 December 1899 and 1 January 1970.
inline constexpr std::int64_t kDateEpochTo1970 = 2'209'161'600;

// The local date and time now, to the second, from the program's clock.
Date NowLocalDate();
// The local date and time now, ten calendar years back (29 February becomes 28 February): the
// answer of a date conversion that failed.
Date NowMinusTenYears();

}  // namespace platform
