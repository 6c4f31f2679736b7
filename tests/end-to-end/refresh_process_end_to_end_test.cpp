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
#include "retrieval/logic/path_variables.h"
#include "retrieval/logic/refresh_cycle.h"
#include "end-to-end/program_environment.h"
#include "retrieval/windows/refresh_process.h"
#include "support/radar_server_process.h"
#include "support/temp_dir.h"

namespace app {
namespace {

TEST(RefreshProcessEndToEnd, LoopOfTwentyFillsShiftsAndRefreshes) {
  ProgramEnvironment env;
  auto& server = env.server;
  auto& clock = env.clock;
  auto& messages = env.messages;
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  AppState& st = State();
  st.settings.MaxStartImages = 20;

  Windows windows;
  windows.form2 = std::make_unique<display::Form2>();
  windows.form2->Load();
  windows.form1 = std::make_unique<Form1>(windows);
  Form1& f = *windows.form1;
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
    EXPECT_EQ(p.TabUsed[static_cast<size_t>(n)], 1) << n;
    EXPECT_FALSE(f.Image1(n).Picture().isNull()) << n;
    if (n > 1) {
      EXPECT_GT(p.TabTime[static_cast<size_t>(n)], p.TabTime[static_cast<size_t>(n - 1)]) << n;
    }
  }
  EXPECT_EQ(f.Caption(), QStringLiteral("ATX - Seattle/Tacoma, WA - base reflectivity - Cumulor"));
  EXPECT_EQ(f.Command7.Caption(), QStringLiteral("Shut-Down"));
  EXPECT_TRUE(QFile::exists(st.paths.CurrWorldPath));
  // The view was sized from the first frame.
  EXPECT_GT(p.ImgWidth, 0);

  // Two refreshes with a new image each: the loop shifts and keeps 20 frames in time order.
  for (int round = 0; round < 2; ++round) {
    const Date newest = p.TabTime[20];
    const Date second = p.TabTime[2];
    ASSERT_EQ(server.Get(QStringLiteral("/_control/advance?minutes=5")).status, 200);
    ASSERT_TRUE(runUntil([&] { return p.TabTime[20] > newest && idle(); }, 6 * 60 * 1000)) << round;
    EXPECT_EQ(p.TabTime[1], second);
    EXPECT_EQ(p.ProcStage, 20);
    EXPECT_EQ(p.NewestImageTime, p.TabTime[20]);
  }
  // A refresh with nothing new changes nothing and says nothing.
  const auto times = p.TabTime;
  ASSERT_TRUE(runUntil([&] { return p.RefreshCountDown == retrieval::RetryCountDown(5) && idle(); },
                       6 * 60 * 1000));
  EXPECT_EQ(p.TabTime, times);
  EXPECT_TRUE(messages.calls().empty());

  // Shut-Down by the user: every process timer stops.
  messages.Add(MsgAnswer(MsgAnswerYes));
  f.Command7.Click();
  EXPECT_EQ(p.NavActive, app::NavChain::Off);
  EXPECT_EQ(f.Command7.Caption(), QStringLiteral("Restart"));
  for (platform::Timer* t : {&f.Timer1, &f.Timer3, &f.Timer7, &f.Timer8, &f.Timer9})
    EXPECT_FALSE(t->Enabled());
  f.StopAllTimers();
}

}  // namespace
}  // namespace app
