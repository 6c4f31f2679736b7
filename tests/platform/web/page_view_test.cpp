/*
 * Tests PageView over a WebBrowser that loads pages written into a temporary directory. It covers
 * image-map hit testing for clicks, hover feedback through cursor, status and tooltip, text
 * layout, plain-text documents, picture scaling, the view's lifetime, the shipped national map,
 * and a check that each event handler is wired once. The fixture cancels every navigation except
 * its own local loads, so a click is only recorded in navigations. load waits for DocumentComplete
 * and then clears navigations, so each test sees only the navigations of its own clicks.
 */
#include "platform/web/page_view.h"

#include "platform/system/event.h"
#include "platform/web/qt_print.h"
#include "platform/web/web_browser.h"
#include "support/shipped_map_view.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QScrollBar>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <set>

namespace platform {
namespace {

// The ATX link as the browser reports it. MapPage HTML-escapes it into the page, so the & becomes
// &amp; there and the parser must turn it back into this exact string.
const QString kAtxHref =
    QStringLiteral("http://127.0.0.1:8088/ridge/radar.php?rid=atx&product=N0R&loop=yes");

// A small map page: a picture of 200 x 100 with a circle, a rectangle and a triangle, text and
// a word link around it. Links in page order: 0 the word link, 1 ATX, 2 FWS, 3 GUA.
QByteArray MapPage(const QString& picture) {
  // The two-argument arg fills %1 with the picture path and %2 with the escaped href in one pass.
  // The runs of spaces in the heading and the alt text's spaces at both ends are there on purpose:
  // later tests expect them collapsed, kept or trimmed.
  return QStringLiteral(
             "<html><head><title>Sites</title><style>p { color: red }</style></head><body>\n"
             "<h1>National   Map</h1>\n"
             "<p>Pick a site, or read the <a href=\"Help.htm\">help page</a>.</p>\n"
             "<img src=\"%1\" width=\"200\" height=\"100\" usemap=\"#m\" alt=\"the map\">\n"
             "<map name=\"m\">\n"
             "<area shape=\"circle\" coords=\"50,50,10\" href=\"%2\" alt=\" ATX - Seattle/Tacoma, "
             "WA \">\n"
             "<area shape=\"rect\" coords=\"100,20,140,60\" "
             "href=\"http://127.0.0.1:8088/ridge/radar.php?rid=fws&amp;product=N0R\" alt=\"FWS - "
             "Dallas\">\n"
             "<area shape=\"poly\" coords=\"150,10,190,10,170,60\" "
             "href=\"http://127.0.0.1:8088/ridge/radar.php?rid=gua&amp;product=N0R\" alt=\"GUA - "
             "Guam\">\n"
             "</map>\n"
             "<p>Images come from the stand-in server.</p>\n"
             "</body></html>\n")
      .arg(picture, kAtxHref.toHtmlEscaped())
      .toUtf8();
}

// Encodes a solid-colour image of the given size as PNG bytes in memory, so pages load a real
// picture whose pixel size is known.
QByteArray PngOf(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(200, 220, 200));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

struct PageViewFixture : ::testing::Test {
  testsupport::TempDir dir;
  WebBrowser browser;
  PageView view;
  QStringList navigations;
  QStringList status;

  PageViewFixture() {
    // Every URL the browser is asked to open is recorded, including the test's own loads, which
    // load() clears afterwards.
    browser.BeforeNavigate2 = [this](const QString& url, const QString&, bool& cancel) {
      navigations << url;
      // Only the test's own loads go ahead; a click is recorded and goes nowhere.
      cancel = !url.startsWith(QLatin1String("file:")) || url.endsWith(QLatin1String("Help.htm"));
    };
    view.StatusText = [this](const QString& text) { status << text; };
    view.setBrowser(&browser);
    view.resize(400, 300);
    view.show();
  }

  bool load(const QString& name, const QByteArray& bytes) {
    const QString path = dir.write(name, bytes);
    bool done = false;
    // The handler captures the local done by reference, so it is reset to nullptr before returning
    // and never fires after done is gone.
    browser.DocumentComplete = [&](const QString&) { done = true; };
    browser.Navigate(QUrl::fromLocalFile(path).toString());
    // Gives up after 5 seconds and returns false, which the tests turn into a failed assertion.
    const bool ok = QTest::qWaitFor([&] { return done; }, 5000);
    browser.DocumentComplete = nullptr;
    navigations.clear();
    return ok;
  }

