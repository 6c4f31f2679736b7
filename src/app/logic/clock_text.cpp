#include "app/logic/clock_text.h"

namespace app {

namespace {

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString DateText(const QDate& d) {
  return QStringLiteral("%1/%2/%3")
      .arg(d.month())
      .arg(d.day())
      .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString Time24(const QTime& t) {
  return TwoDigits(t.hour()) + QLatin1Char(':') + TwoDigits(t.minute()) + QLatin1Char(':') +
         TwoDigits(t.second());
}

QString Time12(const QTime& t) {
  const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
  return QString::number(h) + QLatin1Char(':') + TwoDigits(t.minute()) + QLatin1Char(':') +
         TwoDigits(t.second()) + (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

}  // namespace

std::optional<QString> ClockTextAt(Integer clockFormat, const QDateTime& nowUtc) {
  const QString gap = QStringLiteral("  ");
  switch (static_cast<ClockFormatKind>(clockFormat)) {
    case ClockFormatKind::Utc: {
      const QDateTime t = nowUtc.toUTC();
      return DateText(t.date()) + gap + Time24(t.time()) + QStringLiteral(" UTC");
    }
    case ClockFormatKind::Local24: {
      const QDateTime t = nowUtc.toLocalTime();
      return DateText(t.date()) + gap + Time24(t.time()) + QStringLiteral(" LOC");
    }
    case ClockFormatKind::Local12: {
      const QDateTime t = nowUtc.toLocalTime();
      return DateText(t.date()) + gap + Time12(t.time());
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
  return clockFormat;
}

}  // namespace app
