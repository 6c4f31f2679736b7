#include "platform/web/web_browser.h"

#include "platform/inet/connection.h"
#include "platform/inet/scripted_modem_line.h"
#include "platform/timing/virtual_clock.h"
#include "platform/web/document_load.h"
#include "platform/web/qt_print.h"
#include "platform/web/test_http_server.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace platform {
namespace {

const QString kFixtures = QStringLiteral(CUMULOR_TEST_DATA);

QString fixtureUrl(const QString& name) {
  return QUrl::fromLocalFile(kFixtures + "/" + name).toString();
}

// A browser of its own navigates to url; true once that navigation has ended (either way). Asked
// after another browser's navigation has ended or been dropped, its end comes after anything
// still on its way from that one (a late or extra event): its page takes the same way, through
// the same event loop, from its question to its end. So a test waits for it, not a fixed time,
// before it checks that such an event did not come.
bool TwinEnds(const QString& url, int ms = 10000) {
  WebBrowser twin;
  bool over = false;
  twin.DocumentComplete = [&](const QString&) { over = true; };
  twin.NavigateError = [&](const QString&, const QString&, Long, bool&) { over = true; };
  twin.Navigate(url);
  return QTest::qWaitFor([&] { return over; }, ms);
}

// Writes down every event of a browser as a line; positive progress reports in a row count once.
struct Recorder {
  explicit Recorder(WebBrowser& browser) : b(browser) {
    b.BeforeNavigate2 = [this](const QString& url, const QString& frame, bool& cancel) {
      log << "BeforeNavigate2 " + url + (frame.isEmpty() ? "" : " " + frame);
      if (onBefore) onBefore(url, frame, cancel);
    };
    b.DownloadBegin = [this] {
      log << "DownloadBegin";
      if (onDownloadBegin) onDownloadBegin();
    };
    b.ProgressChange = [this](Long progress, Long) {
      if (progress < 1) {
        log << QStringLiteral("ProgressChange %1").arg(progress);
      } else if (log.isEmpty() || log.last() != "ProgressChange+") {
        log << "ProgressChange+";
      }
    };
    b.StatusTextChange = [this](const QString& text) { log << "StatusTextChange " + text; };
    b.TitleChange = [this](const QString& text) { log << "TitleChange " + text; };
    b.DownloadComplete = [this] { log << "DownloadComplete"; };
    b.DocumentComplete = [this](const QString& url) {
      log << "DocumentComplete " + url;
      ++ends;
      lastEnded = url;
      readyState = b.ReadyState();
      documentState = b.Document()->readyState();
      if (onComplete) onComplete(url);
    };
    b.NavigateError = [this](const QString& url, const QString&, Long status, bool&) {
      log << QStringLiteral("NavigateError %1 %2").arg(url).arg(status);
      ++ends;
      lastEnded = url;
      readyState = b.ReadyState();
    };
  }

  // Waits until n navigations have ended, then for a twin's navigation to the last address that
  // ended, so that a late extra event of those shows.
  bool waitForEnds(int n = 1, int ms = 10000) {
    return QTest::qWaitFor([&] { return ends >= n; }, ms) && TwinEnds(lastEnded, ms);
  }

  QStringList withoutProgress() const {
    QStringList out;
    for (const QString& line : log) {
      if (line != "ProgressChange+") out << line;
    }
    return out;
  }

