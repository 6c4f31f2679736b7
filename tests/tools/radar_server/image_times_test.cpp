#include "image_times.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace radar_server {
namespace {

QDateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

TEST(ImageTimes, ThreeHoursEveryFiveMinutesOldestFirstEndingAtOrBeforeNow) {
  for (const QString& site : {QStringLiteral("atx"), QStringLiteral("lix"), QStringLiteral("ilx"),
                              QStringLiteral("GUA")}) {
    const QDateTime now = Utc(2006, 10, 15, 14, 32, 40);
    const std::vector<QDateTime> times = ImageTimes(site, now);
    ASSERT_EQ(times.size(), 37u);
    EXPECT_LE(times.back(), now);
    EXPECT_LT(times.back().secsTo(now), 300);
    EXPECT_EQ(times.front().secsTo(times.back()), 180 * 60);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i - 1].secsTo(times[i]), 300);
    for (const QDateTime& t : times) {
      EXPECT_EQ(t.time().second(), 0);
      EXPECT_EQ(t.time().minute() % 5, SiteMinuteOffset(site));
    }
  }
  // The same site in any case keeps its minute.
  EXPECT_EQ(SiteMinuteOffset(QStringLiteral("ATX")), SiteMinuteOffset(QStringLiteral("atx")));
}

TEST(ImageTimes, ANewTimeAppearsExactlyAtItsMinute) {
  const QString site = QStringLiteral("atx");
  const int m = SiteMinuteOffset(site);
  const QDateTime at = Utc(2006, 10, 15, 14, 30 + m);
  EXPECT_EQ(ImageTimes(site, at).back(), at);
  EXPECT_EQ(ImageTimes(site, at.addSecs(-1)).back(), at.addSecs(-300));
  EXPECT_TRUE(IsImageTime(site, at, at));
  EXPECT_FALSE(IsImageTime(site, at, at.addSecs(-1)));         // not yet
  EXPECT_TRUE(IsImageTime(site, at.addSecs(-180 * 60), at));   // the oldest kept
  EXPECT_FALSE(IsImageTime(site, at.addSecs(-185 * 60), at));  // gone
  EXPECT_FALSE(IsImageTime(site, at.addSecs(-60), at));        // off the step
  EXPECT_FALSE(IsImageTime(site, QDateTime(), at));
}

TEST(ServerClock, RunsAtItsSpeedAndMovesByAdvances) {
  const QDateTime start = Utc(2006, 10, 15, 14, 32);
  ServerClock stopped(start, 0);
  EXPECT_EQ(stopped.Now(3'600'000), start);
  stopped.Advance(300, 3'600'000);
  EXPECT_EQ(stopped.Now(0), start.addSecs(300));
  ServerClock fast(start, 60);
  EXPECT_EQ(fast.Now(1000), start.addSecs(60));
  fast.SetNow(Utc(2007, 1, 1, 0, 0), 1000);
  EXPECT_EQ(fast.Now(1000), Utc(2007, 1, 1, 0, 0));
  EXPECT_EQ(fast.Now(2000), Utc(2007, 1, 1, 0, 1));
  // A speed that is not a number falls back to real time.
  EXPECT_EQ(ServerClock(start, std::nan("")).Speed(), 1.0);
  EXPECT_EQ(ServerClock(start, -2).Speed(), 1.0);
}

