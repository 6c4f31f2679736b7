// What a page may make the program open or fetch, by where the page came from: a page from a
// server reaches only its own server, for a bounded number of pictures, and never a local file;
// the program's own local pages keep their local pictures, read only when they are regular
// files. A page no one sees costs the window nothing, and a page expected small is refused once
// it is larger, without being read.
#include "platform/inet/inet_errors.h"
#include "platform/web/page_view.h"
#include "platform/web/qt_print.h"
#include "platform/web/test_http_server.h"
#include "platform/web/web_browser.h"
#include "support/fifo_watch.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QHostAddress>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QByteArray PngOf(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(120, 160, 200));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A loopback listener that counts the connections made to it (a TLS client's among them).
class ConnectionCounter {
 public:
  explicit ConnectionCounter(const QHostAddress& address) {
    server_.listen(address, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++count_;
        socket->close();
        socket->deleteLater();
      }
    });
  }
  quint16 port() const { return server_.serverPort(); }
  int count() const { return count_; }

 private:
  QTcpServer server_;
  int count_ = 0;
};

enum class Origin { Network, Local };
enum class Listener { None, Own, OtherPort, OtherAddress, Tls };

struct PageOriginTest : ::testing::Test {
  testsupport::TempDir dir;
  TestHttpServer own;              // the page's own server: 127.0.0.1
  TestHttpServer otherPort;        // the same address, another port
  TestHttpServer otherAddress{2};  // another machine: 127.0.0.2
  ConnectionCounter tls{QHostAddress(QStringLiteral("127.0.0.3"))};
  WebBrowser browser;
  PageView view;
  QString fifo;

  PageOriginTest() {
    const QByteArray png = PngOf(QSize(40, 30));
    dir.write(QStringLiteral("pic.png"), png);
    fifo = dir.file(QStringLiteral("pipe.gif"));
    EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(
        QFile::link(dir.file(QStringLiteral("pic.png")), dir.file(QStringLiteral("link.png"))));
    for (TestHttpServer* server : {&own, &otherPort, &otherAddress}) {
      server->route(QStringLiteral("/pic.png"), {200, "image/png", png});
      server->route(QStringLiteral("/sentinel.png"), {200, "image/png", png});
    }
    view.setBrowser(&browser);
    view.resize(500, 400);
    view.show();
  }

  // Loads a page of the given origin and body; true once it is complete.
  bool load(Origin origin, const QByteArray& html) {
    bool done = false;
    browser.DocumentComplete = [&](const QString&) { done = true; };
    if (origin == Origin::Network) {
      own.route(QStringLiteral("/page.htm"), {200, "text/html", html});
      browser.Navigate(own.url(QStringLiteral("/page.htm")));
    } else {
      browser.Navigate(QUrl::fromLocalFile(dir.write(QStringLiteral("page.htm"), html)).toString());
    }
    const bool ok = QTest::qWaitFor([&] { return done; }, 10000);
    browser.DocumentComplete = nullptr;
    return ok;
  }

  bool pictureShown(int image) const { return pictureShown(view, image); }
  static bool pictureShown(const PageView& shown, int image) {
    for (const PageBox& b : shown.layout().boxes) {
      if (b.kind == PageBox::Kind::Image && b.image == image) return b.loaded;
    }
    return false;
  }

  int reached(Listener listener) const {
    switch (listener) {
      case Listener::Own:
        return own.hits(QStringLiteral("/pic.png"));
      case Listener::OtherPort:
        return otherPort.allHits();
      case Listener::OtherAddress:
        return otherAddress.allHits();
      case Listener::Tls:
        return tls.count();
      case Listener::None:
        break;
    }
    return 0;
  }
};

QByteArray PageOf(const QStringList& pictures) {
  QByteArray html = "<html><head><title>Pictures</title></head><body><p>Pictures:</p>\n";
  for (const QString& src : pictures) html += "<img src=\"" + src.toUtf8() + "\" alt=\"p\">\n";
  return html + "</body></html>\n";
}