  WebBrowser& b;
  QStringList log;
  int ends = 0;
  QString lastEnded;  // the address of the last navigation that ended
  Long readyState = -1;
  QString documentState;
  std::function<void(const QString&, const QString&, bool&)> onBefore;
  std::function<void()> onDownloadBegin;
  std::function<void(const QString&)> onComplete;
};

const QByteArray kDirPage =
    "<html><head><title>Index of /ridge/RadarImg/N0R/ATX</title></head><body><pre>"
    "<a href=\"?C=N;O=D\">Name</a>\n"
    "<a href=\"/ridge/RadarImg/N0R/\">Parent Directory</a>\n"
    "<a href=\"ATX_20061015_1427_N0R.gif\">ATX_20061015_1427_N0R.gif</a>\n"
    "<map name=m><area href=\"ATX_20061015_1432_N0R.gif\" alt=\"newest\"></map>\n"
    "<a href=\"http://127.0.0.1:9/elsewhere.htm\">elsewhere</a>\n"
    "</pre></body></html>";

TEST(WebBrowserTest, APageRaisesItsEventsInOrderAndCompletesOnce) {
  TestHttpServer server;
  server.route("/page.htm", {200, "text/html",
                             "<html><head><title>Radar Page</title></head><body>x</body></html>"});
  WebBrowser browser;
  Recorder rec(browser);
  EXPECT_EQ(browser.ReadyState(), READYSTATE_UNINITIALIZED);
  const QString url = server.url("/page.htm");

  browser.Navigate(url);
  // Only the question comes at once; the load is asynchronous.
  EXPECT_EQ(rec.log, QStringList{"BeforeNavigate2 " + url});
  EXPECT_EQ(browser.ReadyState(), READYSTATE_LOADING);
  EXPECT_TRUE(browser.Busy());

  ASSERT_TRUE(rec.waitForEnds());
  EXPECT_EQ(rec.log,
            (QStringList{"BeforeNavigate2 " + url, "DownloadBegin", "ProgressChange+",
                         "ProgressChange -1", "StatusTextChange Done", "TitleChange Radar Page",
                         "DownloadComplete", "DocumentComplete " + url}));
  EXPECT_EQ(rec.ends, 1);
  EXPECT_EQ(rec.readyState, READYSTATE_COMPLETE);
  EXPECT_EQ(rec.documentState, "complete");
  EXPECT_FALSE(browser.Busy());
  EXPECT_EQ(browser.LocationURL(), url);
  EXPECT_EQ(browser.LocationName(), "Radar Page");
  EXPECT_EQ(browser.Document()->title(), "Radar Page");
  // The server is asked every time, never a cache.
  EXPECT_TRUE(server.lastRequest("/page.htm").contains("Cache-Control: no-cache"));
}

TEST(WebBrowserTest, AFailedNavigationRaisesOneNavigateErrorWithTheStatus) {
  TestHttpServer server;
  server.route("/broken", {500, "text/html", "<title>oops</title>"});
  struct Case {
    const char* name;
    QString url;
    Long status;
  };
  const Case cases[] = {
      {"missing page", server.url("/ridge/RadarImg/N0R/XXX/"), 404},
      {"server error", server.url("/broken"), 500},
      {"refused port",
       QStringLiteral("http://127.0.0.1:%1/page.htm").arg(TestHttpServer::refusedPort()),
       INET_E_RESOURCE_NOT_FOUND},
      {"no server in the address", "http:///", INET_E_RESOURCE_NOT_FOUND},
      {"missing local file", fixtureUrl("NoSuchPage.htm"), INET_E_OBJECT_NOT_FOUND},
      {"unknown scheme", "gopher://radar.test/", INET_E_UNKNOWN_PROTOCOL},
  };
  for (const Case& c : cases) {
    WebBrowser browser;
    Recorder rec(browser);
    browser.Navigate(c.url);
    ASSERT_TRUE(rec.waitForEnds()) << c.name;
    EXPECT_EQ(rec.withoutProgress(),
              (QStringList{"BeforeNavigate2 " + c.url, "DownloadBegin", "ProgressChange -1",
                           "DownloadComplete",
                           QStringLiteral("NavigateError %1 %2").arg(c.url).arg(c.status)}))
        << c.name;
    EXPECT_EQ(rec.ends, 1) << c.name;
    EXPECT_EQ(rec.readyState, READYSTATE_COMPLETE) << c.name;
    EXPECT_TRUE(browser.Document()->links().empty()) << c.name;
  }
}

TEST(WebBrowserTest, AServerThatNeverAnswersTimesOutOnTheProgramsClock) {
  TestHttpServer server;
  server.route("/silent/", {200, "text/html", "", 0, true});
  server.route("/page.htm", {200, "text/html", "<title>x</title>"});
  VirtualClock vc;
  ScopedClock use(vc);
  WebBrowser browser;
  EXPECT_EQ(browser.TimeoutMs(), 30000);
  browser.setTimeoutMs(5000);
  Recorder rec(browser);
  const QString url = server.url("/silent/");
  browser.Navigate(url);
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.hits("/silent/") == 1; }, 5000));
  // A page asked of the same server after the silent one reached it is served whole: the silent
  // one, still open, has had as long to end by itself, and has not.
  ASSERT_TRUE(TwinEnds(server.url("/page.htm")));
  EXPECT_EQ(rec.ends, 0);
  EXPECT_TRUE(browser.Busy());
  vc.advance(4999);
  EXPECT_EQ(rec.ends, 0);
  vc.advance(1);
  EXPECT_EQ(rec.ends, 1);
  EXPECT_EQ(rec.log.last(),
            QStringLiteral("NavigateError %1 %2").arg(url).arg(INET_E_RESOURCE_NOT_FOUND));
  // The end is the program's clock's, not one of the connection's.
  EXPECT_TRUE(browser.FailureReason().contains("within 5000 ms"))
      << browser.FailureReason().toStdString();
  vc.advance(60000);
  ASSERT_TRUE(TwinEnds(server.url("/page.htm")));
  EXPECT_EQ(rec.ends, 1);
}

