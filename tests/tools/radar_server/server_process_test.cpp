// The server as a separate process: what the program and a person see over HTTP.
#include <QImage>
#include <QRegularExpression>
#include <QThread>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

#include "image_times.h"
#include "retrieval/logic/site_geometry.h"
#include "retrieval/logic/site_table.h"
#include "support/child_end.h"
#include "support/radar_server_process.h"
#include "support/tied_child.h"

namespace radar_server {
namespace {

// Collects every href in the page, in order, as the double-quoted text after <a href=". An anchor
// written any other way is not caught, and the href count in the directory page test checks for
// that.
QStringList Links(const QByteArray& html) {
  static const QRegularExpression href(QStringLiteral("<a href=\"([^\"]*)\""));
  QStringList links;
  for (auto it = href.globalMatch(QString::fromUtf8(html)); it.hasNext();)
    links << it.next().captured(1);
  return links;
}

// QImage::fromData guesses the format from the bytes. A body it cannot read gives a null image of
// size 0 by 0, so the size checks also fail on an undecodable body.
QImage Decode(const QByteArray& bytes) { return QImage::fromData(bytes); }

// One server process serves the whole suite: it starts before the first test and is deleted after
// the last. Each test begins with a reset that must answer 200, so a server that has died fails
// every later test at its start. Each test also ends by resetting and setting the clock back to
// 20061015_1432, so a test that moves the clock leaves the next one at the fixed time.
class ServerProcessTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new ServerProcess(kFixedClock); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(server_->ok()) << server_->startError().toStdString();
    ASSERT_EQ(server_->Get(QStringLiteral("/_control/reset")).status, 200);
  }
  void TearDown() override {
    server_->Get(QStringLiteral("/_control/reset"));
    server_->Get(QStringLiteral("/_control/clock?time=20061015_1432"));
  }
  static const ServerProcess& S() { return *server_; }

  static ServerProcess* server_;
};

ServerProcess* ServerProcessTest::server_ = nullptr;

TEST_F(ServerProcessTest, DirectoryPageListsTheParentThenTheFilesOldestToNewest) {
  const HttpAnswer page = S().Get(QStringLiteral("/ridge/RadarImg/N0R/ATX/"));
  ASSERT_EQ(page.status, 200);
  EXPECT_TRUE(page.contentType.startsWith("text/html"));
  const QStringList links = Links(page.body);
  // Nothing but the parent and the files is a link: the sort heads are forms.
  EXPECT_EQ(page.body.count("href="), links.size());
  // The parent link comes first, then 37 files. At 300 s apart these span 36 × 5 = 180 minutes.
  ASSERT_EQ(links.size(), 1 + 37);
  EXPECT_EQ(links[0], QStringLiteral("/ridge/RadarImg/N0R/"));

  const QDateTime clock(QDate(2006, 10, 15), QTime(14, 32), QTimeZone::utc());
  QDateTime previous;
  for (int i = 1; i < links.size(); ++i) {
    const QString name = links[i].section(u'/', -1);
    ASSERT_TRUE(links[i].startsWith(QStringLiteral("/ridge/RadarImg/N0R/ATX/ATX_")))
        << links[i].toStdString();
    ASSERT_TRUE(name.endsWith(QStringLiteral("_N0R.gif")));
    // Characters 4 to 16 of a name like ATX_20061015_1432_N0R.gif are the stamp 20061015_1432.
    const QDateTime t = TimeOfFileStamp(name.mid(4, 13));
    ASSERT_TRUE(t.isValid()) << name.toStdString();
    if (previous.isValid()) {
      // Each file is exactly five minutes after the one before it, which also makes the list
      // oldest first.
      EXPECT_EQ(previous.secsTo(t), 300) << name.toStdString();
    }
    previous = t;
  }
  // The newest file is at or before the clock and less than 300 s before it, so with the clock at
  // 14:32 it falls in (14:27, 14:32].
  EXPECT_LE(previous, clock);
  EXPECT_GT(previous.secsTo(clock), -1);
  EXPECT_LT(previous.secsTo(clock), 300);
  // The site in lower case names the same directory.
  EXPECT_EQ(Links(S().Get(QStringLiteral("/ridge/RadarImg/n0r/atx")).body), links);
}

