// A directory page of millions of links, as a misbehaving server may send one, read by a
// refresh: the window goes on meanwhile (its events run, a close is taken at once).
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/web/browser_codes.h"
#include "platform/web/test_http_server.h"
#include "process_fixture.h"

namespace retrieval {
namespace {

constexpr char kPagePath[] = "/ridge/RadarImg/N0R/ATX/";

// `links` links of `link` each, between the page's head and end.
QByteArray PageOf(int links, const QByteArray& link) {
  QByteArray page = "<html><head><title>Index of /ridge/RadarImg/N0R/ATX</title></head><body>\n";
  page.reserve(page.size() + qsizetype{links} * link.size() + 32);
  for (int i = 0; i < links; ++i) page += link;
  page += "</body></html>\n";
  return page;
}

// The longest time between two ticks of a timer of the event loop while `run` runs, and the
// ticks counted.
struct Ticks {
  qint64 longestGapMs = 0;
  int count = 0;
};

template <typename Run>
Ticks TicksDuring(Run&& run) {
  Ticks ticks;
  QElapsedTimer since;
  since.start();
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    ticks.longestGapMs = std::max(ticks.longestGapMs, since.restart());
    ++ticks.count;
  });
  tick.start(10);
  run();
  ticks.longestGapMs = std::max(ticks.longestGapMs, since.elapsed());
  return ticks;
}

class LargeDirPageTest : public ProcessFixture {
 protected:
  // A process that has started against the stand-in, whose next refresh reads the page served
  // here.
  void StartWithPage(const QByteArray& page) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return StartDone(3); }, 60000));
    http_.route(QString::fromLatin1(kPagePath), {200, "text/html", page});
    P().RadarImgBase = http_.url(QStringLiteral("/ridge/RadarImg"));
    P().ToFetch = 1;
  }

  platform::TestHttpServer http_;
};

TEST_F(LargeDirPageTest, TheEventLoopRunsWhileARefreshReadsAPageOfThreeMillionLinks) {
  // 30 MB of links that name no file: under the browser's cap, and nothing of use in it.
  ASSERT_NO_FATAL_FAILURE(StartWithPage(PageOf(3'000'000, "<a href=x>")));
  const QStringList stampsBefore = P().DirStamps;
  RefreshProcess::Refresh result = RefreshProcess::Refresh::Dropped;
  const Ticks ticks = TicksDuring([&] { result = process_->RefreshNow(); });
  EXPECT_EQ(result, RefreshProcess::Refresh::NoNewImage);
  EXPECT_EQ(http_.hits(QString::fromLatin1(kPagePath)), 1);
  // The page takes seconds to read; the loop's turns stay short (a second allows for a loaded
  // machine and the sanitizer build; reading the page where it arrives took ten).
  EXPECT_GT(ticks.count, 10);
  EXPECT_LT(ticks.longestGapMs, 1000);
}

TEST_F(LargeDirPageTest, ACloseWhileARefreshWalksThePageEndsTheReadAndChangesNothing) {
  // Links that do name radar files, every one dated years ahead of the clock: each must be read
  // whole, and none is taken.
  ASSERT_NO_FATAL_FAILURE(
      StartWithPage(PageOf(400'000, "<a href=\"ATX_20300101_0000_N0R.gif\">x</a>\n")));
  const Long toFetch = P().ToFetch;
  const Date pending = P().PendingImageTime;
  // The close comes a moment after the page has been read into its document: while the walk
  // of its links is under way.
  QTimer watch;
  QTimer close;
  close.setSingleShot(true);
  bool closed = false;
  QObject::connect(&close, &QTimer::timeout, [&] { closed = app::State().form1.Closing = true; });
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (form_->WebBrowser3.browser().ReadyState() != platform::READYSTATE_COMPLETE ||
        http_.hits(QString::fromLatin1(kPagePath)) == 0)
      return;
    watch.stop();
    close.start(100);
  });
  watch.start(5);
  const RefreshProcess::Refresh result = process_->RefreshNow();
  app::State().form1.Closing = false;
  EXPECT_EQ(result, RefreshProcess::Refresh::Dropped);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(P().DirStamps.isEmpty());
  EXPECT_EQ(P().ToFetch, toFetch);
  EXPECT_EQ(P().PendingImageTime, pending);
}

}  // namespace
}  // namespace retrieval
