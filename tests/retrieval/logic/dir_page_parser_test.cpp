/*
 * Drives ParseDirPage against a fake directory page and a virtual clock, and checks which radar
 * file stamps it picks and what it writes back into the process state. FakePage stands in for a
 * loaded document. It serves a ready state, a link list and its own address, and counts how often
 * the parse reads the ready state and the links. Each test installs a VirtualClock through
 * ScopedClock, so the parse's waits for a complete page advance virtual time, which is then
 * checked in milliseconds. The table test seeds ProcessState with markers (a "stale" DirStamps and
 * a PendingImageTime of -1) so that untouched fields can be told from written ones. The later
 * tests cover the wait loop, the latest-files callback, same-server links, the limit on stamps
 * ahead of the clock, and how far back a large page is read.
 */
#include "retrieval/logic/dir_page_parser.h"

#include "platform/system/dates.h"
#include "platform/timing/timer.h"
#include "platform/timing/virtual_clock.h"

#include <gtest/gtest.h>

#include <string>

namespace retrieval {
namespace {

// Address of the directory page; FakePage reports it as its location and every File link is built
// under it, so the table's files sit on the page's own server.
const QString kDirPage = QStringLiteral("http://radar.test/ridge/RadarImg/N0R/ATX/");

// A loaded page: its ready state can be changed while the parse waits.
class FakePage : public DirPageDocument {
 public:
  QString ReadyState() const override {
    // Counted so the wait tests can check how many times the parse polled the state.
    ++readings;
    return ready;
  }
  int LinkCount() const override { return static_cast<int>(links.size()); }
  // Uses at(), so an index outside the list trips Qt's range assertion rather than reading past
  // it; linksRead shows how many links a parse touched.
  QString Link(int i) const override {
    ++linksRead;
    return links.at(i);
  }
  QString LocationURL() const override { return base; }