TEST_F(ServerProcessTest, EveryListedFileIsServedAndDecodesAs600By550) {
  for (const QString& dir :
       {QStringLiteral("/ridge/RadarImg/N0V/ATX/"), QStringLiteral("/ridge/Legend/N0V/ATX/"),
        QStringLiteral("/ridge/Warnings/Short/ATX/")}) {
    const QStringList links = Links(S().Get(dir).body);
    // Each of these directories lists the parent plus 37 files. Each file must be a GIF both by
    // its first bytes and by its decoded size.
    ASSERT_EQ(links.size(), 38) << dir.toStdString();
    for (int i = 1; i < links.size(); ++i) {
      const HttpAnswer file = S().Get(links[i]);
      ASSERT_EQ(file.status, 200) << links[i].toStdString();
      EXPECT_EQ(file.contentType, "image/gif");
      EXPECT_TRUE(file.body.startsWith("GIF8")) << links[i].toStdString();
      EXPECT_EQ(Decode(file.body).size(), QSize(600, 550)) << links[i].toStdString();
    }
  }
}

TEST_F(ServerProcessTest, OverlaysAndWorldFilesOfBothRanges) {
  const retrieval::RadarSite* site = retrieval::FindRadarSite(QStringLiteral("atx"));
  ASSERT_NE(site, nullptr);
  for (const QString& range : {QStringLiteral("Short"), QStringLiteral("Long")}) {
    const QString b = QStringLiteral("/ridge/Overlays/");
    const QStringList files{b + "Topo/" + range + "/ATX_Topo_" + range + ".jpg",
                            b + "Rivers/" + range + "/ATX_Rivers_" + range + ".gif",
                            b + "County/" + range + "/ATX_County_" + range + ".gif",
                            b + "Highways/" + range + "/ATX_Highways_" + range + ".gif",
                            b + "Cities/" + range + "/ATX_City_" + range + ".gif"};
    for (const QString& f : files) {
      const HttpAnswer a = S().Get(f);
      ASSERT_EQ(a.status, 200) << f.toStdString();
      // Topo is the only JPEG of the five overlays; the rest are GIFs.
      EXPECT_EQ(a.contentType, f.endsWith(QStringLiteral(".jpg")) ? "image/jpeg" : "image/gif");
      EXPECT_EQ(Decode(a.body).size(), QSize(600, 550)) << f.toStdString();
    }
    const HttpAnswer world = S().Get(b + "County/" + range + "/ATX_County_" + range + ".gfw");
    ASSERT_EQ(world.status, 200);
    const QList<QByteArray> lines = world.body.split('\n');
    ASSERT_EQ(lines.size(), 7);  // six lines, each ended by CR LF
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    // This is the geometry the client computes for the site and range. In a world file, line one
    // is the pixel size and lines five and six are the longitude and latitude of the top left, and
    // both must agree exactly.
    const auto g = retrieval::GeometryFor(*site, range == u"Long");
    EXPECT_DOUBLE_EQ(lines[0].trimmed().toDouble(), g.degPerPixel);
    EXPECT_DOUBLE_EQ(lines[4].trimmed().toDouble(), g.leftLon);
    EXPECT_DOUBLE_EQ(lines[5].trimmed().toDouble(), g.topLat);
  }
}

TEST_F(ServerProcessTest, AFileAskedForAgainComesQuicklyAndTheSame) {
  const QStringList links = Links(S().Get(QStringLiteral("/ridge/RadarImg/NTP/TLX/")).body);
  ASSERT_EQ(links.size(), 38);
  const HttpAnswer first = S().Get(links.last());
  ASSERT_EQ(first.status, 200);
  // The first fetch's time counts too, so the fastest of six fetches is compared. Each repeat must
  // match the first byte for byte.
  qint64 fastest = first.elapsedMs;
  for (int i = 0; i < 5; ++i) {
    const HttpAnswer again = S().Get(links.last());
    EXPECT_EQ(again.body, first.body);
    fastest = std::min(fastest, again.elapsedMs);
  }
  // The least of several tries, so that a busy machine does not fail the test.
  EXPECT_LT(fastest, 50);
}