TEST(WebBrowserTest, LinksOfADirectoryPageAreAbsoluteInPageOrder) {
  TestHttpServer server;
  server.route("/ridge/RadarImg/N0R/ATX/", {200, "text/html", kDirPage});
  WebBrowser browser;
  Recorder rec(browser);
  const QString dir = server.url("/ridge/RadarImg/N0R/ATX/");
  browser.Navigate(dir);
  ASSERT_TRUE(rec.waitForEnds());
  QStringList hrefs;
  for (const HtmlElement& link : browser.Document()->links()) hrefs << link.href;
  EXPECT_EQ(hrefs,
            (QStringList{dir + "?C=N;O=D", server.url("/ridge/RadarImg/N0R/"),
                         dir + "ATX_20061015_1427_N0R.gif", dir + "ATX_20061015_1432_N0R.gif",
                         "http://127.0.0.1:9/elsewhere.htm"}));
  EXPECT_EQ(browser.Document()->links()[3].tagName, "area");

  // A directory asked without its final "/" is redirected there; its links follow the redirect,
  // while the events keep the address asked for.
  const QString bare = server.url("/ridge/RadarImg/N0R/ATX");
  server.route("/ridge/RadarImg/N0R/ATX",
               {301, "text/html", "moved", 0, false, "Location: " + dir.toUtf8() + "\r\n"});
  browser.Navigate(bare);
  ASSERT_TRUE(rec.waitForEnds(2));
  EXPECT_EQ(rec.log.last(), "DocumentComplete " + bare);
  EXPECT_EQ(browser.LocationURL(), bare);
  EXPECT_EQ(browser.Document()->links()[2].href, dir + "ATX_20061015_1427_N0R.gif");
}

TEST(WebBrowserTest, ASecondNavigationReplacesThePendingOne) {
  TestHttpServer server;
  server.route("/first.htm", {200, "text/html", "<title>First</title>", 300});
  server.route("/second.htm", {200, "text/html", "<title>Second</title>"});
  server.route("/third.htm", {200, "text/html", "<title>Third</title>"});
  const QString first = server.url("/first.htm");
  const QString second = server.url("/second.htm");
  const QString third = server.url("/third.htm");
  struct Case {
    const char* name;
    bool waitForFirstToLoad;
    QStringList firstEvents;
  };
  const Case cases[] = {
      {"asked before the first started", false, {"BeforeNavigate2 " + first}},
      {"asked while the first loads", true, {"BeforeNavigate2 " + first, "DownloadBegin"}},
  };
  for (const Case& c : cases) {
    WebBrowser browser;
    Recorder rec(browser);
    browser.Navigate(first);
    if (c.waitForFirstToLoad) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return server.hits("/first.htm") > 0; }, 5000));
    }
    const qsizetype firstCount = rec.log.size();
    browser.Navigate(second);
    ASSERT_TRUE(rec.waitForEnds()) << c.name;
    EXPECT_EQ(rec.log.mid(0, firstCount), c.firstEvents) << c.name;
    EXPECT_EQ(rec.ends, 1) << c.name;
    EXPECT_EQ(rec.log.last(), "DocumentComplete " + second) << c.name;
    EXPECT_EQ(browser.LocationName(), "Second") << c.name;
    // The first page is not heard. Asked before it started, it was never asked of the server.
    // Asked while it loaded, its answer went out (or its connection was dropped) before a third
    // page is asked, whose events would come after any of the first's.
    if (!c.waitForFirstToLoad) {
      EXPECT_EQ(server.hits("/first.htm"), 0) << c.name;
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return server.finished("/first.htm") == server.hits("/first.htm"); }, 10000));
    browser.Navigate(third);
    ASSERT_TRUE(rec.waitForEnds(2)) << c.name;
    EXPECT_EQ(rec.log.last(), "DocumentComplete " + third) << c.name;
    EXPECT_EQ(rec.ends, 2) << c.name;
    EXPECT_EQ(rec.log.filter("First").size(), 0) << c.name;
    EXPECT_FALSE(rec.log.contains("DocumentComplete " + first)) << c.name;
  }
}

