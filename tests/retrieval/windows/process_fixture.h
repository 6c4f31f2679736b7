#pragma once
// A process on Form1's controls against the radar server stand-in (its own process on
// loopback), with the program's timers on a virtual clock. Network replies arrive in real time:
// every wait of the program and every step of the test first lets the browsers finish what
// they have in flight.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/form1_controls/form1_controls.h"
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "display/windows/form2.h"
#include "platform/inet/url_download.h"
#include "platform/timing/virtual_clock.h"
#include "platform/system/dates.h"
#include "retrieval/logic/download_step.h"
#include "retrieval/logic/path_variables.h"
#include "shell/retrieval_seams.h"
#include "retrieval/logic/server_urls.h"
#include "retrieval/windows/refresh_process.h"
#include "sets/logic/loop_record.h"
#include "sets/logic/set_files.h"
#include "support/radar_server_process.h"
#include "support/temp_dir.h"
#include "support/loopback_clock.h"

namespace retrieval {

inline QDateTime ServerStart() {
  return QDateTime(QDate(2006, 10, 15), QTime(14, 32), QTimeZone::utc());
}

class ProcessFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new radar_server::ServerProcess(
        {QStringLiteral("--start-time"), QStringLiteral("2006-10-15T14:32:00Z"),
         QStringLiteral("--clock-speed"), QStringLiteral("0")});
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  ProcessFixture() : clock_(ServerStart()), useClock_(clock_) {}

