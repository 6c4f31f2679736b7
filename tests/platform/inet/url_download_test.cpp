/*
 * Drives URLDownloadToFileA against a local TestHttpServer and checks what it leaves in a scratch
 * folder and what it reports. Each fixture test gets its own server and TempDir, with the download
 * timeout set to 2000 ms by SetUp. Successes must give the served bytes exactly, with no temporary
 * file left and no flush to disk. Failures must return a specific INET_E_, STG_E_ or E_ code with
 * a reason, and must leave nothing behind. Other tests check that program timers and queued calls
 * are held back while a download waits but the window still repaints, that each download asks the
 * server afresh, and that an offline line stops it before any request.
 */
#include "platform/inet/url_download.h"

#include "platform/inet/connection.h"
#include "platform/inet/download_wait.h"
#include "platform/inet/inet_errors.h"
#include "platform/inet/scripted_modem_line.h"
#include "platform/inet/url_cache.h"
#include "platform/timing/timer.h"
#include "platform/web/qt_print.h"
#include "platform/web/test_http_server.h"
#include "support/file_size_limit.h"
#include "support/flush_spy.h"
#include "support/temp_dir.h"

#include <cerrno>

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

namespace platform {
namespace {

// A 1 by 1 GIF followed by bytes of every value, so that any text-mode or truncation fault shows.
template <size_t N>
QByteArray literalBytes(const char (&text)[N]) {
  // N counts the terminating NUL of the literal, so N - 1 keeps every written byte, including
  // embedded zero bytes where a C-string constructor would stop.
  return QByteArray(text, N - 1);
}

QByteArray gifBytes() {
  QByteArray bytes = literalBytes(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
      "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b");
  // Adds 200000 bytes taken from i. For example, i = 0 gives 0 and i = 256 gives (1792 + 1) & 0xFF
  // = 1, so the values keep shifting instead of repeating every 256 bytes.
  for (int i = 0; i < 200000; ++i) bytes.append(static_cast<char>((i * 7 + i / 256) & 0xFF));
  return bytes;
}

QByteArray jpegBytes() {
  // The body holds a CR LF pair and zero bytes, so a text-mode write or a C-string copy would
  // change it and the byte-for-byte check would catch it.
  return literalBytes("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\r\n\x00\xFF\xD9");
}

class UrlDownloadTest : public ::testing::Test {
 protected:
  // A short timeout makes a download that hangs fail the test within seconds; single tests lower
  // it further.
  void SetUp() override { setDownloadTimeoutMs(2000); }
  // Puts the timeout back to 30000 ms so the shortened value does not carry over into later tests.
  void TearDown() override { setDownloadTimeoutMs(30000); }

  // Names of the files in the scratch folder, temporary files included.
  QStringList filesLeft() const { return QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden); }