TEST(WebBrowserTest, StopDropsThePendingNavigation) {
  TestHttpServer server;
  server.route("/slow.htm", {200, "text/html", "<title>Slow</title>", 200});
  server.route("/next.htm", {200, "text/html", "<title>Next</title>"});
  WebBrowser browser;
  Recorder rec(browser);
  browser.Navigate(server.url("/slow.htm"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.hits("/slow.htm") > 0; }, 5000));
  const std::shared_ptr<HtmlDocument> loading = browser.Document();
  EXPECT_EQ(loading->readyState(), "loading");
  browser.Stop();
  EXPECT_EQ(browser.ReadyState(), READYSTATE_COMPLETE);
  EXPECT_FALSE(browser.Busy());
  // Someone waiting on that document is not left waiting for ever.
  EXPECT_EQ(loading->readyState(), "complete");
  // Nothing of the stopped page is heard: its answer went out (or its connection was dropped)
  // before the next page is asked, whose events would come after any of the stopped one's.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.finished("/slow.htm") == 1; }, 10000));
  const QString next = server.url("/next.htm");
  browser.Navigate(next);
  ASSERT_TRUE(rec.waitForEnds());
  EXPECT_EQ(rec.log.mid(0, 3), (QStringList{"BeforeNavigate2 " + server.url("/slow.htm"),
                                            "DownloadBegin", "BeforeNavigate2 " + next}));
  EXPECT_EQ(rec.log.filter("Slow").size(), 0);
  EXPECT_EQ(rec.ends, 1);
  EXPECT_EQ(rec.log.last(), "DocumentComplete " + next);
}

