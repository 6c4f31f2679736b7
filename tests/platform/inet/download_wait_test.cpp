// A download that drips: what the user can still do while the program waits for it.
#include "platform/inet/download_wait.h"

#include "platform/inet/inet_errors.h"
#include "platform/inet/url_download.h"
#include "platform/system/quit_signals.h"
#include "platform/timing/timer.h"
#include "platform/web/test_http_server.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <csignal>
#include <thread>

namespace platform {
namespace {

QByteArray gifBody(int size) {
  QByteArray bytes("GIF89a");
  bytes.append(QByteArray(size - bytes.size(), 'G'));
  return bytes;
}

// A window that notes what reaches it, and whether a download was under way then.
class Watched : public QWidget {
 public:
  std::vector<QEvent::Type> seen;
  bool seenDuringDownload = false;

 protected:
  bool event(QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t == QEvent::Close || t == QEvent::KeyPress || t == QEvent::MouseButtonPress) {
      seen.push_back(t);
      seenDuringDownload = seenDuringDownload || DownloadUnderWay();
    }
    if (t == QEvent::Close) {
      e->ignore();  // the window stays for the next case
      return true;
    }
    return QWidget::event(e);
  }
};

class DownloadWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override { SetStalledInputRule(nullptr); }

  // Sends `event` to the window, the way the window system does, once the download has stalled.
  std::thread sendWhileStalled(QEvent* event) {
    QWindow* target = window.windowHandle();
    return std::thread([target, event] {
      std::this_thread::sleep_for(std::chrono::milliseconds(DownloadWait::kStalledAfterMs + 150));
      QCoreApplication::postEvent(target, event);
    });
  }

  QStringList filesLeft() const { return QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden); }

  TestHttpServer server;
  testsupport::TempDir tmp;
  Watched window;
};

TEST_F(DownloadWaitTest, InputDuringAStallAbandonsTheDownloadOrWaitsForItsEnd) {
  // A byte each 2 ms: two seconds, far beyond the stall.
  server.route("/drip.gif", {200, "image/gif", gifBody(1000), 0, false, {}, 2});
  struct Case {
    const char* name;
    QEvent* event;
    StalledInput verdict;
    Long code;
    bool reachesWindow;
  };
  const Case cases[] = {
      {"a close that abandons", new QCloseEvent, StalledInput::AbandonAndDrop, E_ABORT, false},
      {"a key that abandons and still comes",
       new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier),
       StalledInput::AbandonAndHold, E_ABORT, true},
      {"a click that waits",
       new QMouseEvent(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier),
       StalledInput::Hold, 0, true},
  };
  for (const Case& c : cases) {
    window.seen.clear();
    window.seenDuringDownload = false;
    const QEvent::Type type = c.event->type();
    QEvent::Type judged = QEvent::None;
    SetStalledInputRule([&](QObject* target, QEvent* e) {
      if (target == window.windowHandle()) judged = e->type();
      return c.verdict;
    });
    std::thread sender = sendWhileStalled(c.event);
    QElapsedTimer took;
    took.start();
    const Long code = URLDownloadToFileA(server.url("/drip.gif"), tmp.file("file5.gif"));
    sender.join();
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(judged, type) << c.name;
    if (c.code == E_ABORT) {
      EXPECT_LT(took.elapsed(), DownloadWait::kStalledAfterMs + 1500) << c.name;
      EXPECT_TRUE(filesLeft().isEmpty()) << c.name << ": " << filesLeft().join(' ').toStdString();
    }
    // Held input is the window's only after the download has returned.
    EXPECT_TRUE(window.seen.empty()) << c.name;
    QTest::qWait(50);
    EXPECT_EQ(window.seen.size(), c.reachesWindow ? 1u : 0u) << c.name;
    EXPECT_FALSE(window.seenDuringDownload) << c.name;
    QFile::remove(tmp.file("file5.gif"));
  }
}

TEST_F(DownloadWaitTest, NoTimerRunsDuringAStallButTheSecondsAreCalled) {
  server.route("/drip.gif", {200, "image/gif", gifBody(300), 0, false, {}, 8});
  Timer timer(10, true);
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  int seconds = 0;
  bool secondDuringDownload = true;
  CallEachSecondOfADownload([&] {
    ++seconds;
    secondDuringDownload = secondDuringDownload && DownloadUnderWay();
  });
  QElapsedTimer took;
  took.start();
  EXPECT_EQ(URLDownloadToFileA(server.url("/drip.gif"), tmp.file("file5.gif")), 0);
  CallEachSecondOfADownload(nullptr);
  const qint64 ms = took.elapsed();
  ASSERT_GE(ms, 2000);  // 300 bytes at 8 ms
  EXPECT_EQ(ticks, 0);
  // The status clock keeps time: a call at each change of the second.
  EXPECT_GE(seconds, int(ms / 1000) - 1);
  EXPECT_LE(seconds, int(ms / 1000) + 1);
  EXPECT_TRUE(secondDuringDownload);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 2000));
}

TEST_F(DownloadWaitTest, AQuitSignalAbandonsTheDownloadAtOnce) {
  server.route("/drip.gif", {200, "image/gif", gifBody(1000), 0, false, {}, 2});
  int quits = 0;
  ASSERT_TRUE(CallOnQuitSignals(&window, [&](int) { ++quits; }));
  // Before the download has stalled: a wait that dispatches nothing sees it all the same.
  std::thread signaller([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(DownloadWait::kStalledAfterMs / 4));
    ::kill(::getpid(), SIGTERM);
  });
  QElapsedTimer took;
  took.start();
  EXPECT_EQ(URLDownloadToFileA(server.url("/drip.gif"), tmp.file("file5.gif")), E_ABORT);
  signaller.join();
  EXPECT_LT(took.elapsed(), DownloadWait::kStalledAfterMs);
  EXPECT_TRUE(filesLeft().isEmpty());
  // The signal's own call comes once the download has returned.
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return quits == 1; }, 2000));
  EXPECT_FALSE(QuitSignalPending());
}

}  // namespace
}  // namespace platform
