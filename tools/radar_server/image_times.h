#pragma once
// The server's clock and the image times it offers. A site gets a new image every five minutes
// of the server clock (each site on its own minute within the five, as real radars scan out of
// step) and keeps three hours of them.
#include <QDateTime>
#include <QString>

#include <vector>

namespace radar_server {

inline constexpr int kImageStepMinutes = 5;
inline constexpr int kHistoryMinutes = 180;

// The span the server's clock keeps to: file names write the year in four digits, and the
// oldest image kept (three hours back from a site's newest, which may be four minutes before
// the clock) is still of such a year.
QDateTime FirstClockTime();  // 1000-01-01 03:04:00 UTC
QDateTime LastClockTime();   // 9999-12-31 23:59:59 UTC

// Server time = start + real time elapsed x speed + manual advances, held within
// FirstClockTime() to LastClockTime(): a clock driven past an end stands there until moved
// back. Speed 0 stops the clock; only advances move it then. The real time elapsed is handed
// in, so the model is testable.
class ServerClock {
 public:
  explicit ServerClock(QDateTime startUtc = QDateTime::currentDateTimeUtc(), double speed = 1.0);

  QDateTime Now(qint64 realElapsedMs) const;
  // Moves the clock by whole seconds (negative values move it back); a step back from an end
  // moves back from that end, however far past it the clock was driven.
  void Advance(qint64 seconds, qint64 realElapsedMs);
  // Sets the clock so that Now(realElapsedMs) answers `utc` (the nearest end when it lies
  // beyond one).
  void SetNow(const QDateTime& utc, qint64 realElapsedMs);
  double Speed() const { return speed_; }

 private:
  // Seconds since the epoch that start and speed alone give at realElapsedMs, unbounded.
  double RunSeconds(qint64 realElapsedMs) const;

  qint64 startSeconds_ = 0;
  double speed_;
  qint64 advancedSeconds_ = 0;
};

// The minute (0 to 4) within each five at which a site's images fall; the same for every product.
int SiteMinuteOffset(const QString& siteId);

// The image times a site offers at server time `now`, oldest first: the newest at or before
// `now`, and every five minutes back to three hours before it (37 times).
std::vector<QDateTime> ImageTimes(const QString& siteId, const QDateTime& now);

// True when `time` is one of ImageTimes(siteId, now).
bool IsImageTime(const QString& siteId, const QDateTime& time, const QDateTime& now);

// "yyyyMMdd_HHmm" of a UTC time, the FileStamp of the file names.
QString FileStampOf(const QDateTime& utc);
// The time of a FileStamp; invalid unless the text is exactly 13 characters of that form naming
// a real date and time.
QDateTime TimeOfFileStamp(const QString& stamp);

// A start time from an option: ISO 8601 ("2006-10-15T14:32:00Z", no zone meaning UTC), a
// FileStamp, or "now". Invalid when it reads as none of these.
QDateTime ParseStartTime(const QString& text);

}  // namespace radar_server