  bool loadMap() {
    // The map page names its picture relative to itself, as Images/map.png, so the picture goes
    // into that subdirectory beside Map.htm.
    QDir(dir.path()).mkpath("Images");
    dir.write("Images/map.png", PngOf(QSize(200, 100)));
    return load("Map.htm", MapPage("Images/map.png"));
  }

  const PageBox* picture() const {
    // Returns the first Image box of the current layout, or nullptr when the page has none.
    for (const PageBox& b : view.layout().boxes) {
      if (b.kind == PageBox::Kind::Image) return &b;
    }
    return nullptr;
  }

  // A point of the viewport at picture pixel (x, y).
  QPoint onPicture(int x, int y) const {
    const PageBox* p = picture();
    // Box rects are in page coordinates, so the scroll offsets are subtracted to get a viewport
    // point. For example, a box at (8,40) scrolled down 10 puts pixel (50,50) at (58,80). With no
    // picture, (-1,-1) lies outside the viewport and hits nothing.
    return p ? p->rect.topLeft() + QPoint(x, y) -
                   QPoint(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value())
             : QPoint(-1, -1);
  }
};

TEST_F(PageViewFixture, ARealClickOnAtxsAreaMakesItActiveAndAsksToNavigate) {
  ASSERT_TRUE(loadMap());
  ASSERT_NE(picture(), nullptr);
  EXPECT_TRUE(picture()->loaded);
  // The drawn size comes from the width and height attributes, 200 x 100, which match the PNG
  // here.
  EXPECT_EQ(picture()->rect.size(), QSize(200, 100));

  // The circle's centre, on the first area, which is link 1 in page order.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onPicture(50, 50));
  ASSERT_EQ(navigations, QStringList{kAtxHref});
  // After the click the document's active element is the area itself, with its alt text kept as
  // written, spaces at both ends included.
  const HtmlElement active = browser.Document()->activeElement();
  EXPECT_EQ(active.tagName, "area");
  EXPECT_EQ(active.alt, " ATX - Seattle/Tacoma, WA ");
}

TEST_F(PageViewFixture, EachShapeTakesItsOwnClicksAndNothingElse) {
  ASSERT_TRUE(loadMap());
  struct Case {
    QPoint at;
    QString expected;
  };  // expected: a part of the href, "" nothing
  // (139,59) is the last pixel inside the rectangle 100..140 x 20..60, and (141,40) lies just
  // right of it. At y 50 the triangle's left edge from (150,10) to (170,60) is at x 166, so
  // (152,50) lies outside.
  const Case cases[] = {
      {{50, 50}, "rid=atx"},  {{57, 57}, "rid=atx"},  // inside the circle (distance 9.9)
      {{59, 59}, ""},                                 // just outside it
      {{100, 20}, "rid=fws"},                         // the rectangle's corner
      {{139, 59}, "rid=fws"}, {{141, 40}, ""},       {{170, 30}, "rid=gua"},  // inside the triangle
      {{152, 50}, ""},  // inside its bounding box, outside the triangle
      {{5, 95}, ""},    // the picture itself is no link
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
    // Cleared for each case, so a stray navigation from an earlier case cannot pass or fail this
    // one.
    navigations.clear();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onPicture(c.at.x(), c.at.y()));
    if (c.expected.isEmpty()) {
      EXPECT_TRUE(navigations.isEmpty()) << navigations.join(" ").toStdString();
    } else {
      ASSERT_EQ(navigations.size(), 1);
      EXPECT_TRUE(navigations[0].contains(c.expected)) << navigations[0].toStdString();
    }
  }
}

TEST_F(PageViewFixture, OnlyALeftClickThatStartsAndEndsOnTheAreaCounts) {
  ASSERT_TRUE(loadMap());
  // Right and middle clicks on the centre of ATX must start nothing.
  QTest::mouseClick(view.viewport(), Qt::RightButton, {}, onPicture(50, 50));
  QTest::mouseClick(view.viewport(), Qt::MiddleButton, {}, onPicture(50, 50));
  // Pressed on ATX, released on FWS: no click on either.
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, onPicture(50, 50));
  // (120,40) lies inside the FWS rectangle, so the release lands on another link.
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, onPicture(120, 40));
  EXPECT_TRUE(navigations.isEmpty());
  // No area became active, so the active element stays the body.
  EXPECT_EQ(browser.Document()->activeElement().tagName, "body");
}

