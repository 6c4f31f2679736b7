/*
 * Tests what happens to a link clicked on the site map. If the URL is one of the application's own
 * pages, it is followed without a question. If the clicked area's text names a site of the site
 * table, the user is asked; otherwise the link is refused with a reason. A chosen site's start is
 * derived from the link: the server root, the product code replaced according to the settings'
 * product index, and the site id. OwnPagesFromState gathers the own pages from app state and only
 * includes the directory page once a process has its base, product and site.
 */
#include "retrieval/logic/site_pick.h"

#include <gtest/gtest.h>

namespace retrieval {
namespace {

// A map link on a local server carrying rid and product parameters; it is never an own page, so it
// serves as the link to be asked about or refused.
const QString kAtxLink =
    QStringLiteral("http://127.0.0.1:8088/ridge/radar.php?rid=atx&product=N0R&loop=yes");

// Gives every OwnPages field a distinct value so that each can be matched on its own.
OwnPages SomePages() {
  OwnPages p;
  p.SiteMapPath = "/opt/cumulor/share/cumulor/DopplerSites.htm";
  p.SiteMapUrl = "file:///opt/cumulor/share/cumulor/DopplerSites.htm";
  p.WorldFileUrl = "http://127.0.0.1:8088/ridge/Overlays/County/Short/ATX_County_Short.gfw";
  p.WorldFileUrlLower = "http://127.0.0.1:8088/ridge/overlays/county/short/atx_county_short.gfw";
  p.StartBlankUrl = "file:///opt/cumulor/share/cumulor/StartBlank.htm";
  p.StartBlankPath = "/opt/cumulor/share/cumulor/StartBlank.htm";
  p.AppCloseUrl = "file:///opt/cumulor/share/cumulor/AppClose.htm";
  p.AppClosePath = "/opt/cumulor/share/cumulor/AppClose.htm";
  p.DirPageUrl = "http://127.0.0.1:8088/ridge/RadarImg/N0R/ATX/";
  return p;
}

TEST(SitePick, OwnPagesAreFollowedWithoutAQuestion) {
  const OwnPages p = SomePages();
  struct Case {
    QString url;
    bool own;
  };
  const Case cases[] = {
      {"http:///", true},
      {"HTTP:///", true},
      {p.SiteMapPath, true},
      {p.SiteMapUrl.toUpper(), true},  // compared without regard to case
      {p.WorldFileUrl, true},
      {p.WorldFileUrlLower, true},
      {p.StartBlankUrl, true},
      {p.StartBlankPath, true},
      {p.AppCloseUrl, true},
      {p.AppClosePath, true},
      {p.DirPageUrl, true},
      {"http://127.0.0.1:8088/ridge/RadarImg/N0R/ATX", false},  // not the page itself
      {kAtxLink, false},
      {"", false},  // empty entries of the list match nothing
      {"http://", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.toStdString());
    // Any own page gives Follow whatever the site text is, and no other URL does.
    EXPECT_EQ(IsOwnPage(c.url, p), c.own);
    const MapNavigationDecision d = ClassifyMapNavigation(c.url, "ATX - Seattle/Tacoma, WA", p);
    EXPECT_EQ(d.action == MapNavigation::Follow, c.own);
  }
  // A process that has not started yet has no directory page in the list.
  OwnPages none = p;
  // Clearing these fields leaves empty entries, and the empty URL still matches none of them.
  none.DirPageUrl.clear();
  none.WorldFileUrl.clear();
  none.WorldFileUrlLower.clear();
  EXPECT_FALSE(IsOwnPage("", none));
}

TEST(SitePick, OnlyASiteOfTheSiteTableIsAsked) {
  const OwnPages p = SomePages();
  struct Case {
    QString url;
    QString alt;
    MapNavigation action;
    RefuseReason reason;
    QString target, site;
  };
  // The target is the trimmed text. The site is the part before " - ", or the whole text when
  // there is none, kept in its own case; "atx" is still found. An https link is refused as
  // SecureLink even for a known site, and the target and site are still filled in.
  const Case cases[] = {
      {kAtxLink, "  ATX - Seattle/Tacoma, WA \t", MapNavigation::Ask, RefuseReason::None,
       "ATX - Seattle/Tacoma, WA", "ATX"},
      {kAtxLink, "atx", MapNavigation::Ask, RefuseReason::None, "atx", "atx"},
      {kAtxLink, "", MapNavigation::Refuse, RefuseReason::NoSiteText, "", ""},
      {kAtxLink, "   ", MapNavigation::Refuse, RefuseReason::NoSiteText, "", ""},
      {kAtxLink, "ZZZ - Nowhere", MapNavigation::Refuse, RefuseReason::UnknownSite, "ZZZ - Nowhere",
       "ZZZ"},
      {kAtxLink, "AT", MapNavigation::Refuse, RefuseReason::UnknownSite, "AT", "AT"},
      {"https://radar.example/ridge/radar.php?rid=atx&product=N0R", "ATX - Seattle/Tacoma, WA",
       MapNavigation::Refuse, RefuseReason::SecureLink, "ATX - Seattle/Tacoma, WA", "ATX"},
      {"HTTPS://radar.example/", "ATX", MapNavigation::Refuse, RefuseReason::SecureLink, "ATX",
       "ATX"},
      // Alaska, Hawaii, Puerto Rico and Guam are sites like any other.
      {"http://h/ridge/radar.php?rid=ahg&product=N0R", "AHG - Anchorage/Kenai, AK",
       MapNavigation::Ask, RefuseReason::None, "AHG - Anchorage/Kenai, AK", "AHG"},
      {"http://h/ridge/radar.php?rid=gua&product=N0R", "GUA - Anderson AFB, Guam",
       MapNavigation::Ask, RefuseReason::None, "GUA - Anderson AFB, Guam", "GUA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.url + " | " + c.alt).toStdString());
    const MapNavigationDecision d = ClassifyMapNavigation(c.url, c.alt, p);
    EXPECT_EQ(d.action, c.action);
    EXPECT_EQ(d.reason, c.reason);
    EXPECT_EQ(d.target, c.target);
    EXPECT_EQ(d.site, c.site);
  }
}

TEST(SitePick, AtxWithBaseVelocityStartsOnTheLinksServer) {
  // Index 3 selects N0V. It replaces N0R in the link, and the server root is the scheme, host and
  // port up to the first slash.
  const auto start = SiteStartFor(kAtxLink, "ATX", 3);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->serverRoot, "http://127.0.0.1:8088/");
  EXPECT_EQ(start->link, "http://127.0.0.1:8088/ridge/radar.php?rid=atx&product=N0V&loop=yes");
  EXPECT_EQ(start->productCode, "N0V");
  EXPECT_EQ(start->siteId, "ATX");
}

TEST(SitePick, RewriteIsCaseSensitiveAndReplacesEveryOccurrence) {
  struct Case {
    QString url, code, site, expected;
  };
  // Every upper-case N0R becomes the given code, and a lower-case n0r is left alone. A lower-case
  // site directly followed by "=" is upper-cased, while "rid=atx" is kept because no "=" follows
  // "atx".
  const Case cases[] = {
      {"http://h/p?product=N0R&x=N0R", "NTP", "ATX", "http://h/p?product=NTP&x=NTP"},
      {"http://h/p?product=n0r", "NTP", "ATX", "http://h/p?product=n0r"},
      {"http://h/p?atx=1&product=N0R", "N0S", "ATX", "http://h/p?ATX=1&product=N0S"},
      {"http://h/p?ATX=1&product=N0R", "N0S", "atx", "http://h/p?ATX=1&product=N0S"},
      {"http://h/p?rid=atx", "N0R", "ATX", "http://h/p?rid=atx"},  // "atx" without "="
      {"http://h/p?product=N0R", "N0R", "", "http://h/p?product=N0R"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.toStdString());
    EXPECT_EQ(RewriteSiteLink(c.url, c.code, c.site), c.expected);
  }
}

TEST(SitePick, ServerRootNeedsHttpAtTheStartAHostAndASlash) {
  struct Case {
    QString link;
    std::optional<QString> root;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8088/ridge/radar.php?rid=atx", QString("http://127.0.0.1:8088/")},
      {"HTTP://Radar.Example/radar.php", QString("HTTP://Radar.Example/")},
      {"http://radar.example", std::nullopt},                     // no "/" after the host
      {"http:///ridge/radar.php", std::nullopt},                  // no host
      {"file:///opt/cumulor/share/cumulor/x.htm", std::nullopt},  // a link without "http://"
      {"radar.php?rid=atx&product=N0R", std::nullopt},
      // "http://" in the query is not the link's own server.
      {"file:///x.htm?u=http://evil.example/", std::nullopt},
      {"https://radar.example/ridge/", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link.toStdString());
    EXPECT_EQ(ServerRootOf(c.link), c.root);
  }
}

TEST(SitePick, ALinkWithoutHttpStartsNothingAndIsFollowed) {
  EXPECT_FALSE(
      SiteStartFor("file:///opt/cumulor/share/cumulor/Other.htm?rid=atx&product=N0R", "ATX", 3));
}

TEST(SitePick, ProductIndexOutsideTheTableKeepsTheMapsProduct) {
  // Both -1 and 7 lie outside the product table: a start is still made, but the link and its N0R
  // product stay as they were.
  for (const Integer index : {Integer{-1}, Integer{7}}) {
    const auto start = SiteStartFor(kAtxLink, "ATX", index);
    ASSERT_TRUE(start) << index;
    EXPECT_EQ(start->productCode, "N0R");
    EXPECT_EQ(start->link, kAtxLink);
  }
}

TEST(SitePick, OwnPagesFromStateNameTheRunningProcesssDirectoryPage) {
  app::AppState s;
  s.paths.SiteMapPath = "/d/DopplerSites.htm";
  s.process.WorldFileUrl = "http://h/w.gfw";
  // No RadarImgBase, product or site yet, so there is no directory page. Once all three are set it
  // is base/product/site/.
  EXPECT_TRUE(OwnPagesFromState(s).DirPageUrl.isEmpty());
  s.process.RadarImgBase = "http://h/ridge/RadarImg";
  s.process.ProductCode = "N0V";
  s.process.SiteId = "ATX";
  const OwnPages p = OwnPagesFromState(s);
  EXPECT_EQ(p.DirPageUrl, "http://h/ridge/RadarImg/N0V/ATX/");
  EXPECT_EQ(p.SiteMapPath, "/d/DopplerSites.htm");
  EXPECT_EQ(p.WorldFileUrl, "http://h/w.gfw");
}

}  // namespace
}  // namespace retrieval
