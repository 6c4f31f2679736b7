/*
 * Checks the clock's text. ClockTextAt turns a format number and an instant into a date and time
 * line, and SeparatorsOfFormats picks the date and time separators out of a locale's date and time
 * format strings. NextClockFormat steps the format on a right click. Format 0 gives UTC, 1 gives
 * local 24-hour time marked LOC, and 2 gives local 12-hour time with AM or PM; any other number
 * gives no text.
 */
#include "app/logic/clock_text.h"

#include <gtest/gtest.h>

namespace app {

namespace {
QDateTime Utc(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}
// The UTC instant of a local wall-clock time.
QDateTime LocalAsUtc(int y, int mo, int d, int h, int mi, int s) {
  // The time is built as a local wall-clock time and turned into UTC, so ClockTextAt's conversion
  // back to local time gives the same hours on a machine in any time zone.
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime).toUTC();
}
}  // namespace

TEST(ClockText, FormatsOfTheThreeKinds) {
  struct Case {
    const char* what;
    Integer format;
    QDateTime now;
    const char* text;
  };
  const Case cases[] = {
      {"UTC, the example", 0, Utc(2026, 7, 4, 18, 5, 9), "7/4/2026  18:05:09 UTC"},
      {"UTC, milliseconds dropped", 0, Utc(2026, 7, 4, 18, 5, 9, 999), "7/4/2026  18:05:09 UTC"},
      {"UTC, two-digit month and day", 0, Utc(2026, 12, 31, 0, 0, 0), "12/31/2026  00:00:00 UTC"},
      {"local 24-hour", 1, LocalAsUtc(2026, 7, 4, 18, 5, 9), "7/4/2026  18:05:09 LOC"},
      {"local 12-hour evening", 2, LocalAsUtc(2026, 7, 4, 18, 5, 9), "7/4/2026  6:05:09 PM"},
      {"local 12-hour past midnight", 2, LocalAsUtc(2026, 7, 4, 0, 5, 9), "7/4/2026  12:05:09 AM"},
      {"local 12-hour noon", 2, LocalAsUtc(2026, 7, 4, 12, 0, 0), "7/4/2026  12:00:00 PM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ClockTextAt(c.format, c.now), QString::fromLatin1(c.text));
  }
  // Only 0, 1 and 2 are formats: 3 and -1 give no text rather than falling back to one of them.
  EXPECT_FALSE(ClockTextAt(3, Utc(2026, 7, 4, 18, 5, 9)));
  EXPECT_FALSE(ClockTextAt(-1, Utc(2026, 7, 4, 18, 5, 9)));
}

// The clock wrote "/" and ":" whatever the user's locale used.
TEST(ClockText, TheLocalesSeparatorsStandBetweenTheFields) {
  struct Case {
    const char* locale;
    const char* dateFormat;
    const char* timeFormat;
    const char* date;
    const char* time;
  };
  // Quoted words in a format are not separators, so the French Canadian time, whose only text
  // between fields is a quoted word, falls back to ":"; formats with only blanks between their
  // fields, or no format at all, fall back to "/" and ":".
  const Case cases[] = {
      {"United States", "M/d/yy", "h:mm AP", "/", ":"},
      {"Germany", "dd.MM.yy", "HH:mm", ".", ":"},
      {"Finland", "d.M.yyyy", "H.mm", ".", "."},
      {"Sweden", "yyyy-MM-dd", "HH:mm", "-", ":"},
      {"Korea, hour after AM/PM", "yy. M. d.", "AP h:mm", ". ", ":"},
      {"Canada (French), words in the time", "yyyy-MM-dd", "HH 'h' mm", "-", ":"},
      {"Bulgaria, words after the fields", "d.MM.yy '\xd0\xb3'.", "H:mm", ".", ":"},
      {"blanks only, month name", "d MMM yyyy", "HH:mm:ss", "/", ":"},
      {"no format", "", "", "/", ":"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const ClockSeparators s =
        SeparatorsOfFormats(QString::fromUtf8(c.dateFormat), QString::fromUtf8(c.timeFormat));
    EXPECT_EQ(s.date, QString::fromUtf8(c.date));
    EXPECT_EQ(s.time, QString::fromUtf8(c.time));
  }
  const ClockSeparators finnish{QStringLiteral("."), QStringLiteral(".")};
  EXPECT_EQ(ClockTextAt(0, Utc(2026, 7, 4, 18, 5, 9), finnish), "7.4.2026  18.05.09 UTC");
  EXPECT_EQ(ClockTextAt(2, LocalAsUtc(2026, 7, 4, 18, 5, 9), finnish), "7.4.2026  6.05.09 PM");
  EXPECT_EQ(ClockTextAt(1, LocalAsUtc(2026, 7, 4, 18, 5, 9), ClockSeparators{"-", ":"}),
            "7-4-2026  18:05:09 LOC");
}

TEST(ClockText, RightClickStepsTheFormatAndLeavesOthers) {
  EXPECT_EQ(NextClockFormat(0), 1);
  EXPECT_EQ(NextClockFormat(1), 2);
  EXPECT_EQ(NextClockFormat(2), 0);
  // A number outside 0 to 2 comes back unchanged instead of being put into the cycle.
  EXPECT_EQ(NextClockFormat(7), 7);
  EXPECT_EQ(NextClockFormat(-1), -1);
}

}  // namespace app
