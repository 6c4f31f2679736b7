// The latest-files window and its builder: directory pages of three server styles, the time
// formats, the clipboard text, the double-click, and one build at a time.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>
#include <QApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/forms/sys_info.h"
#include "platform/system/scoped_time_zone.h"
#include "platform/web/html_document.h"
#include "platform/web/qt_print.h"
#include "platform/web/test_http_server.h"
#include "retrieval/logic/dir_page_parser.h"
#include "retrieval/windows/browser_dir_page.h"
#include "retrieval/windows/form8_latest_files.h"
#include "retrieval/windows/latest_files_builder.h"
#include "retrieval/windows/refresh_process.h"
#include "support/double_click.h"
#include "support/loopback_clock.h"
#include "support/temp_dir.h"

namespace retrieval {
namespace {

// The directory page that the fixture's RadarImgBase, ProductCode and SiteId lead to. Each loaded
// test document takes it as its base, so relative hrefs resolve under it, and a double-click on a
// top line is expected to open exactly this address.
const QString kDir = QStringLiteral("http://radar.test/ridge/RadarImg/N0R/ATX/");

// The files every page lists, with a broken name among them and a link without "/".
const char* const kStandIn = R"(<html><head><title>Index of /ridge/RadarImg/N0R/ATX</title></head>
<body><h1>Index of /ridge/RadarImg/N0R/ATX</h1><table>
<tr><th>&nbsp;</th><th><a href="?C=N&amp;O=D">Name</a></th><th><a href="?C=M&amp;O=A">Last modified</a></th></tr>
<tr><td>[DIR]</td><td><a href="/ridge/RadarImg/N0R/">Parent Directory</a></td><td>&nbsp;</td></tr>
<tr><td>[IMG]</td><td><a href="/ridge/RadarImg/N0R/ATX/ATX_20061015_1400_N0R.gif">ATX_20061015_1400_N0R.gif</a></td></tr>
<tr><td>[IMG]</td><td><a href="/ridge/RadarImg/N0R/ATX/ATX_2006101_1405_N0R.gif">ATX_2006101_1405_N0R.gif</a></td></tr>
<tr><td>[IMG]</td><td><a href="/ridge/RadarImg/N0R/ATX/ATX_20061015_1410_N0R.gif">ATX_20061015_1410_N0R.gif</a></td></tr>
<tr><td>[IMG]</td><td><a href="/ridge/RadarImg/N0R/ATX/ATX_20061015_1416_N0R.gif">ATX_20061015_1416_N0R.gif</a></td></tr>
<tr><td>[IMG]</td><td><a href="mailto:webmaster">webmaster</a></td></tr>
<tr><td>[IMG]</td><td><a href="/ridge/RadarImg/N0R/ATX/ATX_20061015_1421_N0R.gif">ATX_20061015_1421_N0R.gif</a></td></tr>
</table></body></html>)";

// Apache style: relative hrefs inside a <pre>, sort links with "?C=", a name whose date holds a
// letter (14:12) that must be skipped, and a mailto in the footer. This leaves the same four good
// stamps as kStandIn: 14:00, 14:10, 14:16 and 14:21.
const char* const kApache = R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2 Final//EN">
<html><head><title>Index of /ridge/RadarImg/N0R/ATX</title></head><body>
<h1>Index of /ridge/RadarImg/N0R/ATX</h1>
<pre><img src="/icons/blank.gif" alt="Icon "> <a href="?C=N;O=D">Name</a>                    <a href="?C=M;O=A">Last modified</a>      <a href="?C=S;O=A">Size</a>  <a href="?C=D;O=A">Description</a><hr><img src="/icons/back.gif" alt="[PARENTDIR]"> <a href="/ridge/RadarImg/N0R/">Parent Directory</a>                             -
<img src="/icons/image2.gif" alt="[IMG]"> <a href="ATX_20061015_1400_N0R.gif">ATX_20061015_1400_N0R.gif</a> 15-Oct-2006 14:00  5.1K
<img src="/icons/image2.gif" alt="[IMG]"> <a href="ATX_20061015_1410_N0R.gif">ATX_20061015_1410_N0R.gif</a> 15-Oct-2006 14:10  5.1K
<img src="/icons/image2.gif" alt="[IMG]"> <a href="ATX_2006101x_1412_N0R.gif">ATX_2006101x_1412_N0R.gif</a> 15-Oct-2006 14:12  5.1K
<img src="/icons/image2.gif" alt="[IMG]"> <a href="ATX_20061015_1416_N0R.gif">ATX_20061015_1416_N0R.gif</a> 15-Oct-2006 14:16  5.1K
<img src="/icons/image2.gif" alt="[IMG]"> <a href="ATX_20061015_1421_N0R.gif">ATX_20061015_1421_N0R.gif</a> 15-Oct-2006 14:21  5.1K
<hr></pre>
<address>Apache Server at radar.test Port 80 <a href="mailto:webmaster">webmaster</a></address>
</body></html>)";