  // Owned by the fixture, so each test routes its own paths and counts its own hits.
  TestHttpServer server;
  testsupport::TempDir tmp;
};

TEST_F(UrlDownloadTest, AServedFileIsWrittenByteForByte) {
  struct Case {
    const char* path;
    QByteArray type;
    QByteArray body;
    const char* target;
  };
  // The same JPEG is saved once under a lower-case name and once under an upper-case name, so the
  // case of the target's extension must not change the result. The last case is a text file with
  // CR LF lines, which must also arrive unaltered.
  const Case cases[] = {
      {"/ridge/RadarImg/N0R/ATX/ATX_20061015_1432_N0R.gif", "image/gif", gifBytes(), "file5.gif"},
      {"/ridge/Overlays/Topo/Short/ATX_Topo_Short.jpg", "image/jpeg", jpegBytes(), "file0.jpg"},
      {"/ridge/Overlays/Topo/Short/ATX_Topo_Short.jpg", "image/jpeg", jpegBytes(), "FILE0.JPG"},
      {"/ridge/Overlays/County/Short/ATX_County_Short.gfw", "text/plain",
       "0.0117\r\n0\r\n0\r\n-0.0100\r\n-101.5\r\n33.1\r\n", "CurrWorld.txt"},
  };
  // Nothing downloaded is flushed to the disk: the rename makes it whole, and it can be fetched
  // again.
  testsupport::FlushSpy spy;
  for (const Case& c : cases) {
    // The second JPEG case routes the same path again with the same answer, so both cases are
    // served identical bytes.
    server.route(c.path, {200, c.type, c.body});
    const QString target = tmp.file(c.target);
    QString reason;
    EXPECT_EQ(URLDownloadToFileA(server.url(c.path), target, &reason), 0)
        << c.target << " " << reason.toStdString();
    EXPECT_TRUE(reason.isEmpty());
    EXPECT_EQ(testsupport::readAll(target), c.body) << c.target;
    // Removing the target first means any file still listed afterwards is one the download left
    // behind, such as a temporary file.
    QFile::remove(target);
    EXPECT_TRUE(filesLeft().isEmpty()) << c.target;
  }
  // The spy recorded every flush made during all four downloads, so an empty list shows none of
  // them synced to disk.
  EXPECT_TRUE(spy.paths().isEmpty()) << spy.paths().join(' ').toStdString();
}

TEST_F(UrlDownloadTest, AFailedDownloadLeavesNoFileBehind) {
  // 300 ms is enough for the silent route to count as no answer in time without slowing the test
  // much.
  setDownloadTimeoutMs(300);
  server.route("/html-for-gif.gif", {200, "text/html", "<html><body>Not Found</body></html>"});
  server.route("/empty.gif", {200, "image/gif", ""});
  server.route("/jpeg-for-gif.gif", {200, "image/jpeg", jpegBytes()});
  server.route("/gif-for-jpg.jpg", {200, "image/gif", gifBytes()});
  server.route("/silent.gif", {200, "image/gif", gifBytes(), 0, true});
  server.route("/server-error.gif", {500, "text/html", "<title>oops</title>"});
  struct Case {
    const char* name;
    QString url;
    const char* target;
    Long code;
  };
  // Failures to reach a server (refused, no answer) give INET_E_RESOURCE_NOT_FOUND, and an ftp
  // address gives INET_E_UNKNOWN_PROTOCOL. Every case where an answer came but cannot be used
  // gives INET_E_DOWNLOAD_FAILURE: an error status, a missing path, a body whose type does not
  // match the target's extension, an empty body even for a .txt target, or a folder that does not
  // exist.
  const Case cases[] = {
      {"missing file", server.url("/ridge/RadarImg/N0R/ATX/none.gif"), "file5.gif",
       INET_E_DOWNLOAD_FAILURE},
      {"server error", server.url("/server-error.gif"), "file5.gif", INET_E_DOWNLOAD_FAILURE},
      {"refused", QStringLiteral("http://127.0.0.1:%1/x.gif").arg(TestHttpServer::refusedPort()),
       "file5.gif", INET_E_RESOURCE_NOT_FOUND},
      {"no answer in time", server.url("/silent.gif"), "file5.gif", INET_E_RESOURCE_NOT_FOUND},
      {"an HTML page for a GIF", server.url("/html-for-gif.gif"), "file5.gif",
       INET_E_DOWNLOAD_FAILURE},
      {"an empty body", server.url("/empty.gif"), "file6.gif", INET_E_DOWNLOAD_FAILURE},
      {"a JPEG for a GIF", server.url("/jpeg-for-gif.gif"), "file7.gif", INET_E_DOWNLOAD_FAILURE},
      {"a GIF for a JPEG", server.url("/gif-for-jpg.jpg"), "file0.jpg", INET_E_DOWNLOAD_FAILURE},
      {"an empty world file", server.url("/empty.gif"), "CurrWorld.txt", INET_E_DOWNLOAD_FAILURE},
      {"into a folder that does not exist", server.url("/jpeg-for-gif.gif"),
       "no/such/folder/file.txt", INET_E_DOWNLOAD_FAILURE},
      {"not a server address", "ftp://127.0.0.1/x.gif", "file5.gif", INET_E_UNKNOWN_PROTOCOL},
  };
  for (const Case& c : cases) {
    QString reason;
    EXPECT_EQ(URLDownloadToFileA(c.url, tmp.file(c.target), &reason), c.code) << c.name;
    EXPECT_FALSE(reason.isEmpty()) << c.name;
    // Lists hidden files too, so a leftover temporary file fails the case even when the target
    // itself is absent.
    EXPECT_TRUE(filesLeft().isEmpty()) << c.name << ": " << filesLeft().join(' ').toStdString();
  }
}

// The rejected answer must not touch the existing good file: its bytes are unchanged and it is
// still the only entry in the folder.
TEST_F(UrlDownloadTest, AFailedDownloadKeepsTheOldFileWhole) {
  const QString target = tmp.write("file5.gif", gifBytes());
  server.route("/page.gif", {200, "text/html", "<html></html>"});
  EXPECT_NE(URLDownloadToFileA(server.url("/page.gif"), target), 0);
  EXPECT_EQ(testsupport::readAll(target), gifBytes());
  EXPECT_EQ(filesLeft(), QStringList{"file5.gif"});
}

TEST_F(UrlDownloadTest, AFileThatCannotBeWrittenHereSaysSo) {
  server.route("/radar.gif", {200, "image/gif", gifBytes()});
  {
    // The limit lasts for this scope only, so any write past 16 bytes fails and the GIF of over
    // 200000 bytes cannot be written.
    testsupport::FileSizeLimit full(16);
    ASSERT_TRUE(full.ok());
    QString reason;
    EXPECT_EQ(URLDownloadToFileA(server.url("/radar.gif"), tmp.file("file5.gif"), &reason),
              STG_E_MEDIUMFULL);
    EXPECT_FALSE(reason.isEmpty());
  }
  // Checked after the limit's scope has ended, so the failed write left no partial or temporary
  // file.
  EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(' ').toStdString();
  // IsLocalWriteFailure separates a local disk error from a network one, so a caller can tell a
  // full disk apart from a bad answer.
  EXPECT_TRUE(IsLocalWriteFailure(STG_E_MEDIUMFULL));
  EXPECT_FALSE(IsLocalWriteFailure(INET_E_DOWNLOAD_FAILURE));
  // The folder cannot be made unwritable for a test run as root: the mapping itself.
  const std::pair<int, Long> cases[] = {
      {ENOSPC, STG_E_MEDIUMFULL},        {EDQUOT, STG_E_MEDIUMFULL},     {EFBIG, STG_E_MEDIUMFULL},
      {EACCES, E_ACCESSDENIED},          {EPERM, E_ACCESSDENIED},        {EROFS, E_ACCESSDENIED},
      {ENOENT, INET_E_DOWNLOAD_FAILURE}, {EIO, INET_E_DOWNLOAD_FAILURE},
  };
  // Space, quota and size errors map to STG_E_MEDIUMFULL, and permission and read-only errors map
  // to E_ACCESSDENIED. Other errors, ENOENT included, fall back to INET_E_DOWNLOAD_FAILURE, as in
  // the missing-folder case above.
  for (const auto& [error, code] : cases) EXPECT_EQ(LocalWriteFailureCode(error), code) << error;
}

// A download done before it counts as stalled.
constexpr int kShortDownloadMs = DownloadWait::kStalledAfterMs * 3 / 5;

TEST_F(UrlDownloadTest, NoProgramTimerOrEventRunsDuringADownload) {
  // The fourth field makes the answer take at least kShortDownloadMs, which gives timers time to
  // fire if they were allowed to.
  server.route("/slow.gif", {200, "image/gif", gifBytes(), kShortDownloadMs});
  Timer timer(10, true);
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  bool queuedRan = false;
  QMetaObject::invokeMethod(
      &timer, [&] { queuedRan = true; }, Qt::QueuedConnection);
  QElapsedTimer took;
  took.start();
  EXPECT_EQ(URLDownloadToFileA(server.url("/slow.gif"), tmp.file("file5.gif")), 0);
  // The 50 ms slack allows for timer granularity while still proving the call really waited for
  // the slow answer.
  EXPECT_GE(took.elapsed(), kShortDownloadMs - 50);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(queuedRan);
  // The program's events run again once the download has returned.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0 && queuedRan; }, 2000));
}

// A window that asks to be painted again each time it paints, and notes what it saw then.
class PaintWatcher : public QWidget {
 public:
  int paints = 0;
  bool busyPointerSeen = false;
  std::function<void()> onPaint;

