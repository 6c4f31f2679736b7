/*
 * Checks the HTML that DirectoryPageHtml builds for a directory: which links it holds and in what
 * order, how a ParseListingSort query reorders them, how names are escaped, and what ParentDirPath
 * gives. Links pulls every link target out of a page, so a test can compare the whole list at
 * once. Files supplies three entries out of name order, with times five minutes apart, so that
 * name order and time order agree and a descending sort reverses both.
 */
#include "dir_listing.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace radar_server {
namespace {

// Takes only targets written exactly as `<a href="...">`, in page order; an href on another tag,
// or one in single quotes, is not collected.
QStringList Links(const QByteArray& html) {
  static const QRegularExpression href(QStringLiteral("<a href=\"([^\"]*)\""));
  QStringList links;
  for (auto it = href.globalMatch(QString::fromUtf8(html)); it.hasNext();)
    links << it.next().captured(1);
  return links;
}

std::vector<ListingEntry> Files() {
  // The entries differ only in name and time; each has false in its second field, unlike the root
  // test's entry marked true, whose link ends in a slash.
  const QDateTime t(QDate(2006, 10, 15), QTime(14, 32), QTimeZone::utc());
  // Given out of order: the page sorts them.
  return {{QStringLiteral("ATX_20061015_1432_N0R.gif"), false, t},
          {QStringLiteral("ATX_20061015_1422_N0R.gif"), false, t.addSecs(-600)},
          {QStringLiteral("ATX_20061015_1427_N0R.gif"), false, t.addSecs(-300)}};
}

TEST(DirectoryPage, ParentFirstThenTheFilesByName) {
  const QByteArray html = DirectoryPageHtml(QStringLiteral("/ridge/RadarImg/N0R/ATX/"), Files());
  EXPECT_EQ(Links(html),
            (QStringList{QStringLiteral("/ridge/RadarImg/N0R/"),
                         QStringLiteral("/ridge/RadarImg/N0R/ATX/ATX_20061015_1422_N0R.gif"),
                         QStringLiteral("/ridge/RadarImg/N0R/ATX/ATX_20061015_1427_N0R.gif"),
                         QStringLiteral("/ridge/RadarImg/N0R/ATX/ATX_20061015_1432_N0R.gif")}));
  // Exactly the four links: no other href= appears anywhere on the page.
  EXPECT_EQ(html.count("href="), 4);
  EXPECT_TRUE(html.contains("<title>Index of /ridge/RadarImg/N0R/ATX</title>"));
  // The 14:32 entry's time is printed as day-month-year in UTC, as it was given.
  EXPECT_TRUE(html.contains("15-Oct-2006 14:32"));
}

TEST(DirectoryPage, TheSortHeadsReorderButKeepTheParentFirst) {
  struct Case {
    const char* query;
    QStringList order;  // the hhmm of the files as listed
  };
  // The names and times run in the same order, so C=N and C=M give the same list; O=D reverses it,
  // ';' and '&' both separate the pairs, and the unknown C=X;O=Z falls back to the ascending order
  // an empty query gives.
  const Case cases[] = {{"", {"1422", "1427", "1432"}},
                        {"C=N;O=D", {"1432", "1427", "1422"}},
                        {"C=M&O=A", {"1422", "1427", "1432"}},
                        {"C=M;O=D", {"1432", "1427", "1422"}},
                        {"C=X;O=Z", {"1422", "1427", "1432"}}};
  for (const Case& c : cases) {
    const QStringList links =
        Links(DirectoryPageHtml(QStringLiteral("/ridge/RadarImg/N0R/ATX/"), Files(),
                                ParseListingSort(QString::fromLatin1(c.query))));
    ASSERT_EQ(links.size(), 4) << c.query;
    EXPECT_EQ(links[0], QStringLiteral("/ridge/RadarImg/N0R/")) << c.query;
    // Each file link is matched by its hhmm part, starting after the parent link at index 0.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(links[i + 1].contains(c.order[i])) << c.query;
  }
}

TEST(DirectoryPage, RootHasNoParentAndNamesAreEscaped) {
  // At "/" there is no parent link, and the entry marked true is linked with a trailing slash.
  EXPECT_EQ(Links(DirectoryPageHtml(QStringLiteral("/"), {{QStringLiteral("ridge"), true, {}}})),
            QStringList{QStringLiteral("/ridge/")});
  const QByteArray html =
      DirectoryPageHtml(QStringLiteral("/x/"), {{QStringLiteral("a\"<b>"), false, {}}});
  // The raw name must not appear anywhere; its quote and angle brackets come out as entities.
  EXPECT_FALSE(html.contains("a\"<b>"));
  EXPECT_TRUE(html.contains("a&quot;&lt;b&gt;"));
  EXPECT_EQ(ParentDirPath(QStringLiteral("/ridge/")), QStringLiteral("/"));
  // The root has no parent, so the answer is an empty string, not "/".
  EXPECT_EQ(ParentDirPath(QStringLiteral("/")), QString());
}

}  // namespace
}  // namespace radar_server