  // The default "complete" means the parse needs no wait and the virtual clock stays at zero.
  QString ready = QStringLiteral("complete");
  QStringList links{};
  QString base = kDirPage;
  mutable int readings = 0;
  mutable int linksRead = 0;
};

// Stamp("1432") gives "20061015_1432", the form in which ParseDirPage returns and stores stamps.
QString Stamp(const char* hhmm) { return QStringLiteral("20061015_") + QLatin1String(hhmm); }

// Builds the Date for hhmm on 2006-10-15 with zero seconds: "1405" splits into hour 14 and minute
// 5. The result of PartsToDate is dereferenced without a check, so only valid times are passed.
Date Time(const char* hhmm) {
  const std::string t(hhmm);
  return *platform::PartsToDate(
      {2006, 10, 15, std::stoi(t.substr(0, 2)), std::stoi(t.substr(2, 2)), 0});
}

// Full link of a radar file: File("1432") is kDirPage followed by ATX_20061015_1432_N0R.gif.
QString File(const char* hhmm) {
  return kDirPage + QStringLiteral("ATX_") + Stamp(hhmm) + QStringLiteral("_N0R.gif");
}

// A directory page: the parent link, then one file per time, oldest first.
QStringList Listing(std::initializer_list<const char*> times) {
  // The first link is the parent folder, which holds no stamp.
  QStringList links{QStringLiteral("http://radar.test/ridge/RadarImg/N0R/")};
  for (const char* t : times) links << File(t);
  return links;
}

// Files every minute from 14:00 to 14:32.
QStringList EveryMinute() {
  QStringList links{QStringLiteral("http://radar.test/ridge/RadarImg/N0R/")};
  for (int m = 0; m <= 32; ++m) {
    // Minutes are padded to two digits, so m = 5 gives "1405"; the list holds 33 files, 1400
    // through 1432.
    links << File(QStringLiteral("14%1").arg(m, 2, 10, QLatin1Char('0')).toLatin1().constData());
  }
  return links;
}

// Five files five or six minutes apart; with interval 6 and three wanted, the parse picks 1432,
// 1427 and 1421.
const QStringList kExample = Listing({"1410", "1416", "1421", "1427", "1432"});

// A listing as a common web server writes it: column-sort links, the parent directory, then the
// files by relative name.
const QStringList kServerListing = {"?C=N;O=D",
                                    "?C=M;O=A",
                                    "?C=S;O=A",
                                    "?C=D;O=A",
                                    "/ridge/RadarImg/N0R/",
                                    "ATX_20061015_1421_N0R.gif",
                                    "ATX_20061015_1427_N0R.gif",
                                    "ATX_20061015_1432_N0R.gif"};

// One row of the table: the inputs first, then what the parse must return and leave in
// ProcessState.
struct Case {
  const char* name = "";
  QStringList links{};
  // A start parse by default; rows set ParseRefresh or ParseFillIn, or an unknown value to see it
  // refused.
  Integer mode = ParseStart;
  Long interval = 6;             // RefreshInterval
  Integer restart = 0;           // RestartOption
  Long toFetch = 3;              // on entry
  const char* loaded = nullptr;  // NewestImageTime; nullptr = long ago
  int framesUsed = 0;            // tabs in use (fill-in mode)
  QString ready = QStringLiteral("complete");
  // Expected.
  const char* result = "";            // hhmm of the newest stamp returned, "" = empty
  std::vector<const char*> stamps{};  // DirStamps 1.. as hhmm; empty = DirStamps untouched
  // ToFetch after the parse: lowered to the number of stamps found, or kept when the page fails or
  // the mode does not walk back.
  Long fetchAfter = 3;
  const char* pending = nullptr;  // hhmm; nullptr = PendingImageTime untouched
  bool failed = false;
  // Virtual milliseconds spent waiting for a complete page; zero when the page is ready at once.
  qint64 waitedMs = 0;
};

// Marks PendingImageTime as not written; the checks compare against it when a row names no pending
// time.
const Date kUntouched = -1;

TEST(ParseDirPage, TableOfPages) {
  // With a file every minute, the expected stamps are three minutes apart for intervals 1 to 4,
  // four minutes apart for interval 5 and nine for interval 10, always counted back from 14:32.
  // When the page runs out first, as with nine wanted at interval 10 (14:32, 14:23, 14:14, 14:05,
  // and no 13:56), ToFetch drops to the four found.
  const Case cases[] = {
      {.name = "the example: interval 6, three wanted",
       .links = kExample,
       .result = "1432",
       .stamps = {"1432", "1427", "1421"},
       .fetchAfter = 3,
       .pending = "1421"},
      {.name = "interval 1 spaces 2 minutes",
       .links = EveryMinute(),
       .interval = 1,
       .toFetch = 4,
       .result = "1432",
       .stamps = {"1432", "1429", "1426", "1423"},
       .fetchAfter = 4,
       .pending = "1423"},
      {.name = "interval 2 spaces 2 minutes",
       .links = EveryMinute(),
       .interval = 2,
       .toFetch = 4,
       .result = "1432",
       .stamps = {"1432", "1429", "1426", "1423"},
       .fetchAfter = 4,
       .pending = "1423"},
      {.name = "interval 3 spaces 2 minutes",
       .links = EveryMinute(),
       .interval = 3,
       .toFetch = 4,
       .result = "1432",
       .stamps = {"1432", "1429", "1426", "1423"},
       .fetchAfter = 4,
       .pending = "1423"},
      {.name = "interval 4 spaces 2 minutes",
       .links = EveryMinute(),
       .interval = 4,
       .toFetch = 4,
       .result = "1432",
       .stamps = {"1432", "1429", "1426", "1423"},
       .fetchAfter = 4,
       .pending = "1423"},
      {.name = "interval 5 spaces 3 minutes",
       .links = EveryMinute(),
       .interval = 5,
       .toFetch = 4,
       .result = "1432",
       .stamps = {"1432", "1428", "1424", "1420"},
       .fetchAfter = 4,
       .pending = "1420"},
      {.name = "interval 10 spaces 8 minutes",
       .links = EveryMinute(),
       .interval = 10,
       .toFetch = 4,
       .result = "1432",
       .stamps = {"1432", "1423", "1414", "1405"},
       .fetchAfter = 4,
       .pending = "1405"},
      {.name = "more wanted than the page holds",
       .links = EveryMinute(),
       .interval = 10,
       .toFetch = 9,
       .result = "1432",
       .stamps = {"1432", "1423", "1414", "1405"},
       .fetchAfter = 4,
       .pending = "1405"},
      {.name = "one wanted: no walk, ToFetch kept",
       .links = kExample,
       .toFetch = 1,
       .result = "1432",
       .stamps = {"1432"},
       .fetchAfter = 1,
       .pending = "1432"},
      {.name = "parent link and one file",
       .links = Listing({"1432"}),
       .toFetch = 5,
       .result = "1432",
       .stamps = {"1432"},
       .fetchAfter = 1,
       .pending = "1432"},
      {.name = "parent link only", .links = Listing({}), .fetchAfter = 3, .failed = true},
      {.name = "no links", .links = {}, .fetchAfter = 3, .failed = true},
      {.name = "server listing, fewer files than wanted",
       .links = kServerListing,
       .toFetch = 5,
       .result = "1432",
       .stamps = {"1432", "1427", "1421"},
       .fetchAfter = 3,
       .pending = "1421"},
      {.name = "server listing without radar files",
       .links = {"?C=N;O=D", "?C=M;O=A", "/ridge/RadarImg/N0R/", "ATX_County_Short.gfw"},
       .fetchAfter = 3,
       .failed = true},
      {.name = "links after the files and broken names are passed over",
       .links = Listing({"1410", "1416", "1421"}) + QStringList{"ATX_20061015_1427_N0R_Legend.gif",
                                                                "ATX_20061315_1432_N0R.gif",
                                                                "http://radar.test/"},
       .toFetch = 2,
       .result = "1421",
       .stamps = {"1421", "1416"},
       .fetchAfter = 2,
       .pending = "1416"},
      {.name = "a page whose first link is a file takes it",
       .links = {File("1427"), File("1432")},
       .toFetch = 2,
       .result = "1432",
       .stamps = {"1432", "1427"},
       .fetchAfter = 2,
       .pending = "1427"},
      {.name = "ready state in capitals counts",
       .links = kExample,
       .toFetch = 1,
       .ready = "Complete",
       .result = "1432",
       .stamps = {"1432"},
       .fetchAfter = 1,
       .pending = "1432"},
      {.name = "page never completes",
       .links = kExample,
       .ready = "loading",
       .fetchAfter = 3,
       .failed = true,
       .waitedMs = 10500},
      {.name = "refresh, newer image",
       .links = kExample,
       .mode = ParseRefresh,
       .toFetch = 1,
       .loaded = "1427",
       .result = "1432",
       .stamps = {"1432"},
       .fetchAfter = 1,
       .pending = "1432"},
      {.name = "refresh, nothing newer",
       .links = kExample,
       .mode = ParseRefresh,
       .toFetch = 1,
       .loaded = "1432",
       .result = "",
       .stamps = {"1432"},
       .fetchAfter = 1},
      {.name = "refresh never walks",
       .links = kExample,
       .mode = ParseRefresh,
       .toFetch = 4,
       .loaded = "1400",
       .result = "1432",
       .stamps = {"1432"},
       .fetchAfter = 4,
       .pending = "1432"},
      {.name = "refresh failure",
       .links = Listing({}),
       .mode = ParseRefresh,
       .toFetch = 1,
       .fetchAfter = 1,
       .failed = true},
      {.name = "fill-in with 18 frames used",
       .links = kExample,
       .mode = ParseFillIn,
       .toFetch = 5,
       .framesUsed = 18,
       .result = "1432",
       .stamps = {"1432", "1427"},
       .fetchAfter = 2,
       .pending = "1427"},
      {.name = "fill-in with 20 frames used",
       .links = kExample,
       .mode = ParseFillIn,
       .toFetch = 5,
       .framesUsed = 20,
       .result = "1432",
       .stamps = {"1432"},
       .fetchAfter = 1,
       .pending = "1432"},
      {.name = "fill-in stops at an image already loaded",
       .links = kExample,
       .mode = ParseFillIn,
       .toFetch = 5,
       .loaded = "1421",
       .result = "1432",
       .stamps = {"1432", "1427"},
       .fetchAfter = 2,
       .pending = "1427"},
      {.name = "fill-in, nothing newer",
       .links = kExample,
       .mode = ParseFillIn,
       .toFetch = 5,
       .loaded = "1432",
       .result = "",
       .stamps = {"1432"},
       .fetchAfter = 1},
      {.name = "fill-in, restart option 1 has no target stop",
       .links = kExample,
       .mode = ParseFillIn,
       .restart = 1,
       .toFetch = 5,
       .loaded = "1410",
       .result = "1432",
       .stamps = {"1432", "1427", "1421", "1416"},
       .fetchAfter = 4,
       .pending = "1416"},
      {.name = "fill-in, restart option 1 with one wanted",
       .links = kExample,
       .mode = ParseFillIn,
       .restart = 1,
       .toFetch = 1,
       .loaded = "1410",
       .result = "1432",
       .stamps = {"1432"},
       .fetchAfter = 1,
       .pending = "1432"},
      {.name = "unknown mode", .links = kExample, .mode = 3, .fetchAfter = 3, .failed = true},
  };

  // Each row gets its own clock, page, settings and state, so no row sees another's waits or
  // writes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::VirtualClock vc;
    platform::ScopedClock use(vc);

    FakePage page;
    // A page whose first link is already a file counts it; a _Legend name, a month of 13 and a
    // bare host link are passed over even when they come after the files.
    page.links = c.links;
    // The ready state is matched without regard to case, so "Complete" counts, while "loading"
    // makes the parse wait until it gives up.
    page.ready = c.ready;

    app::Settings settings;
    settings.RefreshInterval = c.interval;
    // With RestartOption 1 and 1410 loaded, the fill-in walk takes four stamps and leaves out
    // 1410; with option 0 and 1421 loaded, it stops after 1427.
    settings.RestartOption = c.restart;

    app::ProcessState p;
    // Seeded with "stale" so that a parse that leaves DirStamps alone can be told from one that
    // writes it.
    p.DirStamps = {"stale"};
    p.ToFetch = c.toFetch;
    p.PendingImageTime = kUntouched;
    // Date counts days, so 3 * 365.0 puts the loaded image about three years before 14:32, older
    // than every file on the page.
    p.NewestImageTime = c.loaded ? Time(c.loaded) : Time("1432") - 3 * 365.0;
    // Tabs 1 to framesUsed are marked as in use; fill-in rows expect 18 used tabs to allow two
    // stamps, and 20 to allow only the newest.
    for (int n = 1; n <= c.framesUsed; ++n) p.TabUsed[n] = 1;

    const platform::Result<QString> r = ParseDirPage(c.mode, page, p, settings);

    // A row with an empty result expects an empty value, which holds both for a failure and for a
    // refresh or fill-in that finds nothing newer.
    EXPECT_EQ(r.valueOr(QString()).toStdString(), *c.result ? Stamp(c.result).toStdString() : "");
    EXPECT_EQ(!r.ok(), c.failed);
    QStringList stamps{QStringLiteral("stale")};
    if (!c.stamps.empty()) {
      // DirStamps is expected as the count followed by the stamps, newest first, e.g.
      // "3,20061015_1432,20061015_1427,20061015_1421" for the example.
      stamps = {QString::number(c.stamps.size())};
      for (const char* t : c.stamps) stamps << Stamp(t);
    }
    EXPECT_EQ(p.DirStamps.join(',').toStdString(), stamps.join(',').toStdString());
    // A failed parse keeps ToFetch as it was; a refresh keeps it even with four wanted, since it
    // stores only the newest stamp.
    EXPECT_EQ(p.ToFetch, c.fetchAfter);
    // Rows where nothing is newer than NewestImageTime expect PendingImageTime left at -1, while
    // DirStamps still holds the newest stamp.
    EXPECT_EQ(p.PendingImageTime, c.pending ? Time(c.pending) : kUntouched);
    // Only the row whose page never completes spends time: 10500 ms.
    EXPECT_EQ(vc.tickMs(), c.waitedMs);
    // A start that fails carries the text the user is shown; other failures their cause.
    const bool startFailed = c.failed && c.mode == ParseStart;
    if (startFailed) {
      EXPECT_EQ(r.error().toStdString(), std::string(DirPageErrorText));
    } else if (c.failed) {
      EXPECT_NE(r.error().toStdString(), std::string(DirPageErrorText));
      EXPECT_FALSE(r.error().isEmpty());
    } else {
      EXPECT_TRUE(r.error().isEmpty());
    }
  }
}

// A page stuck in "interactive" is polled ReadyStateReadings times with 500 ms pauses, 10500 ms in
// all, and the refresh then fails.
TEST(ParseDirPage, NeverCompletePageIsRead21Times) {
  platform::VirtualClock vc;
  platform::ScopedClock use(vc);
  FakePage page;
  page.links = kExample;
  page.ready = "interactive";
  app::ProcessState p;
  const platform::Result<QString> r = ParseDirPage(ParseRefresh, page, p, app::Settings{});
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(page.readings, ReadyStateReadings);
  EXPECT_EQ(vc.tickMs(), 21 * 500);
}

// Events run during the wait: a page that completes while the parse waits is read then.
TEST(ParseDirPage, PageCompletingDuringTheWaitIsRead) {
  platform::VirtualClock vc;
  platform::ScopedClock use(vc);
  FakePage page;
  page.links = kExample;
  page.ready = "loading";
  // Fires at 1800 virtual ms, inside the fourth pause (1500 to 2000), and turns itself off so that
  // it runs once.
  platform::Timer loaded(1800, true);
  loaded.onTimer = [&] {
    page.ready = "complete";
    loaded.setEnabled(false);
  };
  app::ProcessState p;
  p.ToFetch = 1;
  const platform::Result<QString> r = ParseDirPage(ParseStart, page, p, app::Settings{});
  EXPECT_EQ(r.valueOr(QString()).toStdString(), "20061015_1432");
  EXPECT_EQ(vc.tickMs(), 2000);  // the reading after the fourth pause
  // Four readings, at 0, 500, 1000 and 1500 ms, see "loading"; the fifth, at 2000 ms, sees
  // "complete".
  EXPECT_EQ(page.readings, 5);
}

// The optional callback gets the page itself, once, and only on a start parse of a page with
// files; refresh, fill-in and a page with no file never call it.
TEST(ParseDirPage, LatestFilesRebuiltFromTheStartPageOnly) {
  platform::VirtualClock vc;
  platform::ScopedClock use(vc);
  const struct {
    Integer mode;
    QStringList links;
    int calls;
  } rows[] = {
      {ParseStart, kExample, 1},
      {ParseRefresh, kExample, 0},
      {ParseFillIn, kExample, 0},
      {ParseStart, Listing({}), 0},
  };
  for (const auto& row : rows) {
    FakePage page;
    page.links = row.links;
    int calls = 0;
    app::ProcessState p;
    p.ToFetch = 3;
    (void)ParseDirPage(row.mode, page, p, app::Settings{}, [&](DirPageDocument& d) {
      ++calls;
      EXPECT_EQ(&d, &page);
      // The list is built before the walk fills DirStamps.
      EXPECT_TRUE(p.DirStamps.isEmpty());
    });
    EXPECT_EQ(calls, row.calls) << row.mode;
  }
}

// A newer stamp (14:40) appended last is taken only when its link shares the page's scheme, host
// and port; otherwise 14:32 stays the newest.
TEST(ParseDirPage, OnlyLinksToRadarFilesOnThePagesOwnServerCount) {
  platform::VirtualClock vc;
  platform::ScopedClock use(vc);
  const QString elsewhere = QStringLiteral("ATX_") + Stamp("1440") + QStringLiteral("_N0R.gif");
  const struct {
    const char* name;
    QString link;
  } rows[] = {
      {"another host", QStringLiteral("http://evil.test/ridge/RadarImg/N0R/ATX/") + elsewhere},
      {"another scheme", QStringLiteral("ftp://radar.test/ridge/RadarImg/N0R/ATX/") + elsewhere},
      {"another port",
       QStringLiteral("http://radar.test:8081/ridge/RadarImg/N0R/ATX/") + elsewhere},
      {"a local file", QStringLiteral("file:///tmp/") + elsewhere},
  };
  for (const auto& row : rows) {
    FakePage page;
    page.links = kExample;
    page.links << row.link;
    app::ProcessState p;
    p.ToFetch = 1;
    const platform::Result<QString> r = ParseDirPage(ParseStart, page, p, app::Settings{});
    EXPECT_EQ(r.valueOr(QString()), Stamp("1432")) << row.name;
    EXPECT_EQ(p.PendingImageTime, Time("1432")) << row.name;
  }
  // The same server spelt in another case is the same server.
  FakePage page;
  page.links = kExample;
  // Scheme and host compare without regard to case, so this link counts and 14:40 becomes the
  // result.
  page.links << QStringLiteral("HTTP://Radar.Test/ridge/RadarImg/N0R/ATX/") + elsewhere;
  app::ProcessState p;
  p.ToFetch = 1;
  EXPECT_EQ(ParseDirPage(ParseStart, page, p, app::Settings{}).valueOr(QString()), Stamp("1440"));
}

TEST(ParseDirPage, AStampFarAheadOfTheClockIsPassedOverAndNamed) {
  platform::VirtualClock vc;
  platform::ScopedClock use(vc);
  const QString ahead = QStringLiteral("ATX_20991231_2359_N0R.gif");
  // In every mode, a stamp in 2099 is skipped against a limit one day after 14:32, and its file
  // name alone, not the full link, is written to ignoredAhead.
  for (const Integer mode : {ParseStart, ParseRefresh, ParseFillIn}) {
    FakePage page;
    page.links = kExample;
    page.links << kDirPage + ahead;
    app::ProcessState p;
    p.ToFetch = 1;
    p.NewestImageTime = Time("1427");
    QString ignoredAhead = QStringLiteral("stale");
    const platform::Result<QString> r =
        ParseDirPage(mode, page, p, app::Settings{}, {}, Time("1432") + 1.0, &ignoredAhead);
    EXPECT_EQ(r.valueOr(QString()), Stamp("1432")) << mode;
    EXPECT_EQ(p.PendingImageTime, Time("1432")) << mode;
    EXPECT_EQ(ignoredAhead, ahead) << mode;
    EXPECT_TRUE(IgnoredAheadText(ignoredAhead).contains(ahead));
  }
  // Without the limit every stamp counts; a page with none ahead names none.
  FakePage page;
  page.links = kExample;
  app::ProcessState p;
  p.ToFetch = 1;
  QString ignoredAhead = QStringLiteral("stale");
  // A limit equal to the newest stamp still lets 14:32 through, and ignoredAhead is cleared from
  // "stale" to empty.
  ASSERT_TRUE(
      ParseDirPage(ParseStart, page, p, app::Settings{}, {}, Time("1432"), &ignoredAhead).ok());
  EXPECT_TRUE(ignoredAhead.isEmpty());
}

// The parse holds only what it chooses: it reads a page from its end, link by link, no further
// back than its choice takes it; a page without a file is read once through.
TEST(ParseDirPage, ReadsALargePageOnlyAsFarBackAsItChooses) {
  platform::VirtualClock vc;
  platform::ScopedClock use(vc);
  FakePage page;
  // Fifty thousand non-file links come first, then the every-minute listing, so a parse that read
  // from the start would touch all of them.
  page.links = QStringList(50000, QStringLiteral("../"));
  page.links << EveryMinute();
  app::ProcessState p;
  p.ToFetch = 3;
  app::Settings settings;
  settings.RefreshInterval = 6;
  EXPECT_EQ(ParseDirPage(ParseStart, page, p, settings).valueOr(QString()), Stamp("1432"));
  // Interval 6 spaces the choice five minutes apart in an every-minute listing: 14:32, 14:27,
  // 14:22.
  EXPECT_EQ(p.DirStamps, (QStringList{"3", Stamp("1432"), Stamp("1427"), Stamp("1422")}));
  EXPECT_EQ(page.linksRead, 11);  // 14:32 back to 14:22

  FakePage empty;
  empty.links = QStringList(50000, QStringLiteral("../"));
  EXPECT_FALSE(ParseDirPage(ParseStart, empty, p, settings).ok());
  EXPECT_EQ(empty.linksRead, 50000);
}

}  // namespace
}  // namespace retrieval