// nginx style: "../" for the parent, a mailto between the files, and a name with "14" where HHmm
// belongs that must be dropped. This leaves the same four stamps as the other two pages.
const char* const kNginx = R"(<html>
<head><title>Index of /ridge/RadarImg/N0R/ATX/</title></head>
<body>
<h1>Index of /ridge/RadarImg/N0R/ATX/</h1><hr><pre><a href="../">../</a>
<a href="ATX_20061015_1400_N0R.gif">ATX_20061015_1400_N0R.gif</a>                          15-Oct-2006 14:00    5120
<a href="mailto:webmaster">webmaster</a>
<a href="ATX_20061015_1410_N0R.gif">ATX_20061015_1410_N0R.gif</a>                          15-Oct-2006 14:10    5120
<a href="ATX_20061015_1416_N0R.gif">ATX_20061015_1416_N0R.gif</a>                          15-Oct-2006 14:16    5120
<a href="ATX_20061015_1421_N0R.gif">ATX_20061015_1421_N0R.gif</a>                          15-Oct-2006 14:21    5120
<a href="ATX_20061015_14_N0R.gif">ATX_20061015_14_N0R.gif</a>                              15-Oct-2006 14:25    5120
</pre><hr></body>
</html>)";

class LatestFilesWindowTest : public ::testing::Test {
 protected:
  LatestFilesWindowTest()
      : clock_(QDateTime(QDate(2006, 10, 15), QTime(14, 40), Qt::UTC)), useClock_(clock_) {
    // State() here is the one state_ set up: state_ is declared first, so it is built before the
    // body runs.
    app::ProcessState& p = app::State().process;
    p.SiteId = QStringLiteral("ATX");
    p.ProductCode = QStringLiteral("N0R");
    p.RadarImgBase = QStringLiteral("http://radar.test/ridge/RadarImg");
    form_ = std::make_unique<app::Form1Controls>();
    form8_ = std::make_unique<Form8>(
        app::State().settings, p,
        Form8Hooks{nullptr, [this](const QString& url) { opened_ << url; }});
    form8_->Load();
    builder_ = std::make_unique<LatestFilesBuilder>(
        LatestFilesControls{
            .dirPageBrowser = form_->WebBrowser3, .owner = *form_, .rebuild = form_->Command5},
        *form8_, p);
    // LoopbackClock::Settle spins the real event loop while this returns true, for up to 8 s. A
    // virtual pause therefore lets a loopback load in WebBrowser3 finish before the builder reads
    // the page.
    clock_.busy = [this] { return form_->WebBrowser3.Busy(); };
  }
  ~LatestFilesWindowTest() override {
    // ABuildAskedDuringABuildRunsAfterIt sets this hook to a lambda that captures its own locals
    // and builder_, so the hook is cleared before any of them can go. The resets then run builder,
    // Form8, controls, each before the objects it refers to.
    form_->WebBrowser3.browser().DocumentComplete = nullptr;
    builder_.reset();
    form8_.reset();
    form_.reset();
  }

