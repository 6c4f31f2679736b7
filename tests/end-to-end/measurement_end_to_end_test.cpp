// Measurement on a loop loaded from the server stand-in: the frames' real times and the world
// file's geo-reference give a One-Click ETA with its list row, a Ctrl measurement beside it, and
// a Continuous ETA that follows the pointer, at zoom 1 and zoomed in and scrolled.
// With CUMULOR_SHOT_DIR set, the main window and the result list are saved there as pictures
// at each step (and the whole screen, under a display).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include "shell/form1.h"
#include "shell/windows.h"
#include "app/state/app_state.h"
#include "display/windows/form2.h"
#include "end-to-end/program_environment.h"
#include "geo/windows/form9_result_list.h"
#include "geo/windows/measurement_clicks.h"
#include "retrieval/windows/refresh_process.h"

namespace app {
namespace {

void Shot(shell::Form1& f, geo::Form9& list, const QString& name) {
  const QString dir = qEnvironmentVariable("CUMULOR_SHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  QElapsedTimer painted;  // let the window system show the repainted windows
  painted.start();
  while (painted.elapsed() < 400) QApplication::processEvents(QEventLoop::AllEvents, 20);
  f.grab().save(dir + QStringLiteral("/%1_main.png").arg(name));
  if (list.isVisible()) list.grab().save(dir + QStringLiteral("/%1_list.png").arg(name));
  if (!qEnvironmentVariableIsEmpty("DISPLAY") && QGuiApplication::platformName() == "xcb") {
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 dir + QStringLiteral("/%1_screen.png").arg(name)});
  }
}

TEST(MeasurementEndToEnd, EtaCtrlAndContinuousOnALoadedLoop) {
  ProgramEnvironment env;
  ASSERT_TRUE(env.server.ok()) << env.server.startError().toStdString();
  AppState& st = State();
  Settings& s = st.settings;
  s.MaxStartImages = 6;
  s.EtaListMode = 3;

  shell::Windows windows;
  windows.form2 = std::make_unique<display::Form2>();
  windows.form2->Load();
  windows.form9 = std::make_unique<geo::Form9>(s);
  windows.form9->Load();
  windows.form1 = std::make_unique<shell::Form1>(windows);
  shell::Form1& f = *windows.form1;
  geo::Form9& list = *windows.form9;
  f.Show();  // its first activation empties the tabs, so before the loop loads
  QApplication::processEvents();
  env.clock.busy = [&f] {
    return f.WebBrowser1.Busy() || f.WebBrowser2.Busy() || f.WebBrowser3.Busy();
  };
  ProcessState& p = st.process;
  const QString base = env.server.base() + QStringLiteral("/");
  f.StartRefreshProcess(base, base + QStringLiteral("radar.php?rid=atx&product=N0R"),
                        QStringLiteral("N0R"), QStringLiteral("ATX"));
  ASSERT_TRUE(
      env.clock.RunUntil([&] { return p.TabUsed[6] == 1 && !f.refreshProcess()->Busy(); }, 120000));
  ASSERT_TRUE(st.geo.GeoValid);
  ASSERT_EQ(p.TabUsed[6], 1);
  f.TabStrip1.setSelectedIndex(6);

  // One-Click: the storm on frame 1, again on frame 6 (25 minutes later), then a town.
  s.EtaMethod = 0;
  f.geo().Image1_MouseDown(1, 1, 0, 3000, 4200);
  EXPECT_EQ(f.Text1.Text(), QStringLiteral("Got Dist/Head"));
  f.geo().Image1_MouseDown(6, 1, 0, 3600, 3600);
  EXPECT_TRUE(f.Text1.Text().contains(QStringLiteral(" mi/hr "))) << f.Text1.Text().toStdString();
  f.geo().Image1_MouseDown(6, 1, 0, 6000, 1800);
  EXPECT_TRUE(f.Text1.Text().startsWith(QStringLiteral("ETA: "))) << f.Text1.Text().toStdString();
  EXPECT_TRUE(f.Image2(1).Visible() && f.Image2(2).Visible() && f.Image2(3).Visible());
  EXPECT_TRUE(f.Line1.Visible());
  ASSERT_EQ(list.Rows().size(), 1u);
  EXPECT_EQ(list.Rows()[0].Value, f.Text1.Text());

  // A Ctrl measurement beside it leaves the ETA start marker in place.
  const float startLeft = f.Image2(1).Left();
  f.geo().Image1_MouseDown(6, 1, 2, 1500, 1500);
  f.geo().Image1_MouseMove(6, 0, 0, 4500, 3000);
  const QString live = f.Text1.Text();
  EXPECT_TRUE(live.contains(QStringLiteral(" mi  "))) << live.toStdString();
  f.geo().Image1_MouseDown(6, 1, 2, 4500, 3000);
  EXPECT_TRUE(f.Line2.Visible());
  EXPECT_FLOAT_EQ(f.Image2(1).Left(), startLeft);
  // Two-Click on one frame: a distance and heading, listed as its own row.
  f.geo().ClearClicks();
  s.EtaMethod = 1;
  f.geo().Image1_MouseDown(6, 1, 0, 2400, 2400);
  f.geo().Image1_MouseDown(6, 1, 0, 5400, 4200);
  ASSERT_EQ(list.Rows().size(), 2u);
  EXPECT_EQ(list.Rows()[1].Value, f.Text1.Text());
  EXPECT_TRUE(f.Text1.Text().endsWith(QStringLiteral("\u00B0 SE"))) << f.Text1.Text().toStdString();
  list.ListView1.setText(1, 0, QStringLiteral("Cell over the ridge"));
  list.ListView1.setText(2, 0, QStringLiteral("Ridge to Seattle"));
  Shot(f, list, QStringLiteral("1_oneclick_ctrl_zoom1"));

  // Zoomed in and scrolled: a Continuous ETA follows the pointer.
  f.geo().ClearClicks();
  s.EtaMethod = 2;
  for (int guard = 0; guard < 100 && s.Zoom < 2.99f; ++guard) {
    f.Command51.MouseDown(1, 2, 0, 0);
    f.Command51.MouseUp(1, 0, 0, 0);
  }
  f.HScroll1.setValue(static_cast<Integer>(f.HScroll1.Max() / 2));
  f.VScroll1.setValue(static_cast<Integer>(f.VScroll1.Max() / 2));
  QApplication::processEvents();
  ASSERT_LT(f.Image1(1).Left(), 0);
  const Single ox = -f.Image1(1).Left(), oy = -f.Image1(1).Top();
  f.geo().Image1_MouseDown(2, 1, 0, ox + 2000, oy + 3000);
  f.geo().Image1_MouseDown(6, 1, 0, ox + 3500, oy + 2400);
  EXPECT_TRUE(f.Text1.Text().contains(QStringLiteral(" mi/hr "))) << f.Text1.Text().toStdString();
  f.geo().Image1_MouseMove(6, 0, 0, ox + 6500, oy + 1200);
  EXPECT_TRUE(f.Text1.Text().startsWith(QStringLiteral("ETA: "))) << f.Text1.Text().toStdString();
  EXPECT_TRUE(f.Line1.Visible());
  // The markers sit on the clicks in the viewport.
  EXPECT_NEAR(f.Image2(2).Left() + f.Image2(2).Width() / 2, 3500 + 7.5f, 1);
  Shot(f, list, QStringLiteral("2_continuous_zoom3"));
  list.Hide();
  f.Hide();
}

}  // namespace
}  // namespace app
