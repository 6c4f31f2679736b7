// The auto-refresh process against the server stand-in: start, back-fill, refresh, shift,
// failures and the process controls.
#include <QFile>

#include "platform/inet/connection.h"
#include "platform/inet/inet_errors.h"
#include "platform/inet/scripted_modem_line.h"
#include "process_fixture.h"
#include "retrieval/windows/form8_latest_files.h"
#include "retrieval/windows/latest_files_builder.h"
#include "retrieval/logic/process_texts.h"
#include "retrieval/logic/refresh_cycle.h"
#include "retrieval/logic/server_urls.h"

namespace retrieval {

// The fixture's server pointer is only declared in its header, so this is its single definition.
// It stays null until SetUpTestSuite starts the server process, and TearDownTestSuite deletes it
// and sets it back to null.
radar_server::ServerProcess* ProcessFixture::server_ = nullptr;

namespace {

// Builds the three layer URLs of one frame, files 5 to 7 in that order, from the process's product
// code and site id. The start test adds one such group per frame, so the order of its requests
// depends on this order.
QStringList FrameUrls(const app::ProcessState& p, const QString& base, const QString& stamp) {
  QStringList urls;
  for (int k = 5; k <= 7; ++k) urls << LayerUrl(k, base, p.ProductCode, p.SiteId, stamp);
  return urls;
}

using RefreshProcessTest = ProcessFixture;

// With the fixture's MaxStartImages of 3, the start fetches the overlays first, then the directory
// page, then the three frames. Each frame gets its own set directory and its own tab.
TEST_F(RefreshProcessTest, StartFetchesOverlaysThenThreeFramesOldestFirst) {
  app::ScopedMsgScript messages;
  Start();
  // Uses up to 60 s of virtual time. On failure the message lists every URL asked for, so the step
  // where it stalled can be seen.
  ASSERT_TRUE(RunUntil([&] { return StartDone(3); }, 60000)) << requests_.join(u'\n').toStdString();
  const app::ProcessState& p = P();
  const app::Paths& paths = app::State().paths;

  // Entry 0 of DirStamps holds the number of stamps as text, here 3 to match MaxStartImages. The
  // stamps themselves are at 1 to 3.
  ASSERT_EQ(p.DirStamps.value(0), QStringLiteral("3"));
  QStringList expected;
  // The world file's URL appears twice in the expected list: once before layer 0 and once again
  // right after it.
  expected << p.WorldFileUrl;
  expected << LayerUrl(0, Base(), "N0R", "ATX") << p.WorldFileUrl;
  for (int k = 1; k <= 4; ++k) expected << LayerUrl(k, Base(), "N0R", "ATX");
  expected << DirPageUrl(p);
  // Runs the stamps from index 3 down to 1. Tab 1 ends up with the earliest time (see the TabTime
  // checks below), so the last stamp of the page is the oldest, and the frames arrive oldest
  // first.
  for (int i = 3; i >= 1; --i) expected << FrameUrls(p, Base(), p.DirStamps.at(i));
  EXPECT_EQ(requests_, expected);

  // Overlay 0 is stored as a .jpg and overlays 1 to 4 as .gif. The second check makes sure no
  // ".new" copy of any of them is left beside the final file.
  for (int k = 0; k <= 4; ++k) {
    const QString ext = k == 0 ? QStringLiteral(".jpg") : QStringLiteral(".gif");
    EXPECT_TRUE(
        QFile::exists(paths.UserAppDir + QStringLiteral("/Loop Images/file%1").arg(k) + ext))
        << k;
    EXPECT_FALSE(QFile::exists(paths.UserAppDir + QStringLiteral("/Loop Images/file%1").arg(k) +
                               ext + ".new"));
  }
  EXPECT_TRUE(QFile::exists(paths.CurrWorldPath));
  // Frame n keeps its three layers in the set directory LoopSetPath plus n. Its tab is used, its
  // picture is loaded and its check box is enabled.
  for (int n = 1; n <= 3; ++n) {
    for (int k = 5; k <= 7; ++k) {
      EXPECT_TRUE(QFile::exists(paths.LoopSetPath + QString::number(n) +
                                QStringLiteral("/file%1.gif").arg(k)));
    }
    EXPECT_EQ(p.TabUsed[n], 1);
    EXPECT_FALSE(form_->Image1(n).Picture().isNull());
    EXPECT_TRUE(form_->Check4(n).Enabled());
  }
  EXPECT_EQ(p.TabUsed[4], 0);
  EXPECT_LT(p.TabTime[1], p.TabTime[2]);
  EXPECT_LT(p.TabTime[2], p.TabTime[3]);
  EXPECT_EQ(p.NewestImageTime, p.TabTime[3]);
  EXPECT_EQ(form_->Caption(),
            QStringLiteral("ATX - Seattle/Tacoma, WA - base reflectivity - Cumulor"));
  // The WriteSetRecord hook counts one call per frame stored, so three frames make three calls.
  EXPECT_EQ(records_, 3);
  EXPECT_EQ(p.ToFetch, 1);
  EXPECT_EQ(form_->Command7.Caption(), QStringLiteral("Shut-Down"));
  EXPECT_FALSE(form_->Text5.Visible());
  EXPECT_TRUE(messages.calls().empty());
}

// With RefreshInterval 5, one full interval plus 2 s of slack allows exactly one check of the
// directory page. That check finds nothing newer.
TEST_F(RefreshProcessTest, RefreshAddsANewerFrameAndOtherwiseChangesNothing) {
  app::ScopedMsgScript messages;
  Start();
  ASSERT_TRUE(RunUntil([&] { return StartDone(3); }, 60000));
  // No newer image: a full interval passes, nothing changes, nothing is shown.
  requests_.clear();
  const Date newest = P().NewestImageTime;
  Run(5 * 60 * 1000 + 2000);
  EXPECT_EQ(P().ProcStage, 3);
  // Only the directory page is asked for; no layer is fetched when the newest stamp is unchanged.
  EXPECT_EQ(requests_, QStringList{DirPageUrl(P())});
  EXPECT_EQ(P().NewestImageTime, newest);
  // RefreshCountDown rises by one each second (the pause test shows it). The fruitless check set
  // it to RetryCountDown(5), and the 2 s of slack added 2.
  EXPECT_EQ(P().RefreshCountDown, RetryCountDown(5) + 2);
  EXPECT_TRUE(messages.calls().empty());

  // Moving the server on five minutes makes one newer image. The next check should load it into
  // tab 4 and write the record a fourth time.
  AdvanceServer(5);
  ASSERT_TRUE(RunUntil([&] { return StartDone(4); }, 120000));
  EXPECT_GT(P().TabTime[4], P().TabTime[3]);
  EXPECT_EQ(P().NewestImageTime, P().TabTime[4]);
  EXPECT_EQ(records_, 4);
  EXPECT_TRUE(messages.calls().empty());
}

// The server's clock runs a day and an hour ahead of the program's, so the newest files of its
// page lie past the day allowed and are passed over. The status bar's note that names them stays
// through the loads of the frames that follow, at the start and at a refresh.
TEST_F(RefreshProcessTest, TheNoteOfAFilePassedOverOutlastsTheLoadsThatFollow) {
  // The server's clock is set to 15:32 on 16 October, a day and an hour after the program's 14:32
  // on the 15th.
  app::ScopedMsgScript messages;
  ASSERT_EQ(server_->Get(QStringLiteral("/_control/clock?time=20061016_1532")).status, 200);
  const platform::StatusPanel& panel = form_->StatusBar1.Panels(app::PanelStatus);
  const auto passedOver = [&] {
    return panel.Text().startsWith(QStringLiteral("Passed over ATX_20061016_15")) &&
           panel.Text().endsWith(
               QStringLiteral("_N0R.gif: it is dated ahead of this computer's clock"));
  };
  Start();
  ASSERT_TRUE(RunUntil([&] { return StartDone(3); }, 60000));
  EXPECT_TRUE(passedOver()) << panel.Text().toStdString();
  // The newest frame taken still falls on the 16th: only the files past the allowed day are passed
  // over, not every file of that date.
  EXPECT_EQ(platform::DateToUtcDateTime(P().TabTime[3]).date(), QDate(2006, 10, 16));

  // Five minutes on, one more file falls within the day: the refresh takes it.
  ASSERT_TRUE(RunUntil([&] { return StartDone(4); }, 7 * 60 * 1000));
  // The refresh added the file that came within the day. The passed-over note is still in the
  // status panel after that load.
  EXPECT_GT(P().TabTime[4], P().TabTime[3]);
  EXPECT_TRUE(passedOver()) << panel.Text().toStdString();
  EXPECT_TRUE(messages.calls().empty());
}

// With MaxStartImages 20, every tab is filled. A refresh must then shift the loop down one place
// before it stores the new frame in tab 20.
TEST_F(RefreshProcessTest, AFullLoopShiftsOneDownBeforeTheNewFrame) {
  app::ScopedMsgScript messages;
  app::State().settings.MaxStartImages = 20;
  Start();
  ASSERT_TRUE(RunUntil([&] { return StartDone(20); }, 120000));
  const app::Paths& paths = app::State().paths;
  // Set 2's radar layer is read before the shift. Afterwards set 1 must hold exactly these bytes.
  const QByteArray oldSet2 =
      testsupport::readAll(paths.LoopSetPath + QStringLiteral("2/file5.gif"));
  app::FrameArray<Date> times = P().TabTime;
  // Ticking the box of frame 5 before the shift shows that the ticks move with their frames: it
  // turns up on 4 and is cleared on 5.
  form_->Check4(5).setValue(1);
  AdvanceServer(5);
  const int recordsBefore = records_;
  process_->mnuRefresh_Click();
  // The wait is over only when tab 20 holds a time later than its old one, so the new frame has
  // arrived and is not the frame that was shifted down.
  ASSERT_TRUE(RunUntil([&] { return P().ProcStage == 20 && P().TabTime[20] > times[20] && Idle(); },
                       30000));
  EXPECT_EQ(testsupport::readAll(paths.LoopSetPath + QStringLiteral("1/file5.gif")), oldSet2);
  // Each of tabs 1 to 19 now carries the time that the tab above it had.
  for (int n = 1; n <= 19; ++n) EXPECT_EQ(P().TabTime[n], times[n + 1]) << n;
  EXPECT_EQ(form_->Check4(4).Value(), 1);
  EXPECT_EQ(form_->Check4(5).Value(), 0);
  // The record is written once in the pass, for the shifted loop with its new frame.
  EXPECT_EQ(records_ - recordsBefore, 1);
  const sets::SetRecord record = RecordOnDisk();
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(record.TabTimes[n], P().TabTime[n]) << n;
  EXPECT_EQ(record.TabUsed[20], 1);
  // The old first frame's directory goes a moment after the pass.
  const QDir store(paths.UserAppDir + QStringLiteral("/Loop Images"));
  // Runs 1500 ms so that the delayed removal of the old first set can happen. Afterwards the
  // store's subdirectories number 20 again.
  Run(1500);
  EXPECT_EQ(store.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 20);
  EXPECT_TRUE(messages.calls().empty());
}

// The server answers 404 for the directory page. At the start this is fatal: one message, the
// button offers Restart, Timer3 stops and Text5 is hidden.
TEST_F(RefreshProcessTest, DirectoryPage404AtTheStartShutsDownWithTheMessage) {
  app::ScopedMsgScript messages;
  ASSERT_EQ(server_->Get(QStringLiteral("/_control/fault?dir404=1")).status, 200);
  Start();
  ASSERT_TRUE(RunUntil([&] { return P().NavActive == app::NavChain::Off; }, 60000));
  ASSERT_EQ(messages.calls().size(), 1u);
  EXPECT_EQ(messages.calls()[0].text, Wb1NavigateErrorText());
  EXPECT_EQ(form_->Command7.Caption(), QStringLiteral("Restart"));
  EXPECT_FALSE(form_->Timer3.Enabled());
  EXPECT_FALSE(form_->Text5.Visible());
}

// The radar layer is missing. The first message is the yes/no question naming tab 1 and Radar.
// Answering No leads to a second message on the short count, and tab 1 stays unused.
TEST_F(RefreshProcessTest, MissingRadarFileAsksAndNoShutsDown) {
  app::ScopedMsgScript messages{app::MsgAnswer(app::MsgAnswerNo)};
  ASSERT_EQ(server_->Get(QStringLiteral("/_control/fault?missing=radar")).status, 200);
  app::State().settings.MaxStartImages = 1;
  Start();
  ASSERT_TRUE(RunUntil([&] { return P().NavActive == app::NavChain::Off; }, 60000));
  ASSERT_EQ(messages.calls().size(), 2u);
  EXPECT_TRUE(messages.calls()[0].text.contains(
      QStringLiteral("Tab 1 Is Missing Image Files:\r\nRadar\r\n")));
  EXPECT_EQ(messages.calls()[0].kind, app::MsgYesNo);
  EXPECT_TRUE(messages.calls()[1].text.startsWith(
      QStringLiteral("\r\nOf 3 New Radar Data Files, Only Got 2")));
  EXPECT_EQ(P().TabUsed[1], 0);
}

// Three layers are missing at once. The question lists all of them, one per line, in the order
// Radar, Warnings, Legend.
TEST_F(RefreshProcessTest, EveryMissingFileOfAnImagePassIsNamed) {
  app::ScopedMsgScript messages{app::MsgAnswer(app::MsgAnswerNo)};
  ASSERT_EQ(server_->Get(QStringLiteral("/_control/fault?missing=radar,warnings,legend")).status,
            200);
  app::State().settings.MaxStartImages = 1;
  Start();
  ASSERT_TRUE(RunUntil([&] { return P().NavActive == app::NavChain::Off; }, 60000));
  ASSERT_EQ(messages.calls().size(), 2u);
  EXPECT_TRUE(messages.calls()[0].text.endsWith(
      QStringLiteral("Tab 1 Is Missing Image Files:\r\nRadar\r\nWarnings\r\nLegend\r\n")))
      << messages.calls()[0].text.toStdString();
  EXPECT_TRUE(messages.calls()[1].text.startsWith(
      QStringLiteral("\r\nOf 3 New Radar Data Files, Only Got 1")));  // warnings disregarded
}

// fakeBody_ makes the fixture's downloader write a small HTML page in place of the site's N0R
// radar GIF, with a success code. The process must still recognise that the file is not a picture.
TEST_F(RefreshProcessTest, ABodyThatIsNoPictureCountsAsMissingAndKeepsTheNewestTime) {
  app::ScopedMsgScript messages{app::MsgAnswer(app::MsgAnswerYes)};
  app::State().settings.MaxStartImages = 1;
  fakeBody_ = [](const QString& url) {
    return url.endsWith(QStringLiteral("_N0R.gif")) && url.contains(u"/N0R/ATX/");
  };
  // Takes the newest time before the start, so the test can later show that it moved, though not
  // as far as the frame's own time.
  const Date before = P().NewestImageTime;
  Start();
  ASSERT_TRUE(RunUntil([&] { return StartDone(1); }, 60000));
  ASSERT_EQ(messages.calls().size(), 1u);
  EXPECT_TRUE(messages.calls()[0].text.endsWith(QStringLiteral("Radar\r\n")));
  EXPECT_FALSE(QFile::exists(app::State().paths.LoopSetPath + QStringLiteral("1/file5.gif")));
  EXPECT_EQ(P().TabUsed[1], 1);
  // The frame came without its radar image: the next refresh asks for that time again.
  EXPECT_LT(P().NewestImageTime, P().TabTime[1]);
  EXPECT_NE(P().NewestImageTime, before);
}

// A GIF of 35 bytes that declares 65535 x 65535 pixels: whole in its structure, but more than
// any picture the program reads.
QByteArray HugeDeclaredGif() {
  return QByteArray("GIF89a") + QByteArray::fromHex(
                                    "ffffffff800000"        // screen, 2-colour palette
                                    "000000ffffff"          // the palette
                                    "2c00000000ffffffff00"  // the image, 65535 x 65535
                                    "02024c01003b");        // its data, the end
}

// A picture whose header declares a size too large to read is treated like a file that never came.
// Each case varies which file it is, whether that file is disregarded, and the answer given to the
// question.
TEST_F(RefreshProcessTest, APictureThatCannotBeReadIsAMissingFile) {
  const app::Paths& paths = app::State().paths;
  const struct Case {
    const char* what;
    int fileNo;
    Integer disregard;  // the file's "disregard missing" box
    Integer answer;     // to the missing-files question
    bool asked;
    bool kept;  // the frame is recorded, without the file
  } cases[] = {
      {"legend, Yes", FileLegend, 0, app::MsgAnswerYes, true, true},
      {"legend, No", FileLegend, 0, app::MsgAnswerNo, true, false},
      {"legend, disregarded", FileLegend, 1, app::MsgAnswerNo, false, true},
      {"warnings, Yes", 6, 0, app::MsgAnswerYes, true, true},
      {"warnings, disregarded", 6, 1, app::MsgAnswerNo, false, true},
  };
  // Each case begins from an empty set 1 and no record on disk. The process state itself carries
  // over from the case before, which ended with the process Off.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(paths.LoopSetPath + QStringLiteral("1")).removeRecursively();
    QDir().mkpath(paths.LoopSetPath + QStringLiteral("1"));
    QFile::remove(paths.CurrSetRecPath);
    app::ScopedMsgScript messages{app::MsgAnswer(c.answer)};
    app::State().settings.MaxStartImages = 1;
    // Clears all nine disregard entries, then sets only the one that DisregardEntry maps the
    // case's file number to.
    app::State().settings.DisregardMissing = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    app::State().settings.DisregardMissing[static_cast<size_t>(DisregardEntry(c.fileNo))] =
        c.disregard;
    // Replaces the fixture's downloader for this case. Only the URL of the case's file gets the
    // oversized GIF; every other URL is fetched from the server.
    download_ = [this, &c](const QString& url, const QString& path) {
      requests_ << url;
      if (url != P().ImageUrls[static_cast<size_t>(c.fileNo)])
        return platform::URLDownloadToFileA(url, path);
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(HugeDeclaredGif());
      return Long{0};
    };
    Start();
    ASSERT_TRUE(
        RunUntil([&] { return StartDone(1) || P().NavActive == app::NavChain::Off; }, 60000));
    const QString question = QStringLiteral("Tab 1 Is Missing Image Files:\r\n") +
                             LayerFileName(c.fileNo) + QStringLiteral("\r\n");
    // A question answered No also brings the short-count message, which makes 2 messages. A
    // question answered Yes makes 1. A disregarded file asks nothing, which makes 0.
    ASSERT_EQ(messages.calls().size(), c.asked && !c.kept ? 2u : c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(messages.calls()[0].kind, app::MsgYesNo);
      EXPECT_TRUE(messages.calls()[0].text.endsWith(question))
          << messages.calls()[0].text.toStdString();
    }
    // The unreadable picture is in the store in no form.
    EXPECT_FALSE(QFile::exists(LayerTargetPath(paths, c.fileNo, 1)));
    // No temporary ".new" file of any layer is left in set 1.
    EXPECT_TRUE(QDir(paths.LoopSetPath + QStringLiteral("1"))
                    .entryList({QStringLiteral("*.new*")}, QDir::Files)
                    .isEmpty());
    // When the frame is kept, the process is still running, so it is shut down with a scripted
    // Yes. That way the next case starts from Off, as the final assertion requires.
    if (c.kept) {
      EXPECT_EQ(P().TabUsed[1], 1);
      EXPECT_EQ(RecordOnDisk().ImageCount, 1);
      for (int k = ImageFirst; k <= ImageLast; ++k) {
        if (k != c.fileNo) {
          EXPECT_TRUE(QFile::exists(LayerTargetPath(paths, k, 1))) << k;
        }
      }
      app::ScopedMsgScript shutDown{app::MsgAnswer(app::MsgAnswerYes)};
      process_->Command7_Click();
    } else {
      EXPECT_EQ(P().TabUsed[1], 0);
      EXPECT_TRUE(messages.calls()[1].text.startsWith(
          QStringLiteral("\r\nOf 3 New Radar Data Files, Only Got 2")));
    }
    ASSERT_EQ(P().NavActive, app::NavChain::Off);
  }
}

// With Yes to the question, the start keeps tab 3 without its radar layer. The record's NewestTime
// stays at tab 2's time, so that time is asked for again.
TEST_F(RefreshProcessTest, ANewestFrameWithoutItsRadarImageIsFetchedAgainIntoItsOwnTab) {
  app::ScopedMsgScript messages{app::MsgAnswer(app::MsgAnswerYes)};
  // The newest time's radar file answers 404 (the listing ran ahead of the files).
  ASSERT_EQ(server_->Get(QStringLiteral("/_control/fault?missing=radar")).status, 200);
  Start();
  ASSERT_TRUE(RunUntil([&] { return StartDone(3); }, 60000));
  ASSERT_EQ(messages.calls().size(), 1u);
  EXPECT_FALSE(QFile::exists(LayerTargetPath(app::State().paths, 5, 3)));
  // The record keeps the newest time behind the radar-less frame, so that a restart asks too.
  sets::SetRecord r = RecordOnDisk();
  EXPECT_EQ(r.ImageCount, 3);
  EXPECT_EQ(r.NewestTime, P().TabTime[2]);
  EXPECT_EQ(P().NewestImageTime, P().TabTime[2]);
  EXPECT_EQ(r.TabTimes[3], P().TabTime[3]);

  // The file turns up: the next refresh fetches that time again into tab 3, not into tab 4.
  ASSERT_EQ(server_->Get(QStringLiteral("/_control/fault?clear=1")).status, 200);
  const Date third = P().TabTime[3];
  // Waits up to six virtual minutes, enough for one refresh interval, until tab 3's radar layer
  // exists with content.
  ASSERT_TRUE(RunUntil([&] { return Idle() && FrameFile(5, 3).size() > 0; }, 6 * 60 * 1000));
  EXPECT_EQ(P().ProcStage, 3);
  EXPECT_EQ(P().TabUsed[4], 0);
  EXPECT_EQ(P().TabTime[3], third);
  EXPECT_EQ(P().NewestImageTime, third);
  r = RecordOnDisk();
  EXPECT_EQ(r.ImageCount, 3);
  EXPECT_EQ(r.NewestTime, third);
  EXPECT_EQ(r.TabUsed[4], 0);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(r.TabTimes[n], P().TabTime[n]) << n;
    // Each stored radar layer must equal, byte for byte, the server's file for that tab's time.
    // This shows tab 3 was filled with its own time and not a later one.
    EXPECT_EQ(FrameFile(5, n), ServerFile(5, r.TabTimes[n])) << n;
  }
  EXPECT_EQ(messages.calls().size(), 1u);
}

