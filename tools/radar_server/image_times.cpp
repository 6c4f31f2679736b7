#include "image_times.h"

#include <QTimeZone>

#include <cmath>

namespace radar_server {

namespace {

constexpr qint64 kStepSeconds = kImageStepMinutes * 60;

// Whole seconds since the epoch, floored to the minute.
qint64 MinuteFloor(const QDateTime& t) {
  const qint64 s = t.toSecsSinceEpoch();
  return s - (((s % 60) + 60) % 60);
}

}  // namespace

QDateTime FirstClockTime() { return QDateTime(QDate(1000, 1, 1), QTime(3, 4), QTimeZone::utc()); }

QDateTime LastClockTime() {
  return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), QTimeZone::utc());
}

namespace {

qint64 FirstSeconds() { return FirstClockTime().toSecsSinceEpoch(); }
qint64 LastSeconds() { return LastClockTime().toSecsSinceEpoch(); }

// Whole seconds within the clock's span; a value that is not a number reads as the first.
qint64 Bounded(double seconds) {
  if (!(seconds >= static_cast<double>(FirstSeconds()))) return FirstSeconds();
  if (seconds >= static_cast<double>(LastSeconds())) return LastSeconds();
  return static_cast<qint64>(std::floor(seconds));
}

}  // namespace

ServerClock::ServerClock(QDateTime startUtc, double speed)
    : startSeconds_(Bounded(startUtc.isValid()
                                ? static_cast<double>(startUtc.toSecsSinceEpoch())
                                : static_cast<double>(QDateTime::currentSecsSinceEpoch()))),
      speed_(std::isfinite(speed) && speed >= 0 ? speed : 1.0) {}

double ServerClock::RunSeconds(qint64 realElapsedMs) const {
  return static_cast<double>(startSeconds_) + static_cast<double>(realElapsedMs) * speed_ / 1000.0;
}

QDateTime ServerClock::Now(qint64 realElapsedMs) const {
  return QDateTime::fromSecsSinceEpoch(
             Bounded(RunSeconds(realElapsedMs) + static_cast<double>(advancedSeconds_)))
      .toUTC();
}

void ServerClock::Advance(qint64 seconds, qint64 realElapsedMs) {
  // Counted from where the clock stands, so that the sum of the advances stays within the span
  // (no step accumulates beyond an end, and nothing overflows however many steps come).
  const qint64 now = Now(realElapsedMs).toSecsSinceEpoch();
  const qint64 target = Bounded(static_cast<double>(now) + static_cast<double>(seconds));
  advancedSeconds_ = target - static_cast<qint64>(std::floor(RunSeconds(realElapsedMs)));
}

void ServerClock::SetNow(const QDateTime& utc, qint64 realElapsedMs) {
  const double target =
      utc.isValid() ? static_cast<double>(utc.toSecsSinceEpoch()) : static_cast<double>(0);
  advancedSeconds_ = Bounded(target) - static_cast<qint64>(std::floor(RunSeconds(realElapsedMs)));
}

int SiteMinuteOffset(const QString& siteId) {
  const QString id = siteId.toLower();
  int sum = 0;
  for (QChar c : id) sum += c.unicode();
  return sum % kImageStepMinutes;
}

std::vector<QDateTime> ImageTimes(const QString& siteId, const QDateTime& now) {
  const qint64 offset = SiteMinuteOffset(siteId) * 60;
  const qint64 nowS = MinuteFloor(now);
  // Newest t <= now with t = offset (mod step).
  const qint64 newest = nowS - ((((nowS - offset) % kStepSeconds) + kStepSeconds) % kStepSeconds);
  const int count = kHistoryMinutes / kImageStepMinutes + 1;
  std::vector<QDateTime> times;
  times.reserve(count);
  for (int i = count - 1; i >= 0; --i)
    times.push_back(QDateTime::fromSecsSinceEpoch(newest - i * kStepSeconds, QTimeZone::utc()));
  return times;
}

bool IsImageTime(const QString& siteId, const QDateTime& time, const QDateTime& now) {
  if (!time.isValid()) return false;
  const std::vector<QDateTime> times = ImageTimes(siteId, now);
  const qint64 t = time.toSecsSinceEpoch();
  const qint64 first = times.front().toSecsSinceEpoch();
  const qint64 last = times.back().toSecsSinceEpoch();
  return t >= first && t <= last && (t - first) % kStepSeconds == 0;
}

QString FileStampOf(const QDateTime& utc) {
  return utc.toUTC().toString(QStringLiteral("yyyyMMdd_HHmm"));
}

QDateTime TimeOfFileStamp(const QString& stamp) {
  if (stamp.size() != 13 || stamp[8] != u'_') return {};
  for (int i = 0; i < 13; ++i)
    if (i != 8 && !(stamp[i] >= u'0' && stamp[i] <= u'9')) return {};
  // Built field by field in UTC: a parse in local time would fail in a daylight-saving gap.
  const QDate date(stamp.mid(0, 4).toInt(), stamp.mid(4, 2).toInt(), stamp.mid(6, 2).toInt());
  const QTime time(stamp.mid(9, 2).toInt(), stamp.mid(11, 2).toInt());
  if (!date.isValid() || !time.isValid()) return {};
  return QDateTime(date, time, QTimeZone::utc());
}

QDateTime ParseStartTime(const QString& text) {
  const QString s = text.trimmed();
  if (s.compare(QLatin1String("now"), Qt::CaseInsensitive) == 0)
    return QDateTime::currentDateTimeUtc();
  if (QDateTime stamp = TimeOfFileStamp(s); stamp.isValid()) return stamp;
  // No zone in the text means UTC, not the machine's local time.
  const int tPos = s.indexOf(u'T');
  const bool hasZone =
      s.endsWith(u'Z') || (tPos > 0 && (s.indexOf(u'+', tPos) > 0 || s.indexOf(u'-', tPos) > 0));
  const QDateTime t = QDateTime::fromString(hasZone ? s : s + u'Z', Qt::ISODate);
  return t.isValid() ? t.toUTC() : QDateTime();
}

}  // namespace radar_server
