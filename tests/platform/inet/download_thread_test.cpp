/*
 * Tests fetchOnDownloadThread against a TestHttpServer. A call blocks until the body arrives or
 * the fetch fails. It takes an idle time-out and an overall deadline in milliseconds, and it
 * answers a Fetched whose code is 0 on success, with a reason and the body. The first test checks
 * that stopDownloadThread ends a fetch waiting on another thread and that the next fetch still
 * works; the second checks that steady trickling cannot outlast the overall deadline.
 */
#include "platform/inet/download_thread.h"

#include "platform/inet/inet_errors.h"
#include "platform/web/test_http_server.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <future>

namespace platform {
namespace {

TEST(DownloadThreadTest, StoppingFailsTheDownloadUnderWayAndTheNextOneStartsItAgain) {
  TestHttpServer server;
  server.route("/silent.gif", {200, "image/gif", "GIF89a", 0, true});
  server.route("/radar.gif", {200, "image/gif", "GIF89a-body"});

  // A download that would wait a minute for its first byte, from a thread of its own.
  auto waiting = std::async(std::launch::async, [&] {
    return fetchOnDownloadThread(QUrl(server.url("/silent.gif")), 60000, 60000);
  });
  QElapsedTimer took;
  took.start();
  while (server.hits("/silent.gif") == 0 && took.elapsed() < 5000) QThread::msleep(5);
  ASSERT_EQ(server.hits("/silent.gif"), 1);

  stopDownloadThread();
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  const Fetched stopped = waiting.get();
  EXPECT_NE(stopped.code, 0);
  EXPECT_FALSE(stopped.reason.isEmpty());
  EXPECT_LT(took.elapsed(), 5000);

  // A fetch after the stop succeeds, so stopping ends only the fetch under way, not later ones.
  const Fetched next = fetchOnDownloadThread(QUrl(server.url("/radar.gif")), 2000, 2000);
  EXPECT_EQ(next.code, 0) << next.reason.toStdString();
  EXPECT_EQ(next.body, QByteArray("GIF89a-body"));
}

TEST(DownloadThreadTest, AServerThatDripsBytesMeetsTheOverallDeadline) {
  TestHttpServer server;
  // A byte every 20 ms keeps a 500 ms idle time-out away for good.
  server.route("/drip.gif", {200, "image/gif", QByteArray(4000, 'G'), 0, false, {}, 20});
  QElapsedTimer took;
  took.start();
  const Fetched dripped = fetchOnDownloadThread(QUrl(server.url("/drip.gif")), 500, 800);
  EXPECT_NE(dripped.code, 0);
  EXPECT_TRUE(dripped.reason.contains(QStringLiteral("within 800 ms")))
      << dripped.reason.toStdString();
  EXPECT_LT(took.elapsed(), 3000);
}

}  // namespace
}  // namespace platform
