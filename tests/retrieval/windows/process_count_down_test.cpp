// The count-down makes up the seconds the downloads blocked every timer.
#include "process_fixture.h"
#include "retrieval/logic/refresh_cycle.h"

namespace retrieval {
namespace {

using ProcessCountDownTest = ProcessFixture;

TEST_F(ProcessCountDownTest, SecondsTheDownloadsBlockedAreMadeUp) {
  app::ScopedMsgScript messages;
  app::State().settings.MaxStartImages = 1;
  int downloads = 0;
  // Each download holds the program for 5 s, as a server answering in 5 s does.
  download_ = [&](const QString& url, const QString& path) {
    ++downloads;
    clock_.stalledMs += 5000;
    return platform::URLDownloadToFileA(url, path);
  };
  const qint64 began = clock_.VirtualClock::tickMs();
  Start();
  ASSERT_TRUE(RunUntil([&] { return StartDone(1); }, 60000));
  Run(1000);  // the count-down's next tick
  const Long ran = static_cast<Long>((clock_.VirtualClock::tickMs() - began) / 1000);
  const Long blocked = 5 * downloads;
  EXPECT_EQ(downloads, 9);  // the overlay pass's six files and the frame's three
  EXPECT_GE(P().RefreshCountDown, ran + blocked - 1);
  EXPECT_LE(P().RefreshCountDown, ran + blocked + 1);
  EXPECT_EQ(form_->Text2.Text(), FormatCountDown(5 * 60 - P().RefreshCountDown));

  // Paused, the count-down stands still whatever the downloads took.
  process_->Command9_Click();
  const Long paused = P().RefreshCountDown;
  clock_.stalledMs += 20000;
  Run(3000);
  EXPECT_EQ(P().RefreshCountDown, paused);
  EXPECT_TRUE(messages.calls().empty());
}

}  // namespace
}  // namespace retrieval
