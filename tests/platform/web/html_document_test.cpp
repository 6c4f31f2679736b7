/*
 * Checks HtmlDocument. After load and complete, links holds each anchor and area that has an href,
 * in page order, made absolute against the page address or a base element, with each element's
 * attributes and text. Images, title, active element and ready state are read too. A page read in
 * many pieces must lose nothing at the seams, and only local pages with certain names are marked
 * as cache warming.
 */
#include "platform/web/html_document.h"

#include "platform/web/browser_codes.h"
#include "platform/web/qt_print.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace platform {
namespace {

// Loads the bytes against the page address and completes the document, so every parsed test sees
// the state complete.
HtmlDocument parsed(const QByteArray& html, const QString& url = QStringLiteral(
                                                "http://radar.test/ridge/RadarImg/N0R/ATX/")) {
  HtmlDocument doc{QUrl(url)};
  doc.load(html, QUrl(url));
  doc.complete();
  return doc;
}

// Collects only the href of each link, in the order links gives them.
QStringList hrefs(const HtmlDocument& doc) {
  QStringList out;
  for (const HtmlElement& e : doc.links()) out << e.href;
  return out;
}

TEST(HtmlDocumentTest, LinksAreEveryAnchorAndAreaInPageOrderMadeAbsolute) {
  struct Case {
    const char* name;
    QByteArray html;
    QString url;
    QStringList expected;
  };
  const Case cases[] = {
      {"directory listing with sort links, parent link and relative files",
       "<html><head><title>Index of /ridge/RadarImg/N0R/ATX</title></head><body><h1>Index</h1><pre>"
       "<a href=\"?C=N;O=D\">Name</a> <a href=\"?C=M;O=A\">Last modified</a>\n"
       "<a href=\"/ridge/RadarImg/N0R/\">Parent Directory</a>\n"
       "<a href=\"ATX_20061015_1427_N0R.gif\">ATX_20061015_1427_N0R.gif</a>\n"
       "<a href=\"ATX_20061015_1432_N0R.gif\">ATX_20061015_1432_N0R.gif</a>\n"
       "</pre></body></html>",
       "http://radar.test/ridge/RadarImg/N0R/ATX/",
       {"http://radar.test/ridge/RadarImg/N0R/ATX/?C=N;O=D",
        "http://radar.test/ridge/RadarImg/N0R/ATX/?C=M;O=A",
        "http://radar.test/ridge/RadarImg/N0R/",
        "http://radar.test/ridge/RadarImg/N0R/ATX/ATX_20061015_1427_N0R.gif",
        "http://radar.test/ridge/RadarImg/N0R/ATX/ATX_20061015_1432_N0R.gif"}},
      {"areas and anchors interleaved, tag soup in upper case, unquoted values",
       "<BODY><A HREF=one.htm>1<MAP NAME=m><AREA HREF=two.htm><AREA NOHREF></MAP><P><a "
       "href='../three.htm'>3",
       "http://radar.test/a/b/page.htm",
       {"http://radar.test/a/b/one.htm", "http://radar.test/a/b/two.htm",
        "http://radar.test/a/three.htm"}},
      {"anchors without href are not links; blanks around an address are dropped",
       "<a name=top>x</a><a href='  next.htm\n'>n</a><a href=\"\">self</a>",
       "http://radar.test/dir/page.htm",
       {"http://radar.test/dir/next.htm", "http://radar.test/dir/page.htm"}},
      {"a base element moves the base of every link",
       "<html><head><base href='http://other.test/root/'></head><body><a href='x.gif'>x</a><a "
       "href='/y.gif'>y</a>",
       "http://radar.test/dir/page.htm",
       {"http://other.test/root/x.gif", "http://other.test/y.gif"}},
      {"a local page: file addresses, blanks and # in the path encoded",
       "<a href='sub/A b.htm'>a</a><a href='c%23d.htm'>c</a>",
       "file:///home/u/My%20Radar%23/page.htm",
       {"file:///home/u/My%20Radar%23/sub/A%20b.htm", "file:///home/u/My%20Radar%23/c%23d.htm"}},
      {"absolute links stay as they are",
       "<a href='HTTP://Radar.Test/RIDGE/X.GIF'>x</a>",
       "http://radar.test/",
       {"http://radar.test/RIDGE/X.GIF"}},
      {"no page at all", "", "http://radar.test/", {}},
      {"bytes that are not HTML",
       QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00;", 20),
       "http://radar.test/",
       {}},
  };
  // Every case must also leave the document complete, whatever the bytes.
  for (const Case& c : cases) {
    const HtmlDocument doc = parsed(c.html, c.url);
    EXPECT_EQ(hrefs(doc), c.expected) << c.name;
    EXPECT_EQ(doc.readyState(), QStringLiteral("complete")) << c.name;
  }
}

// A page of many pieces is read as a stream: every link and its text come back whole, whatever
// falls on the seams between the pieces (tags, quoted values, entities, comments, scripts).
TEST(HtmlDocumentTest, ALargePageReadInPiecesLosesNothingAtTheSeams) {
  const QString page = QStringLiteral("http://radar.test/ridge/RadarImg/N0R/ATX/");
  QByteArray html = "<html><head><title>Index of\n ATX</title></head><body><pre>\n";
  QStringList expectedHrefs;
  QStringList expectedTexts;
  // Entries are added until the page passes 700 KiB.
  for (int i = 0; html.size() < 700 * 1024; ++i) {
    const QByteArray n = QByteArray::number(i);
    // i%97 extra x characters vary each entry's length, so tags land at different offsets from one
    // entry to the next.
    const QByteArray name = "f" + n + QByteArray(i % 97, 'x') + ".gif";  // lengths vary
    // Every fifth entry adds a comment that holds an anchor, and every seventh adds a script that
    // holds one; neither may become a link.
    if (i % 5 == 0) html += "<!-- <a href=\"no.gif\">" + QByteArray(i % 31, '-') + " -->";
    if (i % 7 == 0) html += "<script>var s = \"<a href='no.gif'>\";</script>";
    // The &amp; entities must come back as &, and the text's tags and trailing newline drop out,
    // giving "T&3 bold" for i=3.
    html += "<a href=\"d/" + name + "?a=1&amp;b=" + n + "\">T&amp;" + n + " <b>bold</b>\n</a>\n";
    expectedHrefs << page + "d/" + QString::fromLatin1(name) + "?a=1&b=" + QString::fromLatin1(n);
    expectedTexts << "T&" + QString::fromLatin1(n) + " bold";
  }
  html += "</pre></body></html>";
  const HtmlDocument doc = parsed(html, page);
  // The newline inside the title is simplified to one blank.
  EXPECT_EQ(doc.title(), "Index of ATX");
  EXPECT_EQ(hrefs(doc), expectedHrefs);
  QStringList texts;
  for (const HtmlElement& e : doc.links()) texts << e.text;
  EXPECT_EQ(texts, expectedTexts);
}

TEST(HtmlDocumentTest, AreasKeepTheirMapAltShapeAndTarget) {
  const HtmlDocument doc = parsed(
      "<img src='Images/map.gif' usemap='#sites' width=600 height='40x' alt='US'>"
      "<map name='sites'><area shape=RECT coords='1,2,3,4' href='a.htm' alt=' ATX Austin ' "
      "target=_blank></map>"
      "<a href='b.htm'><b>Bold</b>  text</a>",
      "http://radar.test/maps/index.htm");
  ASSERT_EQ(doc.links().size(), 2u);
  // The area comes first because it appears before the anchor in the page.
  const HtmlElement& area = doc.links()[0];
  EXPECT_EQ(area.tagName, "area");
  EXPECT_EQ(area.mapName, "sites");
  // The RECT shape is given back in lower case.
  EXPECT_EQ(area.shape, "rect");
  EXPECT_EQ(area.coords, "1,2,3,4");
  EXPECT_EQ(area.alt, " ATX Austin ");  // as written: the reader trims
  EXPECT_EQ(area.target, "_blank");
  const HtmlElement& anchor = doc.links()[1];
  EXPECT_EQ(anchor.tagName, "a");
  // Tags inside the anchor drop out, and the run of two blanks becomes one.
  EXPECT_EQ(anchor.text, "Bold text");
  EXPECT_TRUE(anchor.mapName.isEmpty());
  ASSERT_EQ(doc.images().size(), 1u);
  EXPECT_EQ(doc.images()[0].src, "http://radar.test/maps/Images/map.gif");
  EXPECT_EQ(doc.images()[0].useMap, "#sites");
  EXPECT_EQ(doc.images()[0].width, 600);
  // height='40x' is not a plain number, so the height is -1.
  EXPECT_EQ(doc.images()[0].height, -1);
}

TEST(HtmlDocumentTest, TitleIsTheFirstTitleWithBlanksSimplified) {
  EXPECT_EQ(parsed("<title>\n  Latest   Files </title><title>second</title>").title(),
            "Latest Files");
  EXPECT_EQ(parsed("<html><body>no title</body></html>").title(), "");
  // The UTF-8 bytes of the title are decoded as UTF-8.
  EXPECT_EQ(parsed("<head><meta charset='utf-8'><title>Caf\xc3\xa9</title></head>").title(),
            QString::fromUtf8("Caf\xc3\xa9"));
}

TEST(HtmlDocumentTest, ActiveElementIsTheClickedLinkElseAnEmptyBody) {
  HtmlDocument doc = parsed("<map><area href='a.htm' alt='ATX Austin'><area href='b.htm'></map>");
  // With no clicked link, the active element is a body element with empty attributes.
  EXPECT_EQ(doc.activeElement().tagName, "body");
  EXPECT_EQ(doc.activeElement().alt, "");
  // Only indexes 0 and 1 exist here. An index out of range returns false and leaves the body in
  // place.
  EXPECT_FALSE(doc.setActiveElement(2));
  EXPECT_FALSE(doc.setActiveElement(-1));
  EXPECT_EQ(doc.activeElement().tagName, "body");
  EXPECT_TRUE(doc.setActiveElement(0));
  EXPECT_EQ(doc.activeElement().alt, "ATX Austin");
  EXPECT_TRUE(doc.setActiveElement(1));
  EXPECT_EQ(doc.activeElement().alt, "");
  EXPECT_EQ(doc.activeElement().href, "http://radar.test/ridge/RadarImg/N0R/ATX/b.htm");
}

TEST(HtmlDocumentTest, ReadyStateFollowsTheLoad) {
  HtmlDocument none;
  // Without an address the document is uninitialized. With one it is loading, then interactive
  // after load, and complete after complete.
  EXPECT_EQ(none.ReadyState(), READYSTATE_UNINITIALIZED);
  EXPECT_EQ(none.readyState(), "uninitialized");
  HtmlDocument doc(QUrl("http://radar.test/"));
  EXPECT_EQ(doc.ReadyState(), READYSTATE_LOADING);
  EXPECT_EQ(doc.readyState(), "loading");
  doc.load("<a href=x>x</a>", QUrl("http://radar.test/"));
  EXPECT_EQ(doc.ReadyState(), READYSTATE_INTERACTIVE);
  doc.complete();
  EXPECT_EQ(doc.ReadyState(), READYSTATE_COMPLETE);
  EXPECT_EQ(doc.readyState(), "complete");
}

TEST(HtmlDocumentTest, OnlyTheLocalCacheWarmingPagesAreReadButNotRendered) {
  struct Case {
    QUrl url;
    bool warming;
  };
  const Case cases[] = {
      {QUrl::fromLocalFile("/home/u/.local/share/Cumulor/Orig5img.htm"), true},
      {QUrl::fromLocalFile("/home/u/.local/share/Cumulor/Ref3img.htm"), true},
      {QUrl::fromLocalFile("/home/u/.local/share/Cumulor/ref3IMG.htm"), true},
      {QUrl::fromLocalFile("/home/u/.local/share/Cumulor/StartBlank.htm"), false},
      {QUrl("http://radar.test/Ref3img.htm"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HtmlDocument::isCacheWarmingPage(c.url), c.warming) << c.url.toString().toStdString();
    // A document made from the address marks itself the same way.
    EXPECT_EQ(HtmlDocument(c.url).cacheWarmingOnly(), c.warming);
  }
}

}  // namespace
}  // namespace platform
