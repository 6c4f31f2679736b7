/*
 * Converts Dates to and from whole seconds since 30 December 1899, and through them to calendar
 * parts and QDateTime. Each conversion passes InRange, so only the years 100 to 9999 leave here.
 * The current time comes from the program's clock, is shifted to local time and moved onto the
 * Date epoch.
 */
#include "platform/system/dates.h"

#include "platform/system/calendar.h"
#include "platform/system/local_time.h"
#include "platform/timing/clock.h"

#include <cmath>

namespace platform {

namespace {

// Is -25569 days; subtracting it moves a day count from the 1970 epoch onto the 1899 one.
constexpr std::int64_t kDaysTo1899 = DaysFromCivil(1899, 12, 30);  // from 1970, negative
constexpr std::int64_t kFirstDay = DaysFromCivil(100, 1, 1) - kDaysTo1899;
constexpr std::int64_t kLastDay = DaysFromCivil(9999, 12, 31) - kDaysTo1899;

// Half-open: the last second allowed is 23:59:59 on 31 December 9999.
bool InRange(std::int64_t seconds) {
  return seconds >= kFirstDay * 86400 && seconds < (kLastDay + 1) * 86400;
}

}  // namespace

std::optional<std::int64_t> DateToSeconds(Date date) {
  if (!std::isfinite(date)) return std::nullopt;
  // Rejects far-off values before they reach integer arithmetic.
  if (date < static_cast<double>(kFirstDay) - 1 || date > static_cast<double>(kLastDay) + 2) {
    return std::nullopt;
  }
  const double whole = std::trunc(date);
  // The fraction counts forward from midnight even before the epoch: -1.25 gives -86400 + 21600 =
  // -64800 seconds.
  const double fraction = std::fabs(date - whole);
  // Rounds the time of day, which may carry into the next day.
  const std::int64_t seconds =
      static_cast<std::int64_t>(whole) * 86400 + std::llround(fraction * 86400.0);
  if (!InRange(seconds)) return std::nullopt;
  return seconds;
}

std::optional<Date> SecondsToDate(std::int64_t seconds) {
  if (!InRange(seconds)) return std::nullopt;
  // Floored, so -64800 seconds is day -1 with 21600 seconds into it, fraction 0.25, and the answer
  // -1 - 0.25 = -1.25 reverses DateToSeconds.
  const std::int64_t day = FloorDiv(seconds, 86400);
  const double fraction = static_cast<double>(seconds - day * 86400) / 86400.0;
  const double whole = static_cast<double>(day);
  return day >= 0 ? whole + fraction : whole - fraction;
}

std::optional<DateParts> DateToParts(Date date) {
  const auto seconds = DateToSeconds(date);
  if (!seconds) return std::nullopt;
  // Flooring keeps secondOfDay between 0 and 86399 for negative counts too.
  const std::int64_t day = FloorDiv(*seconds, 86400);
  const std::int64_t secondOfDay = *seconds - day * 86400;
  // Adding kDaysTo1899 turns the day back into a count from 1970, the epoch CivilFromDays works
  // from.
  const CivilDay civil = CivilFromDays(day + kDaysTo1899);
  return DateParts{static_cast<int>(civil.year),
                   civil.month,
                   civil.day,
                   static_cast<int>(secondOfDay / 3600),
                   static_cast<int>(secondOfDay / 60 % 60),
                   static_cast<int>(secondOfDay % 60)};
}

std::optional<Date> PartsToDate(const DateParts& p) {
  // DaysInMonth checks the day against the month and leap year, so 29 February 1900 is refused.
  if (p.year < 100 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
      p.day > DaysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
      p.minute > 59 || p.second < 0 || p.second > 59) {
    return std::nullopt;
  }
  const std::int64_t day = DaysFromCivil(p.year, p.month, p.day) - kDaysTo1899;
  return SecondsToDate(day * 86400 + p.hour * 3600 + p.minute * 60 + p.second);
}

QDateTime DateToUtcDateTime(Date date) {
  const auto p = DateToParts(date);
  if (!p) return {};
  return QDateTime(QDate(p->year, p->month, p->day), QTime(p->hour, p->minute, p->second), Qt::UTC);
}

std::optional<Date> DateTimeToDate(const QDateTime& dateTime) {
  if (!dateTime.isValid()) return std::nullopt;
  const QDate d = dateTime.date();
  const QTime t = dateTime.time();
  return PartsToDate({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()});
}

Date NowLocalDate() {
  const std::int64_t utc = FloorDiv(clock().nowUtc().toMSecsSinceEpoch(), 1000);
  // Without the zone's answer, UTC is the nearest thing to local time there is.
  const std::int64_t local = UtcToLocalSeconds(utc).value_or(utc);
  // A failed conversion answers 0, which is 30 December 1899 at midnight.
  return SecondsToDate(local + kDateEpochTo1970).value_or(0.0);
}

Date NowMinusTenYears() {
  auto parts = DateToParts(NowLocalDate());
  if (!parts) return 0.0;
  parts->year -= 10;
  // A year ten before one divisible by four leaves remainder 2 when divided by four and is never a
  // leap year, so PartsToDate would refuse 29 February there.
  if (parts->month == 2 && parts->day == 29) parts->day = 28;
  return PartsToDate(*parts).value_or(0.0);
}

}  // namespace platform