  // Gives a finished page without any network. Its base is kDir, so relative links resolve as they
  // would on the server, and complete() leaves it in the loaded state the builder reads.
  static std::shared_ptr<platform::HtmlDocument> Loaded(const char* html) {
    auto document = std::make_shared<platform::HtmlDocument>(QUrl(kDir));
    document->load(QByteArray(html), QUrl(kDir));
    document->complete();
    return document;
  }
  // Builds straight from a page, skipping navigation and the browser's load.
  void BuildFrom(const char* html) { builder_->BuildFromPage(BrowserDirPage(Loaded(html))); }
  // The start's parse of a page, as the process runs it; the newest stamp.
  static QString StartParse(std::shared_ptr<platform::HtmlDocument> document,
                            app::ProcessState& p) {
    BrowserDirPage page(std::move(document));
    // With ToFetch at 3, DirStamps comes back led by "3" and followed by the three newest stamps
    // taken, newest first.
    p.ToFetch = 3;
    app::Settings settings;
    settings.RefreshInterval = 6;  // images at least four minutes apart
    // Takes the stamp from the result, or an empty string when the parse gives none, so a failed
    // parse shows up as a mismatch.
    return ParseDirPage(ParseStart, page, p, settings, {}, LatestImageTimeTaken())
        .valueOr(QString());
  }
  // Row 0 is the read time, rows 1 to MaxLatestFiles (20) hold the files oldest first, and row 21
  // is the count line.
  QString Line(int i) const { return form8_->Label1(i).Caption(); }

  app::ScopedAppState state_;
  // Chicago is on CDT (UTC-5) on this date, so the LOC format shows the 14:40 UTC clock as 09:40.
  testsupport::ScopedTimeZone tz_{"America/Chicago"};
  testsupport::LoopbackClock clock_;
  platform::ScopedClock useClock_;
  // Records each message the code would show, read back through calls(); the tests expect none
  // unless they say so.
  app::ScopedMsgScript msgs_;
  std::unique_ptr<app::Form1Controls> form_;
  std::unique_ptr<Form8> form8_;
  std::unique_ptr<LatestFilesBuilder> builder_;
  QStringList opened_;
};

TEST_F(LatestFilesWindowTest, ThreeServerStylesGiveTheSameFourFiles) {
  // The list is cleared between pages, so lines left from the previous style cannot pass the
  // checks.
  for (const char* page : {kStandIn, kApache, kNginx}) {
    form8_->ClearList(CaptionCleared);
    BuildFrom(page);
    EXPECT_EQ(Line(21), QStringLiteral("      Last 4 ATX Files:"));
    EXPECT_EQ(Line(0), QStringLiteral("   10-15-2006  14:40  UTC"));
    EXPECT_EQ(Line(1), QStringLiteral("  10/15/2006  14:00  UTC"));
    EXPECT_EQ(Line(2), QStringLiteral("  10/15/2006  14:10  UTC"));
    EXPECT_EQ(Line(4), QStringLiteral("  10/15/2006  14:21  UTC"));
    // Only four files, so row 5 stays blank.
    EXPECT_EQ(Line(5), QString());
    EXPECT_EQ(form8_->Caption(), QStringLiteral("Latest ATX Files - N0R"));
  }
  EXPECT_TRUE(msgs_.calls().empty());
}