 protected:
  // Calling update() at the end queues the next paint, so the window keeps painting for as long as
  // paint events are processed. Each paint also notes whether the wait pointer was set as an
  // override cursor.
  void paintEvent(QPaintEvent*) override {
    ++paints;
    const QCursor* pointer = QGuiApplication::overrideCursor();
    if (pointer && pointer->shape() == Qt::WaitCursor) busyPointerSeen = true;
    if (onPaint) onPaint();
    update();
  }
};

TEST_F(UrlDownloadTest, TheWindowPaintsWithABusyPointerDuringADownload) {
  server.route("/slow.gif", {200, "image/gif", gifBytes(), kShortDownloadMs});
  PaintWatcher window;
  window.resize(60, 40);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  Timer timer(10, true);
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  bool queuedRan = false;
  QMetaObject::invokeMethod(
      &timer, [&] { queuedRan = true; }, Qt::QueuedConnection);
  bool handlerRanInPaint = false;
  // Recorded in each paint and combined with ||, so once any timer tick or queued call has been
  // seen before a paint, the flag stays true.
  window.onPaint = [&] { handlerRanInPaint = handlerRanInPaint || ticks > 0 || queuedRan; };
  window.update();
  // Reset after the update() above, so the count covers only paints that happen during the
  // download.
  window.paints = 0;

  EXPECT_EQ(URLDownloadToFileA(server.url("/slow.gif"), tmp.file("file5.gif")), 0);
  // Painted on through the download (about every 25 ms), never a timer or queued call.
  EXPECT_GE(window.paints, 5);
  EXPECT_TRUE(window.busyPointerSeen);
  EXPECT_FALSE(handlerRanInPaint);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(queuedRan);
  // The pointer is back; the program's events run again.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0 && queuedRan; }, 2000));
}

TEST_F(UrlDownloadTest, EveryDownloadAsksTheServer) {
  server.route("/overlay.gif", {200, "image/gif", gifBytes()});
  const QString url = server.url("/overlay.gif");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(URLDownloadToFileA(url, tmp.file("file1.gif")), 0);
    // The cache calls have nothing to do and say so with success.
    EXPECT_NE(UnlockUrlCacheEntryFile(url, 0), 0);
    EXPECT_NE(DeleteUrlCacheEntry(url), 0);
  }
  // Two downloads of the same address make two requests, so no earlier copy is reused.
  EXPECT_EQ(server.hits("/overlay.gif"), 2);
  EXPECT_TRUE(server.lastRequest("/overlay.gif").contains("Cache-Control: no-cache"));
}

