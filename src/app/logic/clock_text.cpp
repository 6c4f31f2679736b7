/*
 * Builds the status-bar clock text and steps its format. SeparatorsOfFormats scans a locale's
 * short date and time format strings for the separator text. ClockTextAt takes that separator pair
 * and one UTC instant, converts the instant to UTC or local time, and joins month, day, four-digit
 * year, two spaces and the time. The helpers above it build each piece. NextClockFormat cycles the
 * integer format code that the caller stores.
 */
#include "app/logic/clock_text.h"

namespace app {

namespace {

// Zero-pads to width two, so 5 gives "05" and 12 stays "12".
QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString DateText(const QDate& d, const QString& sep) {
  // Month and day stay unpadded and the year is padded to four digits: July 4, 2026 with "/" gives
  // "7/4/2026".
  return QString::number(d.month()) + sep + QString::number(d.day()) + sep +
         QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString Time24(const QTime& t, const QString& sep) {
  return TwoDigits(t.hour()) + sep + TwoDigits(t.minute()) + sep + TwoDigits(t.second());
}

QString Time12(const QTime& t, const QString& sep) {
  // Hour 0 becomes 12 AM, hour 12 stays 12 PM and hour 13 becomes 1 PM.
  const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
  return QString::number(h) + sep + TwoDigits(t.minute()) + sep + TwoDigits(t.second()) +
         (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

// The literal text after the first field whose letter is in `first`, when the field after it
// has a letter in `next`; none when there is no such pair, the text is quoted words, or blanks.
std::optional<QString> SeparatorAfter(const QString& format, const QString& first,
                                      const QString& next) {
  qsizetype i = 0;
  while (i < format.size() && !first.contains(format[i])) {
    if (format[i] == QLatin1Char('\'')) return std::nullopt;  // words before the field
    ++i;
  }
  if (i == format.size()) return std::nullopt;
  // Worked example: "d.M.yyyy" with first "dMy" stops at 'd', skips its run, collects "." and
  // stops at 'M', which is in next, so "." is returned.
  const QChar field = format[i];
  while (i < format.size() && format[i] == field) ++i;
  QString sep;
  for (; i < format.size() && !format[i].isLetter(); ++i) {
    if (format[i] == QLatin1Char('\'')) return std::nullopt;  // quoted words
    sep += format[i];
  }
  if (i == format.size() || !next.contains(format[i])) return std::nullopt;
  // A blanks-only separator, as in "HH mm", returns none so the default ":" stays.
  if (sep.trimmed().isEmpty()) return std::nullopt;
  return sep;
}

}  // namespace

ClockSeparators SeparatorsOfFormats(const QString& dateFormat, const QString& timeFormat) {
  ClockSeparators separators;
  const QString dateFields = QStringLiteral("dMy");
  if (const auto date = SeparatorAfter(dateFormat, dateFields, dateFields)) {
    separators.date = *date;
  }
  if (const auto time = SeparatorAfter(timeFormat, QStringLiteral("hH"), QStringLiteral("m"))) {
    separators.time = *time;
  }
  return separators;
}

std::optional<QString> ClockTextAt(Integer clockFormat, const QDateTime& nowUtc,
                                   const ClockSeparators& separators) {
  const QString gap = QStringLiteral("  ");
  const QString& d = separators.date;
  const QString& t = separators.time;
  // A code outside 0 to 2 matches no case and falls through to the empty result.
  switch (static_cast<ClockFormatKind>(clockFormat)) {
    case ClockFormatKind::Utc: {
      const QDateTime now = nowUtc.toUTC();
      return DateText(now.date(), d) + gap + Time24(now.time(), t) + QStringLiteral(" UTC");
    }
    case ClockFormatKind::Local24: {
      const QDateTime now = nowUtc.toLocalTime();
      return DateText(now.date(), d) + gap + Time24(now.time(), t) + QStringLiteral(" LOC");
    }
    case ClockFormatKind::Local12: {
      const QDateTime now = nowUtc.toLocalTime();
      return DateText(now.date(), d) + gap + Time12(now.time(), t);
    }
  }
  return std::nullopt;
}

Integer NextClockFormat(Integer clockFormat) {
  switch (static_cast<ClockFormatKind>(clockFormat)) {
    case ClockFormatKind::Utc:
      return static_cast<Integer>(ClockFormatKind::Local24);
    case ClockFormatKind::Local24:
      return static_cast<Integer>(ClockFormatKind::Local12);
    case ClockFormatKind::Local12:
      return static_cast<Integer>(ClockFormatKind::Utc);
  }
  // An unknown code is returned unchanged rather than reset.
  return clockFormat;
}

}  // namespace app
