// The browser and the downloader against the real radar server stand-in, as a separate process.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTest>

#include <memory>

#include "platform/inet/inet_errors.h"
#include "platform/inet/url_download.h"
#include "platform/web/browser_codes.h"
#include "platform/web/web_browser.h"
#include "support/radar_server_process.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using radar_server::ServerProcess;

// One radar server process serves every test in the suite. It is started once and reset after the
// last test. Each test reaches it through url(), which puts the server's base address before a
// path.
class StandInServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The start time is fixed and the clock speed is zero, so the listing the server serves is
    // expected to end near 14:32. The newest-file check below depends on that.
    server_ = std::make_unique<ServerProcess>(
        QStringList{"--start-time", "2006-10-15T14:32:00Z", "--clock-speed", "0"});
  }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override {
    ASSERT_TRUE(server_->ok()) << server_->startError().toStdString();
    // Faults set by earlier tests (dir404, missing=radar) would otherwise stay in force on the
    // shared process, so every test first clears them.
    ASSERT_EQ(server_->Get("/_control/fault?clear=1").status, 200);
  }
  static QString url(const QString& path) { return server_->base() + path; }

  // Navigates and waits for the end: the DocumentComplete URL, or the NavigateError status.
  struct Outcome {
    int completes = 0;
    int errors = 0;
    QString completedUrl;
    Long status = 0;
  };
  // The handlers capture the local `out` by reference. That is why they are reset to nullptr
  // before returning: a late event would otherwise write into a dead stack frame. The result of
  // the first wait is ignored on purpose, because the counts themselves show a timeout as zero
  // events.
  static Outcome navigate(WebBrowser& browser, const QString& target) {
    Outcome out;
    browser.DocumentComplete = [&](const QString& u) {
      ++out.completes;
      out.completedUrl = u;
    };
    browser.NavigateError = [&](const QString&, const QString&, Long status, bool&) {
      ++out.errors;
      out.status = status;
    };
    browser.Navigate(target);
    (void)QTest::qWaitFor([&] { return out.completes + out.errors > 0; }, 10000);
    // A late second event would come before a twin browser, asked the same page now, has ended.
    WebBrowser twin;
    bool twinOver = false;
    twin.DocumentComplete = [&](const QString&) { twinOver = true; };
    twin.NavigateError = [&](const QString&, const QString&, Long, bool&) { twinOver = true; };
    // The twin asks for the same page after the first navigation has ended. By the time it
    // finishes, any duplicate event from the first browser has already arrived and been counted.
    twin.Navigate(target);
    EXPECT_TRUE(QTest::qWaitFor([&] { return twinOver; }, 10000)) << "the twin did not end";
    browser.DocumentComplete = nullptr;
    browser.NavigateError = nullptr;
    return out;
  }

  static std::unique_ptr<ServerProcess> server_;
};

std::unique_ptr<ServerProcess> StandInServer::server_;

TEST_F(StandInServer, DirectoryPageCompletesOnceAndListsRadarFilesOldestToNewest) {
  WebBrowser browser;
  const QString page = url("/ridge/RadarImg/N0R/ATX/");
  const Outcome out = navigate(browser, page);
  EXPECT_EQ(out.completes, 1);
  EXPECT_EQ(out.errors, 0);
  EXPECT_EQ(out.completedUrl, page);
  EXPECT_EQ(browser.ReadyState(), READYSTATE_COMPLETE);

  QStringList radar;
  for (const HtmlElement& element : browser.Document()->links()) {
    const QString& link = element.href;
    EXPECT_TRUE(link.startsWith(server_->base())) << link.toStdString();
    if (link.endsWith("_N0R.gif")) radar << link;
  }
  ASSERT_GE(radar.size(), 20);
  // Each file name embeds the date and time, so plain string order is time order. For example,
  // ATX_20061015_1427 sorts before ATX_20061015_1432.
  QStringList sorted = radar;
  sorted.sort();
  EXPECT_EQ(radar, sorted) << "listed oldest to newest";
  // The newest image is at most five minutes older than the server's fixed clock (14:32).
  const QString newest = radar.last().section('/', -1);
  EXPECT_TRUE(newest >= "ATX_20061015_1427_N0R.gif" && newest <= "ATX_20061015_1432_N0R.gif")
      << newest.toStdString();
}

TEST_F(StandInServer, NavigateErrorsCarryTheStatus) {
  WebBrowser browser;
  const Outcome unknown = navigate(browser, url("/ridge/RadarImg/N0R/QQQ/"));
  EXPECT_EQ(unknown.errors, 1);
  EXPECT_EQ(unknown.completes, 0);
  EXPECT_EQ(unknown.status, 404);

  // With the dir404 fault set, even a directory that exists answers 404, so the second navigation
  // must fail the same way as the unknown site.
  ASSERT_EQ(server_->Get("/_control/fault?dir404=1").status, 200);
  const Outcome fault = navigate(browser, url("/ridge/RadarImg/N0R/ATX/"));
  EXPECT_EQ(fault.errors, 1);
  EXPECT_EQ(fault.status, 404);
}

TEST_F(StandInServer, DownloadsWriteServedImagesAndRefuseWhatIsMissing) {
  WebBrowser browser;
  ASSERT_EQ(navigate(browser, url("/ridge/RadarImg/N0R/ATX/")).completes, 1);
  // The last link is taken as the newest image, because the directory lists files from oldest to
  // newest.
  const QString newest = browser.Document()->links().back().href;
  ASSERT_TRUE(newest.endsWith("_N0R.gif")) << newest.toStdString();

  testsupport::TempDir dir;
  const QString radar = dir.file("file5.gif");
  // URLDownloadToFileA returns 0 on success.
  ASSERT_EQ(URLDownloadToFileA(newest, radar), 0);
  QImage image(radar);
  EXPECT_EQ(image.size(), QSize(600, 550));

  const QString topo = dir.file("file0.jpg");
  ASSERT_EQ(URLDownloadToFileA(url("/ridge/Overlays/Topo/Short/ATX_Topo_Short.jpg"), topo), 0);
  EXPECT_EQ(QImage(topo).size(), QSize(600, 550));

  ASSERT_EQ(server_->Get("/_control/fault?missing=radar").status, 200);
  const QString missing = dir.file("missing.gif");
  // Under the missing=radar fault, the same URL must fail and leave no file behind.
  EXPECT_NE(URLDownloadToFileA(newest, missing), 0);
  EXPECT_FALSE(QFile::exists(missing));
}

}  // namespace
}  // namespace platform