TEST_F(ServerProcessTest, AdvancingTheClockAddsANewestFile) {
  const QStringList before = Links(S().Get(QStringLiteral("/ridge/RadarImg/N0R/ATX/")).body);
  ASSERT_EQ(S().Get(QStringLiteral("/_control/advance?minutes=5")).status, 200);
  const QStringList after = Links(S().Get(QStringLiteral("/ridge/RadarImg/N0R/ATX/")).body);
  ASSERT_EQ(after.size(), before.size());
  // The window moves on by one: the oldest leaves, a newest comes.
  EXPECT_EQ(after.mid(1, after.size() - 2), before.mid(2));
  const QDateTime oldNewest = TimeOfFileStamp(before.last().section(u'/', -1).mid(4, 13));
  const QDateTime newNewest = TimeOfFileStamp(after.last().section(u'/', -1).mid(4, 13));
  EXPECT_EQ(oldNewest.secsTo(newNewest), 300);
  EXPECT_EQ(S().Get(after.last()).status, 200);
  // The file that left the window is gone.
  EXPECT_EQ(S().Get(before[1]).status, 404);
}

TEST_F(ServerProcessTest, AClockAdvancedAgainAndAgainStopsAtTheLastYearItsNamesCanWrite) {
  // Ten years a step, the most one step takes: 800 steps from 2006 would pass the year 9999.
  HttpAnswer state;
  for (int i = 0; i < 800; ++i) {
    state = S().Get(QStringLiteral("/_control/advance?minutes=5256000"));
    ASSERT_EQ(state.status, 200) << i;
  }
  // The clock rests on the last second of 9999 instead of refusing the step.
  EXPECT_TRUE(state.body.startsWith("now=9999-12-31T23:59:59Z")) << state.body.toStdString();
  const QStringList links = Links(S().Get(QStringLiteral("/ridge/RadarImg/N0R/ATX/")).body);
  ASSERT_EQ(links.size(), 38);
  for (const QString& link : links.mid(1)) {
    const QString name = link.section(u'/', -1);
    // Each name keeps 25 characters, as ATX_20061015_1432_N0R.gif has, so the year never grows a
    // fifth digit.
    ASSERT_EQ(name.size(), 25) << name.toStdString();
    EXPECT_TRUE(TimeOfFileStamp(name.mid(4, 13)).isValid()) << name.toStdString();
  }
  EXPECT_EQ(S().Get(links.last()).status, 200);
  // One step back moves the clock back from the end.
  state = S().Get(QStringLiteral("/_control/advance?minutes=-5"));
  // Five minutes back from 23:59:59 is 23:54:59, so a negative step starts from the clamped time.
  EXPECT_TRUE(state.body.startsWith("now=9999-12-31T23:54:59Z")) << state.body.toStdString();
}

// This test has its own server, started with --clock-speed 3000 instead of kFixedClock. 400 ms of
// real time is 1200 server seconds, about four five-minute image times. The links differ only in
// their fixed-width stamp, so comparing them as strings compares their times.
TEST(ServerClockSpeed, AFastClockListsNewFilesAsRealTimePasses) {
  // 3000 server seconds per real second: a new image time about every 100 ms.
  ServerProcess server({QStringLiteral("--start-time"), QStringLiteral("20061015_1432"),
                        QStringLiteral("--clock-speed"), QStringLiteral("3000")});
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  const QString first = Links(server.Get(QStringLiteral("/ridge/RadarImg/N0R/ATX/")).body).last();
  QThread::msleep(400);
  const QString later = Links(server.Get(QStringLiteral("/ridge/RadarImg/N0R/ATX/")).body).last();
  EXPECT_LT(first, later);
}