TEST(ServerClock, StaysWithinTheYearsItsFileNamesCanWrite) {
  const QDateTime start = Utc(2006, 10, 15, 14, 32);
  const qint64 tenYears = 315'360'000;  // the largest step the control path takes
  struct Case {
    const char* name;
    double speed;
    qint64 step;      // seconds, taken again and again
    qint64 realStep;  // real milliseconds between steps
  };
  const Case cases[] = {
      {"forward, stopped clock", 0, tenYears, 0},
      {"back, stopped clock", 0, -tenYears, 0},
      {"forward, fast clock", 1e6, tenYears, 60'000},
      {"back, fast clock", 1e6, -tenYears, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerClock clock(start, c.speed);
    qint64 real = 0;
    for (int i = 0; i < 2000; ++i) {
      real = i * c.realStep;
      clock.Advance(c.step, real);
      const QDateTime now = clock.Now(real);
      ASSERT_GE(now, FirstClockTime()) << i;
      ASSERT_LE(now, LastClockTime()) << i;
      // Every image time kept is written in the file names' form.
      for (const QDateTime& t : ImageTimes(QStringLiteral("ATX"), now))
        ASSERT_EQ(TimeOfFileStamp(FileStampOf(t)), t) << FileStampOf(t).toStdString();
    }
    const QDateTime end = c.step > 0 ? LastClockTime() : FirstClockTime();
    EXPECT_EQ(clock.Now(real), end);
    // A step back from an end moves from that end, however far past it the clock was driven.
    clock.Advance(c.step > 0 ? -300 : 300, real);
    EXPECT_EQ(clock.Now(real), end.addSecs(c.step > 0 ? -300 : 300));
  }
  // A time set beyond an end sets the end.
  ServerClock set(start, 0);
  set.SetNow(QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc()), 0);
  EXPECT_EQ(set.Now(0), FirstClockTime());
  set.SetNow(LastClockTime().addSecs(1), 0);
  EXPECT_EQ(set.Now(0), LastClockTime());
}

TEST(ServerClock, ItsFirstTimeListsNoImageBeforeTheYear1000) {
  // Five ids whose images fall at each minute within the five.
  for (const QString& site : {QStringLiteral("AAA"), QStringLiteral("AAB"), QStringLiteral("AAC"),
                              QStringLiteral("AAD"), QStringLiteral("AAE")}) {
    SCOPED_TRACE(site.toStdString());
    const std::vector<QDateTime> times = ImageTimes(site, FirstClockTime());
    EXPECT_GE(times.front().date().year(), 1000) << FileStampOf(times.front()).toStdString();
  }
}

TEST(FileStamps, ReadAndWriteTheFileNameForm) {
  EXPECT_EQ(FileStampOf(Utc(2006, 10, 15, 14, 32)), QStringLiteral("20061015_1432"));
  EXPECT_EQ(TimeOfFileStamp(QStringLiteral("20061015_1432")), Utc(2006, 10, 15, 14, 32));
  // 02:30 on the day clocks go forward in America exists in UTC.
  EXPECT_EQ(TimeOfFileStamp(QStringLiteral("20070311_0230")), Utc(2007, 3, 11, 2, 30));
  for (const char* bad : {"", "20061015-1432", "2006101_14321", "20061315_1432", "20061015_2460",
                          "2006101a_1432", "20061015_1432 ", "+0061015_1432"})
    EXPECT_FALSE(TimeOfFileStamp(QString::fromLatin1(bad)).isValid()) << bad;
}

TEST(ParseStartTime, TakesIsoStampsAndNow) {
  EXPECT_EQ(ParseStartTime(QStringLiteral("2006-10-15T14:32:00Z")), Utc(2006, 10, 15, 14, 32));
  EXPECT_EQ(ParseStartTime(QStringLiteral("2006-10-15T14:32:00")), Utc(2006, 10, 15, 14, 32));
  EXPECT_EQ(ParseStartTime(QStringLiteral("2006-10-15T16:32:00+02:00")), Utc(2006, 10, 15, 14, 32));
  EXPECT_EQ(ParseStartTime(QStringLiteral("20061015_1432")), Utc(2006, 10, 15, 14, 32));
  EXPECT_LT(qAbs(ParseStartTime(QStringLiteral("now")).secsTo(QDateTime::currentDateTimeUtc())), 5);
  EXPECT_FALSE(ParseStartTime(QStringLiteral("yesterday")).isValid());
  EXPECT_FALSE(ParseStartTime(QString()).isValid());
}

}  // namespace
}  // namespace radar_server