// A one-frame start first stores working overlays. A second start, for OTX, then loses two
// overlays, and answering No must leave the earlier overlays and world file untouched.
TEST_F(RefreshProcessTest, AFailedOverlayPassKeepsTheWorkingOverlays) {
  app::ScopedMsgScript messages{app::MsgAnswer(app::MsgAnswerNo)};
  app::State().settings.MaxStartImages = 1;
  Start();
  ASSERT_TRUE(RunUntil([&] { return StartDone(1); }, 60000));
  const app::Paths& paths = app::State().paths;
  const QString topo = paths.UserAppDir + QStringLiteral("/Loop Images/file0.jpg");
  // The old topo and world file are saved so they can be compared after the failed pass.
  const QByteArray oldTopo = testsupport::readAll(topo);
  const QByteArray oldWorld = testsupport::readAll(paths.CurrWorldPath);
  ASSERT_FALSE(oldTopo.isEmpty());
  ASSERT_EQ(server_->Get(QStringLiteral("/_control/fault?missing=cities,rivers")).status, 200);
  // Another site: its overlays would replace these if the pass were taken.
  process_->StartRefreshProcess(Base(), SiteUrl(), QStringLiteral("N0R"), QStringLiteral("OTX"));
  ASSERT_TRUE(RunUntil([&] { return P().NavActive == app::NavChain::Off; }, 60000));
  // The two messages are the missing-files question and the one that follows the No.
  ASSERT_EQ(messages.calls().size(), 2u);
  // Every missing file is named, and the overlay pass's files under no tab.
  EXPECT_TRUE(messages.calls()[0].text.endsWith(
      QStringLiteral("These Basic Files Are Missing:\r\nRivers\r\nCities\r\n")))
      << messages.calls()[0].text.toStdString();
  EXPECT_FALSE(messages.calls()[0].text.contains(QStringLiteral("Tab")));
  EXPECT_EQ(testsupport::readAll(topo), oldTopo);
  EXPECT_EQ(testsupport::readAll(paths.CurrWorldPath), oldWorld);
  EXPECT_FALSE(QFile::exists(topo + QStringLiteral(".new")));
}