TEST_F(PageOriginTest, APageReachesOnlyWhatItsOriginAllows) {
  const QString file = QUrl::fromLocalFile(dir.file(QStringLiteral("pic.png"))).toString();
  const QString fifoUrl = QUrl::fromLocalFile(fifo).toString();
  const QString data =
      QStringLiteral("data:image/png;base64,") + QString::fromLatin1(PngOf(QSize(4, 4)).toBase64());
  struct Case {
    const char* name;
    Origin origin;
    QString src;
    bool shown;
    Listener reaches;  // the one listener that gets the request; the others get none
  };
  const Case cases[] = {
      {"network page, local file", Origin::Network, file, false, Listener::None},
      {"network page, FIFO", Origin::Network, fifoUrl, false, Listener::None},
      {"network page, own server", Origin::Network, own.url("/pic.png"), true, Listener::Own},
      {"network page, same address, another port", Origin::Network, otherPort.url("/pic.png"),
       false, Listener::None},
      {"network page, another address", Origin::Network, otherAddress.url("/pic.png"), false,
       Listener::None},
      {"network page, https elsewhere", Origin::Network,
       QStringLiteral("https://127.0.0.3:%1/pic.png").arg(tls.port()), false, Listener::None},
      {"network page, data", Origin::Network, data, false, Listener::None},
      {"local page, local file", Origin::Local, QStringLiteral("pic.png"), true, Listener::None},
      {"local page, FIFO", Origin::Local, QStringLiteral("pipe.gif"), false, Listener::None},
      {"local page, link to a picture", Origin::Local, QStringLiteral("link.png"), false,
       Listener::None},
      {"local page, a server's picture", Origin::Local, otherAddress.url("/pic.png"), true,
       Listener::OtherAddress},
      {"local page, data", Origin::Local, data, false, Listener::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before[] = {reached(Listener::Own), reached(Listener::OtherPort),
                          reached(Listener::OtherAddress), reached(Listener::Tls)};
    const int sentinels = own.hits(QStringLiteral("/sentinel.png"));
    testsupport::FifoWatch watch(fifo);
    // The picture, then one that every page may show. The pictures are asked for in page order,
    // all at once: once that one is shown, its answer came back whole and was read, a round
    // trip after anything else the page asked for reached its listener (or was shown).
    ASSERT_TRUE(load(c.origin, PageOf({c.src, own.url("/sentinel.png")})));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return pictureShown(1) && (!c.shown || pictureShown(0)); }, 10000));
    EXPECT_EQ(own.hits(QStringLiteral("/sentinel.png")), sentinels + 1);
    EXPECT_EQ(pictureShown(0), c.shown);
    EXPECT_FALSE(watch.held()) << "the window waited on a FIFO";
    const Listener listeners[] = {Listener::Own, Listener::OtherPort, Listener::OtherAddress,
                                  Listener::Tls};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(reached(listeners[i]) - before[i], listeners[i] == c.reaches ? 1 : 0)
          << "listener " << i;
    }
  }
}

// A picture's request is redirected only within its page's scheme, host and port: one sent to
// another port, another machine or to https fails without a request there.
TEST_F(PageOriginTest, APictureIsRedirectedOnlyWithinItsPagesOrigin) {
  struct Case {
    const char* name;
    QString to;
    bool shown;
    Listener reaches;  // the one listener that gets a request; the others get none
  };
  const Case cases[] = {
      {"its own server", QStringLiteral("/pic.png"), true, Listener::Own},
      {"its own server in full", own.url("/pic.png"), true, Listener::Own},
      {"the same address, another port", otherPort.url("/pic.png"), false, Listener::None},
      {"another machine", otherAddress.url("/pic.png"), false, Listener::None},
      {"https elsewhere", QStringLiteral("https://127.0.0.3:%1/pic.png").arg(tls.port()), false,
       Listener::None},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString moved = QStringLiteral("/moved%1.png").arg(++n);
    own.route(moved, {302, "text/html", "moved", 0, false, "Location: " + c.to.toUtf8() + "\r\n"});
    const int before[] = {reached(Listener::Own), reached(Listener::OtherPort),
                          reached(Listener::OtherAddress), reached(Listener::Tls)};
    const int sentinels = own.hits(QStringLiteral("/sentinel.png"));
    ASSERT_TRUE(load(Origin::Network, PageOf({own.url(moved), own.url("/sentinel.png")})));
    ASSERT_TRUE(QTest::qWaitFor([&] { return own.hits(moved) == 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return own.hits(QStringLiteral("/sentinel.png")) > sentinels; }, 10000));
    if (c.shown) (void)QTest::qWaitFor([&] { return pictureShown(0); }, 10000);
    QTest::qWait(300);
    EXPECT_EQ(pictureShown(0), c.shown);
    const Listener listeners[] = {Listener::Own, Listener::OtherPort, Listener::OtherAddress,
                                  Listener::Tls};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(reached(listeners[i]) - before[i], listeners[i] == c.reaches ? 1 : 0)
          << "listener " << i;
    }
  }
}