// A page large enough to be read off the event loop: the same events in the same order, the
// same links, and the program's events run while it is read. A Stop, a new navigation or the
// browser's end while it is read drops it: nothing of it follows.
TEST(WebBrowserTest, ALargePageIsReadOffTheEventLoopWithTheSameEvents) {
  QByteArray large = kDirPage;
  const QByteArray filler = "<a href=x>";
  large.insert(large.indexOf("<pre>") + 5, filler.repeated(200'000));  // 2 MB
  ASSERT_GE(large.size(), ThreadedLoadBytes);
  TestHttpServer server;
  server.route("/small/", {200, "text/html", kDirPage});
  server.route("/large/", {200, "text/html", large});
  WebBrowser browser;
  Recorder rec(browser);
  int ticks = 0;
  bool tickedWhileRead = false;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    ++ticks;
    // The page is in and its document not yet read.
    if (browser.Busy() && !rec.log.isEmpty() && rec.log.last() == "ProgressChange -1")
      tickedWhileRead = true;
  });
  tick.start(0);
  const QString url = server.url("/large/");
  browser.Navigate(url);
  ASSERT_TRUE(rec.waitForEnds());
  tick.stop();
  EXPECT_EQ(rec.withoutProgress(),
            (QStringList{"BeforeNavigate2 " + url, "DownloadBegin", "ProgressChange -1",
                         "StatusTextChange Done", "TitleChange Index of /ridge/RadarImg/N0R/ATX",
                         "DownloadComplete", "DocumentComplete " + url}));
  EXPECT_TRUE(tickedWhileRead);
  EXPECT_EQ(rec.documentState, "complete");
  const std::shared_ptr<HtmlDocument> read = browser.Document();
  ASSERT_EQ(read->links().size(), 200'005u);
  EXPECT_EQ(read->source(), large);

  WebBrowser smallBrowser;
  Recorder small(smallBrowser);
  smallBrowser.Navigate(server.url("/small/"));
  ASSERT_TRUE(small.waitForEnds());
  const std::shared_ptr<HtmlDocument> direct = smallBrowser.Document();
  ASSERT_EQ(direct->links().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    HtmlElement a = direct->links()[i];
    const HtmlElement b = read->links()[i + 200'000];
    EXPECT_EQ(a.href.replace("/small/", "/large/"), b.href) << i;
    EXPECT_EQ(a.text, b.text) << i;
    EXPECT_EQ(a.tagName, b.tagName) << i;
  }

  // Dropped while read: by a Stop, by the next navigation, by the browser's end. A twin reads the
  // same page undisturbed, asked once the dropped read has begun: the dropped read would have
  // ended, and been heard, by the time the twin's is.
  const QString largeUrl = server.url("/large/");
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    auto other = std::make_unique<WebBrowser>();
    Recorder drop(*other);
    const int hits = server.hits("/large/");
    other->Navigate(largeUrl);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !drop.log.isEmpty() && drop.log.last() == "ProgressChange -1"; }, 10000));
    ASSERT_EQ(server.hits("/large/"), hits + 1);
    WebBrowser twin;
    Recorder twinRec(twin);
    twin.Navigate(largeUrl);
    if (how == 0) {
      other->Stop();
      EXPECT_FALSE(other->Busy());
      EXPECT_EQ(other->Document()->readyState(), "complete");
    } else if (how == 1) {
      other->Navigate(server.url("/small/"));
      ASSERT_TRUE(drop.waitForEnds());
      EXPECT_EQ(drop.log.last(), "DocumentComplete " + server.url("/small/"));
    } else {
      other.reset();
    }
    ASSERT_TRUE(twinRec.waitForEnds());
    EXPECT_EQ(twinRec.log.last(), "DocumentComplete " + largeUrl);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(drop.log.contains("DocumentComplete " + largeUrl));
  }
}

TEST(WebBrowserTest, LocalPagesLoadFromDisk) {
  testsupport::TempDir tmp;
  // A folder name with characters that must be encoded in an address.
  const QString dir = tmp.file("My Radar #1");
  ASSERT_TRUE(QDir().mkpath(dir));
  QFile::copy(kFixtures + "/NoTitle.htm", dir + "/AppClose.htm");
  struct Case {
    const char* name;
    QString url;
    QString locationName;
    int links;
  };
  const Case cases[] = {
      {"file address", fixtureUrl("SiteMap.htm"), "Radar Site Map", 4},
      {"plain path", kFixtures + "/SiteMap.htm", "Radar Site Map", 4},
      {"page without a title", QUrl::fromLocalFile(dir + "/AppClose.htm").toString(),
       "AppClose.htm", 0},
  };
  for (const Case& c : cases) {
    WebBrowser browser;
    Recorder rec(browser);
    browser.Navigate(c.url);
    ASSERT_TRUE(rec.waitForEnds()) << c.name;
    EXPECT_EQ(rec.log.last(), "DocumentComplete " + c.url) << c.name;
    EXPECT_EQ(rec.ends, 1) << c.name;
    EXPECT_EQ(browser.LocationURL(), c.url) << c.name;
    EXPECT_EQ(browser.LocationName(), c.locationName) << c.name;
    EXPECT_EQ(rec.log.filter("TitleChange").value(0), "TitleChange " + c.locationName) << c.name;
    EXPECT_EQ(static_cast<int>(browser.Document()->links().size()), c.links) << c.name;
  }
  WebBrowser browser;
  Recorder rec(browser);
  browser.Navigate(kFixtures + "/SiteMap.htm");
  ASSERT_TRUE(rec.waitForEnds());
  EXPECT_EQ(browser.Document()->links()[2].href,
            QUrl::fromLocalFile(kFixtures + "/help/Map Help.htm").toString(QUrl::FullyEncoded));
  EXPECT_EQ(browser.Document()->links()[3].href,
            QUrl::fromLocalFile(kFixtures + "/NoTitle.htm").toString(QUrl::FullyEncoded));
}