TEST_F(PageViewFixture, HoverShowsTheHandTheAltTextAsTooltipAndInTheStatus) {
  ASSERT_TRUE(loadMap());
  QTest::mouseMove(view.viewport(), onPicture(50, 50));
  // Hovering is seen through the mouse-move handling, so the test waits for the view to report
  // link 1 rather than checking at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.hoveredLink() == 1; }, 2000));
  EXPECT_EQ(view.viewport()->cursor().shape(), Qt::PointingHandCursor);
  // The status line gets the alt text trimmed of the spaces it has in the page.
  EXPECT_EQ(status.value(status.size() - 1), "ATX - Seattle/Tacoma, WA");

  QHelpEvent help(QEvent::ToolTip, onPicture(50, 50),
                  view.viewport()->mapToGlobal(onPicture(50, 50)));
  // The ToolTip event is sent directly, so the tip appears at once instead of after the hover
  // delay.
  QApplication::sendEvent(view.viewport(), &help);
  EXPECT_EQ(QToolTip::text(), "ATX - Seattle/Tacoma, WA");

  QTest::mouseMove(view.viewport(), onPicture(5, 95));
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.hoveredLink() == -1; }, 2000));
  EXPECT_NE(view.viewport()->cursor().shape(), Qt::PointingHandCursor);
  // Leaving every link sends an empty status text, clearing the one before.
  EXPECT_EQ(status.value(status.size() - 1), "");
  QHelpEvent none(QEvent::ToolTip, onPicture(5, 95),
                  view.viewport()->mapToGlobal(onPicture(5, 95)));
  QApplication::sendEvent(view.viewport(), &none);
  // A tooltip request over no link must take the earlier tip away.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

// An area's alt text is the page's words: markup in it is shown as written, and a picture it
// names is never opened.
TEST_F(PageViewFixture, TheTooltipShowsTheAltTextAsPlainText) {
  QDir(dir.path()).mkpath("Images");
  dir.write("Images/map.png", PngOf(QSize(200, 100)));
  const QString shown = dir.write("shown.png", PngOf(QSize(300, 300)));
  const QString alt = QStringLiteral("<img src=\"%1\"><b>ATX</b> &amp; co")
                          .arg(QUrl::fromLocalFile(shown).toString());
  QByteArray page = MapPage("Images/map.png");
  // Swaps the default alt attribute for one holding markup and a picture URL, escaped so the alt's
  // value is exactly alt.
  page.replace("alt=\" ATX - Seattle/Tacoma, WA \"",
               "alt=\"" + alt.toHtmlEscaped().toUtf8() + "\"");
  ASSERT_TRUE(load("Map.htm", page));
  QTest::mouseMove(view.viewport(), onPicture(50, 50));
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.hoveredLink() == 1; }, 2000));
  QHelpEvent help(QEvent::ToolTip, onPicture(50, 50),
                  view.viewport()->mapToGlobal(onPicture(50, 50)));
  QApplication::sendEvent(view.viewport(), &help);
  ASSERT_TRUE(QToolTip::isVisible());
  // What the tooltip shows, read as its label reads it.
  const QString tip = QToolTip::text();
  QTextDocument document;
  // QToolTip chooses between rich and plain text this same way, so the document reads the tip as
  // the user would see it. Equality means the tags were shown literally and not rendered.
  if (Qt::mightBeRichText(tip)) {
    document.setHtml(tip);
  } else {
    document.setPlainText(tip);
  }
  EXPECT_EQ(document.toPlainText(), alt) << tip.toStdString();
  QToolTip::hideText();
}

TEST_F(PageViewFixture, TextAroundThePictureAndAWordLinkThatCanBeClicked) {
  ASSERT_TRUE(loadMap());
  const QString text = view.shownText();
  // The heading's run of spaces collapses to one, and the heading and the paragraph each take
  // their own line.
  EXPECT_TRUE(text.startsWith("National Map\nPick a site, or read the help page."))
      << text.toStdString();
  EXPECT_TRUE(text.endsWith("Images come from the stand-in server.")) << text.toStdString();
  EXPECT_FALSE(text.contains("Sites"));  // the title is not on the page
  EXPECT_FALSE(text.contains("color"));  // nor the style sheet
  // The heading stands above the paragraph and in a larger font.
  const auto& boxes = view.layout().boxes;
  const auto heading = std::find_if(boxes.begin(), boxes.end(),
                                    [](const PageBox& b) { return b.text == "National"; });
  const auto word =
      std::find_if(boxes.begin(), boxes.end(), [](const PageBox& b) { return b.text == "Pick"; });
  ASSERT_TRUE(heading != boxes.end() && word != boxes.end());
  // The heading must sit wholly above the paragraph's first word and be taller, showing that the
  // larger heading font was used.
  EXPECT_LT(heading->rect.bottom(), word->rect.top());
  EXPECT_GT(heading->rect.height(), word->rect.height());

  // Link 0 is the word link "help page"; pointOfLink gives a viewport point on it.
  const auto at = view.pointOfLink(0);
  ASSERT_TRUE(at);
  QTest::mouseMove(view.viewport(), *at);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.hoveredLink() == 0; }, 2000));
  // The status shows the href resolved against the page's directory, hence only its ending is
  // checked.
  EXPECT_TRUE(status.value(status.size() - 1).endsWith("/Help.htm"));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, *at);
  ASSERT_EQ(navigations.size(), 1);
  // The relative href resolves to a file URL beside Map.htm. The fixture cancels it because it
  // ends in Help.htm, so the map page stays.
  EXPECT_EQ(navigations[0], QUrl::fromLocalFile(dir.file("Help.htm")).toString());
  EXPECT_EQ(browser.Document()->activeElement().tagName, "a");
}