TEST_F(PageOriginTest, APageFromAServerFetchesABoundedNumberOfPicturesAndNoneElsewhere) {
  struct Case {
    const char* name;
    TestHttpServer* server;
    int pictures;
    int most;
  };
  const Case cases[] = {
      {"another machine", &otherAddress, 3000, 0},
      {"its own server", &own, 200, MaxPagePictures},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList pictures;
    for (int i = 0; i < c.pictures; ++i) {
      const QString path = QStringLiteral("/p%1.png").arg(i);
      c.server->route(path, {200, "image/png", PngOf(QSize(2, 2))});
      pictures << c.server->url(path);
    }
    auto fetched = [&] {
      int n = 0;
      for (int i = 0; i < c.pictures; ++i) n += c.server->hits(QStringLiteral("/p%1.png").arg(i));
      return n;
    };
    const QByteArray html = PageOf(pictures + QStringList{own.url("/sentinel.png")});
    // The pictures are asked for in page order: once the last one allowed (the bound's last,
    // or the closing picture of the page's own server) has been shown, every one before it has
    // been asked for.
    const auto allShown = [&](const PageView& shown) {
      if (c.most == 0) return pictureShown(shown, c.pictures);
      for (int i = 0; i < c.most; ++i) {
        if (!pictureShown(shown, i)) return false;
      }
      return true;
    };
    ASSERT_TRUE(load(Origin::Network, html));
    ASSERT_TRUE(QTest::qWaitFor([&] { return allShown(view); }, 20000));
    const int fetchedFirst = fetched();
    EXPECT_EQ(fetchedFirst, c.most);
    // A twin reads the same page afterwards, to its last picture allowed: a picture this view
    // asked for beyond the bound would have reached the server before the twin's did.
    WebBrowser twinBrowser;
    PageView twin;
    twin.setBrowser(&twinBrowser);
    twin.resize(500, 400);
    twin.show();
    bool twinLoaded = false;
    twinBrowser.DocumentComplete = [&](const QString&) { twinLoaded = true; };
    twinBrowser.Navigate(own.url(QStringLiteral("/page.htm")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return twinLoaded && allShown(twin); }, 20000));
    EXPECT_EQ(fetched(), 2 * c.most);
  }
}

// The map browser while a start fetches the world file: moved aside, out of its window.
TEST_F(PageOriginTest, APageNoOneSeesIsNotReadLaidOutOrFetchedFrom) {
  view.hide();  // the fixture's view: not seen either
  QWidget window;
  window.resize(400, 300);
  auto* map = new PageView(&window);
  map->setBrowser(&browser);
  map->setGeometry(1000, 0, 300, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  struct Case {
    const char* name;
    QByteArray body;
    const char* type;
    const char* path;
  };
  QByteArray text;
  for (int i = 0; i < 20000; ++i) text += "0.0103 0 0 -0.0087 -125.9 50.4\r\n";
  const QByteArray html = PageOf({own.url("/pic.png")});
  const Case cases[] = {
      {"a text answer", text, "text/plain", "/big.gfw"},
      {"a page with a picture", html, "text/html", "/page2.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map->move(1000, 0);
    const int pictures = own.hits(QStringLiteral("/pic.png"));
    own.route(QString::fromLatin1(c.path), {200, c.type, c.body});
    bool done = false;
    browser.DocumentComplete = [&](const QString&) { done = true; };
    browser.Navigate(own.url(QString::fromLatin1(c.path)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    browser.DocumentComplete = nullptr;
    // A twin view that is seen reads the same answer afterwards, lays it out and shows its
    // picture: the unseen view, had it read the page, would have done all that first.
    {
      WebBrowser twinBrowser;
      PageView twin(&window);
      twin.setBrowser(&twinBrowser);
      twin.setGeometry(0, 0, 300, 200);
      twin.show();
      twinBrowser.Navigate(own.url(QString::fromLatin1(c.path)));
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            return !twin.layout().boxes.empty() &&
                   (c.body == html ? pictureShown(twin, 0) : !twin.shownText().isEmpty());
          },
          10000));
    }
    EXPECT_TRUE(map->layout().boxes.empty());
    EXPECT_TRUE(map->shownText().isEmpty());
    EXPECT_EQ(own.hits(QStringLiteral("/pic.png")), pictures + (c.body == html ? 1 : 0));

    // Brought over the window, it is shown.
    map->move(0, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !map->layout().boxes.empty(); }, 10000));
    if (c.body == html) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return pictureShown(*map, 0); }, 10000));
    } else {
      EXPECT_TRUE(map->shownText().startsWith(QStringLiteral("0.0103 0 0")));
    }
  }
}