TEST(WebBrowserTest, CacheWarmingPagesAreReadWithoutFetchingTheirImages) {
  TestHttpServer server;
  server.route("/ridge/Overlays/Topo.jpg", {200, "image/jpeg", "\xFF\xD8\xFF"});
  testsupport::TempDir tmp;
  const QString page = tmp.write(
      "Orig5img.htm", "<html><body><img src=\"" + server.url("/ridge/Overlays/Topo.jpg").toUtf8() +
                          "\"></body></html>");
  WebBrowser browser;
  Recorder rec(browser);
  const QString url = QUrl::fromLocalFile(page).toString();
  browser.Navigate(url);
  ASSERT_TRUE(rec.waitForEnds());
  EXPECT_EQ(rec.log.last(), "DocumentComplete " + url);
  EXPECT_TRUE(browser.Document()->cacheWarmingOnly());
  EXPECT_EQ(browser.Document()->images().size(), 1u);
  EXPECT_EQ(server.hits("/ridge/Overlays/Topo.jpg"), 0);
}

TEST(WebBrowserTest, BeforeNavigate2CanCancelOrAskForAnotherPage) {
  const QString map = fixtureUrl("SiteMap.htm");
  const QString other = fixtureUrl("NoTitle.htm");
  {
    WebBrowser browser;
    Recorder rec(browser);
    rec.onBefore = [](const QString&, const QString&, bool& cancel) { cancel = true; };
    browser.Navigate(map);
    // The same page read by a twin: a load of the cancelled one would have begun before it ends.
    ASSERT_TRUE(TwinEnds(map));
    EXPECT_EQ(rec.log, QStringList{"BeforeNavigate2 " + map});
    EXPECT_EQ(browser.ReadyState(), READYSTATE_UNINITIALIZED);
  }
  for (const bool cancelToo : {false, true}) {
    // The navigation asked inside the handler runs once the handler has returned, in place of
    // the one asked about.
    WebBrowser browser;
    Recorder rec(browser);
    rec.onBefore = [&](const QString& url, const QString&, bool& cancel) {
      if (url != map) return;
      browser.Navigate(other);
      rec.log << "handler returns";
      cancel = cancelToo;
    };
    browser.Navigate(map);
    ASSERT_TRUE(rec.waitForEnds());
    EXPECT_EQ(rec.log.mid(0, 4), (QStringList{"BeforeNavigate2 " + map, "handler returns",
                                              "BeforeNavigate2 " + other, "DownloadBegin"}));
    EXPECT_EQ(rec.log.last(), "DocumentComplete " + other);
    EXPECT_EQ(rec.ends, 1);
  }
}

TEST(WebBrowserTest, ANewWindowIsHandedOverCancelledOrOpenedOutside) {
  const QString page = fixtureUrl("NoTitle.htm");
  struct Case {
    const char* name;
    bool handOver;
    bool cancel;
    bool openedOutside;
  };
  const Case cases[] = {
      {"handed to another browser", true, false, false},
      {"cancelled", false, true, false},
      {"taken by nobody", false, false, true},
  };
  for (const Case& c : cases) {
    WebBrowser browser;
    WebBrowser other;
    Recorder rec(browser);
    Recorder otherRec(other);
    int asked = 0;
    QString outside;
    browser.NewWindow2 = [&](WebBrowser*& ppDisp, bool& cancel) {
      ++asked;
      if (c.handOver) ppDisp = &other;
      cancel = c.cancel;
    };
    browser.OpenOutside = [&](const QString& url) { outside = url; };
    browser.Navigate(page, "_blank");
    // The same page read by a twin: a load in the browser asked would have begun before it ends.
    ASSERT_TRUE(TwinEnds(page)) << c.name;
    EXPECT_EQ(asked, 1) << c.name;
    EXPECT_TRUE(rec.log.isEmpty()) << c.name;  // no BeforeNavigate2 in the browser asked
    EXPECT_EQ(browser.ReadyState(), READYSTATE_UNINITIALIZED) << c.name;
    if (c.handOver) {
      ASSERT_TRUE(otherRec.waitForEnds()) << c.name;
      EXPECT_EQ(otherRec.log.first(), "BeforeNavigate2 " + page) << c.name;
      EXPECT_EQ(otherRec.log.last(), "DocumentComplete " + page) << c.name;
    } else {
      EXPECT_TRUE(otherRec.log.isEmpty()) << c.name;
    }
    EXPECT_EQ(outside, c.openedOutside ? page : QString()) << c.name;
  }
}

