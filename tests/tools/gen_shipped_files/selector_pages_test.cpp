// The national selector pages as the build made them: every site reachable by exactly one map
// area that the program's site pick accepts, and nothing else to follow.
#include <QFile>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/state/paths.h"
#include "platform/system/record_codec.h"
#include "retrieval/logic/path_variables.h"
#include "retrieval/logic/product_table.h"
#include "retrieval/logic/server_urls.h"
#include "retrieval/logic/site_table.h"

namespace shipped {

namespace {

const QString kShipped = QStringLiteral(CUMULOR_SHIPPED_DATA);

struct Tag {
  QString name;                   // lower case
  QHash<QString, QString> attrs;  // names in lower case, values with entities decoded
};

QString DecodeEntities(QString text) {
  text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
  text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return text;
}

// Every start tag of the page with its attributes.
std::vector<Tag> Tags(const QString& html) {
  static const QRegularExpression tagPattern(QStringLiteral("<([A-Za-z][A-Za-z0-9]*)([^>]*)>"));
  static const QRegularExpression attrPattern(QStringLiteral(
      "([A-Za-z_:][-A-Za-z0-9_:.]*)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>/]+))"));
  std::vector<Tag> tags;
  for (auto it = tagPattern.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    Tag tag{m.captured(1).toLower(), {}};
    for (auto a = attrPattern.globalMatch(m.captured(2)); a.hasNext();) {
      const auto am = a.next();
      const QString value = am.captured(2) + am.captured(3) + am.captured(4);
      tag.attrs.insert(am.captured(1).toLower(), DecodeEntities(value));
    }
    tags.push_back(std::move(tag));
  }
  return tags;
}

QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// What the map browser's before-navigate handler does with a click: the server root, link,
// product code and site it would start the refresh process with, or nothing when it would let
// the navigation go ahead (an ignored URL, or a link it cannot take apart).
struct Pick {
  QString serverRoot;
  QString url;
  QString productCode;
  QString site;
};

std::optional<Pick> SitePick(const QString& linkUrl, const QString& alt, Integer productIndex,
                             const QStringList& ignoredUrls) {
  const QString u = linkUrl.toLower();
  if (u == u"http:///") return std::nullopt;
  for (const QString& ignored : ignoredUrls)
    if (u == ignored.toLower()) return std::nullopt;
  const QString t = platform::TrimBlanks(alt);
  const QString site = t.left(3);
  const QString code = retrieval::ProductCodeForIndex(productIndex);
  QString url = linkUrl;
  url.replace(QStringLiteral("N0R"), code, Qt::CaseSensitive);
  url.replace(site.toLower() + u'=', site + u'=', Qt::CaseSensitive);
  const auto http = url.indexOf(QStringLiteral("http://"), 0, Qt::CaseInsensitive);
  if (http < 0) return std::nullopt;
  const auto slash = url.indexOf(u'/', http + 7);
  if (slash < 0) return std::nullopt;
  return Pick{url.mid(http, slash - http + 1), url, code, site};
}

// The URLs the handler lets through: the local pages, and the world file and directory page a
// process of this site on this server would load.
QStringList IgnoredUrls(const QString& serverRoot, const QString& siteId, int siteMapPage) {
  app::Paths paths;
  retrieval::SetPathVariables(paths, kShipped, QStringLiteral("/home/user/.local/share/Cumulor"),
                              static_cast<Integer>(siteMapPage));
  QStringList urls = {paths.SiteMapPath,   paths.SiteMapUrl,   paths.StartBlankPath,
                      paths.StartBlankUrl, paths.AppClosePath, paths.AppCloseUrl};
  for (Integer i = 0; i < retrieval::ProductCount; ++i) {
    const QString code = retrieval::ProductCodeForIndex(i);
    urls << retrieval::WorldFileUrlFor(serverRoot, code, siteId)
         << retrieval::DirPageUrl(retrieval::RadarImgBaseFor(serverRoot), code, siteId);
  }
  return urls;
}

struct PageCase {
  const char* file;
  int siteMapPage;
  const char* serverRoot;
  bool ridgePath;  // the links go through "ridge/"
};

const PageCase kPages[] = {
    {"DopplerSites.htm", 0, "http://127.0.0.1:8088/", true},
    {"DopplerSites1.htm", 1, "http://radar.weather.gov/", true},
    {"DopplerSites2.htm", 2, "http://radar.weather.gov/", false},
};

void PrintTo(const PageCase& page, std::ostream* os) { *os << page.file; }

class SelectorPage : public ::testing::TestWithParam<PageCase> {};

}  // namespace

TEST_P(SelectorPage, GivesEverySiteOneAreaTheSitePickAccepts) {
  const PageCase& page = GetParam();
  const QString html = ReadText(kShipped + u'/' + QString::fromLatin1(page.file));
  ASSERT_FALSE(html.isEmpty()) << page.file;
  const QString root = QString::fromLatin1(page.serverRoot);

  QHash<QString, int> areasOfSite;
  for (const Tag& tag : Tags(html)) {
    if (tag.name != u"area") continue;
    const QString alt = tag.attrs.value(QStringLiteral("alt"));
    const QString href = tag.attrs.value(QStringLiteral("href"));
    SCOPED_TRACE(alt.toStdString() + " " + href.toStdString());
    const retrieval::RadarSite* site = retrieval::FindRadarSite(alt.left(3));
    ASSERT_NE(site, nullptr);
    EXPECT_TRUE(alt.startsWith(site->caption));
    ++areasOfSite[site->id];

    // Absolute, on the page's server, in the query "product=N0R" and the site id.
    const QString path = page.ridgePath ? QStringLiteral("ridge/") : QString();
    EXPECT_TRUE(href.startsWith(root + path)) << page.file;
    if (!page.ridgePath) {
      EXPECT_FALSE(href.contains(QStringLiteral("ridge/")));
    }
    EXPECT_TRUE(href.contains(QStringLiteral("?")));
    EXPECT_TRUE(href.mid(href.indexOf(u'?')).contains(QStringLiteral("product=N0R")));
    EXPECT_TRUE(href.contains(site->id, Qt::CaseInsensitive));

    const QStringList ignored = IgnoredUrls(root, site->id.toUpper(), page.siteMapPage);
    for (Integer index = 0; index < retrieval::ProductCount; ++index) {
      const auto pick = SitePick(href, alt, index, ignored);
      ASSERT_TRUE(pick) << "product " << index;
      EXPECT_EQ(pick->serverRoot, root);
      EXPECT_EQ(pick->site, site->id.toUpper());
      EXPECT_EQ(pick->productCode, retrieval::ProductCodeForIndex(index));
      EXPECT_TRUE(pick->url.contains(QStringLiteral("product=") + pick->productCode));
      // Only the product changed.
      QString back = pick->url;
      back.replace(QStringLiteral("product=") + pick->productCode, QStringLiteral("product=N0R"));
      EXPECT_EQ(back.toLower(), href.toLower());
    }
  }
  for (const retrieval::RadarSite& site : retrieval::RadarSiteTable())
    EXPECT_EQ(areasOfSite.value(site.id), 1) << qPrintable(site.id);
  EXPECT_EQ(areasOfSite.size(), 155);
}

// The only thing to follow on the page is a site's area: no anchors, forms, frames, scripts,
// base or refresh, no other element with a link, no window targets or event handlers.
TEST_P(SelectorPage, HasNoOtherLink) {
  const PageCase& page = GetParam();
  const QString html = ReadText(kShipped + u'/' + QString::fromLatin1(page.file));
  ASSERT_FALSE(html.isEmpty());
  const QStringList forbidden = {
      QStringLiteral("a"),     QStringLiteral("base"),   QStringLiteral("link"),
      QStringLiteral("form"),  QStringLiteral("script"), QStringLiteral("iframe"),
      QStringLiteral("frame"), QStringLiteral("object"), QStringLiteral("embed")};
  int areas = 0;
  for (const Tag& tag : Tags(html)) {
    SCOPED_TRACE(tag.name.toStdString());
    EXPECT_FALSE(forbidden.contains(tag.name));
    if (tag.name == u"meta") {
      EXPECT_FALSE(tag.attrs.contains(QStringLiteral("http-equiv")));
    }
    for (auto it = tag.attrs.begin(); it != tag.attrs.end(); ++it) {
      EXPECT_NE(it.key(), QStringLiteral("target"));
      EXPECT_FALSE(it.key().startsWith(QStringLiteral("on"))) << qPrintable(it.key());
      EXPECT_FALSE(it.value().contains(QStringLiteral("javascript:"), Qt::CaseInsensitive));
    }
    if (tag.attrs.contains(QStringLiteral("href"))) {
      EXPECT_EQ(tag.name, QStringLiteral("area"));
      ++areas;
    }
  }
  EXPECT_EQ(areas, 155);
}

// The map picture lies beside the page, is the size the page says, and every area sits on it.
TEST_P(SelectorPage, ShowsItsMapPictureWithTheAreasOnIt) {
  const PageCase& page = GetParam();
  const std::vector<Tag> tags = Tags(ReadText(kShipped + u'/' + QString::fromLatin1(page.file)));
  const Tag* img = nullptr;
  for (const Tag& tag : tags)
    if (tag.name == u"img") img = &tag;
  ASSERT_NE(img, nullptr);
  const QString src = img->attrs.value(QStringLiteral("src"));
  EXPECT_FALSE(src.contains(u':')) << "the picture is beside the page: " << qPrintable(src);
  const QImage picture(kShipped + u'/' + src);
  ASSERT_FALSE(picture.isNull()) << qPrintable(src);
  EXPECT_EQ(img->attrs.value(QStringLiteral("width")).toInt(), picture.width());
  EXPECT_EQ(img->attrs.value(QStringLiteral("height")).toInt(), picture.height());
  EXPECT_TRUE(img->attrs.value(QStringLiteral("usemap")).startsWith(u'#'));

  for (const Tag& tag : tags) {
    if (tag.name != u"area") continue;
    const QStringList c = tag.attrs.value(QStringLiteral("coords")).split(u',');
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(tag.attrs.value(QStringLiteral("shape")), QStringLiteral("circle"));
    EXPECT_TRUE(picture.rect().contains(c[0].toInt(), c[1].toInt()))
        << qPrintable(tag.attrs.value(QStringLiteral("alt")));
    EXPECT_GE(c[2].toInt(), 4);  // big enough to hit with the mouse
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, SelectorPage, ::testing::ValuesIn(kPages), [](const auto& p) {
  return std::string("Page") + std::to_string(p.param.siteMapPage);
});

// A rejected pick is told apart from an accepted one: the emulation refuses what the program
// would let through, so the acceptance above means something.
TEST(SitePickCheck, RefusesIgnoredAndBrokenLinks) {
  const QStringList ignored =
      IgnoredUrls(QStringLiteral("http://127.0.0.1:8088/"), QStringLiteral("ATX"), 0);
  const QString alt = QStringLiteral("ATX - Seattle/Tacoma, WA");
  EXPECT_FALSE(SitePick(QStringLiteral("http:///"), alt, 0, ignored));
  EXPECT_FALSE(
      SitePick(QStringLiteral("HTTP://127.0.0.1:8088/ridge/RadarImg/N0R/ATX/"), alt, 0, ignored));
  EXPECT_FALSE(SitePick(QStringLiteral("http://127.0.0.1:8088"), alt, 0, ignored));
  EXPECT_FALSE(SitePick(QStringLiteral("radar.php?rid=atx&product=N0R"), alt, 0, ignored));
  const auto pick = SitePick(
      QStringLiteral("http://127.0.0.1:8088/ridge/radar.php?rid=atx&product=N0R"), alt, 3, ignored);
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->url, QStringLiteral("http://127.0.0.1:8088/ridge/radar.php?rid=atx&product=N0V"));
  EXPECT_EQ(pick->serverRoot, QStringLiteral("http://127.0.0.1:8088/"));
  EXPECT_EQ(pick->site, QStringLiteral("ATX"));
}

}  // namespace shipped