// A world file is a few lines: a huge answer at its address is refused without being read.
TEST_F(PageOriginTest, APageExpectedSmallIsRefusedOnceItIsLarger) {
  constexpr qint64 kSize = qint64(60) * 1024 * 1024;
  constexpr qint64 kBound = 4096;
  const QString sparse = dir.file(QStringLiteral("huge.gfw"));
  {
    QFile f(sparse);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kSize));
  }
  struct Case {
    const char* name;
    QString url;
    bool sized;
  };
  CannedResponse declared{200, "text/plain", "0.0103\r\n"};
  declared.generatedBytes = kSize;
  CannedResponse chunked = declared;
  chunked.unsized = true;
  own.route(QStringLiteral("/declared.gfw"), declared);
  own.route(QStringLiteral("/chunked.gfw"), chunked);
  const Case cases[] = {
      {"declared by the server", own.url("/declared.gfw"), true},
      {"sent without a length", own.url("/chunked.gfw"), false},
      {"a local file", QUrl::fromLocalFile(sparse).toString(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Long status = 0;
    bool completed = false;
    browser.NavigateError = [&](const QString&, const QString&, Long s, bool&) { status = s; };
    browser.DocumentComplete = [&](const QString&) { completed = true; };
    browser.NavigateWithin(c.url, kBound);
    ASSERT_TRUE(QTest::qWaitFor([&] { return status != 0 || completed; }, 20000));
    browser.NavigateError = nullptr;
    browser.DocumentComplete = nullptr;
    EXPECT_FALSE(completed);
    EXPECT_EQ(status, INET_E_DOWNLOAD_FAILURE);
    if (c.sized) {
      EXPECT_EQ(browser.RefusedPageBytes(), kSize);
    } else {
      // Refused once the bound is passed: no more is taken in than a read past it.
      EXPECT_GT(browser.RefusedPageBytes(), kBound);
      EXPECT_LE(browser.RefusedPageBytes(), 2 * (kBound + 1));
    }
    EXPECT_TRUE(browser.Document()->source().isEmpty());
  }
  // The server was stopped early: what it sent stays far below the answer.
  EXPECT_LT(own.bytesSent(QStringLiteral("/declared.gfw")), 16 * 1024 * 1024);
  EXPECT_LT(own.bytesSent(QStringLiteral("/chunked.gfw")), 16 * 1024 * 1024);
}

// A page at a path that is a FIFO fails at once instead of holding the window.
TEST_F(PageOriginTest, ALocalPageThatIsNoRegularFileFailsAtOnce) {
  testsupport::FifoWatch watch(fifo);
  Long status = 0;
  bool completed = false;
  browser.NavigateError = [&](const QString&, const QString&, Long s, bool&) { status = s; };
  browser.DocumentComplete = [&](const QString&) { completed = true; };
  browser.Navigate(QUrl::fromLocalFile(fifo).toString());
  ASSERT_TRUE(QTest::qWaitFor([&] { return status != 0 || completed; }, 10000));
  EXPECT_FALSE(watch.held()) << "the window waited on a FIFO";
  EXPECT_EQ(status, INET_E_OBJECT_NOT_FOUND);
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace platform