TEST_F(ServerProcessTest, FaultSwitchesOfTheControlPath) {
  const QString page = QStringLiteral("/ridge/RadarImg/N0R/ATX/");
  const QStringList links = Links(S().Get(page).body);
  ASSERT_EQ(links.size(), 38);
  const QString newest = links.last(), older = links[links.size() - 2];
  const QString newestStamp = newest.section(u'/', -1).mid(4, 13);

  ASSERT_EQ(S().Get(QStringLiteral("/_control/fault?dir404=1")).status, 200);
  EXPECT_EQ(S().Get(page).status, 404);
  EXPECT_EQ(S().Get(newest).status, 200);  // only the page is gone

  // Switches can be set and unset in one request: dir404=0 undoes the last step, and nothtml makes
  // the page plain text with no anchors.
  ASSERT_EQ(S().Get(QStringLiteral("/_control/fault?dir404=0&nothtml=1")).status, 200);
  const HttpAnswer plain = S().Get(page);
  EXPECT_EQ(plain.status, 200);
  EXPECT_TRUE(plain.contentType.startsWith("text/plain"));
  EXPECT_FALSE(plain.body.contains("<a"));

  // clear=1 drops every switch set so far before the rest of the query applies. Here the newest
  // radar image, its legend and the world file answer 404 while the image stays listed. An older
  // radar image and the warnings image, a kind not named, still come.
  ASSERT_EQ(S().Get(QStringLiteral("/_control/fault?clear=1&missing=radar,legend,world")).status,
            200);
  EXPECT_EQ(Links(S().Get(page).body).last(), newest);  // still listed
  EXPECT_EQ(S().Get(newest).status, 404);
  EXPECT_EQ(S().Get(older).status, 200);
  EXPECT_EQ(S().Get("/ridge/Legend/N0R/ATX/ATX_" + newestStamp + "_N0R_Legend.gif").status, 404);
  EXPECT_EQ(S().Get("/ridge/Warnings/Short/ATX/ATX_" + newestStamp + "_Warnings.gif").status, 200);
  EXPECT_EQ(S().Get(QStringLiteral("/ridge/Overlays/County/Short/ATX_County_Short.gfw")).status,
            404);

  // legendmsg serves a 600 by 550 message image in the legend's place. Its pixel four in from the
  // right and bottom edges is black, with the alpha masked off.
  ASSERT_EQ(S().Get(QStringLiteral("/_control/fault?clear=1&legendmsg=1")).status, 200);
  const QImage message =
      Decode(S().Get("/ridge/Legend/N0R/ATX/ATX_" + newestStamp + "_N0R_Legend.gif").body);
  ASSERT_EQ(message.size(), QSize(600, 550));
  EXPECT_EQ(message.pixel(596, 546) & 0xFFFFFF, 0u);

  // slow holds each answer back by the given milliseconds. The limit of 390 leaves 10 ms of leeway
  // below 400, and slow=0 must bring the time back under it.
  ASSERT_EQ(S().Get(QStringLiteral("/_control/fault?clear=1&slow=400")).status, 200);
  const HttpAnswer slow = S().Get(page);
  EXPECT_EQ(slow.status, 200);
  EXPECT_GE(slow.elapsedMs, 390);
  ASSERT_EQ(S().Get(QStringLiteral("/_control/fault?slow=0")).status, 200);
  EXPECT_LT(S().Get(page).elapsedMs, 390);
}

// Each path gives a known switch a value it refuses, names an unknown switch, or gives an
// unreadable time or count. Each answers 400, and afterwards the state page still shows nothing
// set, so none took effect.
TEST_F(ServerProcessTest, BadControlRequestsAreRefusedAndChangeNothing) {
  for (const char* path : {"/_control/fault?missing=everything", "/_control/fault?slow=-5",
                           "/_control/fault?dir404=maybe", "/_control/fault?bogus=1",
                           "/_control/advance?minutes=soon", "/_control/clock?time=yesterday"}) {
    EXPECT_EQ(S().Get(QString::fromLatin1(path)).status, 400) << path;
  }
  EXPECT_EQ(S().Get(QStringLiteral("/_control/nothing")).status, 404);
  EXPECT_TRUE(S().Get(QStringLiteral("/_control/state")).body.contains("faults:\nnone"));
}

// The same switches given on the command line are on before any control request.
TEST(ServerFaultOptions, CommandLineSwitchesHoldFromTheStart) {
  ServerProcess server(kFixedClock + QStringList{QStringLiteral("--fault-dir-404"),
                                                 QStringLiteral("--fault-missing"),
                                                 QStringLiteral("topo")});
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  EXPECT_EQ(server.Get(QStringLiteral("/ridge/RadarImg/N0R/ATX/")).status, 404);
  EXPECT_EQ(server.Get(QStringLiteral("/ridge/Overlays/Topo/Short/ATX_Topo_Short.jpg")).status,
            404);
  EXPECT_EQ(server.Get(QStringLiteral("/ridge/Overlays/Rivers/Short/ATX_Rivers_Short.gif")).status,
            200);
}

TEST(ServerFaultOptions, AStalledFileKeepsItsClientWaiting) {
  ServerProcess server(kFixedClock +
                       QStringList{QStringLiteral("--fault-stall"), QStringLiteral("topo")});
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  // Other overlays of the same server still answer; only topo stalls.
  EXPECT_EQ(server.Get(QStringLiteral("/ridge/Overlays/Rivers/Short/ATX_Rivers_Short.gif")).status,
            200);
  // No answer at all, not even a status line, while a client would wait.
  const HttpAnswer stalled =
      server.Get(QStringLiteral("/ridge/Overlays/Topo/Short/ATX_Topo_Short.jpg"), 1500);
  // The read waits at most 1500 ms. Status 0 means no status line came at all, and the 1400 ms
  // floor shows that the client was kept waiting the whole time rather than cut off.
  EXPECT_EQ(stalled.status, 0);
  EXPECT_GE(stalled.elapsedMs, 1400);
}

