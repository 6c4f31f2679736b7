// The one rule for the files of a directory page, read newest first.
#include "retrieval/logic/dir_page_files.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include "platform/system/dates.h"
#include "retrieval/logic/latest_files.h"

namespace retrieval {
namespace {

// The page address every table row resolves against. Only files in this ATX folder on this server
// count.
const QString kDir = QStringLiteral("http://radar.test/ridge/RadarImg/N0R/ATX/");

// Builds a radar file name from a stamp, e.g. "20061015_1432" gives ATX_20061015_1432_N0R.gif.
QString Name(const char* stamp) {
  return QStringLiteral("ATX_") + QLatin1String(stamp) + QStringLiteral("_N0R.gif");
}

// The stamps (yyyymmdd_hhmm) of the files a page gives, newest first, and the file passed over.
struct Walk {
  QStringList stamps;
  QString ahead;
};

// Calls Previous until it returns nothing, and only then reads PassedOverAhead, so the file passed
// over is known after the whole page has been walked.
Walk WalkOf(const DirPageDocument& page, std::optional<Date> notAfter) {
  DirPageFiles files(page, notAfter);
  Walk walk;
  while (const auto file = files.Previous()) walk.stamps << file->fileStamp;
  walk.ahead = files.PassedOverAhead();
  return walk;
}

TEST(DirPageFiles, WhichLinksNameFilesOfTheDirectory) {
  // The limit is a day after the server's fixed clock of 2006-10-15 14:32, so 20061016_1432 is the
  // last stamp that counts.
  const Date notAfter = *platform::PartsToDate({2006, 10, 16, 14, 32, 0});
  const struct {
    const char* name;
    QString link;
    bool counts;
  } rows[] = {
      {"a relative name", Name("20061015_1432"), true},
      {"an absolute path", QStringLiteral("/ridge/RadarImg/N0R/ATX/") + Name("20061015_1432"),
       true},
      {"a full address on the page's server", kDir + Name("20061015_1432"), true},
      {"the same server spelt in capitals",
       QStringLiteral("HTTP://Radar.Test/ridge/RadarImg/N0R/ATX/") + Name("20061015_1432"), true},
      {"a query after the name", Name("20061015_1432") + QStringLiteral("?fresh=1"), true},
      {"another server",
       QStringLiteral("http://mirror.test/ridge/RadarImg/N0R/ATX/") + Name("20061015_1432"), false},
      {"another port",
       QStringLiteral("http://radar.test:8081/ridge/RadarImg/N0R/ATX/") + Name("20061015_1432"),
       false},
      {"another scheme", QStringLiteral("ftp://radar.test/") + Name("20061015_1432"), false},
      {"a local file", QStringLiteral("file:///tmp/") + Name("20061015_1432"), false},
      {"a date that does not exist", Name("20061315_1432"), false},
      {"a legend, not a radar file", QStringLiteral("ATX_20061015_1432_N0R_Legend.gif"), false},
      {"the parent directory", QStringLiteral("../"), false},
      {"a column-sort link", QStringLiteral("?C=N;O=D"), false},
      {"exactly at the limit", Name("20061016_1432"), true},
      {"a minute past the limit", Name("20061016_1433"), false},
      {"up and out of the site's folder", "../../tmp/" + Name("20061015_1432"), false},
      {"another folder of the server", "/etc/" + Name("20061015_1432"), false},
      {"up by an escaped path", "%2e%2e%2f" + Name("20061015_1432"), false},
      {"up by an escaped path in capitals", "%2E%2E%2F" + Name("20061015_1432"), false},
      {"a folder below the site's", "old/" + Name("20061015_1432"), false},
      {"another site's folder, full address",
       QStringLiteral("http://radar.test/ridge/RadarImg/N0R/ABC/") + Name("20061015_1432"), false},
      {"down and up again", "old/../" + Name("20061015_1432"), true},
  };
  // Each row is tried alone as a one-link page, so it yields exactly one stamp when it counts and
  // none otherwise.
  for (const auto& row : rows) {
    const Walk walk = WalkOf(DirPageLinkList({row.link}, kDir), notAfter);
    EXPECT_EQ(walk.stamps.size(), row.counts ? 1 : 0) << row.name;
  }
  // Without a page address only links with a "/" name files.
  EXPECT_TRUE(WalkOf(DirPageLinkList({Name("20061015_1432")}), notAfter).stamps.isEmpty());
  // An absolute path names a file even with no page address, while the bare name above does not.
  EXPECT_EQ(WalkOf(DirPageLinkList({"/x/" + Name("20061015_1432")}), notAfter).stamps.size(), 1);
}

// The page mixes a parent link, mirror-server links and two stamps in 2099. The 2099 stamps lie
// past the limit and are passed over instead of listed.
TEST(DirPageFiles, NewestFirstPassingOverForeignLinksAndStampsAheadNamingTheNewest) {
  const DirPageLinkList page(
      {"../", Name("20061015_1416"), "http://mirror.test/x/" + Name("20061015_1419"),
       Name("20061015_1421"), Name("20991231_2300"), Name("20061015_1427"), Name("20991231_2359"),
       "http://mirror.test/x/" + Name("20061015_1440")},
      kDir);
  const Walk walk = WalkOf(page, *platform::PartsToDate({2006, 10, 16, 14, 32, 0}));
  // The stamps come out newest first, 1427, 1421, 1416, although the page lists them oldest first.
  // The mirror's 1419 and 1440 are missing because they are on another server.
  EXPECT_EQ(walk.stamps, (QStringList{"20061015_1427", "20061015_1421", "20061015_1416"}));
  // Of the two stamps past the limit, 2300 and 2359, the newest is the one named.
  EXPECT_EQ(walk.ahead, Name("20991231_2359"));
  // With no limit every stamp counts and none is named.
  const Walk all = WalkOf(page, std::nullopt);
  // With no limit the 2099 stamp is the newest, so it leads the walk.
  EXPECT_EQ(all.stamps.first(), "20991231_2359");
  EXPECT_TRUE(all.ahead.isEmpty());
}

// Links that lead out of the site's folder end in a name of its own files: none of them is
// listed, and each of the site's files is listed once however often the page links it.
TEST(DirPageFiles, EachOwnFileOnceAndNothingFromOutsideTheFolder) {
  const QString name = Name("20061015_1432");
  const DirPageLinkList page(
      {Name("20061015_1416"), kDir + Name("20061015_1416"), Name("20061015_1416"),
       "../../tmp/" + name, "/etc/" + name, "%2e%2e%2f" + name, name},
      kDir);
  const Walk walk = WalkOf(page, std::nullopt);
  // 1416 is linked three ways but listed once. Of the four links ending in the 1432 name, only the
  // plain one counts.
  EXPECT_EQ(walk.stamps, (QStringList{"20061015_1432", "20061015_1416"}));
  const std::optional<LatestFilesList> list =
      BuildLatestFilesList(page, *platform::PartsToDate({2006, 10, 15, 14, 40, 0}), std::nullopt);
  ASSERT_TRUE(list);
  // The latest-files list built from the same page counts the same two files.
  EXPECT_EQ(list->count, 2);
}

TEST(DirPageFiles, TheLimitIsADayAheadOfTheClock) {
  const QDateTime now(QDate(2006, 10, 15), QTime(14, 32), QTimeZone::utc());
  // The result is the clock plus 24 hours: 2006-10-15 14:32 UTC gives 2006-10-16 14:32.
  EXPECT_EQ(LatestStampAllowed(now), platform::PartsToDate({2006, 10, 16, 14, 32, 0}));
  // An invalid clock gives no limit at all.
  EXPECT_FALSE(LatestStampAllowed(QDateTime()));
}

}  // namespace
}  // namespace retrieval
