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

ServerClock::ServerClock(QDateTime startUtc, double speed)
    : start_(startUtc.toUTC()), speed_(std::isfinite(speed) && speed >= 0 ? speed : 1.0) {}

QDateTime ServerClock::Now(qint64 realElapsedMs) const {
  const double scaledMs = static_cast<double>(realElapsedMs) * speed_;
  return start_.addMSecs(static_cast<qint64>(scaledMs)).addSecs(advancedSeconds_);
}

void ServerClock::SetNow(const QDateTime& utc, qint64 realElapsedMs) {
  advancedSeconds_ += Now(realElapsedMs).secsTo(utc.toUTC());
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