// The list and the start's parse read a page by one rule: links to other servers and stamps far
// ahead of the clock (14:40 here) count for neither.
TEST_F(LatestFilesWindowTest, TheListCountsTheFilesTheParseTakes) {
  const char* const page = R"(<html><body><pre><a href="../">../</a>
<a href="ATX_20061015_1400_N0R.gif">ATX_20061015_1400_N0R.gif</a>
<a href="ATX_20061015_1405_N0R.gif">ATX_20061015_1405_N0R.gif</a>
<a href="ATX_20061015_1410_N0R.gif">ATX_20061015_1410_N0R.gif</a>
<a href="http://mirror.test/ridge/RadarImg/N0R/ATX/ATX_20061015_1412_N0R.gif">mirror</a>
<a href="ATX_20061015_1415_N0R.gif">ATX_20061015_1415_N0R.gif</a>
<a href="ATX_20061015_1420_N0R.gif">ATX_20061015_1420_N0R.gif</a>
<a href="ATX_20061015_1425_N0R.gif">ATX_20061015_1425_N0R.gif</a>
<a href="ATX_20061015_1430_N0R.gif">ATX_20061015_1430_N0R.gif</a>
<a href="ATX_20061015_1435_N0R.gif">ATX_20061015_1435_N0R.gif</a>
<a href="ATX_20061015_1440_N0R.gif">ATX_20061015_1440_N0R.gif</a>
<a href="ATX_20991231_2359_N0R.gif">ATX_20991231_2359_N0R.gif</a>
<a href="http://mirror.test/ridge/RadarImg/N0R/ATX/ATX_20061015_1445_N0R.gif">mirror</a>
</pre></body></html>)";
  BuildFrom(page);
  // Nine files: 14:00 to 14:40 in five-minute steps. The two mirror links and the 2099 stamp are
  // dropped.
  EXPECT_EQ(Line(21), QStringLiteral("      Last 9 ATX Files:"));
  EXPECT_EQ(Line(1), QStringLiteral("  10/15/2006  14:00  UTC"));
  EXPECT_EQ(Line(4), QStringLiteral("  10/15/2006  14:15  UTC"));
  EXPECT_EQ(Line(9), QStringLiteral("  10/15/2006  14:40  UTC"));
  EXPECT_EQ(Line(10), QString());
  app::ProcessState p;
  // The parse takes the same newest file the list ends with (14:40), not 2099 or the mirror's
  // 14:45.
  EXPECT_EQ(StartParse(Loaded(page), p), QStringLiteral("20061015_1440"));
  EXPECT_EQ(p.DirStamps, (QStringList{"3", "20061015_1440", "20061015_1435", "20061015_1430"}));
}

// A page of 100000 files, far beyond what the list shows, read from the server as the refresh
// reads it: the list and the parse still name the right files (the newest on the page are a
// mirror's link and a stamp far ahead, which count for neither).
TEST_F(LatestFilesWindowTest, ALargePageGivesTheRightNames) {
  constexpr int kFiles = 100000;
  const QDateTime last(QDate(2006, 10, 15), QTime(14, 40), Qt::UTC);
  QByteArray body =
      "<html><head><title>Index of /ridge/RadarImg/N0R/ATX</title></head><body>\n"
      "<table><tr><td><a href=\"/ridge/RadarImg/N0R/\">Parent Directory</a></td></tr>\n";
  // Reserving up front avoids regrowing a multi-megabyte buffer on each appended row.
  body.reserve(kFiles * 120);
  for (int i = 0; i < kFiles; ++i) {
    // Stamps are one minute apart and end at the clock: i = 99999 gives 14:40, i = 99998 gives
    // 14:39, and i = 0 is 99999 minutes (about 69 days) earlier.
    const QByteArray name =
        "ATX_" + last.addSecs(60LL * (i - kFiles + 1)).toString("yyyyMMdd_HHmm").toLatin1() +
        "_N0R.gif";
    body += "<tr><td>[IMG]</td><td><a href=\"/ridge/RadarImg/N0R/ATX/" + name + "\">" + name +
            "</a></td><td align=\"right\">-</td></tr>\n";
    // Every 997th row has a link to 14:41 inside an HTML comment. It is not a link of the
    // document, as the count of kFiles + 3 below shows, and 14:41 never reaches the list.
    if (i % 997 == 0) body += "<!-- <a href=\"ATX_20061015_1441_N0R.gif\"> -->\n";
  }
  body +=
      "<tr><td><a href=\"http://mirror.test/ridge/RadarImg/N0R/ATX/ATX_20061015_1445_N0R.gif\">"
      "m</a></td></tr><tr><td><a href=ATX_20991231_2359_N0R.gif>x</a></td></tr>\n"
      "</table></body></html>\n";
  platform::TestHttpServer server;
  server.route("/ridge/RadarImg/N0R/ATX/", {200, "text/html", body});
  const QString url = server.url("/ridge/RadarImg/N0R/ATX/");

  // The page goes through the test server and WebBrowser3, as a refresh reads it; the clock's busy
  // hook lets the load complete.
  builder_->NavigateDirPage(url);
  builder_->BuildFromBrowser();
  ASSERT_TRUE(msgs_.calls().empty());
  EXPECT_EQ(Line(21), QStringLiteral("      Last 20 ATX Files:"));
  // The list keeps the 20 newest good stamps, 14:21 to 14:40, so row 20 is the newest.
  EXPECT_EQ(Line(1), QStringLiteral("  10/15/2006  14:21  UTC"));
  EXPECT_EQ(Line(20), QStringLiteral("  10/15/2006  14:40  UTC"));
  // The three extra links are the parent, the mirror link and the 2099 link.
  ASSERT_EQ(form_->WebBrowser3.Document()->links().size(), std::size_t{kFiles + 3});

  app::ProcessState p;
  EXPECT_EQ(StartParse(form_->WebBrowser3.Document(), p), QStringLiteral("20061015_1440"));
  EXPECT_EQ(p.DirStamps, (QStringList{"3", "20061015_1440", "20061015_1435", "20061015_1430"}));
}

