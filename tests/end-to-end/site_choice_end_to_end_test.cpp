// The main window against the server stand-in: the national map loads a second after the first
// activation, a click on a site and Yes in the navigate window start the process, and the first
// frames arrive. The program's timers run on a virtual clock.
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "shell/form1.h"
#include "shell/windows.h"
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "display/windows/form2.h"
#include "platform/timing/clock.h"
#include "platform/web/page_view.h"
#include "retrieval/logic/path_variables.h"
#include "retrieval/windows/frm_msg_wind_nav.h"
#include "end-to-end/program_environment.h"
#include "retrieval/windows/refresh_process.h"
#include "retrieval/windows/site_choice.h"
#include "support/radar_server_process.h"
#include "support/temp_dir.h"

namespace app {
namespace {

TEST(SiteChoiceEndToEnd, ClickOnTheMapAndYesLoadTheFirstFrames) {
  ProgramEnvironment env;
  auto& server = env.server;
  auto& clock = env.clock;
  auto& messages = env.messages;
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  AppState& st = State();
  st.settings.MaxStartImages = 3;
  st.settings.ProductIndex = 0;

  ASSERT_TRUE(UseShippedMapPage(env));

  ProgramWindows program(env);
  shell::Form1& f = program.form1();
  ASSERT_NE(f.siteChoice(), nullptr);
  const auto runUntil = [&](const std::function<bool()>& pred, qint64 limitMs) {
    return clock.RunUntil(pred, limitMs);
  };

  f.Show();  // load and first activation: the map follows a second later
  ASSERT_TRUE(runUntil([&] { return f.siteChoice()->MapShown() && !f.WebBrowser2.Busy(); }, 5000));
  EXPECT_EQ(f.WebBrowser2.LocationURL(), st.paths.SiteMapPath);
  EXPECT_EQ(st.form1.DeferredAction.newest(), DeferredCode::None);

  // A real click on ATX's area, and Yes.
  platform::PageView* view = f.siteChoice()->pageView();
  ASSERT_NE(view, nullptr);
  const std::optional<QPoint> at = PointOfSite(*view, f.WebBrowser2, QStringLiteral("ATX"));
  ASSERT_TRUE(at.has_value());
  retrieval::ScopedNavScript nav{retrieval::NavAnswer(app::NavWindowMode::Okay)};
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, *at);
  ASSERT_EQ(nav.calls().size(), 1u);

  ProcessState& p = st.process;
  EXPECT_EQ(p.NavActive, app::NavChain::Live);
  EXPECT_EQ(p.SiteId, QStringLiteral("ATX"));
  EXPECT_EQ(p.ProductCode, QStringLiteral("N0R"));
  EXPECT_EQ(p.MapMoved, 1);  // the map made room for the loop
  ASSERT_TRUE(runUntil([&] { return p.TabUsed[3] == 1 && !f.refreshProcess()->Busy(); }, 120000));
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(f.Image1(n).Picture().isNull()) << n;
  EXPECT_EQ(f.Caption(), QStringLiteral("ATX - Seattle/Tacoma, WA - base reflectivity - Cumulor"));
  EXPECT_TRUE(messages.calls().empty());

  // The Map button brings the map back over the loop.
  f.Command1.Click();
  EXPECT_EQ(p.MapMoved, 0);
  ASSERT_TRUE(runUntil([&] { return f.siteChoice()->MapShown() && !f.WebBrowser2.Busy(); }, 5000));
  const QImage sideMap = f.nImage4.Picture();
  EXPECT_FALSE(sideMap.isNull());

  // The next refresh puts the loop back in the map's place: the side pane shows the site's title
  // again, not the small national map.
  ASSERT_EQ(server.Get(QStringLiteral("/_control/advance?minutes=5")).status, 200);
  EXPECT_EQ(f.refreshProcess()->RefreshNow(), retrieval::RefreshProcess::Refresh::HandedOver);
  ASSERT_TRUE(runUntil([&] { return p.TabUsed[4] == 1 && !f.refreshProcess()->Busy(); }, 120000));
  EXPECT_EQ(p.MapMoved, 1);
  const QImage title(st.paths.UserAppDir + QStringLiteral("/NWSGsite.gif"));
  ASSERT_FALSE(title.isNull());
  EXPECT_EQ(f.nImage4.Picture().size(), title.size());
  EXPECT_NE(f.nImage4.Picture().size(), sideMap.size());
  f.StopAllTimers();
}

}  // namespace
}  // namespace app