// Five frames are asked for. The shut-down comes once frame 2 is in and Timer9 is armed for the
// next, so it interrupts a back-fill in progress.
TEST_F(RefreshProcessTest, ShutDownDuringABackFillStopsEveryRequest) {
  app::ScopedMsgScript messages{app::MsgAnswer(app::MsgAnswerYes)};
  app::State().settings.MaxStartImages = 5;
  Start();
  ASSERT_TRUE(RunUntil([&] { return P().ProcStage == 2 && form_->Timer9.Enabled(); }, 60000));
  process_->Command7_Click();
  EXPECT_EQ(P().NavActive, app::NavChain::Off);
  for (platform::Timer* t :
       {&form_->Timer1, &form_->Timer3, &form_->Timer7, &form_->Timer8, &form_->Timer9}) {
    EXPECT_FALSE(t->Enabled());
  }
  // The requests are kept as they stand. Thirty server minutes and twenty virtual minutes later,
  // nothing may have been added.
  const QStringList before = requests_;
  AdvanceServer(30);
  Run(20 * 60 * 1000);
  EXPECT_EQ(requests_, before);
  EXPECT_EQ(P().ProcStage, 2);
  EXPECT_EQ(form_->Command7.Caption(), QStringLiteral("Restart"));
}

// For each RestartOption, the table gives whether the restart asks the server at once and how many
// frames there are once things settle. Every case starts from 2 frames, with the server moved on
// 15 minutes and MaxStartImages raised to 5.
TEST_F(RefreshProcessTest, RestartOptionsDecideWhatIsFetched) {
  const struct {
    Integer option;
    bool fetchesAtOnce;
    int framesAfter;
  } cases[] = {{0, true, 5}, {1, true, 5}, {2, true, 3}, {3, false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    app::ScopedMsgScript messages{app::MsgAnswer(app::MsgAnswerYes)};
    // The server's clock is set back to the fixture's start time, so every case sees the same
    // server images.
    ASSERT_EQ(server_->Get(QStringLiteral("/_control/clock?time=20061015_1432")).status, 200);
    app::State().settings.MaxStartImages = 2;
    Start();
    ASSERT_TRUE(RunUntil([&] { return StartDone(2); }, 60000));
    process_->Command7_Click();  // Yes: shut down
    ASSERT_EQ(P().NavActive, app::NavChain::Off);
    AdvanceServer(15);
    app::State().settings.RestartOption = c.option;
    app::State().settings.MaxStartImages = 5;
    requests_.clear();
    // The navigate window answers Cancel, so the first Restart click must leave the process off.
    // The second click, answered Okay, starts it.
    restartAnswer_ = app::NavWindowMode::Cancel;
    process_->Command7_Click();
    EXPECT_EQ(P().NavActive, app::NavChain::Off);  // cancelled in the navigate window
    restartAnswer_ = app::NavWindowMode::Okay;
    process_->Command7_Click();
    EXPECT_EQ(P().NavActive, app::NavChain::Live);
    EXPECT_EQ(P().ProcRunning, app::ProcRun::Running);
    EXPECT_EQ(!requests_.isEmpty(), c.fetchesAtOnce);
    // Waits until the process is idle and Timer1 has stopped, then reads the frame count.
    ASSERT_TRUE(RunUntil([&] { return Idle() && !form_->Timer1.Enabled(); }, 60000));
    EXPECT_EQ(P().ProcStage, c.framesAfter);
  }
}

// Replace fetches the newer image into the last tab instead of adding one. ReplaceReady records
// that the frame was stored again.
TEST_F(RefreshProcessTest, ReplaceFetchesIntoTheLastTabOnce) {
  app::ScopedMsgScript messages{app::MsgAnswer(app::MsgAnswerYes)};
  Start();
  ASSERT_TRUE(RunUntil([&] { return StartDone(3); }, 60000));
  const Date third = P().TabTime[3];
  AdvanceServer(5);
  process_->mnuReplace_Click();
  ASSERT_TRUE(RunUntil([&] { return Idle() && P().TabTime[3] != third; }, 60000));
  EXPECT_EQ(P().ProcStage, 3);
  EXPECT_EQ(P().TabUsed[4], 0);
  EXPECT_EQ(P().ReplaceReady, 1);  // the frame was stored again

  // A replace when the server has nothing newer: the next new image goes into tab 3.
  messages.Add(app::MsgAnswer(app::MsgAnswerYes));
  process_->mnuReplace_Click();
  // A replace with nothing newer drops ProcStage to 2 and clears ReplaceReady. This makes the next
  // new image land in tab 3.
  EXPECT_EQ(P().ProcStage, 2);
  EXPECT_EQ(P().ReplaceReady, 0);
  // Twice in a row without a refresh between: the second does nothing.
  const QStringList before = requests_;
  const size_t asked = messages.calls().size();
  // A second replace with no refresh in between asks no question and makes no request.
  process_->mnuReplace_Click();
  EXPECT_EQ(requests_, before);
  EXPECT_EQ(messages.calls().size(), asked);
  AdvanceServer(5);
  const Date replaced = P().TabTime[3];
  // Waits up to six virtual minutes for the refresh that loads the newer image into tab 3.
  ASSERT_TRUE(RunUntil([&] { return Idle() && P().TabTime[3] != replaced; }, 6 * 60 * 1000));
  EXPECT_EQ(P().ProcStage, 3);
  EXPECT_EQ(P().TabUsed[4], 0);
}

// Command20 lowers the interval by one minute, but only on the left button. The count-down goes
// from 170 to 110, 60 lower for the minute taken off, and Text4 shows the new interval.
TEST_F(RefreshProcessTest, IntervalButtonsAndPause) {
  app::ScopedMsgScript messages;
  Start();
  ASSERT_TRUE(RunUntil([&] { return StartDone(3); }, 60000));
  app::State().settings.RefreshInterval = 3;
  P().RefreshCountDown = 170;
  process_->Command20_MouseDown(2);  // right button: nothing
  EXPECT_EQ(app::State().settings.RefreshInterval, 3);
  process_->Command20_MouseDown(1);
  process_->Command20_MouseUp();
  EXPECT_EQ(app::State().settings.RefreshInterval, 2);
  EXPECT_EQ(P().RefreshCountDown, 110);
  EXPECT_EQ(form_->Text4.Text(), QStringLiteral("2"));
  const int written = records_;
  // Three record writes come from the start. The fourth comes from the mouse-up.
  EXPECT_EQ(written, 4);  // the mouse-up records the interval

  // The first Command9 click pauses the count-down and sets the caption to "=". The second click
  // resumes it, and it then rises by one each second: 3 in 3000 ms.
  process_->Command9_Click();
  EXPECT_EQ(form_->Command9.Caption(), QStringLiteral("="));
  const Long counted = P().RefreshCountDown;
  Run(10000);
  EXPECT_EQ(P().RefreshCountDown, counted);
  process_->Command9_Click();
  Run(3000);
  EXPECT_EQ(P().RefreshCountDown, counted + 3);
}

// DisableEnableTimers nests: two disables need two enables before Timer9 runs again. While it is
// held, ProcRunning reads Stopped and no request goes out.
TEST_F(RefreshProcessTest, DisableEnableTimersNestsAndHoldsTheStageDriver) {
  app::ScopedMsgScript messages;
  app::State().settings.MaxStartImages = 4;
  Start();
  ASSERT_TRUE(RunUntil([&] { return P().ProcStage == 1 && form_->Timer9.Enabled(); }, 60000));
  process_->DisableEnableTimers(false);
  process_->DisableEnableTimers(false);
  EXPECT_FALSE(form_->Timer9.Enabled());
  EXPECT_FALSE(form_->Timer2.Enabled());
  EXPECT_EQ(P().ProcRunning, app::ProcRun::Stopped);
  const QStringList before = requests_;
  Run(5000);
  EXPECT_EQ(requests_, before);
  process_->DisableEnableTimers(true);  // inner: still held
  EXPECT_FALSE(form_->Timer9.Enabled());
  process_->DisableEnableTimers(true);
  EXPECT_TRUE(form_->Timer9.Enabled());
  EXPECT_EQ(P().ProcRunning, app::ProcRun::Running);
  // Once the hold is released, the back-fill goes on to all four frames.
  ASSERT_TRUE(RunUntil([&] { return StartDone(4); }, 60000));
}

// After the start, the directory page turns to 404. Over one interval and two retries of 75 s, the
// user sees one message, while the status bar shows the retry and the process stays live.
TEST_F(RefreshProcessTest, RepeatedRefreshFailuresShowOneMessage) {
  app::ScopedMsgScript messages;
  Start();
  ASSERT_TRUE(RunUntil([&] { return StartDone(3); }, 60000));
  ASSERT_EQ(server_->Get(QStringLiteral("/_control/fault?dir404=1")).status, 200);
  Run(5 * 60 * 1000 + 75 * 1000 * 2 + 5000);  // the interval, then two retries
  ASSERT_EQ(messages.calls().size(), 1u);
  EXPECT_EQ(messages.calls()[0].text, RefreshPageFailedText(75));
  EXPECT_TRUE(
      form_->StatusBar1.Panels(app::PanelStatus).Text().contains(QStringLiteral("Retry In")));
  EXPECT_EQ(P().ProcStage, 3);
  EXPECT_EQ(P().NavActive, app::NavChain::Live);
}

// On a modem line that is down, the refresh dials before it asks for the directory page, so the
// page comes over the new line; after the image the line is hung up.
TEST_F(RefreshProcessTest, ARefreshDialsADownLineBeforeItAsksForTheDirectoryPage) {
  // The start runs before the modem line is installed. Only the refresh goes through the scripted
  // line, which is down until it is dialled.
  Start();
  ASSERT_TRUE(RunUntil([&] { return StartDone(3); }, 60000));
  platform::ScriptedModemLine line;
  platform::ScopedConnection useLine(line);
  line.setDialBringsLineUp(true);
  P().AutoConnect = 1;
  AdvanceServer(6);
  int dialsWhenPageAsked = -1;
  // Replaces the fixture's handler on WebBrowser3, so this browser's requests are no longer
  // logged. Instead the handler records how many dials had happened when the page was asked for.
  form_->WebBrowser3.browser().BeforeNavigate2 = nullptr;
  form_->WebBrowser3.browser().BeforeNavigate2 = [&](const QString& url, const QString&, bool&) {
    if (url.startsWith(u"http")) dialsWhenPageAsked = line.dials();
  };
  P().ToFetch = 1;
  // RefreshNow hands the page load to the browser. By then the dial must already have happened, so
  // the count seen is 1.
  EXPECT_EQ(process_->RefreshNow(), RefreshProcess::Refresh::HandedOver);
  EXPECT_EQ(dialsWhenPageAsked, 1);
  ASSERT_TRUE(RunUntil([&] { return StartDone(4); }, 60000));
  // After the new frame, the line is hung up once and both Timer7 and Timer8 are off.
  EXPECT_EQ(line.hangUps(), 1);
  EXPECT_FALSE(form_->Timer7.Enabled());
  EXPECT_FALSE(form_->Timer8.Enabled());
}

// Form8's reload while a refresh waits for the same page: the refresh goes on with the page,
// the list is rebuilt from each load, and nobody sees an error.
TEST_F(RefreshProcessTest, Form8ReloadWhileARefreshRunsRebuildsTheListForEachLoad) {
  // Form8's latest-files list is wired to the process through the fixture's latestFiles_ hooks.
  // Each builder call is then one build of the list.
  app::ScopedMsgScript msgs;
  Form8 form8(app::State().settings, P());
  form8.Load();
  LatestFilesBuilder builder({form_->WebBrowser3, *form_, form_->Command5}, form8, P());
  form8.hooks().NavigateDirPage = [&](const QString& url) { builder.NavigateDirPage(url); };
  latestFiles_.clear = [&] { builder.Clear(); };
  latestFiles_.build = [&](DirPageDocument& page) { builder.BuildFromPage(page); };
  latestFiles_.rebuild = [&] { builder.BuildFromBrowser(); };
  Start();
  ASSERT_TRUE(RunUntil([&] { return StartDone(3); }, 60000));
  EXPECT_EQ(form8.Label1(21).Caption(), QStringLiteral("      Last 20 ATX Files:"));
  AdvanceServer(6);
  const int before = builder.builds();
  bool clickedDuringRefresh = false;
  // The reload timer switches itself off when it fires and clicks Form8's reload at that moment.
  platform::Timer reload(1, true);
  reload.onTimer = [&] {
    reload.setEnabled(false);
    clickedDuringRefresh = process_->Busy();
    form8.Label8_Click();
  };
  P().ToFetch = 1;
  EXPECT_EQ(process_->RefreshNow(), RefreshProcess::Refresh::HandedOver);
  // The timer has already fired and switched off inside RefreshNow, while the program waited on
  // the browser. So the click came while the refresh was busy.
  EXPECT_FALSE(reload.Enabled());
  EXPECT_EQ(P().Wb3State, app::Wb3Status::Idle);
  ASSERT_TRUE(RunUntil([&] { return StartDone(4); }, 60000));
  EXPECT_TRUE(clickedDuringRefresh);
  // Two builds: one for the refresh's load of the page and one for the reload's.
  EXPECT_EQ(builder.builds(), before + 2);
  EXPECT_TRUE(form8.Label1(21).Caption().startsWith(u"      Last "));
  EXPECT_TRUE(msgs.calls().empty());
  // The hooks capture form8 and builder, which are local to this test, by reference. Clearing
  // latestFiles_ turns the hooks into no-ops before those locals go away.
  latestFiles_ = {};
}

}  // namespace
}  // namespace retrieval