TEST_F(UrlDownloadTest, WorkingOfflineOrALineDownFailsAtOnce) {
  server.route("/radar.gif", {200, "image/gif", gifBytes()});
  const QString url = server.url("/radar.gif");
  const QString target = tmp.file("file5.gif");
  {
    // ScopedConnection makes this scripted line the connection for the scope. A down line makes
    // the download fail before any request.
    ScriptedModemLine line;  // down
    ScopedConnection use(line);
    EXPECT_EQ(URLDownloadToFileA(url, target), INET_E_RESOURCE_NOT_FOUND);
    line.setLineUp(true);
    line.setWorkOffline(true);
    EXPECT_EQ(URLDownloadToFileA(url, target), INET_E_RESOURCE_NOT_FOUND);
    // No request reached the server in either failed attempt above, and no file was made.
    EXPECT_EQ(server.hits("/radar.gif"), 0);
    EXPECT_FALSE(QFileInfo::exists(target));
    line.setWorkOffline(false);
    EXPECT_EQ(URLDownloadToFileA(url, target), 0);
  }
  // Local files need no line.
  ScriptedModemLine line;
  ScopedConnection use(line);
  EXPECT_EQ(URLDownloadToFileA(QUrl::fromLocalFile(target).toString(), tmp.file("copy.gif")), 0);
  EXPECT_EQ(testsupport::readAll(tmp.file("copy.gif")), gifBytes());
}

TEST_F(UrlDownloadTest, DownloadsInARowWorkAndAFailureSpoilsNoneAfterIt) {
  setDownloadTimeoutMs(300);
  server.route("/radar.gif", {200, "image/gif", gifBytes(), 0, false, "Set-Cookie: session=1\r\n"});
  server.route("/silent.gif", {200, "image/gif", gifBytes(), 0, true});
  server.route("/server-error.gif", {500, "text/html", "<title>oops</title>"});
  server.route("/page.gif", {200, "text/html", "<html></html>"});
  const QString good = server.url("/radar.gif");
  const QString target = tmp.file("file5.gif");
  const QString failures[] = {
      server.url("/silent.gif"),
      server.url("/server-error.gif"),
      QStringLiteral("http://127.0.0.1:%1/x.gif").arg(TestHttpServer::refusedPort()),
      server.url("/page.gif"),
  };
  // Counts the good downloads made, 10 after each of the 4 failures, which is 40 in all, and is
  // checked against the server's hit count.
  int goodOnes = 0;
  for (const QString& bad : failures) {
    EXPECT_NE(URLDownloadToFileA(bad, target), 0) << bad.toStdString();
    for (int i = 0; i < 10; ++i, ++goodOnes) {
      QFile::remove(target);
      QString reason;
      ASSERT_EQ(URLDownloadToFileA(good, target, &reason), 0)
          << "after " << bad.toStdString() << ": " << reason.toStdString();
      EXPECT_EQ(testsupport::readAll(target), gifBytes());
    }
  }
  EXPECT_EQ(server.hits("/radar.gif"), goodOnes);
  // Each download starts afresh: nothing the server set earlier is sent back.
  EXPECT_FALSE(server.lastRequest("/radar.gif").contains("Cookie:"));
  EXPECT_EQ(filesLeft(), QStringList{"file5.gif"});
}

}  // namespace
}  // namespace platform