TEST_F(PageViewFixture, AMissingPictureKeepsItsPlaceAndItsAreas) {
  // The picture file does not exist, so the image box stays unloaded.
  ASSERT_TRUE(load("Map.htm", MapPage("Images/none.gif")));
  ASSERT_NE(picture(), nullptr);
  EXPECT_FALSE(picture()->loaded);
  // An unloaded picture still takes the size its attributes give, so the area coordinates keep
  // their place and the click at (50,50) still hits ATX.
  EXPECT_EQ(picture()->rect.size(), QSize(200, 100));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onPicture(50, 50));
  EXPECT_EQ(navigations, QStringList{kAtxHref});
}

TEST_F(PageViewFixture, ATextDocumentIsShownAsText) {
  struct Case {
    QString name;
    QByteArray bytes;
    QString shown;
  };
  // CRLF line ends become \n and the last line end is dropped. A leading tab becomes eight spaces.
  // Markup is shown literally. The byte 0xE9, which is not valid UTF-8, is expected to be read as
  // Latin-1 é.
  const Case cases[] = {
      {"ATX_County_Short.gfw", "0.0103\r\n0\r\n0\r\n-0.0087\r\n-125.9\r\n50.4\r\n",
       "0.0103\n0\n0\n-0.0087\n-125.9\n50.4"},
      {"notes", "plain <b>text</b>\n\tindented", "plain <b>text</b>\n        indented"},
      {"latin.txt", "caf\xe9", QString::fromUtf8("caf\xc3\xa9")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    ASSERT_TRUE(load(c.name, c.bytes));
    EXPECT_TRUE(view.showsText());
    EXPECT_EQ(view.shownText(), c.shown);
  }
  // And back to a page.
  ASSERT_TRUE(loadMap());
  // Loading an HTML page afterwards turns text mode off again.
  EXPECT_FALSE(view.showsText());
}

// A picture wider than the view is drawn to the view's width, its image map with it.
TEST_F(PageViewFixture, ABigPictureFitsTheViewAndItsLinksStayReachable) {
  QDir(dir.path()).mkpath("Images");
  dir.write("Images/big.png", PngOf(QSize(900, 700)));
  QByteArray page =
      "<html><body><img src=\"Images/big.png\" usemap=\"#m\"><map name=\"m\">"
      "<area shape=\"circle\" coords=\"880,680,8\" href=\"http://h/x?rid=gua\" alt=\"GUA - Guam\">"
      "</map></body></html>";
  ASSERT_TRUE(load("Big.htm", page));
  const QSize drawn = picture()->rect.size();
  EXPECT_LE(drawn.width(), view.viewport()->width());
  // The height is scaled by the same ratio as the width, within a pixel for rounding.
  EXPECT_NEAR(drawn.height(), drawn.width() * 700 / 900, 1);  // in proportion
  // A maximum of 0 means the picture leaves nothing to scroll sideways.
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
  // The area at (880,680) is scaled with the picture but may still be below the viewport.
  // Scrolling it into view first makes pointOfLink return a viewport point that a click can reach.
  view.ensureLinkVisible(0);
  const auto at = view.pointOfLink(0);
  ASSERT_TRUE(at);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, *at);
  EXPECT_EQ(navigations, QStringList{"http://h/x?rid=gua"});
}