// The server started with options it refuses: it ends by itself with the status of a refusal
// (2), names the option in its message, and writes no sanitizer report. A crash or a sanitizer's
// exit is no refusal.
void ExpectRefused(const QStringList& args, const QByteArray& named) {
  // This is started directly rather than through ServerProcess, because the server is expected to
  // end on its own.
  QProcess process;
  testsupport::TieToThisProcess(process);
  process.start(ServerBinary(), QStringList{QStringLiteral("--port"), QStringLiteral("0")} + args);
  // A server that took the options would keep running, and this wait would fail after 5 s.
  ASSERT_TRUE(process.waitForFinished(5000));
  const QByteArray err = process.readAllStandardError();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << err.toStdString();
  EXPECT_EQ(process.exitCode(), 2) << err.toStdString();
  EXPECT_TRUE(err.startsWith("cumulor-radar-server: ")) << err.toStdString();
  EXPECT_TRUE(err.contains(named)) << err.toStdString();
  EXPECT_EQ(testsupport::SanitizerReport(err), QString()) << err.toStdString();
}

TEST(ServerFaultOptions, AWrongOptionStopsTheServerWithAMessage) {
  ExpectRefused({QStringLiteral("--fault-missing"), QStringLiteral("radr")}, "radr");
}

// Years before 1000 and instants after the last second of 9999 UTC are refused, and the stamp form
// is read as well. The earliest start taken is 1000-01-01T03:04:00Z, and one second earlier is
// refused. The last case, an hour behind UTC, is 00:59:59 on 1 January of the year 10000 in UTC.
TEST(ServerStartTime, ATimeOutsideTheClocksYearsIsRefusedWithAMessage) {
  const struct {
    const char* time;
    bool taken;
  } cases[] = {
      {"0999-12-31T23:00:00Z", false}, {"1000-01-01T03:03:59Z", false},
      {"00011231_2300", false},        {"1000-01-01T03:04:00Z", true},
      {"9999-12-31T23:59:59Z", true},  {"9999-12-31T23:59:59-01:00", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    // --clock-speed 0 holds the clock at the start time while the listing is read.
    const QStringList args{QStringLiteral("--start-time"), QString::fromLatin1(c.time),
                           QStringLiteral("--clock-speed"), QStringLiteral("0")};
    if (!c.taken) {
      ExpectRefused(args, "--start-time");
      continue;
    }
    ServerProcess server(args);
    ASSERT_TRUE(server.ok()) << server.startError().toStdString();
    // Every file listed is of a year the clock keeps to.
    const QStringList links = Links(server.Get(QStringLiteral("/ridge/RadarImg/N0R/ATX/")).body);
    ASSERT_EQ(links.size(), 38);
    for (const QString& link : links.mid(1)) {
      const QDateTime time = TimeOfFileStamp(link.section(u'/', -1).mid(4, 13));
      ASSERT_TRUE(time.isValid()) << link.toStdString();
      EXPECT_GE(time.date().year(), 1000) << link.toStdString();
    }
  }
}

// Each path has one thing wrong: unknown site XYZ or product N9R, or a file of another product or
// site than its directory. Others have 14:29, which falls between image times, or 14:33, which is
// after the clock. Others have the day before, outside the 180-minute window, range Medium, or a
// Cities file named _Cities_. Others have a product suffix on a warnings file, a path outside
// /ridge/, or a segment after a file.
TEST_F(ServerProcessTest, UnknownSitesProductsAndFilesAnswer404) {
  for (const char* path : {"/ridge/RadarImg/N0R/XYZ/", "/ridge/RadarImg/N9R/ATX/",
                           "/ridge/RadarImg/N0R/ATX/ATX_20061015_1428_N0V.gif",
                           "/ridge/RadarImg/N0R/ATX/OTX_20061015_1428_N0R.gif",
                           "/ridge/RadarImg/N0R/ATX/ATX_20061015_1429_N0R.gif",
                           "/ridge/RadarImg/N0R/ATX/ATX_20061015_1433_N0R.gif",
                           "/ridge/RadarImg/N0R/ATX/ATX_20061014_1428_N0R.gif",
                           "/ridge/Overlays/Topo/Medium/ATX_Topo_Medium.jpg",
                           "/ridge/Overlays/Topo/Short/XYZ_Topo_Short.jpg",
                           "/ridge/Overlays/Cities/Short/ATX_Cities_Short.gif",
                           "/ridge/Warnings/Short/ATX/ATX_20061015_1428_N0R.gif", "/elsewhere/",
                           "/ridge/RadarImg/N0R/ATX/ATX_20061015_1428_N0R.gif/more"}) {
    EXPECT_EQ(S().Get(QString::fromLatin1(path)).status, 404) << path;
  }
  // The image time 14:28 exists for ATX, so the files above fail for their own faults only.
  EXPECT_EQ(S().Get(QStringLiteral("/ridge/RadarImg/N0R/ATX/ATX_20061015_1428_N0R.gif")).status,
            200);
}

TEST_F(ServerProcessTest, PathsThatLeaveTheTreeOrAreMalformedDoNotHarmTheServer) {
  const QByteArray longPath(5000, 'a');
  struct Case {
    QByteArray request;
    int status;  // 0: any refusal (or the connection closed)
  };
  // A well-formed path with a bad date (letters in the month, or month 13) answers 404, not 400,
  // because it is read and names no file. Bad form answers 400, and POST answers 405.
  const Case cases[] = {
      {"GET /ridge/../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", 400},
      {"GET /ridge/%2e%2e/%2E%2E/etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", 400},
      {"GET /ridge//RadarImg/N0R/ATX/ HTTP/1.1\r\nHost: x\r\n\r\n", 400},
      {"GET /ridge/RadarImg/N0R/ATX/%00 HTTP/1.1\r\nHost: x\r\n\r\n", 400},
      {"GET /ridge/RadarImg/N0R/ATX/..%5C..%5C HTTP/1.1\r\nHost: x\r\n\r\n", 400},
      {"GET /" + longPath + " HTTP/1.1\r\nHost: x\r\n\r\n", 400},
      // An encoded "/" does not separate segments: this is no site directory.
      {"GET /ridge%2FRadarImg%2fN0R/ATX/ HTTP/1.1\r\nHost: x\r\n\r\n", 400},
      {"GET /ridge/RadarImg/N0R/ATX/ATX_2006AB15_1428_N0R.gif HTTP/1.1\r\nHost: x\r\n\r\n", 404},
      {"GET /ridge/RadarImg/N0R/ATX/ATX_20061315_1428_N0R.gif HTTP/1.1\r\nHost: x\r\n\r\n", 404},
      {"POST /ridge/ HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405},
      {"THIS IS NOT HTTP\r\n\r\n", 0},
      {"GET\r\n\r\n", 0},
  };
  for (const Case& c : cases) {
    const int status = S().RawStatus(c.request);
    if (c.status == 0) {
      EXPECT_NE(status, 200) << c.request.left(60).toStdString();
    } else {
      EXPECT_EQ(status, c.status) << c.request.left(60).toStdString();
    }
  }
  // After every case the server is still up and answers a plain request.
  EXPECT_TRUE(S().running());
  EXPECT_EQ(S().Get(QStringLiteral("/ridge/")).status, 200);
}

// Following links down, the root lists only /ridge/, the radar tree lists 7 products, and a
// product lists 155 sites, each count after the parent link.
TEST_F(ServerProcessTest, ListingsLeadFromTheRootToEverySiteDirectory) {
  const QStringList root = Links(S().Get(QStringLiteral("/")).body);
  EXPECT_EQ(root, QStringList{QStringLiteral("/ridge/")});
  const QStringList products = Links(S().Get(QStringLiteral("/ridge/RadarImg/")).body);
  EXPECT_EQ(products.size(), 1 + 7);
  EXPECT_EQ(products[0], QStringLiteral("/ridge/"));
  const QStringList sites = Links(S().Get(QStringLiteral("/ridge/RadarImg/N0Z/")).body);
  EXPECT_EQ(sites.size(), 1 + 155);
  EXPECT_TRUE(sites.contains(QStringLiteral("/ridge/RadarImg/N0Z/ATX/")));
  const QStringList counties = Links(S().Get(QStringLiteral("/ridge/Overlays/County/Long/")).body);
  EXPECT_TRUE(counties.contains(QStringLiteral("/ridge/Overlays/County/Long/ATX_County_Long.gfw")));
}

}  // namespace
}  // namespace radar_server