namespace retrieval {

// An error of the map browser while a process runs: a page not found without a connection
// only switches to offline work; any other error shuts the process down with its message.
TEST_F(RefreshProcessTest, MapBrowserErrorsGoOfflineOrShutDown) {
  // Each case gives the line's state when the error comes, the error status, and whether a
  // shut-down or offline work is expected.
  struct Case {
    const char* name;
    bool lineUp;
    Long status;
    bool wantShutDown;
    bool wantOffline;
  };
  const Case cases[] = {
      {"not found, no connection", false, platform::INET_E_RESOURCE_NOT_FOUND, false, true},
      {"not found, connected", true, platform::INET_E_RESOURCE_NOT_FOUND, true, false},
      {"server error, no connection", false, 500, true, false},
      {"download failure, connected", true, platform::INET_E_DOWNLOAD_FAILURE, true, false},
  };
  // Each case starts a process with the line up. It then sets the line as the case asks and calls
  // the map browser's error handler.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScriptedModemLine line;
    line.setLineUp(true);
    platform::ScopedConnection useLine(line);
    app::ScopedMsgScript messages;
    Start();
    ASSERT_TRUE(RunUntil([&] { return StartDone(3); }, 120000));
    ASSERT_EQ(P().NavActive, app::NavChain::Live);
    line.setLineUp(c.lineUp);
    // The handler is called directly, so no load of this URL takes place.
    process_->WebBrowser2_NavigateError(QStringLiteral("http://127.0.0.1:1/map/part.gif"),
                                        c.status);
    // Only a resource-not-found error with the line down turns on offline work, both on the line
    // and in the process state.
    EXPECT_EQ(line.workOffline(), c.wantOffline);
    EXPECT_EQ(P().WorkOffline != 0, c.wantOffline);
    if (c.wantShutDown) {
      ASSERT_EQ(messages.calls().size(), 1u);
      EXPECT_EQ(messages.calls()[0].text, Wb2NavigateErrorText());
      EXPECT_EQ(P().NavActive, app::NavChain::Off);
      EXPECT_EQ(form_->Command7.Caption(), QStringLiteral("Restart"));
    } else {
      EXPECT_TRUE(messages.calls().empty());
      EXPECT_EQ(P().NavActive, app::NavChain::Live);
      EXPECT_EQ(form_->Command7.Caption(), QStringLiteral("Shut-Down"));
    }
    // Quiet for the next case.
    line.setLineUp(true);
    line.setWorkOffline(false);
    P().WorkOffline = 0;
    if (P().NavActive != app::NavChain::Off) {
      P().ShutDownNoAsk = 1;
      process_->Command7_Click();
    }
    ASSERT_TRUE(RunUntil([&] { return P().NavActive == app::NavChain::Off && Idle(); }, 60000));
  }
}

// Without a running process the map browser's errors change nothing.
TEST_F(RefreshProcessTest, MapBrowserErrorWithoutAProcessDoesNothing) {
  // No process was started, so NavActive is already Off. A map error must bring no message and no
  // change of state.
  app::ScopedMsgScript messages;
  process_->WebBrowser2_NavigateError(QStringLiteral("http://127.0.0.1:1/map/part.gif"), 500);
  EXPECT_TRUE(messages.calls().empty());
  EXPECT_EQ(P().NavActive, app::NavChain::Off);
}

}  // namespace retrieval
