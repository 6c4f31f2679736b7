// The latest-files list: which links count, the three time formats, and the clipboard text.
#include "retrieval/logic/latest_files.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/system/dates.h"

namespace retrieval {
namespace {

// Date of a UTC minute with zero seconds; the optional from PartsToDate is dereferenced without a
// check.
Date At(int y, int mo, int d, int h, int mi) {
  return *platform::PartsToDate({y, mo, d, h, mi, 0});
}

// Local time seven hours behind UTC, so that the tests need no time zone of the machine.
Date MinusSeven(Date utc) { return utc - 7.0 / 24.0; }

// Pads hhmm to four digits, so 5 becomes ATX_20061015_0005_N0R.gif.
QString File(int hhmm) {
  return QStringLiteral("http://h/ridge/RadarImg/N0R/ATX/ATX_20061015_%1_N0R.gif")
      .arg(hhmm, 4, 10, QLatin1Char('0'));
}

TEST(LatestFilesList, KeepsOnlyRadarFilesAndCountsWhatIsKept) {
  // Kept are 14:00, 14:10 and 14:16; the parent folder, the name with a non-digit in its date and
  // the bare name are dropped, so the count is 3.
  const QStringList links{
      QStringLiteral("http://h/ridge/RadarImg/N0R/"),
      File(1400),
      QStringLiteral("http://h/ridge/RadarImg/N0R/ATX/ATX_2006x015_1405_N0R.gif"),
      QStringLiteral("ATX_20061015_1407_N0R.gif"),  // no "/"
      File(1410),
      File(1416)};
  const auto list =
      BuildLatestFilesList(DirPageLinkList(links), At(2006, 10, 15, 14, 20), std::nullopt);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->count, 3);
  // times starts at index 1 and runs oldest first; an index past the count reads 0, and readTime
  // is the time passed in.
  EXPECT_EQ(list->times[1], At(2006, 10, 15, 14, 0));
  EXPECT_EQ(list->times[3], At(2006, 10, 15, 14, 16));
  EXPECT_EQ(list->times[4], 0);
  EXPECT_EQ(list->readTime, At(2006, 10, 15, 14, 20));
}

TEST(LatestFilesList, TheNewestTwentyOfMoreOldestFirst) {
  QStringList links{QStringLiteral("http://h/ridge/RadarImg/N0R/")};
  // Twenty-four files, 13:00 to 13:23; only the newest 20 (13:04 to 13:23) are kept.
  for (int m = 0; m < 24; ++m) links << File(1300 + m);
  const auto list = BuildLatestFilesList(DirPageLinkList(links), 1, std::nullopt);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->count, 20);
  EXPECT_EQ(list->times[1], At(2006, 10, 15, 13, 4));
  EXPECT_EQ(list->times[20], At(2006, 10, 15, 13, 23));
}

TEST(LatestFilesList, APageWithoutRadarFilesGivesNothing) {
  // No radar file, or no link at all, gives an empty optional rather than an empty list.
  EXPECT_FALSE(BuildLatestFilesList(
      DirPageLinkList({QStringLiteral("http://h/ridge/RadarImg/N0R/")}), 1, std::nullopt));
  EXPECT_FALSE(BuildLatestFilesList(DirPageLinkList({}), 1, std::nullopt));
}