TEST_F(LatestFilesWindowTest, APageWithoutRadarFilesShowsTheErrorAndKeepsTheLines) {
  // The nginx page first fills the lines that the failing page must leave alone.
  BuildFrom(kNginx);
  BuildFrom(R"(<html><body><a href="../">../</a><a href="notes.txt">notes.txt</a></body></html>)");
  EXPECT_EQ(Line(21), CaptionLoadError);
  EXPECT_EQ(Line(1), QStringLiteral("  10/15/2006  14:00  UTC"));
  ASSERT_EQ(msgs_.calls().size(), 1u);
  EXPECT_TRUE(msgs_.calls()[0].text.contains(u"To The Directory Page. (WB3)"));
}

// The list is rebuilt after every refresh: a server whose page stays unreadable opens the message
// once, not once a refresh; it opens again after a good page, and whenever the user reloads.
TEST_F(LatestFilesWindowTest, AnUnreadablePageOpensTheMessageOncePerOutage) {
  // Plain text of another site with no links at all: no build can find a radar file in it.
  const char* const plain = "DMX_20061015_1400_N0R.gif\nDMX_20061015_1405_N0R.gif\n";
  // Three refreshes in one outage open a single message.
  for (int refresh = 0; refresh < 3; ++refresh) BuildFrom(plain);
  EXPECT_EQ(msgs_.calls().size(), 1u);
  // A good page ends the outage, so the next unreadable page opens the message again (count 2).
  BuildFrom(kNginx);
  EXPECT_EQ(Line(21), QStringLiteral("      Last 4 ATX Files:"));
  BuildFrom(plain);
  BuildFrom(plain);
  EXPECT_EQ(msgs_.calls().size(), 2u);

  testsupport::TempDir dir;
  const QString path = dir.path() + QStringLiteral("/index.txt");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(plain);
  f.close();
  // A reload through NavigateDirPage opens the message even though the outage never ended (count
  // 3).
  builder_->NavigateDirPage(QUrl::fromLocalFile(path).toString());
  builder_->BuildFromBrowser();
  ASSERT_EQ(msgs_.calls().size(), 3u);
  EXPECT_TRUE(msgs_.calls()[2].text.contains(u"To The Directory Page. (WB3)"));
}

TEST_F(LatestFilesWindowTest, RightButtonCyclesTheFormatOfTheFileLinesOnly) {
  BuildFrom(kNginx);
  // Right presses (2) on the read time and the count line, and a left press (1) on a file line,
  // leave the format as it was.
  form8_->Label1_MouseDown(0, 2);
  form8_->Label1_MouseDown(21, 2);
  form8_->Label1_MouseDown(3, 1);
  EXPECT_EQ(Line(1), QStringLiteral("  10/15/2006  14:00  UTC"));
  form8_->Label1_MouseDown(3, 2);
  // Format 1 shows local time: 14:40 UTC is 09:40 in Chicago, and the top line follows as well.
  EXPECT_EQ(Line(0), QStringLiteral("   10-15-2006  09:40  LOC"));
  EXPECT_EQ(Line(1), QStringLiteral("  10/15/2006  09:00  LOC"));
  form8_->Picture1_MouseDown(2);
  // Format 2 shows local time with AM/PM: 14:21 UTC is 09:21 AM. A further press wraps back to
  // UTC.
  EXPECT_EQ(Line(4), QStringLiteral("  10/15/2006  09:21  AM"));
  EXPECT_EQ(app::State().settings.FilesTimeFormat, 2);
  form8_->Picture1_MouseDown(2);
  EXPECT_EQ(Line(4), QStringLiteral("  10/15/2006  14:21  UTC"));
}