  void SetUp() override {
    ASSERT_TRUE(server_->ok()) << server_->startError().toStdString();
    ASSERT_EQ(server_->Get(QStringLiteral("/_control/reset")).status, 200);
    ASSERT_EQ(server_->Get(QStringLiteral("/_control/clock?time=20061015_1432")).status, 200);
    app::AppState& st = state_.state();
    SetPathVariables(st.paths, QStringLiteral(CUMULOR_SHIPPED_DATA), dir_.path(), 0);
    for (int n = 1; n <= 20; ++n) QDir().mkpath(st.paths.LoopSetPath + QString::number(n));
    st.paths.CurrSetRecPath = dir_.path() + QStringLiteral("/Loop Images/CurrSetRec.sis");
    st.settings.MaxStartImages = 3;
    st.settings.RefreshInterval = 5;
    st.settings.StampBoxHidden = 1;

    form_ = std::make_unique<app::Form1Controls>();
    form2_ = std::make_unique<display::Form2>();
    form2_->Load();
    ProcessHooks hooks;
    hooks.ComposeImageLayers = [this](Integer n) { return form2_->ComposeImageLayers(n); };
    // The real writer: the tests read the record on disk.
    hooks.WriteSetRecord = [this] {
      ++records_;
      const app::AppState& state = app::State();
      if (const auto record = sets::CurrentSetRecord(state.process, state.settings, state.sets)) {
        EXPECT_TRUE(sets::WriteSetRecordFile(state.paths.CurrSetRecPath, *record).ok());
      }
    };
    hooks.ShowRestartWindow = [this] { return restartAnswer_; };
    // The hooks are given once; what a test changes later is the fixture's member they call.
    hooks.Download = [this](const QString& url, const QString& path, qint64 most) {
      return download_ ? download_(url, path)
                       : platform::URLDownloadToFileA(url, path, nullptr, most);
    };
    hooks.ClearLatestFiles = [this] {
      if (latestFiles_.clear) latestFiles_.clear();
    };
    hooks.BuildLatestFiles = [this](DirPageDocument& page) {
      if (latestFiles_.build) latestFiles_.build(page);
    };
    hooks.RebuildLatestFiles = [this] {
      if (latestFiles_.rebuild) latestFiles_.rebuild();
    };
    download_ = [this](const QString& url, const QString& path) {
      requests_ << url;
      if (fakeBody_ && fakeBody_(url)) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("<html><body>busy</body></html>");
        return Long{0};
      }
      return platform::URLDownloadToFileA(url, path);
    };
    process_ = std::make_unique<RefreshProcess>(shell::ProcessControlsOf(*form_),
                                                ProcessStatePartsOf(st), std::move(hooks));
    process_->Wire();
    // The map's browser is the map's: its loads reach the process through the map's hooks.
    platform::WebBrowser& map = form_->WebBrowser2.browser();
    map.DocumentComplete = [this](const QString& url) {
      process_->WebBrowser2_DocumentComplete(url);
    };
    map.NavigateError = [this](const QString& url, const QString&, Long status, bool&) {
      process_->WebBrowser2_NavigateError(url, status);
    };
    for (platform::BrowserControl* b :
         {&form_->WebBrowser1, &form_->WebBrowser2, &form_->WebBrowser3}) {
      b->browser().BeforeNavigate2 = [this](const QString& url, const QString&, bool&) {
        if (url.startsWith(u"http")) requests_ << url;
      };
    }
    form_->Timer1.onTimer = [this] { process_->Timer1_Timer(); };
    form_->Timer2.onTimer = [this] { process_->Timer2_Timer(); };
    form_->Timer3.onTimer = [this] { process_->Timer3_Timer(); };
    form_->Timer7.onTimer = [this] { process_->Timer7_Timer(); };
    form_->Timer8.onTimer = [this] { process_->Timer8_Timer(); };
    form_->Timer9.onTimer = [this] { process_->Timer9_Timer(); };
    clock_.busy = [this] {
      return form_->WebBrowser1.Busy() || form_->WebBrowser2.Busy() || form_->WebBrowser3.Busy();
    };
  }

  void TearDown() override {
    process_.reset();
    form_->StopAllTimers();
    form_.reset();
    form2_.reset();
  }

  static app::ProcessState& P() { return app::State().process; }
  QString Base() const { return server_->base() + QStringLiteral("/"); }
  QString SiteUrl() const { return Base() + QStringLiteral("radar/radar.php?rid=atx&product=N0R"); }
  void Start(const QString& product = QStringLiteral("N0R")) {
    process_->StartRefreshProcess(Base(), SiteUrl(), product, QStringLiteral("ATX"));
  }
  void AdvanceServer(int minutes) {
    ASSERT_EQ(server_->Get(QStringLiteral("/_control/advance?minutes=%1").arg(minutes)).status,
              200);
  }
  // Runs the program's clock (and the network) until pred holds or limitMs of virtual time
  // have passed.
  bool RunUntil(const std::function<bool()>& pred, qint64 limitMs) {
    return clock_.RunUntil(pred, limitMs);
  }
  void Run(qint64 ms) {
    RunUntil([] { return false; }, ms);
  }
  bool Idle() { return !process_->Busy(); }
  // The loop's record as the program wrote it.
  sets::SetRecord RecordOnDisk() const {
    const platform::Result<sets::SetRecord> read =
        sets::ReadSetRecordFile(app::State().paths.CurrSetRecPath);
    EXPECT_TRUE(read) << read.error().toStdString();
    return read.valueOr(sets::SetRecord{});
  }
  // The server's own file of a layer for an image time, byte for byte.
  QByteArray ServerFile(int fileNo, Date time) const {
    const QString stamp =
        platform::DateToUtcDateTime(time).toString(QStringLiteral("yyyyMMdd_HHmm"));
    const QString url = LayerUrl(fileNo, Base(), P().ProductCode, P().SiteId, stamp);
    return server_->Get(url.mid(server_->base().size())).body;
  }
  QByteArray FrameFile(int fileNo, int tab) const {
    return testsupport::readAll(LayerTargetPath(app::State().paths, fileNo, tab));
  }
  bool StartDone(int frames) { return P().ProcStage == frames && Idle(); }

  static radar_server::ServerProcess* server_;
  app::ScopedAppState state_;
  testsupport::TempDir dir_;
  testsupport::LoopbackClock clock_;
  platform::ScopedClock useClock_;
  std::unique_ptr<app::Form1Controls> form_;
  std::unique_ptr<display::Form2> form2_;
  std::unique_ptr<RefreshProcess> process_;
  QStringList requests_;
  int records_ = 0;
  app::NavWindowMode restartAnswer_ = app::NavWindowMode::Okay;
  std::function<bool(const QString&)> fakeBody_;
  // The process's downloads (by default they write the requests down and honour fakeBody_).
  Downloader download_;
  // The latest-files list, when a test has one.
  struct {
    std::function<void()> clear;
    std::function<void(DirPageDocument&)> build;
    std::function<void()> rebuild;
  } latestFiles_;
};

}  // namespace retrieval