TEST_F(PageViewFixture, APageThatOnlyWarmsTheCacheIsNotShown) {
  // A page with both text and a picture, yet by the checks below the view shows neither its text
  // nor any box.
  ASSERT_TRUE(load("Orig5img.htm", "<html><body><p>hidden</p><img src=\"x.gif\"></body></html>"));
  EXPECT_TRUE(view.shownText().isEmpty());
  EXPECT_TRUE(view.layout().boxes.empty());
}

TEST_F(PageViewFixture, TheViewOutlivesItsBrowser) {
  auto other = std::make_unique<WebBrowser>();
  // The view keeps the browser's address, and the browser is destroyed while the view still points
  // to it.
  view.setBrowser(other.get());
  other.reset();
  // A click and a repaint after the browser is gone must not touch it, and browser() must report
  // nullptr.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  view.repaint();
  EXPECT_EQ(view.browser(), nullptr);
}

// Every site of the shipped national map can be found and clicked, Alaska, Hawaii, Puerto Rico
// and Guam among them.
TEST(PageViewShippedMap, EverySiteOfTheNationalMapCanBeClicked) {
  const QString page = testsupport::ShippedMapPage();
  // The shipped map is not always present, so its absence skips the test instead of failing it.
  if (!QFileInfo::exists(page)) GTEST_SKIP() << "no shipped map at " << page.toStdString();
  testsupport::ShippedMapView map;
  WebBrowser& browser = map.browser;
  PageView& view = map.view;
  QStringList& navigations = map.navigations;
  ASSERT_TRUE(map.Load());

  const auto& links = browser.Document()->links();
  // Links holds both word links and areas; the shipped map has at least 150 of them.
  ASSERT_GE(links.size(), 150u);
  bool pictureShown = false;
  for (const PageBox& b : view.layout().boxes)
    pictureShown |= b.kind == PageBox::Kind::Image && b.loaded;
  EXPECT_TRUE(pictureShown);

  std::set<QString> clicked;
  for (int i = 0; i < static_cast<int>(links.size()); ++i) {
    // Only areas are clicked; word links elsewhere on the page are left alone.
    if (links[static_cast<size_t>(i)].tagName != "area") continue;
    // Scrolled into view first, since pointOfLink gives a viewport point that a click must be able
    // to reach.
    view.ensureLinkVisible(i);
    const auto at = view.pointOfLink(i);
    ASSERT_TRUE(at) << links[static_cast<size_t>(i)].alt.toStdString();
    navigations.clear();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, *at);
    ASSERT_EQ(navigations.size(), 1) << links[static_cast<size_t>(i)].alt.toStdString();
    EXPECT_EQ(browser.Document()->activeElement().alt, links[static_cast<size_t>(i)].alt);
    // The first three characters of the alt text are the site code, as in "ATX - Seattle/Tacoma,
    // WA".
    clicked.insert(links[static_cast<size_t>(i)].alt.left(3));
  }
  // These sites sit at the edges of the map, Alaska, Hawaii, Puerto Rico and Guam among them, and
  // the last is ATX.
  for (const char* site : {"AHG", "AEC", "HKI", "HMO", "JUA", "GUA", "ATX"}) {
    EXPECT_TRUE(clicked.count(site)) << site;
  }
}

// Every event of the browser and its view has one owner: a handler given over another is
// reported (a wiring fault), one given after the event was cleared is not.
TEST(BrowserEvents, ASecondHandlerOnAnyEventIsReported) {
  WebBrowser b;
  PageView view;
  const auto wireAll = [&] {
    b.BeforeNavigate2 = [](const QString&, const QString&, bool&) {};
    b.DownloadBegin = [] {};
    b.ProgressChange = [](Long, Long) {};
    b.StatusTextChange = [](const QString&) {};
    b.TitleChange = [](const QString&) {};
    b.DownloadComplete = [] {};
    b.DocumentComplete = [](const QString&) {};
    b.NavigateError = [](const QString&, const QString&, Long, bool&) {};
    b.NewWindow2 = [](WebBrowser*&, bool&) {};
    b.OpenOutside = [](const QString&) {};
    view.StatusText = [](const QString&) {};
  };
  // Counts, while it lives, each handler assigned over one already set.
  ScopedWiringCheck check;
  wireAll();
  // The first pass sets all eleven events while each is empty, so none counts.
  EXPECT_EQ(check.wiredTwice(), 0);
  wireAll();
  // The second pass replaces every one of the eleven handlers: ten on the browser and the view's
  // StatusText.
  EXPECT_EQ(check.wiredTwice(), 11);
}

}  // namespace
}  // namespace platform
