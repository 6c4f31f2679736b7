/*
 * Converts between Dates, system times and file times, and checks what kind of thing a path names.
 * Each conversion chains platform steps that may fail, and a step runs only when the one before it
 * succeeded. Any failure ends in a fixed fallback: the local time now minus ten years for a Date,
 * 0 for a file time. The path checks read the attributes once and map the error or the path's kind
 * to one number.
 */
#include "app/logic/utilities.h"

#include "platform/system/dates.h"
#include "platform/system/file_attributes.h"

#include <optional>

namespace app {

namespace {

std::optional<platform::SystemTime> DateToSystemTime(Date date) {
  const auto p = platform::DateToParts(date);
  // A system time holds years 1601 to 30827; a Date's years 100 to 9999.
  if (!p || p->year < 1601) return std::nullopt;
  platform::SystemTime st;
  // Each part fits in 16 bits once the year is at least 1601, since a Date's year stops at 9999.
  st.year = static_cast<std::uint16_t>(p->year);
  st.month = static_cast<std::uint16_t>(p->month);
  st.day = static_cast<std::uint16_t>(p->day);
  st.hour = static_cast<std::uint16_t>(p->hour);
  st.minute = static_cast<std::uint16_t>(p->minute);
  st.second = static_cast<std::uint16_t>(p->second);
  return st;
}

std::optional<Date> SystemTimeToDate(const platform::SystemTime& st) {
  return platform::PartsToDate({st.year, st.month, st.day, st.hour, st.minute, st.second});
}

}  // namespace

QString StripNulls(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  return nul < 0 ? text : text.left(nul);
}

Long DirMissing(const QString& path) {
  const platform::PathAttributes a = platform::ReadPathAttributes(path);
  // The query's error number is passed on unchanged, so a missing path answers the same number
  // here as in FileMissing.
  if (a.error != 0) return a.error;
  return a.directory ? 0 : PathOtherKind;
}

Long FileMissing(const QString& path) {
  const platform::PathAttributes a = platform::ReadPathAttributes(path);
  if (a.error != 0) return a.error;
  return a.directory ? PathOtherKind : 0;
}

Date FileTimeToDate(platform::FileTime utc) {
  const auto local = platform::FileTimeToLocalFileTime(utc);
  const auto st = local ? platform::FileTimeToSystemTime(*local) : std::nullopt;
  const auto date = st ? SystemTimeToDate(*st) : std::nullopt;
  // For example, if the zone conversion fails, the later steps are skipped and the answer is now
  // minus ten years.
  return date ? *date : platform::NowMinusTenYears();
}

platform::FileTime DateToFileTime(Date date) {
  const auto st = DateToSystemTime(date);
  const auto time = st ? platform::SystemTimeToFileTime(*st) : std::nullopt;
  // The answer is 0 when the Date cannot become a system time, or that system time cannot become a
  // file time.
  return time.value_or(0);
}

// The path is Date to system time, to a file time read as local, to a UTC file time, back to a
// system time and then to a Date.
Date LocalDateToUtc(Date local) {
  const auto st = DateToSystemTime(local);
  const auto localTime = st ? platform::SystemTimeToFileTime(*st) : std::nullopt;
  const auto utc = localTime ? platform::LocalFileTimeToFileTime(*localTime) : std::nullopt;
  const auto utcSt = utc ? platform::FileTimeToSystemTime(*utc) : std::nullopt;
  const auto date = utcSt ? SystemTimeToDate(*utcSt) : std::nullopt;
  return date ? *date : platform::NowMinusTenYears();
}

}  // namespace app