TEST(WebBrowserTest, AClickMakesTheActiveElementAndFollowsTheLink) {
  WebBrowser browser;
  Recorder rec(browser);
  browser.Navigate(fixtureUrl("SiteMap.htm"));
  ASSERT_TRUE(rec.waitForEnds());
  // The site pick reads the alternative text of the clicked area inside BeforeNavigate2.
  QString altSeen;
  rec.onBefore = [&](const QString&, const QString&, bool& cancel) {
    altSeen = browser.Document()->activeElement().alt;
    cancel = true;
  };
  EXPECT_FALSE(browser.clickElement(9));
  EXPECT_TRUE(browser.clickElement(0));
  EXPECT_EQ(altSeen, " ATX Austin/San Antonio, TX ");
  EXPECT_EQ(rec.log.last(),
            "BeforeNavigate2 http://127.0.0.1:9/ridge/radar.php?product=N0R&rid=atx");
  // A link with a target frame asks for a new window.
  int newWindows = 0;
  browser.NewWindow2 = [&](WebBrowser*&, bool& cancel) {
    ++newWindows;
    cancel = true;
  };
  EXPECT_TRUE(browser.clickElement(2));
  EXPECT_EQ(newWindows, 1);
  EXPECT_EQ(browser.Document()->activeElement().alt, "Help");
}

TEST(WebBrowserTest, WorkingOfflineFailsServerPagesAtOnceButNotLocalOnes) {
  TestHttpServer server;
  server.route("/page.htm", {200, "text/html", "<title>x</title>"});
  ScriptedModemLine line;  // a modem line, down
  ScopedConnection use(line);
  for (const QString& url : {server.url("/page.htm"), fixtureUrl("NoTitle.htm")}) {
    WebBrowser browser;
    Recorder rec(browser);
    browser.Navigate(url);
    ASSERT_TRUE(rec.waitForEnds());
    const bool local = url.startsWith("file:");
    EXPECT_EQ(rec.log.last(),
              local
                  ? "DocumentComplete " + url
                  : QStringLiteral("NavigateError %1 %2").arg(url).arg(INET_E_RESOURCE_NOT_FOUND));
  }
  EXPECT_EQ(server.hits("/page.htm"), 0);
  EXPECT_EQ(line.queries(), 0);  // asking whether the network is usable is no state query
  line.setLineUp(true);
  WebBrowser browser;
  Recorder rec(browser);
  browser.Navigate(server.url("/page.htm"));
  ASSERT_TRUE(rec.waitForEnds());
  EXPECT_EQ(rec.log.last(), "DocumentComplete " + server.url("/page.htm"));
}

TEST(WebBrowserTest, AHandlerMayDestroyTheBrowser) {
  TestHttpServer server;
  server.route("/page.htm", {200, "text/html", "<title>x</title>"});
  for (const char* when : {"DownloadBegin", "TitleChange"}) {
    auto* browser = new WebBrowser;
    QPointer<WebBrowser> alive(browser);
    int after = 0;
    browser->DownloadBegin = [&] {
      if (QLatin1String(when) == QLatin1String("DownloadBegin")) delete browser;
    };
    browser->TitleChange = [&](const QString&) {
      if (QLatin1String(when) == QLatin1String("TitleChange")) delete browser;
    };
    browser->DocumentComplete = [&](const QString&) { ++after; };
    browser->NavigateError = [&](const QString&, const QString&, Long, bool&) { ++after; };
    browser->Navigate(server.url("/page.htm"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000)) << when;
    // The same page read to its end by a twin: the destroyed browser's end would have come first.
    ASSERT_TRUE(TwinEnds(server.url("/page.htm"))) << when;
    EXPECT_EQ(after, 0) << when;
  }
}

}  // namespace
}  // namespace platform