// The press on a file line reaches that line only, not the frame under it as well.
TEST_F(LatestFilesWindowTest, ARightClickOnAFileLineCyclesOnce) {
  BuildFrom(kNginx);
  form8_->Show();
  QTest::mouseClick(form8_->Label1(3).widget(), Qt::RightButton, {}, QPoint(5, 5));
  // Format 1 after one click. Had the frame also taken the press, it would be 2.
  EXPECT_EQ(app::State().settings.FilesTimeFormat, 1);
  EXPECT_EQ(Line(1), QStringLiteral("  10/15/2006  09:00  LOC"));
}

TEST_F(LatestFilesWindowTest, CyclingBeforeAnyListOnlyChangesTheSetting) {
  form8_->Picture1_MouseDown(2);
  EXPECT_EQ(app::State().settings.FilesTimeFormat, 1);
  // No list has been built, so the lines stay blank and the count line keeps CaptionNoSite.
  EXPECT_EQ(Line(0), QString());
  EXPECT_EQ(Line(1), QString());
  EXPECT_EQ(Line(21), CaptionNoSite);
}

TEST_F(LatestFilesWindowTest, CopyPutsTheGoldenTextOnTheClipboard) {
  BuildFrom(kApache);
  form8_->Label3_Click();
  // Captions lose their leading padding, lines end in CRLF, and a blank line follows the title and
  // the count line.
  const QByteArray expected =
      "Latest ATX Files - N0R\r\n\r\n"
      "10-15-2006  14:40  UTC\r\n"
      "Last 4 ATX Files:\r\n\r\n"
      "10/15/2006  14:00  UTC\r\n10/15/2006  14:10  UTC\r\n"
      "10/15/2006  14:16  UTC\r\n10/15/2006  14:21  UTC\r\n";
  EXPECT_EQ(form8_->CopyText().toLatin1(), expected);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toLatin1(), expected);
}

// A double-click from the mouse on the read time (line 0) or on the files line (21) opens the
// directory page; one on a file's time opens nothing.
TEST_F(LatestFilesWindowTest, ARealDoubleClickOnTheTopLinesOpensTheDirectoryPage) {
  BuildFrom(kStandIn);
  form8_->Show();
  QApplication::processEvents();
  // Row 5 is a blank file row here (kStandIn gives four files), yet it is still a visible label,
  // and it must open nothing.
  for (const int line : {0, MaxLatestFiles + 1, 5}) {
    SCOPED_TRACE(line);
    opened_.clear();
    QWidget* label = form8_->Label1(line).widget();
    ASSERT_TRUE(label->isVisible());
    testsupport::DoubleClickThroughTheWindow(label, QPoint(8, label->height() / 2));
    EXPECT_EQ(opened_, line == 5 ? QStringList{} : QStringList{kDir});
  }
}

