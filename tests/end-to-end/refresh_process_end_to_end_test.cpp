// The main window runs an auto-refresh process against the server stand-in: a loop of 20
// frames fills from the oldest to the newest, then each refresh shifts it and adds the newest,
// and a refresh with nothing new changes nothing. The program's timers run on a virtual clock.
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "shell/form1.h"
#include "shell/windows.h"
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "display/windows/form2.h"
#include "platform/timing/clock.h"
#include "platform/system/dates.h"
#include "retrieval/logic/download_step.h"
#include "retrieval/logic/path_variables.h"
#include "retrieval/logic/server_urls.h"
#include "sets/logic/set_files.h"
#include "retrieval/logic/refresh_cycle.h"
#include "end-to-end/program_environment.h"
#include "retrieval/windows/refresh_process.h"
#include "support/radar_server_process.h"
#include "support/temp_dir.h"

namespace app {
namespace {

// The loop's record on disk against the loop shown, its files and the server's pictures: every
// used frame's radar file is the server's file for the frame's recorded time, byte for byte.
void ExpectRecordMatchesLoop(const radar_server::ServerProcess& server) {
  const AppState& st = State();
  const ProcessState& p = st.process;
  const platform::Result<sets::SetRecord> read = sets::ReadSetRecordFile(st.paths.CurrSetRecPath);
  ASSERT_TRUE(read) << read.error().toStdString();
  const sets::SetRecord& r = *read;
  int used = 0;
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(r.TabUsed[n], p.TabUsed[n]);
    EXPECT_EQ(r.TabTimes[n], p.TabTime[n]);
    if (r.TabUsed[n] != 1) continue;
    ++used;
    const QString stamp =
        platform::DateToUtcDateTime(r.TabTimes[n]).toString(QStringLiteral("yyyyMMdd_HHmm"));
    const QString url =
        retrieval::LayerUrl(5, server.base() + QStringLiteral("/"), p.ProductCode, p.SiteId, stamp);
    const QByteArray served = server.Get(url.mid(server.base().size())).body;
    ASSERT_FALSE(served.isEmpty());
    EXPECT_EQ(testsupport::readAll(retrieval::LayerTargetPath(st.paths, 5, static_cast<int>(n))),
              served);
  }
  EXPECT_EQ(r.ImageCount, used);
  EXPECT_EQ(r.ProcStage, p.ProcStage);
  EXPECT_EQ(r.NewestTime, p.NewestImageTime);
  EXPECT_EQ(r.SiteId, p.SiteId);
  EXPECT_EQ(r.RefreshInterval, st.settings.RefreshInterval);
}

TEST(RefreshProcessEndToEnd, LoopOfTwentyFillsShiftsAndRefreshes) {
  ProgramEnvironment env;
  auto& server = env.server;
  auto& clock = env.clock;
  auto& messages = env.messages;
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  AppState& st = State();
  st.settings.MaxStartImages = 20;

  shell::Windows windows;
  windows.form2 = std::make_unique<display::Form2>();
  windows.form2->Load();
  windows.form1 = std::make_unique<shell::Form1>(windows);
  shell::Form1& f = *windows.form1;
  ASSERT_NE(f.refreshProcess(), nullptr);
  clock.busy = [&f] {
    return f.WebBrowser1.Busy() || f.WebBrowser2.Busy() || f.WebBrowser3.Busy();
  };
  const auto runUntil = [&](const std::function<bool()>& pred, qint64 limitMs) {
    return clock.RunUntil(pred, limitMs);
  };
  ProcessState& p = st.process;
  const auto idle = [&] { return !f.refreshProcess()->Busy(); };

  const QString base = server.base() + QStringLiteral("/");
  f.StartRefreshProcess(base, base + QStringLiteral("radar.php?rid=atx&product=N0R"),
                        QStringLiteral("N0R"), QStringLiteral("ATX"));
  ASSERT_TRUE(runUntil([&] { return p.ProcStage == 20 && idle(); }, 120000));
  for (int n = 1; n <= 20; ++n) {
    EXPECT_EQ(p.TabUsed[n], 1) << n;
    EXPECT_FALSE(f.Image1(n).Picture().isNull()) << n;
    if (n > 1) {
      EXPECT_GT(p.TabTime[n], p.TabTime[n - 1]) << n;
    }
  }
  EXPECT_EQ(f.Caption(), QStringLiteral("ATX - Seattle/Tacoma, WA - base reflectivity - Cumulor"));
  EXPECT_EQ(f.Command7.Caption(), QStringLiteral("Shut-Down"));
  EXPECT_TRUE(QFile::exists(st.paths.CurrWorldPath));
  // The view was sized from the first frame.
  EXPECT_GT(p.ImgWidth, 0);
  ExpectRecordMatchesLoop(server);

  // Two refreshes with a new image each: the loop shifts and keeps 20 frames in time order.
  for (int round = 0; round < 2; ++round) {
    const Date newest = p.TabTime[20];
    const Date second = p.TabTime[2];
    ASSERT_EQ(server.Get(QStringLiteral("/_control/advance?minutes=5")).status, 200);
    ASSERT_TRUE(runUntil([&] { return p.TabTime[20] > newest && idle(); }, 6 * 60 * 1000)) << round;
    EXPECT_EQ(p.TabTime[1], second);
    EXPECT_EQ(p.ProcStage, 20);
    EXPECT_EQ(p.NewestImageTime, p.TabTime[20]);
    ExpectRecordMatchesLoop(server);
  }
  // A refresh with nothing new changes nothing and says nothing.
  const auto times = p.TabTime;
  ASSERT_TRUE(runUntil([&] { return p.RefreshCountDown == retrieval::RetryCountDown(5) && idle(); },
                       6 * 60 * 1000));
  EXPECT_EQ(p.TabTime, times);
  EXPECT_TRUE(messages.calls().empty());
  ExpectRecordMatchesLoop(server);

  // An interval button released: the record keeps the loop and takes the new interval.
  f.Command20.MouseDown(1, 0, 0, 0);
  f.Command20.MouseUp(1, 0, 0, 0);
  ExpectRecordMatchesLoop(server);

  // Shut-Down by the user: every process timer stops.
  messages.Add(MsgAnswer(MsgAnswerYes));
  f.Command7.Click();
  EXPECT_EQ(p.NavActive, app::NavChain::Off);
  EXPECT_EQ(f.Command7.Caption(), QStringLiteral("Restart"));
  for (platform::Timer* t : {&f.Timer1, &f.Timer3, &f.Timer7, &f.Timer8, &f.Timer9})
    EXPECT_FALSE(t->Enabled());
  f.StopAllTimers();
  ExpectRecordMatchesLoop(server);
}

TEST(RefreshProcessEndToEnd, AnIntervalClickBeforeAnyFrameKeepsTheLastRunsRecord) {
  ProgramEnvironment env;
  AppState& st = State();
  // The last run's record of 20 frames, its frames still on disk.
  sets::SetRecord last;
  last.ImageCount = 20;
  last.RefreshInterval = 5;
  last.ProcStage = 20;
  last.NewestTime = 45000.5;
  last.SiteId = QStringLiteral("ATX");
  last.SiteUrl = QStringLiteral("http://127.0.0.1/radar.php?rid=atx");
  for (int n = 1; n <= 20; ++n) {
    last.TabUsed[n] = 1;
    last.TabTimes[n] = 45000.0 + static_cast<double>(n) / 100;
  }
  ASSERT_TRUE(sets::WriteSetRecordFile(st.paths.CurrSetRecPath, last).ok());
  const QByteArray before = testsupport::readAll(st.paths.CurrSetRecPath);

  shell::Windows windows;
  windows.form2 = std::make_unique<display::Form2>();
  windows.form2->Load();
  windows.form1 = std::make_unique<shell::Form1>(windows);
  shell::Form1& f = *windows.form1;
  for (platform::CommandButton* button : {&f.Command20, &f.Command21}) {
    button->MouseDown(1, 0, 0, 0);
    button->MouseUp(1, 0, 0, 0);
  }
  EXPECT_EQ(testsupport::readAll(st.paths.CurrSetRecPath), before);
  f.StopAllTimers();
}

}  // namespace
}  // namespace app
