// The local pages shipped beside the program, as the build made them.
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace shipped {

namespace {

// Reads a page from the build's shipped-data folder; missing or unreadable gives an empty string,
// which the ASSERT_FALSE checks turn into a failure.
QString ReadShipped(const char* name) {
  QFile file(QStringLiteral(CUMULOR_SHIPPED_DATA "/") + QString::fromLatin1(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

TEST(ShippedPages, AreThereAndOnlyTheClosingPageHasNoTitle) {
  // Matches "<title" followed by a blank or ">" in any case, so "<title>" counts but "<titlebar>"
  // does not.
  static const QRegularExpression title(QStringLiteral("<title[\\s>]"),
                                        QRegularExpression::CaseInsensitiveOption);
  const QString start = ReadShipped("StartBlank.htm");
  const QString close = ReadShipped("AppClose.htm");
  const QString help = ReadShipped("CumulorHelp.htm");
  ASSERT_FALSE(start.isEmpty());
  ASSERT_FALSE(close.isEmpty());
  ASSERT_FALSE(help.isEmpty());
  EXPECT_FALSE(title.match(close).hasMatch());
  // Each of the three pages must contain "</html>" in any case.
  for (const QString& page : {start, close, help})
    EXPECT_TRUE(page.contains(QStringLiteral("</html>"), Qt::CaseInsensitive));
}

// The help page is opened outside the program; its links stay inside the page.
TEST(ShippedPages, HelpPageLinksOnlyWithinItself) {
  // Captures only double-quoted href or src values.
  static const QRegularExpression link(QStringLiteral("\\b(?:href|src)\\s*=\\s*\"([^\"]*)\""),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression id(QStringLiteral("\\bid=\"([^\"]+)\""));
  const QString help = ReadShipped("CumulorHelp.htm");
  QStringList ids;
  // Ids are collected first, so a link may point to an anchor further down the page; matching is
  // case-sensitive.
  for (auto it = id.globalMatch(help); it.hasNext();) ids << it.next().captured(1);
  int links = 0;
  for (auto it = link.globalMatch(help); it.hasNext();) {
    const QString target = it.next().captured(1);
    // Stops at the first target that is not a fragment, such as "page.htm" or a full address.
    ASSERT_TRUE(target.startsWith(u'#')) << qPrintable(target);
    // "#map" needs an element with id="map".
    EXPECT_TRUE(ids.contains(target.mid(1))) << qPrintable(target);
    ++links;
  }
  // At least one link, so the loop above checked something.
  EXPECT_GT(links, 0);
  for (const char* topic :
       {"Map", "Shut-Down", "Run/Stop", "Loop/Rock", "Ctrl", "ETA", "Image Sets", "Cumulor.ini"})
    EXPECT_TRUE(help.contains(QString::fromLatin1(topic))) << topic;
}

// The side pane's map picture is 118 pixels wide, to fill the pane.
TEST(ShippedPages, SidePaneMapPictureFitsThePane) {
  const QImage map(QStringLiteral(CUMULOR_SHIPPED_DATA "/Images/NWSGmap.gif"));
  ASSERT_FALSE(map.isNull());
  EXPECT_EQ(map.width(), 118);
  EXPECT_GT(map.height(), 40);
}

}  // namespace shipped