TEST_F(LatestFilesWindowTest, DoubleClickOpensOnlyAWebDirectoryPageFromTheTopLines) {
  // No build is needed: the address comes from the process state alone.
  form8_->Label1_DblClick(5);
  EXPECT_TRUE(opened_.isEmpty());
  form8_->Label1_DblClick(0);
  form8_->Label1_DblClick(21);
  EXPECT_EQ(opened_, (QStringList{kDir, kDir}));
  opened_.clear();
  // Bases that are not web addresses (file, javascript) and an empty SiteId each open nothing.
  app::State().process.RadarImgBase = QStringLiteral("file:///etc");
  form8_->Label1_DblClick(0);
  app::State().process.RadarImgBase = QStringLiteral("javascript:alert(1)//");
  form8_->Label1_DblClick(0);
  app::State().process.SiteId.clear();
  app::State().process.RadarImgBase = QStringLiteral("http://radar.test/ridge/RadarImg");
  form8_->Label1_DblClick(0);
  EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(LatestFilesWindowTest, RefreshWithoutASiteTellsWhy) {
  app::State().process.SiteId.clear();
  QStringList navigated;
  form8_->hooks().NavigateDirPage = [&](const QString& url) { navigated << url; };
  // Label8 reloads the page; without a site it navigates nowhere and says why.
  form8_->Label8_Click();
  EXPECT_TRUE(navigated.isEmpty());
  ASSERT_EQ(msgs_.calls().size(), 1u);
  EXPECT_EQ(
      msgs_.calls()[0].text,
      QStringLiteral("\r\n\r\n\r\nA Site Must Be Loaded In Order To\r\nCheck Its Files List."));
}

TEST_F(LatestFilesWindowTest, SizeLimitsAndTheCloseBoxHides) {
  form8_->Show();
  // The width 5000 is held to 4500 and the height 3000 raised to 6000, and the stored FilesWidth
  // takes the held value.
  form8_->Move(600, 600, 5000, 3000);
  EXPECT_FLOAT_EQ(form8_->Width(), 4500);
  EXPECT_FLOAT_EQ(form8_->Height(), 6000);
  EXPECT_FLOAT_EQ(app::State().settings.FilesWidth, 4500);
  form8_->close();
  // The close box only hides: the form stays loaded for the next Show.
  EXPECT_TRUE(form8_->isLoaded());
  EXPECT_FALSE(form8_->isVisible());
}

TEST_F(LatestFilesWindowTest, AStoredPlaceOffTheWorkAreaComesBackInside) {
  // The work area is 15000 by 11000 inside a 15000 by 11520 screen.
  const platform::ScopedScreen screen(QRectF(0, 0, 15000, 11000), QRectF(0, 0, 15000, 11520));
  app::Settings& s = app::State().settings;
  struct Case {
    Single left, top, wantLeft, wantTop;
  } cases[] = {
      {300, 450, 300, 450},      // inside: kept
      {30000, 20000, -1, 5000},  // on a screen that is gone: at the right edge
      {-5000, -900, 0, 0},
  };
  for (const Case& c : cases) {
    s.FilesLeft = c.left;
    s.FilesTop = c.top;
    s.FilesWidth = 3000;
    s.FilesHeight = 6000;
    Form8 files(s, app::State().process);
    files.Load();
    // As wide as its title needs, at least the stored width.
    EXPECT_GE(files.Width(), 3000.0f);
    EXPECT_FLOAT_EQ(files.Left(), c.wantLeft >= 0 ? c.wantLeft : 15000 - files.Width());
    EXPECT_FLOAT_EQ(files.Top(), c.wantTop);
  }
}

// A load of the page that completes while a build waits for it does not build inside that
// build: it is built once the first is done, from the page as it then stands.
TEST_F(LatestFilesWindowTest, ABuildAskedDuringABuildRunsAfterIt) {
  testsupport::TempDir dir;
  const QString path = dir.path() + QStringLiteral("/index.html");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(kNginx);
  f.close();
  int buildsWhenInnerReturned = -1;
  // The handler runs when the load completes, which is while the outer BuildFromBrowser waits for
  // the page.
  form_->WebBrowser3.browser().DocumentComplete = [&](const QString&) {
    builder_->BuildFromBrowser();
    buildsWhenInnerReturned = builder_->builds();
  };
  form_->WebBrowser3.Navigate(QUrl::fromLocalFile(path).toString());
  builder_->BuildFromBrowser();
  // 0 means the inner request returned without building; it ran only after the first build
  // finished, for 2 in all.
  EXPECT_EQ(buildsWhenInnerReturned, 0);
  EXPECT_EQ(builder_->builds(), 2);
  EXPECT_EQ(Line(21), QStringLiteral("      Last 4 ATX Files:"));
  EXPECT_TRUE(msgs_.calls().empty());
}

// The builder wires Command5 and Form8's reload of the page; gone, it leaves neither behind.
TEST_F(LatestFilesWindowTest, TheBuilderUnwiresWhatItWired) {
  // Wire fills Command5.Click and Form8's NavigateDirPage, and the builder's destruction empties
  // both.
  builder_->Wire();
  EXPECT_TRUE(form_->Command5.Click != nullptr);
  EXPECT_TRUE(form8_->hooks().NavigateDirPage != nullptr);
  builder_.reset();
  EXPECT_TRUE(form_->Command5.Click == nullptr);
  EXPECT_TRUE(form8_->hooks().NavigateDirPage == nullptr);
}

}  // namespace
}  // namespace retrieval