TEST(LatestFilesFormats, ThreeFormatsOfReadAndFileTimes) {
  // 7:05 UTC is 00:05 at seven hours behind, the midnight case for the 12-hour format.
  const Date t = At(2006, 10, 15, 14, 32);
  const Date night = At(2006, 10, 15, 7, 5);  // 00:05 local
  struct Case {
    FilesTimeFormat format;
    const char* read;
    const char* file;
    const char* nightFile;
  } cases[] = {
      {FilesTimeFormat::Utc, "10-15-2006  14:32  UTC", "10/15/2006  14:32  UTC",
       "10/15/2006  07:05  UTC"},
      {FilesTimeFormat::Local, "10-15-2006  07:32  LOC", "10/15/2006  07:32  LOC",
       "10/15/2006  00:05  LOC"},
      {FilesTimeFormat::LocalAmPm, "10-15-2006  07:32  AM", "10/15/2006  07:32  AM",
       "10/15/2006  12:05  AM"},
  };
  // Read times use dashes and file times slashes; in LocalAmPm, midnight shows as 12:05 AM and,
  // below, 19:00 UTC (noon local) shows as 12:00 PM.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatReadTime(t, c.format, MinusSeven), QString::fromLatin1(c.read));
    EXPECT_EQ(FormatFileTime(t, c.format, MinusSeven), QString::fromLatin1(c.file));
    EXPECT_EQ(FormatFileTime(night, c.format, MinusSeven), QString::fromLatin1(c.nightFile));
  }
  EXPECT_EQ(FormatFileTime(At(2006, 10, 15, 19, 0), FilesTimeFormat::LocalAmPm, MinusSeven),
            QStringLiteral("10/15/2006  12:00  PM"));
}

TEST(LatestFilesFormats, CycleAndStoredValues) {
  EXPECT_EQ(NextFilesTimeFormat(FilesTimeFormat::Utc), FilesTimeFormat::Local);
  EXPECT_EQ(NextFilesTimeFormat(FilesTimeFormat::Local), FilesTimeFormat::LocalAmPm);
  EXPECT_EQ(NextFilesTimeFormat(FilesTimeFormat::LocalAmPm), FilesTimeFormat::Utc);
  // A stored value outside the three formats falls back to Utc.
  EXPECT_EQ(FilesTimeFormatOf(7), FilesTimeFormat::Utc);
  EXPECT_EQ(LatestFilesHeader(7, QStringLiteral("ATX")), QStringLiteral("      Last 7 ATX Files:"));
  EXPECT_EQ(LatestFilesCaption(QStringLiteral("ATX"), QStringLiteral("N0R")),
            QStringLiteral("Latest ATX Files - N0R"));
}

TEST(LatestFilesCopy, GoldenBytesWithSevenFiles) {
  // Labels are laid out with the read time at index 0, the files at 1 to 20 and the header at 21;
  // unused slots stay empty.
  QStringList labels(22);
  labels[0] = QStringLiteral("   10-15-2006  14:40  UTC");
  labels[21] = QStringLiteral("      Last 7 ATX Files:");
  for (int i = 1; i <= 7; ++i) labels[i] = QStringLiteral("  10/15/2006  14:0%1  UTC").arg(i);
  // Leading spaces are dropped, a blank line follows the caption and the header, and another
  // follows the fifth file, so seven files split five and two.
  const QByteArray expected =
      "Latest ATX Files - N0R\r\n\r\n"
      "10-15-2006  14:40  UTC\r\n"
      "Last 7 ATX Files:\r\n\r\n"
      "10/15/2006  14:01  UTC\r\n10/15/2006  14:02  UTC\r\n10/15/2006  14:03  UTC\r\n"
      "10/15/2006  14:04  UTC\r\n10/15/2006  14:05  UTC\r\n\r\n"
      "10/15/2006  14:06  UTC\r\n10/15/2006  14:07  UTC\r\n";
  EXPECT_EQ(LatestFilesCopyText(QStringLiteral("Latest ATX Files - N0R"), labels).toLatin1(),
            expected);
}

TEST(LatestFilesCopy, BlankLineAfterEveryFifthOfTwenty) {
  QStringList labels(22);
  for (int i = 1; i <= 20; ++i) labels[i] = QString::number(i);
  const QString text = LatestFilesCopyText(QStringLiteral("C"), labels);
  EXPECT_TRUE(
      text.endsWith(QStringLiteral("\r\n5\r\n\r\n6\r\n7\r\n8\r\n9\r\n10\r\n\r\n11\r\n12\r\n"
                                   "13\r\n14\r\n15\r\n\r\n16\r\n17\r\n18\r\n19\r\n20\r\n")))
      << text.toStdString();
  // Every line break is CRLF; no LF stands without its CR.
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
}

}  // namespace
}  // namespace retrieval
